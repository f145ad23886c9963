#include "AnisoSettings.h"
#include "FuzzSupport.h"
#include "RuntimeError.h"

#include <cstdlib>

// Whatever the file holds, reading never fails otherwise than by false, and
// settings read whole come back the same after a write and a second read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFile(data, size, "sav");
    AnisoSettings settings = DefaultAnisoSettings();
    if (!ReadAnisoSettings(settings, path))
        return 0;
    try {
        WriteAnisoSettings(settings, path);
    } catch (const RuntimeError&) {
        return 0; // the scratch disk is full or gone: no finding about the reader
    }
    AnisoSettings again = DefaultAnisoSettings();
    if (!ReadAnisoSettings(again, path) || !(again == settings))
        std::abort();
    return 0;
}

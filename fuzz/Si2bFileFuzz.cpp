/*
 * Runs ReadSi2bFile on the fuzzer's bytes, written to a scratch file ending ".AMS", under
 * FuzzRecordReader's checks.
 */
#include "FuzzSupport.h"
#include "Si2bFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadSi2bFile, data, size, "AMS");
    return 0;
}

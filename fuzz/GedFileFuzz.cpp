/*
 * Runs ReadGedFile on the fuzzer's bytes under FuzzRecordReader's list and count checks.
 */
#include "FuzzSupport.h"
#include "GedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadGedFile, data, size, "ged");
    return 0;
}

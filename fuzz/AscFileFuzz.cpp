/*
 * Runs ReadAscFile on the fuzzer's bytes under FuzzRecordReader's list and count checks.
 */
#include "AscFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadAscFile, data, size, "asc");
    return 0;
}

/*
 * Runs ReadRanFile on the fuzzer's bytes under FuzzRecordReader's list and count checks.
 */
#include "FuzzSupport.h"
#include "RanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadRanFile, data, size, "ran");
    return 0;
}

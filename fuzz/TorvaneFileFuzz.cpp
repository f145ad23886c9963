/*
 * Runs ReadTorvaneFile on the fuzzer's bytes under FuzzRecordReader's list and count checks.
 */
#include "FuzzSupport.h"
#include "TorvaneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadTorvaneFile, data, size, "txt");
    return 0;
}

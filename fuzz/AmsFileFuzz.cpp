/*
 * Feeds the same bytes to both .ams readers, each under FuzzRecordReader's checks on the list and
 * count.
 */
#include "AmsFile.h"
#include "FuzzSupport.h"

namespace {

// Adapts ReadAmsFileEx, with its extra flag true, to the three-argument reader form.
bool ReadSecondBlock(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadAmsFileEx(path, list, count, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRecordReader(ReadAmsFile, data, size, "ams");
    FuzzRecordReader(ReadSecondBlock, data, size, "ams");
    return 0;
}

#include "File640.h"
#include "FuzzSupport.h"
#include "MessageBox.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = FuzzFile(data, size, "640");
    ScriptedMessageBoxes boxes;
    List1<Spin640Record> records;
    records.ReDim(1);
    records[1].Label = "kept";
    int16_t count = 7;
    bool ok = Read640File(path, records, count);
    // false keeps what the caller had; true leaves elements 1..count (at least one)
    if (!ok && (count != 7 || records.UBound() != 1 || records[1].Label != "kept"))
        std::abort();
    if (ok && records.UBound() != std::max<int>(1, count))
        std::abort();
    return 0;
}

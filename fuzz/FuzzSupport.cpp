#include "FuzzSupport.h"

#include "MessageBox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

std::string FuzzFile(const uint8_t* data, size_t size, const std::string& extension) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fabrilo-fuzz-" + std::to_string(::getpid()))).string();
    std::string file = path + "." + extension;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void FuzzRecordReader(bool (*reader)(const std::string&, SpecimenList&, int16_t&), const uint8_t* data,
                      size_t size, const std::string& extension) {
    std::string path = FuzzFile(data, size, extension);
    ScriptedMessageBoxes boxes;
    SpecimenList list;
    list.ReDim(2);
    list[1].Name = "first";
    int16_t count = 2;
    SpecimenList before = list;
    bool ok = reader(path, list, count);
    if (!ok && (count != 2 || !(list == before)))
        std::abort();
    if (ok && (count != list.UBound() || count < 2 || !(list[1] == before[1])))
        std::abort();
}

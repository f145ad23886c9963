#include "FuzzSupport.h"

#include "MessageBox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <unistd.h>

namespace {

// In memory where the system has a place for it: on a disk, each run's
// rewrite of the scratch file waited on the journal longer than the run took.
std::filesystem::path ScratchFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The scratch files of this process, removed when the fuzzer ends: in memory
// they would hold it until the machine restarts.
class ScratchFiles {
public:
    ~ScratchFiles() {
        std::error_code ignored;
        for (const std::string& file : mFiles)
            std::filesystem::remove(file, ignored);
    }
    void Add(const std::string& file) { mFiles.insert(file); }

private:
    std::set<std::string> mFiles;
};

} // namespace

std::string FuzzFile(const uint8_t* data, size_t size, const std::string& extension) {
    static const std::string path =
        (ScratchFolder() / ("fabrilo-fuzz-" + std::to_string(::getpid()))).string();
    static ScratchFiles scratch;
    std::string file = path + "." + extension;
    scratch.Add(file);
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

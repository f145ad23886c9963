#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path TestOutputFolder() {
    const char* out = std::getenv("FABRILO_TEST_OUTPUT");
    fs::path folder = out ? fs::path(out) : fs::path(FABRILO_TEST_OUTPUT_DEFAULT);
    fs::create_directories(folder);
    return folder;
}

fs::path FreshTestFolder(const std::string& name) {
    // The process id keeps parallel test processes apart.
    fs::path folder = TestOutputFolder() / "tmp" / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

fs::path FixtureFolder() {
    const char* dir = std::getenv("FABRILO_FIXTURES");
    return dir ? fs::path(dir) : fs::path(FABRILO_FIXTURES_DEFAULT);
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const char* const DefaultSettingsFile = " 6     P1        |\r\n"
                                        " 0     P2        |\r\n"
                                        " 6     P3        |\r\n"
                                        " 0     P4        |\r\n"
                                        " 1     DemagFac  |\r\n"
                                        " 9     L         |\r\n"
                                        " 13    F         |\r\n"
                                        " 4     P         |\r\n"
                                        " 2     Pj        |\r\n"
                                        " 31    T         |\r\n"
                                        " 32    U         |\r\n"
                                        " 24    Q         |\r\n"
                                        " 28    E         |\r\n";

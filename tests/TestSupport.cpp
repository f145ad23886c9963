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

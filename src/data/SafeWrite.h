#pragma once

#include <filesystem>
#include <string>

// Replaces target with bytes: writes a temporary file beside it, flushes it to
// disk and renames it over the target. Returns false when any step fails; the
// old file then stays whole, no temporary file is left, and error says why
// (naming the target). A new file gets the default permissions, a replaced
// one keeps its own.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes, std::string& error);

// WriteFileAtomically, raising run-time error 75 with source and the reason
// (naming the file) when it fails; the old file is then still whole.
void WriteOrRaise(const std::filesystem::path& target, const std::string& bytes, const std::string& source);

// The steps of WriteFileAtomically that a test can make fail.
enum class WriteStep { Create, Write, Flush, Rename };

// While alive, the given step of every WriteFileAtomically is not run and
// fails with EIO, as on a full or broken disk (the old file must survive).
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteStep failingStep);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    const WriteStep* mPrevious;
    WriteStep mStep;
};

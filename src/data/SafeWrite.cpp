/*
 * Replaces a file by writing a hidden, uniquely named temporary in the target's folder, syncing it
 * to disk and renaming it over the target. A failure at any step removes the temporary and leaves
 * the old file as it was. Each step runs through RunStep, which checks one global fault pointer,
 * so a test can make a chosen step fail with EIO. ScopedWriteFault objects set that pointer and
 * restore it. WriteOrRaise turns the error text into a run-time error.
 */
#include "SafeWrite.h"

#include "RuntimeError.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The step that tests make fail, or null. Nested ScopedWriteFault objects each save the previous
// pointer and restore it when destroyed.
const WriteStep* gFault = nullptr;

// Runs one step: 0 when it succeeded, else its errno. A step a test makes
// fail is not run and fails with EIO.
template <class F> int RunStep(WriteStep step, F&& action) {
    if (gFault && *gFault == step)
        return EIO;
    return action() ? 0 : errno;
}

fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    // The process id and a shared counter keep names apart across processes and across calls in
    // one process. The leading dot hides the file.
    name += target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return target.parent_path() / name;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string& error, const fs::path& target, const char* what, int number) {
    error = "Cannot " + std::string(what) + " <<" + target.string() +
            ">>: " + std::generic_category().message(number);
    return false;
}

} // namespace

bool WriteFileAtomically(const fs::path& target, const std::string& bytes, std::string& error) {
    error.clear();
    if (!target.has_filename()) {
        error = "Cannot write a file without a name: <<" + target.string() + ">>";
        return false;
    }
    const fs::path temporary = TemporaryBeside(target);
    // a replaced file keeps its permissions; a new one gets 0666 less the umask
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    int fd = -1;
    if (int e = RunStep(WriteStep::Create, [&] {
            // O_EXCL refuses an existing file, so a leftover temporary of the same name makes the
            // create fail and is never overwritten.
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd >= 0;
        }))
        return Fail(error, target, "create a file beside", e);
    int e = RunStep(WriteStep::Write, [&] {
        return WriteAll(fd, bytes) && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0);
    });
    if (!e)
        e = RunStep(WriteStep::Flush, [&] { return ::fsync(fd) == 0; });
    // The descriptor is closed on every path once the create succeeded. A close error counts only
    // when no earlier step failed, so the first errno is the one reported.
    if (::close(fd) != 0 && !e)
        e = errno;
    if (!e)
        e = RunStep(WriteStep::Rename, [&] { return ::rename(temporary.c_str(), target.c_str()) == 0; });
    if (e) {
        ::unlink(temporary.c_str());
        return Fail(error, target, "write", e);
    }
    return true;
}

void WriteOrRaise(const fs::path& target, const std::string& bytes, const std::string& source) {
    std::string error;
    if (!WriteFileAtomically(target, bytes, error))
        RaiseError(ErrorNumber::PathFileAccess, source, error);
}

ScopedWriteFault::ScopedWriteFault(WriteStep failingStep) : mPrevious(gFault), mStep(failingStep) {
    gFault = &mStep;
}

ScopedWriteFault::~ScopedWriteFault() {
    gFault = mPrevious;
}

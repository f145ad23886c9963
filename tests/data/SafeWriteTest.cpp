/*
 * Tests WriteFileAtomically, which writes bytes to a target path and reports through a bool and an
 * error string. A new file is created, and an old one is replaced with its permission bits kept
 * and no other name left in the folder. ScopedWriteFault makes one chosen step fail with an I/O
 * error, and each step's failure must keep the old contents. Targets that cannot be written must
 * fail with the system's reason text, and Listing shows what the folder holds afterwards.
 */
#include "SafeWrite.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names in a folder, to show no temporary file was left behind.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so the comparison does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(SafeWrite, WritesNewFileAndReplacesOldKeepingItsPermissions) {
    const fs::path folder = FreshTestFolder("SafeWriteReplace");
    const fs::path target = folder / "a.sav";
    // The error starts non-empty to show that a success clears it.
    std::string error = "stale";
    // The zero byte inside checks that the full length is written, not text up to a C string end.
    ASSERT_TRUE(WriteFileAtomically(target, std::string("one\0two", 7), error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadFileBytes(target), std::string("one\0two", 7));

    // Set to 0640 by hand; the replacing write must keep these bits.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(target, "new", error)) << error;
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"a.sav"});
}

// A save that fails at any step must leave the old file whole and no temporary behind.
TEST(SafeWrite, FailedStepLeavesOldFileWhole) {
    // The four steps fail in turn. Each time, the error must name the target and the I/O reason,
    // and only data.ams may remain.
    const WriteStep steps[] = {WriteStep::Create, WriteStep::Write, WriteStep::Flush, WriteStep::Rename};
    const char* names[] = {"Create", "Write", "Flush", "Rename"};
    const fs::path folder = FreshTestFolder("SafeWriteFault");
    const fs::path target = folder / "data.ams";
    WriteFileBytes(target, "old contents");
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(names[i]);
        // The fault lasts only until the end of this loop pass, so the next step starts clean.
        ScopedWriteFault fault(steps[i]);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(target, "new contents", error));
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
        EXPECT_EQ(ReadFileBytes(target), "old contents");
        EXPECT_EQ(Listing(folder), std::vector<std::string>{"data.ams"});
    }
}

TEST(SafeWrite, UnwritablePlacesReportWhy) {
    const fs::path folder = FreshTestFolder("SafeWriteUnwritable");
    WriteFileBytes(folder / "plain", "x");
    fs::create_directory(folder / "adir");
    struct Case {
        const char* name;
        fs::path target;
        const char* why;
    };
    const Case cases[] = {
        {"MissingFolder", folder / "missing" / "a.sav", "No such file or directory"},
        {"FolderIsAFile", folder / "plain" / "a.sav", "Not a directory"},
        {"TargetIsAFolder", folder / "adir", "Is a directory"},
        {"NoFileName", fs::path(), "without a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.target, "x", error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A failed write to a folder's path leaves that folder in place, and nothing new appears
    // beside the two entries.
    EXPECT_TRUE(fs::is_directory(folder / "adir"));
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"adir", "plain"}));

    // A folder without write permission (root writes anyway, so only as a user).
    if (::geteuid() != 0) {
        const fs::path locked = folder / "locked";
        fs::create_directory(locked);
        WriteFileBytes(locked / "a.sav", "old");
        // Read and search only, so nothing can be created or renamed in the folder.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(locked / "a.sav", "new", error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        // Write permission is given back, so the test leaves the folder writable.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(ReadFileBytes(locked / "a.sav"), "old");
    }
}

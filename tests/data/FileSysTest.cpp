/*
 * Tests FileSys on path text and on a scratch folder. Name parts split at the last separator and
 * the last dot, and case is kept. Folder creation, existence checks and deletion report their
 * outcome as a bool, and CreateFolder also fills a reason string. Each call uses a new FileSys
 * object.
 */
#include "FileSys.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FileSys, NamePartsOfPaths) {
    struct NameCase {
        const char* name;
        const char* path;
        const char* base;
        const char* parent;
        const char* ext;
    };
    const NameCase cases[] = {
        {"Plain", "/d/e/name.ams", "name", "/d/e", "ams"},
        {"UpperCaseKept", "/d/NAME.AMS", "NAME", "/d", "AMS"},
        {"NoExtension", "/d/name", "name", "/d", ""},
        {"TwoDots", "/d/a.b.ran", "a.b", "/d", "ran"},
        {"Empty", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In TwoDots the base keeps "a.b", since only the text after the last dot is the
        // extension; an empty path gives three empty parts.
        EXPECT_EQ(FileSys().GetBaseName(c.path), c.base);
        EXPECT_EQ(FileSys().GetParentFolderName(c.path), c.parent);
        EXPECT_EQ(FileSys().GetExtensionName(c.path), c.ext);
    }
}

TEST(FileSys, FoldersAndFiles) {
    std::filesystem::path root = FreshTestFolder("FileSys");
    std::string nested = (root / "a" / "b" / "c").string();
    std::string error;
    // A folder three levels deep under the fresh root does not exist yet.
    EXPECT_FALSE(FileSys().FolderExists(nested));
    EXPECT_TRUE(FileSys().CreateFolder(nested, error)); // parents too
    EXPECT_TRUE(FileSys().FolderExists(nested));
    EXPECT_TRUE(FileSys().CreateFolder(nested, error)); // existing is fine

    std::string file = (root / "f.txt").string();
    WriteFileBytes(file, "x");
    EXPECT_TRUE(FileSys().FileExists(file));
    EXPECT_FALSE(FileSys().FolderExists(file));
    // a file in the way of a folder is a failure with a reason
    EXPECT_FALSE(FileSys().CreateFolder(file, error));
    EXPECT_FALSE(error.empty());
    // A file as a parent also makes the creation fail.
    EXPECT_FALSE(FileSys().CreateFolder((root / "f.txt" / "sub").string(), error));
    EXPECT_TRUE(FileSys().DeleteFile(file));
    EXPECT_FALSE(FileSys().FileExists(file));
    // Deleting a file that is already gone returns false.
    EXPECT_FALSE(FileSys().DeleteFile(file));
}

/*
 * Checks that a value saved while ScopedSettingsFile has a file open is written to that file and
 * read back when it is reopened. A nested scope on another file hides the value until that scope
 * ends, and a key or section not found gives the default passed in.
 */
#include "UserSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(UserSettings, StoredTextsOutliveTheStoreAndMissingKeysGiveTheDefault) {
    const std::string first = (FreshTestFolder("UserSettings") / "one.ini").string();
    const std::string second = (FreshTestFolder("UserSettingsOther") / "two.ini").string();
    {
        ScopedSettingsFile store(first);
        EXPECT_EQ(GetSetting("KX1", "Settings", "MainLeft", "1000"), "1000");
        SaveSetting("KX1", "Settings", "MainLeft", "2250");
        // Separator characters and a non-ASCII byte must come back unchanged.
        SaveSetting("KX1", "Settings", "Note", "a;b=c d\xe9");
        {
            ScopedSettingsFile other(second);
            EXPECT_EQ(GetSetting("KX1", "Settings", "MainLeft", "none"), "none");
        }
        EXPECT_EQ(GetSetting("KX1", "Settings", "MainLeft"), "2250");
    }
    EXPECT_TRUE(std::filesystem::exists(first));
    ScopedSettingsFile again(first);
    EXPECT_EQ(GetSetting("KX1", "Settings", "MainLeft"), "2250");
    EXPECT_EQ(GetSetting("KX1", "Settings", "Note"), "a;b=c d\xe9");
    EXPECT_EQ(GetSetting("KX1", "Other", "MainLeft", "x"), "x");
}

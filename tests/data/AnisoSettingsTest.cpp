/*
 * Tests the anisotropy settings file. The default settings must write exactly DefaultSettingsFile
 * and read back equal to what was written. Further tests check how the reader handles values,
 * labels, line endings and bad files, and how the writer keeps its columns. Write failures must
 * raise run-time error 75, and SaveLastFolder is tested as well. Most cases start from
 * DefaultSettingsFile and change one line of it through WithLine.
 */
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "RuntimeError.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Replaces the text of line `number` (counting from 1) and keeps its CRLF. Example: for 2, the
// search skips past the first "\r\n" and replaces " 0     P2        |".
std::string WithLine(int number, const std::string& line) {
    std::string text = DefaultSettingsFile;
    size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find("\r\n", start) + 2;
    // The text between the line's start and its own "\r\n" is what gets replaced.
    return text.replace(start, text.find("\r\n", start) - start, line);
}

} // namespace

TEST(AnisoSettings, DefaultsWriteTheThirteenLinesAndReadBack) {
    const AnisoSettings defaults = DefaultAnisoSettings();
    EXPECT_TRUE(defaults.DemagFac);
    EXPECT_EQ(defaults.P[1], 6);
    EXPECT_EQ(defaults.P[3], 6);
    EXPECT_EQ(defaults.FactorIndex[5], 31);
    EXPECT_EQ(defaults.FactorLabel[4], "Pj");

    const fs::path file = FreshTestFolder("SettingsDefaults") / "MeruxAniso.sav";
    WriteAnisoSettings(defaults, file.string());
    // Compared byte for byte, line endings included.
    EXPECT_EQ(ReadFileBytes(file), DefaultSettingsFile);

    AnisoSettings read;
    ASSERT_TRUE(ReadAnisoSettings(read, file.string()));
    EXPECT_EQ(read, defaults);
}

TEST(AnisoSettings, ReadsLeadingNumbersRoundedHalvesToEven) {
    const fs::path file = FreshTestFolder("SettingsValues") / "s.sav";
    struct Case {
        const char* name;
        int line;
        const char* text;
        int p1;
        int factor1;
        bool demag;
        const char* label1;
    };
    const Case cases[] = {
        {"SixAndHalfToSix", 1, "6.5 P1 |", 6, 9, true, "L"},
        {"SevenAndHalfToEight", 1, "7.5 P1 |", 8, 9, true, "L"},
        {"EmptyLineIsZero", 1, "", 0, 9, true, "L"},
        {"NotANumberIsZero", 1, "abc P1 |", 0, 9, true, "L"},
        {"LeadingNumberPart", 1, "-3x P1", -3, 9, true, "L"},
        {"DemagOne", 5, "1 DemagFac |", 6, 9, true, "L"},
        {"DemagOneDecimal", 5, "1.0", 6, 9, true, "L"},
        {"DemagMinusOne", 5, "-1 DemagFac |", 6, 9, false, "L"},
        {"DemagTwo", 5, " 2 DemagFac |", 6, 9, false, "L"},
        {"DemagYes", 5, "yes", 6, 9, false, "L"},
        {"FactorHalfToEven", 6, "10.5 Lx |", 6, 10, true, "Lx"},
        {"LabelWithoutBar", 6, "3 K", 6, 3, true, "K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(file, WithLine(c.line, c.text));
        AnisoSettings s;
        ASSERT_TRUE(ReadAnisoSettings(s, file.string()));
        EXPECT_EQ(s.P[1], c.p1);
        EXPECT_EQ(s.FactorIndex[1], c.factor1);
        EXPECT_EQ(s.DemagFac, c.demag);
        EXPECT_EQ(s.FactorLabel[1], c.label1);
    }
    // LF endings and text after line 13 are fine.
    std::string lf = DefaultSettingsFile;
    // Removes every CR, leaving LF-only endings.
    for (size_t at; (at = lf.find('\r')) != std::string::npos;)
        lf.erase(at, 1);
    WriteFileBytes(file, lf + "extra line\n");
    AnisoSettings s;
    EXPECT_TRUE(ReadAnisoSettings(s, file.string()));
    EXPECT_EQ(s, DefaultAnisoSettings());
}

TEST(AnisoSettings, FailuresReturnFalseKeepingWhatWasRead) {
    const fs::path folder = FreshTestFolder("SettingsFailures");
    std::string twelve = DefaultSettingsFile;
    twelve.erase(twelve.rfind(" 28"));
    struct Case {
        const char* name;
        std::string text;
        int p1;
    };
    const Case cases[] = {
        {"TwelveLines", " 5 P1 |\r\n" + twelve.substr(twelve.find("\r\n") + 2), 5},
        {"FactorLineOneWord",
         WithLine(1, " 5 P1 |").replace(WithLine(1, " 5 P1 |").find(" 32    U"), 18, " 32"), 5},
        {"ValueBeyond16Bits", WithLine(8, " 40000 P |"), 6},
        {"Empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(folder / "s.sav", c.text);
        AnisoSettings s;
        EXPECT_FALSE(ReadAnisoSettings(s, (folder / "s.sav").string()));
        EXPECT_EQ(s.P[1], c.p1);
    }
    AnisoSettings s;
    // A missing file and a folder path both fail.
    EXPECT_FALSE(ReadAnisoSettings(s, (folder / "missing.sav").string()));
    EXPECT_FALSE(ReadAnisoSettings(s, folder.string()));
}

TEST(AnisoSettings, LabelsAndValuesNeverBreakTheLayout) {
    const fs::path file = FreshTestFolder("SettingsLabels") / "s.sav";
    AnisoSettings s = DefaultAnisoSettings();
    s.FactorLabel[1] = "a b";
    s.FactorLabel[2] = "AVeryLongFactorLabel";
    // Example: -32768 uses six characters from column 1, so "P2" still starts at column 8.
    s.P[2] = -32768;
    s.DemagFac = false;
    WriteAnisoSettings(s, file.string());
    const std::string text = ReadFileBytes(file);
    // A label longer than its field pushes the bar past column 18 instead of being cut short.
    EXPECT_NE(text.find(" 9     a b       |\r\n"), std::string::npos);
    EXPECT_NE(text.find(" 13    AVeryLongFactorLabel |\r\n"), std::string::npos);
    EXPECT_NE(text.find("-32768 P2        |\r\n"), std::string::npos);
    EXPECT_NE(text.find(" 0     DemagFac  |\r\n"), std::string::npos);

    AnisoSettings read;
    ASSERT_TRUE(ReadAnisoSettings(read, file.string()));
    EXPECT_EQ(read.FactorLabel[1], "a"); // an inner blank splits the label
    EXPECT_EQ(read.FactorLabel[2], "AVeryLongFactorLabel");
    EXPECT_EQ(read.P[2], -32768);
    EXPECT_FALSE(read.DemagFac);
}

TEST(AnisoSettings, WriteFailuresRaiseError75AndKeepTheOldFile) {
    const fs::path folder = FreshTestFolder("SettingsWriteFail");
    WriteFileBytes(folder / "plain", "old");
    try {
        WriteAnisoSettings(DefaultAnisoSettings(), (folder / "plain" / "s.sav").string());
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_NE(e.Description().find("s.sav"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(ReadFileBytes(folder / "plain"), "old");
}

// Nothing assigns LastFolderFile, so the call can never succeed; with a real path it writes.
TEST(AnisoSettings, SaveLastFolderFailsOnTheUnassignedPath) {
    // SaveLastFolder writes DataFolder followed by CRLF.
    DataFolder = "/data/site";
    EXPECT_EQ(LastFolderFile, "");
    try {
        SaveLastFolder(LastFolderFile);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
    const fs::path file = FreshTestFolder("LastFolder") / "last.txt";
    SaveLastFolder(file.string());
    EXPECT_EQ(ReadFileBytes(file), "/data/site\r\n");
    // DataFolder is global, so it is emptied for the tests that follow.
    DataFolder.clear();
}

#include "TorvaneFile.h"
#include "AnisoSettings.h"
#include "ReaderTestSupport.h"
#include "ScopedAnisoSettings.h"

#include <gtest/gtest.h>

namespace {

ReaderRun Read(const std::string& text, int16_t startCount = 0) {
    return RunReader(ReadTorvaneFile, "torvane.txt", text, startCount);
}

const std::string Line = "  T1 0.34 0.33 0.33 0.001 -0.002 0.003 1.5E-06 3.2E-04 x y 425 1.5 2.5 extra\r\n";

} // namespace

TEST(TorvaneFile, OneRecordPerLine) {
    ScopedAnisoSettings keep;
    AnisoSet.P[1] = 12;
    AnisoSet.P[4] = 90;
    ReaderRun r = Read(Line + "T2 1 1 1 0 0 0 0 1 0 0 60 0 0", 1);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.count, 3);
    const AnisoSpecimen& s = r.list[2];
    EXPECT_EQ(s.Name, "T1");
    // each component times 3, in double: 0.34 x 3 is 1.02 to the last bit of a double
    const double tensor[] = {0.34 * 3, 0.33 * 3, 0.33 * 3, 0.001 * 3, -0.002 * 3, 0.003 * 3};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(s.Re.Tensor[c], tensor[c - 1]) << c;
    EXPECT_NEAR(s.Re.Tensor[1], 1.02, 1e-15);
    EXPECT_EQ(s.Re.Kmean, 3.2E-04);
    EXPECT_EQ(s.Re.KmeanErr, 1.5E-06);
    EXPECT_EQ(s.Field, 425.0f);
    EXPECT_EQ(s.AscValue1, 1.5f);
    EXPECT_EQ(s.AscValue3, 2.5f);
    EXPECT_EQ(s.P[1], 12);
    EXPECT_EQ(s.P[4], 90);
    EXPECT_TRUE(s.CoorAvail[1]);
    EXPECT_TRUE(s.CoorAvail[2]);
    EXPECT_FALSE(s.CoorAvail[3]);
    EXPECT_TRUE(s.InUse);
    EXPECT_EQ(s.Instrument, "");
    EXPECT_EQ(s.FreqName, "");
    EXPECT_EQ(r.list[3].Name, "T2");
    EXPECT_EQ(r.list[3].Field, 60.0f);
}

// Bad input used to end the open without a word; now it names the file and the line.
TEST(TorvaneFile, BadInputNamesTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"ThirteenWords", Line + "T2 1 1 1 0 0 0 0 1 0 0 60 0\r\n", 2},
        {"BlankLineAfterTheLast", Line + Line + "\r\n", 3},
        {"HugeField", Line + "T2 1 1 1 0 0 0 0 1 0 0 1E39 0 0\r\n", 2},
        {"OverflowingComponent", "T2 1E999 1 1 0 0 0 0 1 0 0 1 0 0\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(Read(c.text, 1), 1, "In line: " + std::to_string(c.line));
    }
}

// A word with trailing junk used to read as its leading number, or as 0.
TEST(TorvaneFile, NumberWordsWithTrailingJunkAreRefusedNamingTheWord) {
    ExpectWordRefused(Read(Line + "T2 1 1 1 0 0x 0 0 1 0 0 60 0 0\r\n", 1), 1, "In line: 2",
                      "0x");
    ExpectWordRefused(Read("T2 1 1 1 0 0 0 0 3.2E-4O 0 0 60 0 0\r\n", 1), 1, "In line: 1", "3.2E-4O");
}

TEST(TorvaneFile, EmptyFileShowsTheEmptyMessage) {
    ExpectEmptyFileMessage(Read(""));
}

// Names with a tab, a control byte or a NUL byte inside or at the end once
// made the .ams file they were saved in unreadable.
TEST(TorvaneFile, RecordsSavedAsAmsOpenAgainWithTheirNames) {
    const std::string values = " 0.34 0.33 0.33 0 0 0 1.5E-06 3.2E-04 x y 425 1.5 2.5\r\n";
    std::string text;
    const std::string names[] = {"T\t1", "T\x01", std::string("A\0B", 3), std::string("AB\0", 3), "T\x7f"};
    for (const std::string& name : names)
        text += name + values;
    ReaderRun r = Read(text);
    ASSERT_EQ(r.count, 5);
    EXPECT_EQ(r.list[3].Name, std::string("A\0B", 3));
    ExpectSameAfterAmsSave(r);
}

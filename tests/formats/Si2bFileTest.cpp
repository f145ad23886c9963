#include "Si2bFile.h"
#include "AnisoSettings.h"
#include "ReaderTestSupport.h"
#include "ScopedAnisoSettings.h"

#include <gtest/gtest.h>

namespace {

ReaderRun Read(const std::string& text, int16_t startCount = 0) {
    return RunReader(ReadSi2bFile, "meter.AMS", text, startCount);
}

// Smallest value 90 pointing down, largest 110 pointing north: the tensor is
// diagonal with K11 = 1.1, K22 = 1.0, K33 = 0.9 after division by the mean 100.
const std::string VerticalBlock = "  S1 x 90 0 90\r\nx x 100 45 45\r\nx x 110 0 0\r\n";

} // namespace

TEST(Si2bFile, BlockOfThreeLines) {
    ScopedAnisoSettings keep;
    AnisoSet.P[1] = 12;
    AnisoSet.P[3] = 0;
    ReaderRun r = Read(VerticalBlock + "S2 x 2 90 0\r\nx x 3 1 1\r\nx x 4 0 0\r\n", 1);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.count, 3);
    const AnisoSpecimen& s = r.list[2];
    EXPECT_EQ(s.Name, "S1");
    EXPECT_EQ(s.Re.K[1], static_cast<double>(1.1f));
    EXPECT_EQ(s.Re.K[2], 1.0);
    EXPECT_EQ(s.Re.K[3], static_cast<double>(0.9f));
    // 100 times the float 1E-6, a float product
    EXPECT_EQ(s.Re.Kmean, static_cast<double>(100.0f * 1e-6f));
    EXPECT_NEAR(s.Re.Kmean, 1e-4, 1e-11);
    const double diagonal[] = {1.1, 1.0, 0.9};
    for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(s.Re.Tensor[c], diagonal[c - 1], 1e-6) << c;
    for (int c = 4; c <= 6; ++c)
        EXPECT_NEAR(s.Re.Tensor[c], 0.0, 1e-7) << c;
    EXPECT_EQ(s.Field, 60.0f);
    EXPECT_EQ(s.FreqName, "FS");
    EXPECT_EQ(s.Freq, 19100.0f);
    EXPECT_EQ(s.Instrument, "SI2B");
    EXPECT_EQ(s.Program, "");
    EXPECT_EQ(s.FreqIdx, 0);
    EXPECT_EQ(s.P[1], 12);
    EXPECT_EQ(s.P[3], 0);
    EXPECT_TRUE(s.CoorAvail[1]);
    EXPECT_TRUE(s.CoorAvail[2]);
    EXPECT_FALSE(s.CoorAvail[3]);
    EXPECT_TRUE(s.InUse);
    // the second block: largest (4 / 3) north, smallest (2 / 3) east
    const AnisoSpecimen& t = r.list[3];
    EXPECT_NEAR(t.Re.Tensor[1], 4.0 / 3, 1e-6);
    EXPECT_NEAR(t.Re.Tensor[2], 2.0 / 3, 1e-6);
    EXPECT_NEAR(t.Re.Tensor[3], 1.0, 1e-6);
}

TEST(Si2bFile, DirectionOfTheMiddleLineHasNoEffect) {
    ReaderRun a = Read(VerticalBlock);
    ReaderRun b = Read("  S1 x 90 0 90\r\nx x 100 200 -30 more words\r\nx x 110 0 0\r\n");
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.list[1].Re.Tensor, b.list[1].Re.Tensor);
}

// Bad input used to end the open with a run-time error; now it names the file and the line.
TEST(Si2bFile, BadInputNamesTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"MeanOfZero", VerticalBlock + "S2 x 0 0 0\r\nx x 0\r\nx x 0 0 0\r\n", 6},
        {"ShortFirstLine", "S1 x 90 0\r\nx x 100\r\nx x 110 0 0\r\n", 1},
        {"ShortMiddleLine", "S1 x 90 0 90\r\nx x\r\nx x 110 0 0\r\n", 2},
        {"EndInsideABlock", VerticalBlock + "S2 x 90 0 90\r\nx x 100\r\n", 5},
        {"BlankLineAfterTheLast", VerticalBlock + "\r\n", 4},
        {"HugeValue", "S1 x 1E39 0 90\r\nx x 100\r\nx x 110 0 0\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(Read(c.text, 1), 1, "In line: " + std::to_string(c.line));
    }
}

// A word with trailing junk used to read as its leading number, or as 0.
TEST(Si2bFile, NumberWordsWithTrailingJunkAreRefusedNamingTheWord) {
    ExpectWordRefused(Read("S1 x 90 0 90\r\nx x 100\r\nx x 11O 0 0\r\n", 1), 1, "In line: 3", "11O");
    ExpectWordRefused(Read("S1 x 90 0 9o\r\nx x 100\r\nx x 110 0 0\r\n", 1), 1, "In line: 1", "9o");
}

TEST(Si2bFile, EmptyFileShowsTheEmptyMessage) {
    ExpectEmptyFileMessage(Read(""));
}

// A name with a tab once made the .ams file it was saved in unreadable.
TEST(Si2bFile, RecordsSavedAsAmsOpenAgainWithTheirNames) {
    ReaderRun r = Read("S\t1" + VerticalBlock.substr(4) + "S\x1f" + VerticalBlock.substr(4));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.list[1].Name, "S\t1");
    ExpectSameAfterAmsSave(r);
}

/*
 * Checks ReadAscFile on text built from a fixed 40-line report block, run through RunReader under
 * the name report.asc. Block keeps one string per line the reader uses, and Text adds "x" filler
 * lines and CRLF endings, so each test edits only the line it cares about. The tests cover every
 * field of one block, variants of single lines, blocks split by form-feed lines, refusals that
 * name the bad line or word, an empty file, and names holding control bytes that must survive a
 * save as .ams.
 */
#include "AscFile.h"
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One report block built from the layout: line 11 the codes and angles, line H
// ("Field" or "Mean" heading) 13, results on H+4, principal values on H+11,
// errors on H+13, the tensor on H+25 and H+26.
struct Block {
    // Only the first 15 characters reach AnisoSpecimen::Name, so the tail past "SPEC-01 long na"
    // exists to be cut off.
    std::string name = "SPEC-01 long name here";
    // Word 2 is the orientation azimuth, words 5 to 8 are P[1] to P[4] and word 11 is AscValue2;
    // the letter words are not checked.
    std::string line4 = "Azi 120.5 a b 6 90 18 0 c d 1.5";
    // Word 2 is the inclination, word 6 the flag ("YES" sets AscFlag), word 8 AscValue3 and word
    // 11 AscValue1.
    std::string line6 = "Dip 35.0 a b c YES e 2.5 f g 3.5";
    // Two code words, each followed by a foliation pair "az/dip" and a lineation pair
    // "trend/plunge"; "1A" splits into FoliCode "1" and LineCode "A", while the leading 0 of "0B"
    // leaves FoliCode empty.
    std::string line11 = "1A 120/35 200/10 0B 40/60 15/5";
    // A heading that starts with Field goes with a results line holding the field and a frequency
    // word before the mean; the MeanHeading case shows the other layout.
    std::string heading = "Field  Freq  Mean  Err  F  F12  F23";
    std::string results = "425 F3 3.2E-04 1.5E-06 120.5 30.2 40.1";
    std::string principal = "1.05 1.00 0.95 12.1 15.2 10.3";
    std::string errors = "err 0.001 0.002 0.003 9.1 8.2 7.3";
    // Only words 6 to 8 of the two tensor lines are read: this line gives Tensor components 1 to
    // 3, and tensor2 gives 4 to 6.
    std::string tensor1 = "a b c d e 1.02 0.99 0.99";
    std::string tensor2 = "a b c d e 0.01 -0.02 0.03";
    std::string separator = "\f";

    std::string Text() const {
        // The 17 listed lines put line4 at 4, line6 at 6, line11 at 11 and the heading at 13,
        // counting from 1. The filler below then moves principal to 24, errors to 26 and the
        // tensor lines to 38 and 39, so each block is 40 lines long.
        std::vector<std::string> lines = {name, "x",    "x", line4,   "x", line6, "x", "x",    "x",
                                          "x",  line11, "",  heading, "x", "x",   "x", results};
        lines.insert(lines.end(), 6, "x");
        lines.push_back(principal);
        lines.push_back("x");
        lines.push_back(errors);
        lines.insert(lines.end(), 11, "x");
        lines.push_back(tensor1);
        lines.push_back(tensor2);
        lines.push_back(separator);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    }
};

// startCount is the number of specimens counted as already loaded, and the new ones are expected
// from startCount+1 on; with 3, a three-block text gives a count of 6.
ReaderRun Read(const std::string& text, int16_t startCount = 0) {
    return RunReader(ReadAscFile, "report.asc", text, startCount);
}

} // namespace

TEST(AscFile, ReadsEveryFieldOfABlock) {
    ReaderRun r = Read(Block().Text());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.count, 1);
    const AnisoSpecimen& s = r.list[1];
    EXPECT_EQ(s.Name, "SPEC-01 long na") << "the first 15 characters";
    EXPECT_EQ(s.OrientAz, 120.5f);
    EXPECT_EQ(s.OrientInc, 35.0f);
    EXPECT_EQ(s.P[1], 6);
    EXPECT_EQ(s.P[2], 90);
    EXPECT_EQ(s.P[3], 18);
    EXPECT_EQ(s.P[4], 0);
    EXPECT_EQ(s.AscValue2, 1.5f);
    EXPECT_TRUE(s.AscFlag);
    EXPECT_EQ(s.AscValue3, 2.5f);
    EXPECT_EQ(s.AscValue1, 3.5f);
    EXPECT_EQ(s.FoliCode[1], "1");
    EXPECT_EQ(s.LineCode[1], "A");
    // The leading 0 of "0B" means no foliation code, so only LineCode is set.
    EXPECT_EQ(s.FoliCode[2], "");
    EXPECT_EQ(s.LineCode[2], "B");
    EXPECT_EQ(s.FoliAz[1], 120.0f);
    EXPECT_EQ(s.FoliDip[1], 35.0f);
    EXPECT_EQ(s.LineTrend[1], 200.0f);
    EXPECT_EQ(s.LinePlunge[1], 10.0f);
    EXPECT_EQ(s.FoliAz[2], 40.0f);
    EXPECT_EQ(s.LinePlunge[2], 5.0f);
    // With a nonzero orientation, both codes present and the YES flag, all four coordinate systems
    // are expected to be available.
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(s.CoorAvail[k]) << k;
    EXPECT_EQ(s.Field, 425.0f);
    EXPECT_EQ(s.FreqName, "F3");
    EXPECT_EQ(s.FreqIdx, 3);
    EXPECT_EQ(s.Re.Kmean, 3.2E-04);
    EXPECT_EQ(s.Re.KmeanErr, 1.5E-06);
    EXPECT_EQ(s.Re.FTest[0], 120.5);
    EXPECT_EQ(s.Re.FTest[1], 30.2);
    EXPECT_EQ(s.Re.FTest[2], 40.1);
    EXPECT_EQ(s.Re.K[1], 1.05);
    EXPECT_EQ(s.Re.K[3], 0.95);
    EXPECT_EQ(s.Re.EllB[1], 12.1);
    EXPECT_EQ(s.Re.EllB[3], 10.3);
    EXPECT_EQ(s.Re.KErr[1], 0.001);
    EXPECT_EQ(s.Re.KErr[3], 0.003);
    EXPECT_EQ(s.Re.EllA[1], 9.1);
    EXPECT_EQ(s.Re.EllA[3], 7.3);
    const double tensor[] = {1.02, 0.99, 0.99, 0.01, -0.02, 0.03};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(s.Re.Tensor[c], tensor[c - 1]) << c;
    // The block holds no instrument or frequency value, so both are expected to stay empty and
    // zero.
    EXPECT_TRUE(s.InUse);
    EXPECT_EQ(s.Instrument, "");
    EXPECT_EQ(s.Freq, 0.0f);
}

TEST(AscFile, VariantsOfTheBlock) {
    // Each case edits some lines of a default Block and checks only the fields that edit affects.
    struct Case {
        const char* name;
        void (*change)(Block&);
        void (*check)(const AnisoSpecimen&);
    };
    const Case cases[] = {
        {"MeanHeading",
         [](Block& b) {
             b.heading = "  Mean  Err";
             // Under a Mean heading the results line starts at the mean, its second word is
             // skipped and the third is the error; Field is still expected at 425 and the
             // frequency at F1.
             b.results = "3.2E-04 x 1.5E-06 120.5 30.2 40.1";
         },
         [](const AnisoSpecimen& s) {
             EXPECT_EQ(s.Field, 425.0f);
             EXPECT_EQ(s.FreqName, "F1");
             EXPECT_EQ(s.FreqIdx, 1);
             EXPECT_EQ(s.Re.Kmean, 3.2E-04);
             EXPECT_EQ(s.Re.KmeanErr, 1.5E-06);
             EXPECT_EQ(s.Re.FTest[2], 40.1);
         }},
        {"FieldWithoutFrequencyWord", [](Block& b) { b.results = "300 3.2E-04 1.5E-06 120.5 30.2 40.1"; },
         [](const AnisoSpecimen& s) {
             // The second word here is a number, so it is read as the mean, and no frequency is
             // recorded: the name is empty and the index is 0.
             EXPECT_EQ(s.Field, 300.0f);
             EXPECT_EQ(s.FreqName, "");
             EXPECT_EQ(s.FreqIdx, 0);
             EXPECT_EQ(s.Re.Kmean, 3.2E-04);
             EXPECT_EQ(s.Re.FTest[2], 40.1);
         }},
        {"ErrorsLineOfFourWordsTakesTheAnglesOfThePrincipalLine",
         [](Block& b) { b.errors = "err 0.001 0.002 0.003"; },
         [](const AnisoSpecimen& s) {
             // Without the two error angles, EllA takes the principal-line angles shifted by one
             // place: EllA[1] gets EllB[3] (10.3), EllA[2] gets EllB[1] (12.1) and EllA[3] gets
             // EllB[2] (15.2).
             EXPECT_EQ(s.Re.EllA[1], 10.3);
             EXPECT_EQ(s.Re.EllA[2], 12.1);
             EXPECT_EQ(s.Re.EllA[3], 15.2);
         }},
        {"NoOrientationAndNoCodes",
         [](Block& b) {
             // Zero orientation, the flag "no" and the codes "00" together leave only coordinate
             // system 1 available.
             b.line4 = "Azi 0 a b 6 0 6 0 c d 1";
             b.line6 = "Dip 0 a b c no e 2 f g 3";
             b.line11 = "00 120 200/10 00 40/60 15/5";
         },
         [](const AnisoSpecimen& s) {
             EXPECT_TRUE(s.CoorAvail[1]);
             EXPECT_FALSE(s.CoorAvail[2]);
             EXPECT_FALSE(s.CoorAvail[3]);
             EXPECT_FALSE(s.CoorAvail[4]);
             EXPECT_FALSE(s.AscFlag);
             EXPECT_EQ(s.FoliCode[1], "");
             EXPECT_EQ(s.FoliAz[1], 120.0f) << "a word without a slash is the azimuth";
             EXPECT_EQ(s.FoliDip[1], 0.0f);
         }},
        {"CodesWithOrientationZeroZero",
         [](Block& b) {
             // Same zero orientation as the case above, but with the YES flag and the default
             // codes: system 2 stays off while 3 and 4 come back.
             b.line4 = "Azi 0 a b 6 0 6 0 c d 1";
             b.line6 = "Dip 0 a b c YES e 2 f g 3";
         },
         [](const AnisoSpecimen& s) {
             EXPECT_FALSE(s.CoorAvail[2]);
             EXPECT_TRUE(s.CoorAvail[3]);
             EXPECT_TRUE(s.CoorAvail[4]);
         }},
        {"HalfParametersRoundToEven", [](Block& b) { b.line4 = "Azi 1 a b 6.5 7.5 -0.5 2.49 c d 1"; },
         [](const AnisoSpecimen& s) {
             // P values round half to even, so 6.5 gives 6, 7.5 gives 8 and -0.5 gives 0, while
             // 2.49 goes down to 2.
             EXPECT_EQ(s.P[1], 6);
             EXPECT_EQ(s.P[2], 8);
             EXPECT_EQ(s.P[3], 0);
             EXPECT_EQ(s.P[4], 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        c.change(b);
        ReaderRun r = Read(b.Text());
        // When the read fails, the first message shown, if any, is printed to explain it.
        ASSERT_TRUE(r.ok) << (r.shown.empty() ? "" : r.shown[0].Prompt);
        c.check(r.list[1]);
    }
}

TEST(AscFile, FormFeedLinesSeparateBlocks) {
    Block first, second, third;
    first.separator = "\fNEXT-SPECIMEN-NAME";             // a form feed line with text is the next name line
    second.separator = "junk after the tensor\r\n\r\n\f"; // passed over up to the form feed
    third.name = "THIRD";
    third.separator = "\f";
    // the second block's own name line is never read: the form-feed line stands in for it
    std::string secondText = second.Text();
    secondText = secondText.substr(secondText.find("\r\n") + 2);
    // Three specimens count as loaded already, so the three blocks are expected at 4 to 6 and the
    // count at 6.
    ReaderRun r = Read(first.Text() + secondText + third.Text(), 3);
    ASSERT_TRUE(r.ok) << (r.shown.empty() ? "" : r.shown[0].Prompt);
    ASSERT_EQ(r.count, 6);
    EXPECT_EQ(r.list[4].Name, "SPEC-01 long na");
    EXPECT_EQ(r.list[5].Name, "NEXT-SPECIMEN-") << "the form feed counts as one of the 15 characters";
    EXPECT_EQ(r.list[6].Name, "THIRD");
}

// Bad input used to end the open without a word; now it names the file and the line.
TEST(AscFile, BadInputNamesTheLine) {
    // line is the number of the bad line inside the edited block; cutAfterHeading drops everything
    // from the form feed on.
    struct Case {
        const char* name;
        void (*change)(Block&);
        int line;
        bool cutAfterHeading;
    };
    const Case cases[] = {
        {"ShortLineFour", [](Block& b) { b.line4 = "Azi 1 a b 6 0 6 0"; }, 4, false},
        {"ShortLineSix", [](Block& b) { b.line6 = "Dip 1"; }, 6, false},
        {"ShortLineEleven", [](Block& b) { b.line11 = "1A 120/35 200/10"; }, 11, false},
        {"ParameterOutOfRange", [](Block& b) { b.line4 = "Azi 1 a b 99999 0 6 0 c d 1"; }, 4, false},
        {"HugeOrientation", [](Block& b) { b.line4 = "Azi 1E300 a b 6 0 6 0 c d 1"; }, 4, false},
        {"ShortResults", [](Block& b) { b.results = "425 F3 1 2 3 4"; }, 17, false},
        {"ErrorsLineOfFiveWords", [](Block& b) { b.errors = "err 0.001 0.002 0.003 9.1"; }, 26, false},
        {"ShortTensorLine", [](Block& b) { b.tensor2 = "a b c d e 0.01 -0.02"; }, 39, false},
        {"NoHeading", [](Block& b) { b.heading = "Nothing"; }, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        c.change(b);
        std::string text = b.Text();
        // The cut leaves 39 lines of the edited block, so the expected line is 40 + 40 - 1 = 79,
        // the last line of the text.
        if (c.cutAfterHeading)
            text = text.substr(0, text.find("\f"));
        // A valid block comes first, so the expected line is 40 plus the line in the edited block;
        // ShortResults, for example, expects 57.
        ExpectRefused(Read(Block().Text() + text, 1), 1,
                      "In line: " + std::to_string(40 + c.line - (c.cutAfterHeading ? 1 : 0)));
    }
}

TEST(AscFile, EmptyFileShowsTheEmptyMessage) {
    ExpectEmptyFileMessage(Read(""));
}

// "1.0O12 abc 0.98xx" used to read as 1.0 and 0.98 and give a wrong specimen without a word.
TEST(AscFile, NumberWordsWithTrailingJunkAreRefusedNamingTheWord) {
    struct Case {
        const char* name;
        void (*change)(Block&);
        int line;
        const char* word;
    };
    // Each word starts with a valid number and ends in junk; the read must fail and report both
    // the line, counted 40 on from the valid first block, and the word itself.
    const Case cases[] = {
        {"TensorWord", [](Block& b) { b.tensor1 = "a b c d e 1.0O12 0.99 0.99"; }, 38, "1.0O12"},
        {"TensorWordLetters", [](Block& b) { b.tensor2 = "a b c d e 0.01 0.98xx 0.03"; }, 39, "0.98xx"},
        {"AnglePart", [](Block& b) { b.line11 = "1A 120/35x 200/10 0B 40/60 15/5"; }, 11, "35x"},
        {"Parameter", [](Block& b) { b.line4 = "Azi 120.5 a b 6a 90 18 0 c d 1.5"; }, 4, "6a"},
        {"Results", [](Block& b) { b.results = "425 F3 3.2E-04x 1.5E-06 120.5 30.2 40.1"; }, 17, "3.2E-04x"},
        {"Principal", [](Block& b) { b.principal = "1.05 1,00 0.95 12.1 15.2 10.3"; }, 24, "1,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        c.change(b);
        ExpectWordRefused(Read(Block().Text() + b.Text(), 1), 1, "In line: " + std::to_string(40 + c.line),
                          c.word);
    }
    // an angle word without its second part still reads that part as 0
    Block b;
    b.line11 = "1A 120 200/10 0B 40/60 15/5";
    ReaderRun r = Read(b.Text());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.list[1].FoliAz[1], 120.0f);
    EXPECT_EQ(r.list[1].FoliDip[1], 0.0f);
}

// The name keeps bytes 30 and 31 (and 127), which once made the .ams file it
// was saved in unreadable.
TEST(AscFile, RecordsSavedAsAmsOpenAgainWithTheirNames) {
    Block first, second;
    first.name = "\x1e" "A1\x1f";
    second.name = "A\x7f" "2";
    ReaderRun r = Read(first.Text() + second.Text());
    ASSERT_EQ(r.count, 2);
    // The control bytes must come through the ASC reader unchanged before the .ams round trip is
    // checked.
    EXPECT_EQ(r.list[1].Name, "\x1e" "A1\x1f");
    ExpectSameAfterAmsSave(r);
}

/*
 * Tests reading and writing .ams files: fixed records of 640 bytes, each holding the specimen
 * fields, two blocks of 36 floats and a few 16-bit codes, all at fixed offsets. FullRecord builds
 * the reference record field by field through Layout, so the tests can compare the reader's fields
 * and the writer's bytes against one known layout. Both readers append after the count passed in;
 * on bad input they show an error naming the file and leave the list and count untouched, while a
 * file cut short keeps its whole records with a warning. SaveAmsFile either appends or replaces
 * the file, and when it fails it keeps the old file.
 */
#include "AmsFile.h"
#include "AmsLayout.h"
#include "MessageBox.h"
#include "SafeWrite.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stored block: every value distinct, float-exact, seeded by `base`.
void FillBlock(Layout& l, int start, float base) {
    // Float i of the block sits at start + 4i and holds base + 0.25i; quarter steps of this size
    // are exact in a float, so results can be compared with EXPECT_EQ. For example, base 100 and i
    // 35 give 108.75 at start + 140.
    for (int i = 0; i < 36; ++i)
        l.F32(start + 4 * i, base + 0.25f * static_cast<float>(i));
}

// The record that round-trips every stored field, laid out by hand.
Layout FullRecord() {
    // Text fields are written with their blanks, so the expected values show which fields the
    // reader trims and which it keeps as stored. Offsets 180 and 324 start blocks A and B of 144
    // bytes each, and byte 544 is the last field before the record's unused tail.
    Layout l;
    l.Text(0, "Specimen-01         ").Text(20, "ab  ").I16(24, -1).F32(26, 425.0f).F32(34, 1.5f);
    l.Text(38, "F2").F32(40, 976.0f).Text(44, "KX1     ").Text(52, "KXPRG   ").F64(60, 0.1);
    l.F32(68, 2.5f).I16(72, -1).F32(74, 3.5f).F32(78, 4.5f);
    l.I16(82, 6).I16(84, -3).I16(86, 12).I16(88, 90);
    l.I16(90, -1).F32(92, 123.5f).F32(96, -45.25f);
    l.Text(100, "S ").Text(102, "0 ").F32(108, 10.5f).F32(112, 20.5f).F32(124, 30.5f).F32(128, 40.5f);
    l.Text(140, "L ").Text(142, "  ").F32(148, 50.5f).F32(152, 60.5f).F32(164, 70.5f).F32(168, 80.5f);
    FillBlock(l, 180, 1.0f);
    FillBlock(l, 324, 100.0f);
    l.Text(472, "Site Alpha          ").F32(492, 14.25f).F32(496, 50.125f).F32(500, 7.0f);
    l.Text(504, "granite   ").Text(514, "Cambrian  ").Text(524, "litho     ").Text(534, "Bohemia   ");
    l.I16(544, 0);
    return l;
}

void ExpectBlock(const AnisoResult& b, float base) {
    // Float index mapping of a block: 0 Kmean, 1 KmeanErr, 2 to 4 K, 5 to 7 KErr, 8 to 13 Tensor,
    // 14 to 22 Vec by columns, 23 to 31 EllA, EllB and EllC, and 32 to 35 FTest. For example,
    // Vec(2,3) is index 14 + 1 + 6 = 21.
    auto at = [base](int i) { return static_cast<double>(base + 0.25f * static_cast<float>(i)); };
    EXPECT_EQ(b.Kmean, at(0));
    EXPECT_EQ(b.KmeanErr, at(1));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(b.K[i], at(1 + i));
        EXPECT_EQ(b.KErr[i], at(4 + i));
        EXPECT_EQ(b.EllA[i], at(22 + i));
        EXPECT_EQ(b.EllB[i], at(25 + i));
        EXPECT_EQ(b.EllC[i], at(28 + i));
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(b.Vec(i, j), at(14 + (i - 1) + 3 * (j - 1))) << i << "," << j;
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(b.Tensor[i], at(7 + i));
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(b.FTest[i], at(32 + i));
}

AnisoSpecimen ReadOne(const fs::path& file) {
    SpecimenList list;
    int16_t count = 0;
    // EXPECT rather than ASSERT lets the helper go on after a failed read, so the count check
    // below decides whether list[1] may be touched.
    EXPECT_TRUE(ReadAmsFile(file.string(), list, count));
    EXPECT_EQ(count, 1);
    // Lists are 1-based; on a wrong count a default specimen is returned instead of indexing an
    // element that may not exist.
    return count == 1 ? list[1] : AnisoSpecimen{};
}

} // namespace

TEST(AmsFile, ReadsEveryFieldFromTheLayout) {
    const fs::path file = FreshTestFolder("AmsRead") / "full.ams";
    WriteFileBytes(file, FullRecord().Bytes());
    const AnisoSpecimen s = ReadOne(file);
    // The name is trimmed of its padding blanks, while Site, Instrument and the other text fields
    // below keep theirs.
    EXPECT_EQ(s.Name, "Specimen-01");
    EXPECT_TRUE(s.InUse);
    EXPECT_EQ(s.AmsText, "ab  ");
    EXPECT_EQ(s.MeasMode, -1);
    EXPECT_EQ(s.Field, 425.0f);
    EXPECT_EQ(s.AmsValue1, 1.5f);
    EXPECT_EQ(s.FreqName, "F2");
    // The index comes from the digit in the stored frequency name "F2".
    EXPECT_EQ(s.FreqIdx, 2);
    EXPECT_EQ(s.Freq, 976.0f);
    EXPECT_EQ(s.Instrument, "KX1     ");
    EXPECT_EQ(s.Program, "KXPRG   ");
    EXPECT_EQ(s.AmsValue2, 0.1);
    EXPECT_EQ(s.AscValue1, 2.5f);
    // A stored AscFlag of -1 reads as true.
    EXPECT_TRUE(s.AscFlag);
    EXPECT_EQ(s.AscValue3, 3.5f);
    EXPECT_EQ(s.AmsValue3, 4.5f);
    EXPECT_EQ(s.P[1], 6);
    EXPECT_EQ(s.P[2], -3);
    EXPECT_EQ(s.P[3], 12);
    EXPECT_EQ(s.P[4], 90);
    EXPECT_TRUE(s.CoorAvail[1]);
    EXPECT_TRUE(s.CoorAvail[2]);
    EXPECT_TRUE(s.CoorAvail[3]);
    EXPECT_TRUE(s.CoorAvail[4]);
    // Element 0 is never set from the file; elements 1 to 4 come from the flags and codes at
    // offsets 544, 90, 100 and 140.
    EXPECT_FALSE(s.CoorAvail[0]);
    EXPECT_EQ(s.OrientAz, 123.5f);
    EXPECT_EQ(s.OrientInc, -45.25f);
    EXPECT_EQ(s.FoliCode[1], "S");
    // The stored "0 " is trimmed to "0", and the two blanks at offset 142 become an empty code.
    EXPECT_EQ(s.FoliCode[2], "0");
    EXPECT_EQ(s.LineCode[1], "L");
    EXPECT_EQ(s.LineCode[2], "");
    EXPECT_EQ(s.FoliAz[2], 20.5f);
    EXPECT_EQ(s.FoliDip[1], 30.5f);
    EXPECT_EQ(s.LineTrend[2], 60.5f);
    EXPECT_EQ(s.LinePlunge[1], 70.5f);
    EXPECT_EQ(s.FoliAz[3], 0.0f);
    EXPECT_EQ(s.Site, "Site Alpha          ");
    EXPECT_EQ(s.SiteCoord[1], 14.25f);
    EXPECT_EQ(s.SiteCoord[2], 50.125f);
    EXPECT_EQ(s.SiteCoord[3], 7.0f);
    EXPECT_EQ(s.Rock, "granite   ");
    EXPECT_EQ(s.Strat, "Cambrian  ");
    EXPECT_EQ(s.Litho, "litho     ");
    EXPECT_EQ(s.Region, "Bohemia   ");
    ExpectBlock(s.Re, 1.0f);
    ExpectBlock(s.Im, 100.0f);
    // Set because block B is not all zero.
    EXPECT_TRUE(s.HasIm);
    EXPECT_EQ(s.Index, 0);
    EXPECT_FALSE(s.Selected);
}

// Written back, the record is the same 640 bytes as laid out by hand.
TEST(AmsFile, WriterProducesTheLayoutByteForByte) {
    const fs::path folder = FreshTestFolder("AmsRoundTrip");
    WriteFileBytes(folder / "in.ams", FullRecord().Bytes());
    AnisoSpecimen s = ReadOne(folder / "in.ams");
    // what a file does not store must not leak into it
    s.Re.Dec[1] = 9;
    s.Factor[1] = 9;
    s.FoliCode[3] = "X";
    s.FoliAz[4] = 9;
    s.Selected = true;
    s.AscValue2 = 9;
    SpecimenList list;
    list.Append(s);
    // Third argument false replaces the file and fourth false writes every record, whether
    // selected or not, as the save test further down shows.
    ASSERT_TRUE(SaveAmsFile((folder / "out.ams").string(), list, false, false));
    EXPECT_EQ(ReadFileBytes(folder / "out.ams"), FullRecord().Bytes());
}

TEST(AmsFile, WriterCutsPadsAndDropsAsTheFormatSays) {
    const fs::path folder = FreshTestFolder("AmsWriteRules");
    AnisoSpecimen s;
    s.Name = "ABCDEFGHIJKLMNOPQRSTUVWXY"; // 25 characters
    s.Instrument = "QNL1";
    s.Program = "Merux";
    s.CoorAvail[1] = false;
    s.CoorAvail[2] = false;
    s.OrientAz = 200;
    s.OrientInc = 30;
    s.FoliCode[1] = " 0";
    s.Re.Kmean = 1.0 / 3.0;
    s.Re.KErr[2] = 0.5;
    s.Im.Tensor[6] = 1e-7;
    // AppendAmsRecord creates the file when it is missing, so one record gives exactly 640 bytes.
    ASSERT_TRUE(AppendAmsRecord((folder / "a.ams").string(), s));
    const std::string bytes = ReadFileBytes(folder / "a.ams");
    ASSERT_EQ(bytes.size(), 640u);
    EXPECT_EQ(bytes.substr(0, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(bytes.substr(44, 16), "QNL1    Merux   ");
    // With CoorAvail[2] false the writer stores the orientation flag as 0 and both angles as 0,
    // even though OrientAz and OrientInc were set to 200 and 30.
    EXPECT_EQ(bytes.substr(90, 10), std::string(10, '\0')); // HasIm 0, both angles 0
    // The foliation code " 0" is written left-aligned as "0 ", the empty second code as two
    // blanks, and the next four bytes stay zero.
    EXPECT_EQ(bytes.substr(100, 8), std::string("0 ") + "  " + std::string(4, '\0'));
    // CoorAvail[1] false is stored as -1 in 16-bit little-endian form; FullRecord stores 0 for
    // true.
    EXPECT_EQ(bytes.substr(544, 2), "\xff\xff");

    const AnisoSpecimen back = ReadOne(folder / "a.ams");
    EXPECT_EQ(back.Name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(back.Instrument, "QNL1    ");
    EXPECT_EQ(back.Program, "Merux   ");
    // The program field is read back as "Merux   ", blanks kept, and must still match.
    EXPECT_TRUE(IsMeruxRecord(back)); // padded name is still recognised: no second rotation
    EXPECT_FALSE(back.CoorAvail[1]);
    EXPECT_FALSE(back.CoorAvail[2]);
    EXPECT_EQ(back.OrientAz, 0.0f);
    EXPECT_EQ(back.OrientInc, 0.0f);
    EXPECT_TRUE(back.CoorAvail[3]); // code "0" counts as a code
    EXPECT_TRUE(back.CoorAvail[4]);
    // Each block value is stored as a 32-bit float, so 1/3 comes back rounded to float precision.
    EXPECT_EQ(back.Re.Kmean, static_cast<double>(1.0f / 3.0f)); // 32-bit precision
    EXPECT_EQ(back.Re.KErr[2], 0.5);                            // a save used to drop the stored errors
    EXPECT_TRUE(back.HasIm); // one non-zero block-B tensor element
}

TEST(AmsFile, ReadersAppendAfterTheListAndChooseBlocks) {
    const fs::path folder = FreshTestFolder("AmsAppend");
    Layout zeroB = FullRecord();
    for (int i = 0; i < 36; ++i)
        zeroB.F32(324 + 4 * i, 0.0f);
    // Orientation flag 0, specimen-system flag -1 and blank code fields clear CoorAvail 2, 1 and 3
    // of the second record.
    zeroB.I16(90, 0).I16(544, -1).Text(100, std::string(8, ' ')).Text(140, std::string(8, ' '));
    WriteFileBytes(folder / "two.ams", FullRecord().Bytes() + zeroB.Bytes());

    SpecimenList list;
    list.ReDim(1);
    list[1].Name = "kept";
    int16_t count = 1;
    // The list already holds one specimen and count is 1, so the file's two records land at
    // indices 2 and 3.
    ASSERT_TRUE(ReadAmsFile((folder / "two.ams").string(), list, count));
    EXPECT_EQ(count, 3);
    ASSERT_EQ(list.UBound(), 3);
    EXPECT_EQ(list[1].Name, "kept");
    EXPECT_TRUE(list[2].HasIm);
    EXPECT_FALSE(list[3].HasIm);
    EXPECT_FALSE(list[3].CoorAvail[1]);
    EXPECT_FALSE(list[3].CoorAvail[2]);
    EXPECT_FALSE(list[3].CoorAvail[3]);

    SpecimenList ex;
    int16_t exCount = 0;
    // With true, ReadAmsFileEx reads block B, Kmean included, into Re and leaves Im empty and
    // HasIm false.
    ASSERT_TRUE(ReadAmsFileEx((folder / "two.ams").string(), ex, exCount, true));
    ASSERT_EQ(exCount, 2);
    ExpectBlock(ex[1].Re, 100.0f); // block B, Kmean included, into Re
    EXPECT_TRUE(ex[1].InUse);
    // A record whose chosen block is all zero is still counted but marked as not in use.
    EXPECT_FALSE(ex[2].InUse); // block B all zero
    EXPECT_FALSE(ex[1].HasIm);
    EXPECT_EQ(ex[1].Im, AnisoResult{});
    // The same list is reused: count is 2 from the last call, so block A of both records lands at
    // 3 and 4.
    ASSERT_TRUE(ReadAmsFileEx((folder / "two.ams").string(), ex, exCount, false));
    EXPECT_EQ(exCount, 4);
    ExpectBlock(ex[3].Re, 1.0f);
    EXPECT_TRUE(ex[4].InUse);

    // appending to a file of 1280 bytes writes record 3 at byte 1280
    ASSERT_TRUE(AppendAmsRecord((folder / "two.ams").string(), list[1]));
    const std::string bytes = ReadFileBytes(folder / "two.ams");
    ASSERT_EQ(bytes.size(), 1920u);
    // Two records take 1280 bytes, so the third begins at 2 × 640; the name is padded with blanks
    // to 20 bytes.
    EXPECT_EQ(bytes.substr(1280, 20), "kept                ");
}

// Bad input: a message naming the file, False, and the list untouched.
TEST(AmsFile, BadFilesAreRejectedWithTheListUntouched) {
    const fs::path folder = FreshTestFolder("AmsBad");
    const std::string good = FullRecord().Bytes();
    Layout nan = FullRecord();
    // Offset 180 + 32 is float index 8 of block A, which is Tensor[1].
    nan.F32(180 + 32, std::numeric_limits<float>::quiet_NaN());
    Layout inf = FullRecord();
    inf.F64(60, std::numeric_limits<double>::infinity());
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Records no writer of the format makes: each one byte or code beyond what the layout allows.
    const auto with = [](auto change) {
        Layout l = FullRecord();
        change(l);
        return l.Bytes();
    };
    const Case cases[] = {
        {"OneByte", "x", "length of 1 bytes"},
        {"HalfRecord", good.substr(0, 320), "length of 320 bytes"},
        {"NaNInBlockA", good + nan.Bytes(), "record 2 holds a number that is not finite"},
        {"InfinityDouble", inf.Bytes(), "record 1 holds a number that is not finite"},
        {"AllZeroRecord", good + std::string(640, '\0'),
         "record 2 is not a specimen record: all its bytes are zero."},
        {"MeasModeThree", with([](Layout& l) { l.I16(24, 3); }),
         "record 1 is not a specimen record: its measuring mode is 3, not -1 to 2."},
        {"MeasModeMinusTwo", with([](Layout& l) { l.I16(24, -2); }),
         "record 1 is not a specimen record: its measuring mode is -2, not -1 to 2."},
        {"AscFlagTwo", with([](Layout& l) { l.I16(72, 2); }),
         "record 1 is not a specimen record: its ASC flag is 2, not -1 to 1."},
        {"OrientationFlagMinusTwo", with([](Layout& l) { l.I16(90, -2); }),
         "record 1 is not a specimen record: its orientation flag is -2, not -1 to 1."},
        {"SpecimenSystemFlagText", with([](Layout& l) { l.Text(544, "ab"); }),
         "record 1 is not a specimen record: its specimen-system flag is 25185, not -1 to 1."},
        // the codes are checked before the numbers: a text file is named as what it is
        {"CodeBeforeNaN",
         with([](Layout& l) { l.I16(24, 7).F32(180 + 32, std::numeric_limits<float>::quiet_NaN()); }),
         "record 1 is not a specimen record: its measuring mode is 7, not -1 to 2."},
    };
    // Each case runs both readers on a list of one, so every case must produce exactly two error
    // boxes, one from each reader, and leave count and UBound at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".ams");
        WriteFileBytes(file, c.bytes);
        // A file with no whole record (1 or 320 bytes) is an error, unlike a file cut short after
        // whole records, which only gives a warning.
        SpecimenList list;
        list.ReDim(1);
        int16_t count = 1;
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(ReadAmsFile(file.string(), list, count));
        EXPECT_FALSE(ReadAmsFileEx(file.string(), list, count, false));
        EXPECT_EQ(count, 1);
        EXPECT_EQ(list.UBound(), 1);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_NE(boxes.Shown()[0].Prompt.find(file.string()), std::string::npos) << boxes.Shown()[0].Prompt;
        EXPECT_NE(boxes.Shown()[0].Prompt.find(c.says), std::string::npos) << boxes.Shown()[0].Prompt;
        EXPECT_EQ(boxes.Shown()[0].Title, "Input error!");
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Critical);
    }

    WriteFileBytes(folder / "empty.ams", "");
    SpecimenList list;
    int16_t count = 0;
    ScriptedMessageBoxes boxes;
    // Only one reader runs here, so exactly one box is expected.
    EXPECT_FALSE(ReadAmsFile((folder / "empty.ams").string(), list, count));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // the path as given: in capitals it named another file
    EXPECT_EQ(boxes.Shown()[0].Prompt, "File <<" + (folder / "empty.ams").string() + ">> is empty!");
    EXPECT_EQ(boxes.Shown()[0].Title, "Input error!");
    // Captions all empty: the box uses its default buttons.
    EXPECT_EQ(boxes.Shown()[0].Captions, (std::array<std::string, 4>{}));
}

// The edges of what a specimen record may hold are read, with the codes as stored.
TEST(AmsFile, RecordsAtTheEdgesOfTheCodesAreRead) {
    const fs::path folder = FreshTestFolder("AmsEdges");
    struct Case {
        const char* name;
        const char* specimen;
        int16_t measMode, ascFlag, hasOrient, noSpecimenSys;
        bool orient, specimenSys;
    };
    const Case cases[] = {
        {"LowestCodes", "Specimen-01", -1, -1, -1, -1, true, false},
        {"Zeros", "Specimen-01", 0, 0, 0, 0, false, true},
        {"HighestCodes", "Specimen-01", 2, 1, 1, 1, true, false},
        {"BlankName", "", 1, 0, 0, 0, false, true},
        {"AccentedName", "Vzorek-\xe9\xfc", 0, 0, 0, 0, false, true}, // Windows-1252 letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l = FullRecord();
        // Blanks are written first so that a shorter name is padded with blanks rather than
        // leaving the rest of FullRecord's name behind.
        l.Text(0, std::string(20, ' ')).Text(0, c.specimen);
        l.I16(24, c.measMode).I16(72, c.ascFlag).I16(90, c.hasOrient).I16(544, c.noSpecimenSys);
        const fs::path file = folder / (std::string(c.name) + ".ams");
        WriteFileBytes(file, l.Bytes());
        ScriptedMessageBoxes boxes;
        const AnisoSpecimen s = ReadOne(file);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(s.Name, c.specimen);
        EXPECT_EQ(s.MeasMode, c.measMode);
        // Any non-zero ASC flag, -1 or 1, reads as true.
        EXPECT_EQ(s.AscFlag, c.ascFlag != 0);
        // CoorAvail[2] is set by any non-zero orientation flag, while CoorAvail[1] is set only
        // when the specimen-system flag is 0.
        EXPECT_EQ(s.CoorAvail[2], c.orient);
        EXPECT_EQ(s.CoorAvail[1], c.specimenSys);
    }
}

// A name was once refused when it held any control character: names padded
// with NUL bytes, as scripts write them, and the tabs and bytes 30, 31 and 127
// that the other readers keep. Now only NUL bytes after the name are padding.
TEST(AmsFile, NamesAreReadAsStoredWithTrailingNulBytesAsPadding) {
    const fs::path folder = FreshTestFolder("AmsNames");
    struct Case {
        const char* name;
        std::string field; // the 20 bytes of the name field
        std::string specimen;
    };
    // Both helpers fill the name up to the 20-byte field width, one with NUL bytes and the other
    // with blanks.
    const auto nuls = [](const std::string& text) { return text + std::string(20 - text.size(), '\0'); };
    const auto blanks = [](const std::string& text) { return text + std::string(20 - text.size(), ' '); };
    // The results fit removing trailing NUL bytes first and then trimming blanks: blanks before
    // NULs are trimmed, but NULs before blanks stay in the name.
    const Case cases[] = {
        {"NulPadded", nuls("KX1-07"), "KX1-07"},
        {"BlanksThenNuls", nuls("  KX1-07   "), "KX1-07"},
        {"AllNul", nuls(""), ""},
        {"NulsThenBlanks", blanks(std::string("KX1\0\0", 5)), std::string("KX1\0\0", 5)},
        {"NulInside", nuls(std::string("KX\0" "1", 4)), std::string("KX\0" "1", 4)},
        {"LeadingNul", blanks(std::string("\0KX1", 4)), std::string("\0KX1", 4)},
        {"Tab", blanks("KX\t1"), "KX\t1"},
        {"Bytes30And31", blanks("\x1e" "KX1\x1f"), "\x1e" "KX1\x1f"},
        {"Byte127", blanks("KX1\x7f"), "KX1\x7f"},
        {"FullWidth", "KX1-0123456789-ABCDE", "KX1-0123456789-ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.field.size(), 20u);
        Layout l = FullRecord();
        l.Text(0, c.field);
        const fs::path file = folder / (std::string(c.name) + ".ams");
        WriteFileBytes(file, l.Bytes());
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(ReadOne(file).Name, c.specimen);
        SpecimenList list;
        int16_t count = 0;
        // The block chosen does not change how the name is read; both readers must agree.
        ASSERT_TRUE(ReadAmsFileEx(file.string(), list, count, true));
        EXPECT_EQ(list[1].Name, c.specimen);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// What is not a .ams file stays refused once names are no longer judged.
TEST(AmsFile, TextZerosAndRandomBytesAreStillRefused) {
    const fs::path folder = FreshTestFolder("AmsNotAms");
    std::string text;
    // Each line is 53 bytes; the loop runs past 1920, and the substring keeps exactly three
    // records' worth.
    while (text.size() < 1920)
        text += "Notes of the site, written as lines of plain text.\r\n";
    std::vector<std::string> files = {text.substr(0, 1920), std::string(1280, '\0')};
    // std::mt19937 gives the same bytes on every machine
    std::mt19937 random(20240501);
    for (int i = 0; i < 20; ++i) {
        // Files of one, two or three records in turn, so the length check passes and the record
        // checks must refuse them.
        std::string bytes(640 * static_cast<size_t>(1 + i % 3), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        files.push_back(bytes);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const fs::path file = folder / ("file" + std::to_string(i) + ".ams");
        WriteFileBytes(file, files[i]);
        SpecimenList list;
        int16_t count = 0;
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(ReadAmsFile(file.string(), list, count));
        // Count is still 0: a refused file adds nothing.
        EXPECT_EQ(count, 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].Prompt.find("is not a specimen record: "), std::string::npos)
            << boxes.Shown()[0].Prompt;
    }
}

// A file cut short used to be refused whole, losing its good records.
TEST(AmsFile, AFileCutShortKeepsItsWholeRecordsAndSaysWhatWasLeftOut) {
    const fs::path folder = FreshTestFolder("AmsCut");
    const std::string good = FullRecord().Bytes();
    std::string forty;
    // 40 × 640 = 25600 whole bytes before the cut tail.
    for (int i = 0; i < 40; ++i)
        forty += good;
    struct Case {
        const char* name;
        std::string bytes;
        int records;
        int leftOut;
    };
    const Case cases[] = {
        {"FortyAndFourHundredBytes", forty + good.substr(0, 400), 40, 400},
        {"OneAndAHalf", good + good.substr(0, 320), 1, 320},
        {"OneAndOneByte", good + "x", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".ams");
        WriteFileBytes(file, c.bytes);
        // Reader 0 is ReadAmsFile and reader 1 is ReadAmsFileEx on block A; both must keep the
        // whole records, append them after "kept" and warn once.
        for (int reader = 0; reader < 2; ++reader) {
            SpecimenList list;
            list.ReDim(1);
            list[1].Name = "kept";
            int16_t count = 1;
            ScriptedMessageBoxes boxes;
            ASSERT_TRUE(reader == 0 ? ReadAmsFile(file.string(), list, count)
                                    : ReadAmsFileEx(file.string(), list, count, false));
            EXPECT_EQ(count, 1 + c.records);
            ASSERT_EQ(list.UBound(), 1 + c.records);
            EXPECT_EQ(list[1].Name, "kept");
            EXPECT_EQ(list[1 + c.records].Name, "Specimen-01");
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Prompt,
                      "File <<" + file.string() + ">>: the last " + std::to_string(c.leftOut) +
                          " bytes do not form a whole 640-byte record and were not read.");
            EXPECT_EQ(boxes.Shown()[0].Title, "Input warning!");
            EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Exclamation);
        }
    }
    // the second pass over the same file stays silent
    ScriptedMessageBoxes boxes;
    SpecimenList list;
    int16_t count = 0;
    // With the fifth argument false, ReadAmsFileEx reads the same whole record without the
    // warning.
    ASSERT_TRUE(ReadAmsFileEx((folder / "OneAndAHalf.ams").string(), list, count, true, false));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A 16-bit count holds at most 32767 records, in one file or together with the list.
TEST(AmsFile, MoreRecordsThanTheDataSetHoldsAreRejected) {
    const fs::path folder = FreshTestFolder("AmsTooMany");
    std::string bytes;
    // Reserving all 20971520 bytes first keeps 32768 appends from growing the buffer over and
    // over.
    bytes.reserve(32768u * 640u);
    for (int i = 0; i < 32768; ++i)
        bytes += FullRecord().Bytes();
    WriteFileBytes(folder / "big.ams", bytes);
    WriteFileBytes(folder / "small.ams", bytes.substr(0, 2 * 640));

    ScriptedMessageBoxes boxes;
    SpecimenList list;
    int16_t count = 0;
    // A single file of 32768 records exceeds the largest 16-bit count, 32767, so it is refused
    // outright.
    EXPECT_FALSE(ReadAmsFile((folder / "big.ams").string(), list, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list.UBound(), 0);
    list.ReDim(32766);
    count = 32766;
    // 32766 already in the list plus 2 from the file would make 32768, so this read is refused as
    // well and the count stays 32766.
    EXPECT_FALSE(ReadAmsFile((folder / "small.ams").string(), list, count));
    EXPECT_EQ(count, 32766);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("32768 records"), std::string::npos) << boxes.Shown()[0].Prompt;

    // at the limit the file reads
    WriteFileBytes(folder / "full.ams", bytes.substr(0, 32767u * 640u));
    list.Erase();
    count = 0;
    // The list is emptied first so that the count starts at 0 and exactly 32767 fit.
    EXPECT_TRUE(ReadAmsFile((folder / "full.ams").string(), list, count));
    EXPECT_EQ(count, 32767);
}

TEST(AmsFile, SaveKeepsTheOldFileWhenThereIsNothingToWriteOrTheWriteFails) {
    const fs::path folder = FreshTestFolder("AmsSave");
    const std::string path = (folder / "data.ams").string();
    const std::string old = FullRecord().Bytes();
    WriteFileBytes(path, old);
    SpecimenList list;
    list.ReDim(2);
    list[1].Name = "one";
    list[2].Name = "two";

    ScriptedMessageBoxes boxes;
    // nothing selected: the file stays, False (the caller says why)
    EXPECT_FALSE(SaveAmsFile(path, list, false, true));
    EXPECT_FALSE(SaveAmsFile(path, SpecimenList{}, false, false));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_TRUE(boxes.Shown().empty());

    // Each injected fault, at create, write or rename, must leave the old bytes in place and show
    // one box, which makes three boxes in all.
    for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Rename}) {
        ScopedWriteFault fault(step);
        EXPECT_FALSE(SaveAmsFile(path, list, false, false));
        EXPECT_EQ(ReadFileBytes(path), old);
    }
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find(path), std::string::npos) << boxes.Shown()[0].Prompt;
    EXPECT_EQ(boxes.Shown()[0].Title, "Output error!");

    // a number no float holds: nothing written
    list[2].Re.Tensor[1] = 1e300;
    EXPECT_FALSE(SaveAmsFile(path, list, false, false));
    EXPECT_EQ(ReadFileBytes(path), old);
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_NE(boxes.Shown()[3].Prompt.find("Record 2 (two)"), std::string::npos) << boxes.Shown()[3].Prompt;
    // Reset so that the saves below can succeed.
    list[2].Re.Tensor[1] = 0;

    list[2].Selected = true;
    // Third argument true appends: first only the selected "two", then both records, after the old
    // Specimen-01.
    ASSERT_TRUE(SaveAmsFile(path, list, true, true));
    ASSERT_TRUE(SaveAmsFile(path, list, true, false));
    SpecimenList back;
    int16_t count = 0;
    ASSERT_TRUE(ReadAmsFile(path, back, count));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(back[1].Name, "Specimen-01");
    EXPECT_EQ(back[2].Name, "two");
    EXPECT_EQ(back[3].Name, "one");
    EXPECT_EQ(back[4].Name, "two");

    // Replacing with only the selected record leaves one record of 640 bytes.
    ASSERT_TRUE(SaveAmsFile(path, list, false, true));
    EXPECT_EQ(ReadFileBytes(path).size(), 640u);

    // appending to a file that is not whole records would corrupt it further
    WriteFileBytes(path, old + "xx");
    // A 642-byte file is not whole records, so an append is refused and the bytes stay unchanged.
    EXPECT_FALSE(SaveAmsFile(path, list, true, false));
    EXPECT_EQ(ReadFileBytes(path), old + "xx");
    try {
        AppendAmsRecord(path, list[1]);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        // AppendAmsRecord reports the same case by throwing RuntimeError 75, with the path in its
        // description.
        EXPECT_EQ(e.Number(), 75);
        EXPECT_NE(e.Description().find(path), std::string::npos);
    }
}

// A file of many records (more than the reader takes in one piece): every record
// in file order with its own fields, a cut end reported, and of two bad records
// far apart the first named.
TEST(AmsFile, ALongFileReadsEveryRecordInOrderAndNamesTheFirstBadRecord) {
    const fs::path folder = FreshTestFolder("AmsLong");
    constexpr int n = 2600;
    std::string bytes;
    for (int i = 1; i <= n; ++i) {
        Layout l = FullRecord();
        char name[21];
        // Names are "R" followed by the number left-aligned in 19 characters, 20 bytes in all; the
        // reader trims them, for example to "R1024".
        std::snprintf(name, sizeof name, "R%-19d", i);
        l.Text(0, name).F32(180, static_cast<float>(i)); // Kmean of block A
        bytes += l.Bytes();
    }
    WriteFileBytes(folder / "long.ams", bytes + "tail");
    SpecimenList list;
    // UBound 5 with count 0: the file fills from index 1 and the list ends up exactly n long.
    list.ReDim(5); // an empty data set in a list that is longer
    int16_t count = 0;
    {
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(ReadAmsFile((folder / "long.ams").string(), list, count));
        ASSERT_EQ(boxes.Shown().size(), 1u); // the 4 bytes left out
    }
    ASSERT_EQ(count, n);
    ASSERT_EQ(list.UBound(), n);
    // Records on both sides of 1024 and 2048 check that they keep file order across the reader's
    // pieces.
    for (int i : {1, 1024, 1025, 2048, 2049, n}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].Name, "R" + std::to_string(i));
        EXPECT_EQ(list[i].Re.Kmean, static_cast<double>(i));
        EXPECT_EQ(list[i].Im.Kmean, 100.0);
    }
    // The copy holds n records, so the second read appends R1 to Rn at n + 1 to 2n.
    SpecimenList more = list;
    {
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(ReadAmsFile((folder / "long.ams").string(), more, count)); // appended after the first
    }
    EXPECT_EQ(count, 2 * n);
    EXPECT_EQ(more[n + 1].Name, "R1");
    EXPECT_EQ(more[2 * n].Name, "R" + std::to_string(n));

    Layout nan = FullRecord();
    nan.F32(324, std::numeric_limits<float>::quiet_NaN()); // block B
    std::string bad = bytes;
    // Record 2100 is replaced before 1500, so naming 1500 shows that the message follows file
    // order, not the order the test wrote them in.
    bad.replace(static_cast<size_t>(2100 - 1) * 640, 640, nan.Bytes());
    bad.replace(static_cast<size_t>(1500 - 1) * 640, 640, nan.Bytes());
    WriteFileBytes(folder / "bad.ams", bad);
    ScriptedMessageBoxes boxes;
    // The assignment inside the call resets count to n, the length of the list, so the failed read
    // must leave both count and UBound at n.
    EXPECT_FALSE(ReadAmsFile((folder / "bad.ams").string(), list, count = n));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("record 1500 holds a number that is not finite"), std::string::npos)
        << boxes.Shown()[0].Prompt;
    EXPECT_EQ(list.UBound(), n);
}

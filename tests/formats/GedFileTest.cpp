/*
 * Tests the GED text format through WriteGedFile and ReadGedFile: a header line of site data is
 * followed by one line per specimen, each 64 bytes ending in CR LF. HeaderLine and RecordLine
 * build lines by hand from the column layout. Specimen builds a specimen whose values show how the
 * writer fits numbers into its fields. Read runs the reader on a file named site.ged with a chosen
 * number of records already in the list. The tests cover a round trip, the code field, failure
 * messages and what a failure leaves behind, and names surviving an .ams save.
 */
#include "GedFile.h"
#include "ReaderTestSupport.h"
#include "SafeWrite.h"

#include <gtest/gtest.h>

namespace {

// Lines built from the layout: header Count 4 | Site 16 | coords 7, 7 | codes 4 x 4 | P1..P4 3 each;
// record Name 12 | OrientAz 4 | OrientInc 4 | codes 4, four angles 4 | codes 4, four angles 4 | two blanks.
std::string HeaderLine(const std::string& p2 = " 90") {
    // With the default p2 the line is exactly 64 bytes (count 4, site 16, two coordinates of 7,
    // four codes of 4, P1..P4 of 3, CR LF); a p2 of another width shifts everything after it.
    return "5   Site A          12.5   -33.2  GRANJURAPLUTALPS  6" + p2 + " 18  0\r\n";
}

// The name must come already padded to 12 bytes. With a 4-byte foliDip2 the record fills columns 0
// to 61 before CR LF, with the first code field at column 20 and the second at 40.
std::string RecordLine(const std::string& name, const std::string& foliDip2 = "60  ") {
    return name + "123." + " 45 " + "1A  " + "120 35  200 10  " + "    " + "40  " + foliDip2 + "15  5   " +
           "  \r\n";
}

// The writer uses four-wide fields, so 123.6 is cut to "123.", 12.5 fills its field exactly and
// 40.4 becomes "40.4". On reading back these give 123, 12 and 40.
AnisoSpecimen Specimen(const std::string& name) {
    AnisoSpecimen s = SiteSpecimen(name);
    s.P[1] = 6;
    s.P[2] = 90;
    s.P[3] = 18;
    s.OrientAz = 123.6f;
    s.OrientInc = 12.5f;
    s.FoliCode[1] = "1";
    s.LineCode[1] = "A";
    s.FoliAz[1] = 120;
    s.FoliDip[1] = 35;
    s.LineTrend[1] = 200;
    s.LinePlunge[1] = 10;
    s.LineCode[2] = "B";
    s.FoliAz[2] = 40.4f;
    s.LinePlunge[2] = -5;
    return s;
}

ReaderRun Read(const std::string& bytes, int16_t startCount = 0) {
    return RunReader(ReadGedFile, "site.ged", bytes, startCount);
}

} // namespace

TEST(GedFile, WrittenFileReadsBack) {
    SpecimenList list;
    list.ReDim(3);
    list[1] = Specimen("A-very-long-name");
    list[2] = Specimen("B2");
    list[3] = Specimen("C3");
    list[3].FoliCode[1] = "";
    list[3].LineCode[1] = "";
    std::string path = (FreshTestFolder("GedFile") / "out.ged").string();
    ASSERT_TRUE(WriteGedFile(path, list, 3));

    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 256u);
    // Every line the writer emits is 64 bytes, so CR LF sits at bytes 62 and 63 of each.
    for (size_t line = 0; line < 4; ++line)
        EXPECT_EQ(bytes.substr(line * 64 + 62, 2), "\r\n") << line;
    EXPECT_EQ(bytes.substr(0, 64), "5   Site A          12.5   -33.25 GRANJURAPLUTALPS6  90 18 0  \r\n");
    // The 12-byte name field cuts "A-very-long-name" to "A-very-long-", which is also the name
    // read back below.
    EXPECT_EQ(bytes.substr(64, 64), "A-very-long-123.12.51A  120 35  200 10  0B  40.40   0   -5    \r\n");

    // One record is already in the list, so the three records read land at 2 to 4, and r.list[2]
    // is the first specimen written.
    ReaderRun r = Read(bytes, 1);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.count, 4);
    const AnisoSpecimen& s = r.list[2];
    EXPECT_EQ(s.Name, "A-very-long-");
    EXPECT_EQ(s.OrientAz, 123.0f) << "123.6 is written cut to \"123.\"";
    EXPECT_EQ(s.OrientInc, 12.0f) << "12.5 rounds half to even";
    EXPECT_EQ(s.FoliCode[1], "1");
    EXPECT_EQ(s.LineCode[1], "A");
    EXPECT_EQ(s.FoliCode[2], "0") << "an empty code comes back as \"0\"";
    EXPECT_EQ(s.LineCode[2], "B");
    EXPECT_EQ(s.FoliAz[2], 40.0f);
    EXPECT_EQ(s.LinePlunge[2], -5.0f);
    EXPECT_EQ(r.list[4].FoliCode[1], "0");
    EXPECT_EQ(r.list[4].LineCode[1], "0");
    EXPECT_EQ(s.Site, "Site A");
    EXPECT_EQ(s.SiteCoord[1], 12.5f);
    EXPECT_EQ(s.SiteCoord[2], -33.25f);
    EXPECT_EQ(s.Rock, "GRAN");
    EXPECT_EQ(s.Region, "ALPS");
    EXPECT_EQ(s.P[2], 90);
    EXPECT_FALSE(s.InUse) << "a GED record carries orientation data only";
    EXPECT_FALSE(s.CoorAvail[2]);
}

TEST(GedFile, CodesFields) {
    struct Case {
        const char* name;
        std::string codes;
        const char *foli, *line;
    };
    const Case cases[] = {
        {"Both", "1A  ", "1", "A"},
        {"ZeroStaysZero", "0   ", "0", "0"},
        {"Blank", "    ", "", ""},
        {"Padded", " 2 b", "2", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record = RecordLine("S1          ");
        // Column 20 is the first code field. The cases show letters keep their case, a lone "0"
        // gives "0" for both codes, and a blank field gives two empty codes.
        record.replace(20, 4, c.codes);
        ReaderRun r = Read(HeaderLine() + record);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.list[1].FoliCode[1], c.foli);
        EXPECT_EQ(r.list[1].LineCode[1], c.line);
    }
}

TEST(GedFile, FailedChecksAndTheirMessages) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string prompt; // the path stands where PATH is
        const char* title;
        bool anyBox;
    };
    std::string record = RecordLine("S1          ");
    // Every case starts with two records. Whatever fails, the count and list size must stay 2. A
    // bad number names only its line under "Error in reading file!", short lines are all listed
    // under a title naming the file, and a header-only file fails with no box.
    const Case cases[] = {
        {"HeaderP2NotANumber", HeaderLine("  x") + record, "Error in file: PATH\r\n\r\nIn line: 1",
         "Error in reading file!", true},
        {"FoliDip2InThirdRecord", HeaderLine() + record + record + RecordLine("S3          ", "ab  "),
         "Error in file: PATH\r\n\r\nIn line: 4", "Error in reading file!", true},
        {"ShortLines", HeaderLine() + "short\r\n" + record + "x\r\n",
         "Error in line: 2\r\nError in line: 4\r\n", "Error in opening file: <<site.ged>>", true},
        {"Empty", "", "File is empty!", "Error in opening file: <<site.ged>>", true},
        {"HeaderOnly", HeaderLine(), "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderRun r = Read(c.bytes, 2);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.list.UBound(), 2);
        ASSERT_EQ(r.shown.size(), c.anyBox ? 1u : 0u);
        if (!c.anyBox)
            continue;
        std::string prompt = c.prompt;
        // The expected prompts hold PATH because the fresh folder's path is only known from the
        // run itself.
        if (size_t at = prompt.find("PATH"); at != std::string::npos)
            prompt.replace(at, 4, r.path);
        EXPECT_EQ(r.shown[0].Prompt, prompt);
        EXPECT_EQ(r.shown[0].Title, c.title);
    }
}

// A number that passes the syntax check but leaves the 16-bit range used to stop the read with an error.
TEST(GedFile, OutOfRangeNumberNamesTheLine) {
    std::string record = RecordLine("S1          ");
    record.replace(12, 4, "1E99");
    ExpectRefused(Read(HeaderLine() + record), 0, "In line: 2");
}

// "E" and "1E2E3" pass the lenient check of the format but used to read as 0 and 100.
TEST(GedFile, FieldsThatValCannotReadWhollyAreRefusedNamingThem) {
    for (const char* field : {"E   ", "1E2E", "1E+ "}) {
        SCOPED_TRACE(field);
        std::string record = RecordLine("S1          ");
        record.replace(16, 4, field);
        std::string word = field;
        // Trailing blanks are cut so the word matches what the message must quote, e.g. "1E+ "
        // becomes "1E+". Each field has a non-blank character, so npos never arises here.
        word.erase(word.find_last_not_of(' ') + 1);
        ExpectWordRefused(Read(HeaderLine() + record, 2), 2, "In line: 2", word);
    }
}

TEST(GedFile, WriterKeepsTheOldFileOnFailureAndOnCountZero) {
    std::string path = (FreshTestFolder("GedFile") / "old.ged").string();
    WriteFileBytes(path, "old contents");
    SpecimenList list;
    list.ReDim(1);
    list[1] = Specimen("X");
    EXPECT_FALSE(WriteGedFile(path, list, 0));
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    {
        // The injected fault makes the write step fail. The writer must then raise error 75 with
        // the path in its description, and the old file must keep its contents.
        ScopedWriteFault fault(WriteStep::Write);
        try {
            WriteGedFile(path, list, 1);
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 75);
            EXPECT_NE(e.Description().find(path), std::string::npos);
        }
    }
    EXPECT_EQ(ReadFileBytes(path), "old contents");
}

// A name with a tab once made the .ams file it was saved in unreadable.
TEST(GedFile, RecordsSavedAsAmsOpenAgainWithTheirNames) {
    // GED names keep a tab: "G\t1" comes back with only its trailing blanks trimmed.
    ReaderRun r = Read(HeaderLine() + RecordLine("G\t1         ") + RecordLine("G2\x01         "));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.list[1].Name, "G\t1");
    ExpectSameAfterAmsSave(r);
}

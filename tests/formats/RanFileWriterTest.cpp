/*
 * Tests the .ran writer: SaveRanFile writes a 64-byte header and then one 64-byte record per
 * specimen, and AppendRanRecord adds a single record. The helpers read little-endian shorts and
 * floats at byte offsets and build a specimen with every stored field set. The tests check the
 * byte layout, reading the file back through ReadRanFile, how the geographic tensor is stored,
 * selection and empty lists, appending, and rebuilding a header-only file. The last test checks
 * that a failed save leaves the old bytes as they were and shows exactly one message.
 */
#include "RanFileWriter.h"
#include "RanFile.h"
#include "ReaderTestSupport.h"
#include "SafeWrite.h"
#include "SpecimenResults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Joins the byte at `at` (low) and the next byte (high) into a signed value, so the bytes 0xF6
// 0xFF give -10.
int16_t ShortAt(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

float FloatAt(const std::string& bytes, size_t at) {
    float v;
    std::memcpy(&v, bytes.data() + at, 4); // little-endian, as the files are
    return v;
}

// Starts from SiteSpecimen and sets the fields the record stores, so that FreqIdx 2 and Field 425
// give the 2425 at record offset 12 and Kmean -3.2e-4 gives 320 at offset 16.
AnisoSpecimen Specimen(const std::string& name) {
    AnisoSpecimen s = SiteSpecimen(name);
    s.P[1] = 6;
    s.P[3] = 6;
    s.Program = "Merux"; // geographic tensor: written as it is
    s.Field = 425;
    s.FreqIdx = 2;
    s.Re.Kmean = -3.2e-4;
    const double tensor[] = {1.02, 0.99, 0.99, 0.01, -0.02, 0.03};
    for (int c = 1; c <= 6; ++c)
        s.Re.Tensor[c] = tensor[c - 1];
    s.CoorAvail[2] = true;
    s.FoliCode[1] = "1";
    s.LineCode[1] = "A";
    s.FoliAz[1] = 120.4f;
    s.FoliDip[1] = 12.5f;
    s.LineTrend[1] = 200;
    s.LinePlunge[1] = -10;
    // The second foliation code stays empty, so the second code pair is written as "0B".
    s.LineCode[2] = "B";
    s.FoliAz[2] = 40;
    return s;
}

SpecimenList List(std::initializer_list<AnisoSpecimen> items) {
    SpecimenList list;
    for (const AnisoSpecimen& s : items)
        list.Append(s);
    return list;
}

// Each test builds its file paths inside the folder returned by FreshTestFolder for this suite.
std::string Folder() {
    return FreshTestFolder("RanFileWriter").string();
}

} // namespace

// Three records give 64 + 3 x 64 = 256 bytes; the header's first short counts 64-byte blocks from
// 1, so the next free block is 256 / 64 + 1 = 5.
TEST(RanFileWriter, LayoutOfAWrittenFile) {
    std::string path = Folder() + "/out.ran";
    SpecimenList list = List({Specimen("First-specimen"), Specimen("B"), Specimen("C")});
    SpecimenList before = list;
    ASSERT_TRUE(SaveRanFile(path, list, false, false, "-x"));
    EXPECT_EQ(list, before) << "records are evaluated as copies";

    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(ShortAt(bytes, 0), 5) << "the record the next append fills";
    EXPECT_EQ(bytes.substr(2, 58), "Site A          12.5   -33.25 GRANJURAPLUTALPS6  0  6  0  ");
    EXPECT_EQ(bytes.substr(60, 4), std::string(4, '\0'));
    // Within a record: name at 0 (12 bytes), frequency code float at 12, bulk float at 16, six
    // tensor floats at 20..43, code pair at 44, then shorts for azimuth 46, dip 48 and plunge 52,
    // and a second code pair at 54 with its azimuth at 56.
    std::string r1 = bytes.substr(64, 64);
    EXPECT_EQ(r1.substr(0, 12), "First-specim") << "name and suffix cut to 12";
    EXPECT_EQ(bytes.substr(128, 12), "B-x         ");
    EXPECT_EQ(FloatAt(r1, 12), 2425.0f) << "1000 x FreqIdx + Field";
    EXPECT_EQ(FloatAt(r1, 16), 320.0f) << "|Kmean| x 10^6";
    EXPECT_EQ(FloatAt(r1, 20), 1.02f);
    EXPECT_EQ(FloatAt(r1, 40), 0.03f);
    EXPECT_EQ(r1.substr(44, 2), "1A");
    EXPECT_EQ(ShortAt(r1, 46), 120);
    EXPECT_EQ(ShortAt(r1, 48), 12) << "12.5 rounds half to even";
    EXPECT_EQ(ShortAt(r1, 52), -10);
    EXPECT_EQ(r1.substr(54, 2), "0B") << "an empty code is written 0";
    EXPECT_EQ(ShortAt(r1, 56), 40);

    // Appending a fourth record grows the file to 320 bytes and moves the header count to 6, while
    // the header text stays as written.
    AnisoSpecimen fourth = Specimen("D");
    EXPECT_TRUE(AppendRanRecord(path, fourth, ""));
    bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.size(), 320u);
    EXPECT_EQ(ShortAt(bytes, 0), 6);
    EXPECT_EQ(bytes.substr(2, 16), "Site A          ") << "the header is kept";
    EXPECT_EQ(fourth.ResultCoor, 2) << "the appended record was evaluated in place";
}

TEST(RanFileWriter, WrittenRecordsReadBack) {
    std::string path = Folder() + "/round.ran";
    // Clearing CoorAvail[2] and Program gives a record with no geographic frame, which the reader
    // returns with specimen coordinates only.
    AnisoSpecimen noOrientation = Specimen("Plain");
    noOrientation.CoorAvail[2] = false;
    noOrientation.Program = "";
    ASSERT_TRUE(SaveRanFile(path, List({Specimen("S1"), noOrientation}), false, false, ""));
    ReaderRun r = RunReader(ReadRanFile, "round.ran", ReadFileBytes(path));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.count, 2);
    const AnisoSpecimen& s = r.list[1];
    EXPECT_EQ(s.Name, "S1");
    EXPECT_EQ(s.Instrument, "QNL1");
    EXPECT_EQ(s.Field, 425.0f);
    EXPECT_EQ(s.FreqName, "F2");
    EXPECT_EQ(s.FoliCode[1], "1");
    EXPECT_EQ(s.LineCode[1], "A");
    EXPECT_EQ(s.FoliCode[2], "") << "an empty code comes back empty";
    EXPECT_EQ(s.FoliAz[1], 120.0f);
    EXPECT_EQ(s.SiteCoord[1], 12.5f);
    EXPECT_EQ(s.SiteCoord[2], -33.25f);
    EXPECT_EQ(s.P[1], 6);
    EXPECT_EQ(s.Re.Tensor[4], static_cast<double>(0.01f));
    // (K11 + K22 + K33) x Bulk / 3 / 10^6 with Bulk = 320 and a trace of 3
    EXPECT_NEAR(s.Re.Kmean, 3.2e-4, 1e-10);

    const AnisoSpecimen& t = r.list[2];
    EXPECT_TRUE(t.CoorAvail[1]) << "written as SS: specimen coordinates";
    EXPECT_FALSE(t.CoorAvail[2]);
    EXPECT_EQ(t.FoliCode[1], "");
    EXPECT_EQ(t.FoliAz[1], 0.0f);
}

// With Program "Spinner" and an orientation set, the stored tensor must equal the one
// ComputeSpecimenResults gives in system 2, not the raw 1.02, 0.99, ... components.
TEST(RanFileWriter, StoresTheGeographicTensor) {
    AnisoSpecimen s = Specimen("Geo");
    s.Program = "Spinner";
    s.OrientAz = 30;
    s.OrientInc = 60;
    AnisoSpecimen expected = s;
    ComputeSpecimenResults(expected, 2, 1, "", "", 0, 0, 0);
    ASSERT_EQ(expected.ResultCoor, 2);
    std::string path = Folder() + "/geo.ran";
    ASSERT_TRUE(SaveRanFile(path, List({s}), false, false, ""));
    std::string bytes = ReadFileBytes(path);
    // For c = 1 the offset is 64 + 16 + 4 = 84, the first tensor float of record 1; c = 6 reaches
    // 104.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(FloatAt(bytes, 64 + 16 + 4 * static_cast<size_t>(c)),
                  static_cast<float>(expected.Re.TensorCur[c]))
            << c;
    EXPECT_NE(FloatAt(bytes, 64 + 20), 1.02f) << "the orientation turned the tensor";
}

// Kept as stored files have it: foliation "S" with lineation "S" is written "SS", which
// reads back as a record in specimen coordinates.
TEST(RanFileWriter, CodesSAndSReadBackAsSpecimenCoordinates) {
    AnisoSpecimen s = Specimen("SS");
    s.FoliCode[1] = "S";
    s.LineCode[1] = "S";
    std::string path = Folder() + "/ss.ran";
    ASSERT_TRUE(SaveRanFile(path, List({s}), false, false, ""));
    ReaderRun r = RunReader(ReadRanFile, "ss.ran", ReadFileBytes(path));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.list[1].CoorAvail[1]);
    EXPECT_FALSE(r.list[1].CoorAvail[2]);
}

TEST(RanFileWriter, SelectionEmptyListsAndAppending) {
    std::string folder = Folder();
    struct Case {
        const char* name;
        SpecimenList list;
        bool append, selectedOnly, result, fileRemains;
        size_t size;
    };
    AnisoSpecimen selected = Specimen("Sel");
    selected.Selected = true;
    // Before each case a one-record file "Old" of 128 bytes is written. Cases that write nothing
    // must leave it at 128 bytes. OnlySelected writes just the selected record, which also gives
    // 128 bytes. AppendAfterOld adds both records, giving 64 + 3 x 64 = 256 bytes.
    const Case cases[] = {
        // nothing to write used to delete the file
        {"NoneSelectedKeeps", List({Specimen("A")}), false, true, false, true, 128},
        {"EmptyListKeeps", SpecimenList(), false, false, false, true, 128},
        {"EmptyListAppendingKeeps", SpecimenList(), true, false, false, true, 128},
        {"OnlySelected", List({Specimen("A"), selected}), false, true, true, true, 128},
        {"AppendAfterOld", List({Specimen("A"), selected}), true, false, true, true, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder + "/" + c.name + ".ran";
        ASSERT_TRUE(SaveRanFile(path, List({Specimen("Old")}), false, false, ""));
        EXPECT_EQ(SaveRanFile(path, c.list, c.append, c.selectedOnly, ""), c.result);
        ASSERT_EQ(std::filesystem::exists(path), c.fileRemains);
        if (!c.fileRemains)
            continue;
        std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.size(), c.size);
        // The header count follows from the size: 128 bytes give 3 and 256 bytes give 5.
        EXPECT_EQ(ShortAt(bytes, 0), static_cast<int16_t>(c.size / 64 + 1));
    }
}

TEST(RanFileWriter, HeaderOnlyFileGetsANewHeader) {
    std::string path = Folder() + "/header.ran";
    // A file of only 64 bytes has no records, so the append writes a fresh header from the
    // specimen's site, puts "New" at offset 64 and sets the count to 3.
    WriteFileBytes(path, std::string(64, 'z'));
    AnisoSpecimen s = Specimen("New");
    EXPECT_TRUE(AppendRanRecord(path, s, ""));
    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(ShortAt(bytes, 0), 3);
    EXPECT_EQ(bytes.substr(2, 6), "Site A");
    EXPECT_EQ(bytes.substr(64, 3), "New");
}

// A failed save used to leave a deleted or half-written file behind, and to
// raise an error that callers without a handler could not show.
TEST(RanFileWriter, FailuresLeaveTheOldFileWholeAndSayWhy) {
    // The old file is saved first so that each failing case can be compared byte for byte with it.
    std::string path = Folder() + "/keep.ran";
    ASSERT_TRUE(SaveRanFile(path, List({Specimen("Old")}), false, false, ""));
    const std::string old = ReadFileBytes(path);
    struct Case {
        const char* name;
        bool writeFault;
        int16_t freqIdx;
        std::string says;
    };
    const Case cases[] = {
        {"DiskFails", true, 2, "Cannot write <<" + path + ">>: Input/output error"},
        {"FrequencyIndexOverflows16Bits", false, 33, "File <<" + path + ">> was not written: Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnisoSpecimen s = Specimen("New");
        s.FreqIdx = c.freqIdx;
        // Held in a unique_ptr so the write fault exists only in the disk case and ends with the
        // loop iteration.
        std::unique_ptr<ScopedWriteFault> fault;
        if (c.writeFault)
            fault = std::make_unique<ScopedWriteFault>(WriteStep::Write);
        // Records the message boxes shown during this save; each failure must show exactly one,
        // titled "Output error!".
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(SaveRanFile(path, List({s}), false, false, ""));
        EXPECT_EQ(ReadFileBytes(path), old);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, c.says);
        EXPECT_EQ(boxes.Shown()[0].Title, "Output error!");
    }
}

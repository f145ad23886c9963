/*
 * Tests ReadRanFile on little-endian binary files made of 64-byte records. The first record is a
 * header holding a 16-bit value, the site name, two coordinate texts, four 4-byte codes and
 * parameter texts. Each following record holds a name, a field code, a bulk value, six float
 * tensor components, two code pairs and two sets of four 16-bit angles. Header and Record lay
 * those bytes out at offsets fixed here, and Read runs the reader with a file name, whose
 * extension matters, and a count of records already in the list. The tests check the derived
 * instrument and frequency, the header parameters, codes and coordinate systems, the name and mean
 * susceptibility, and which inputs are refused and with what message.
 */
#include "RanFile.h"
#include "AnisoSettings.h"
#include "ReaderTestSupport.h"
#include "ScopedAnisoSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Record images written here byte by byte from the layout, independently of
// the reader's own offsets: header | site 16 | coord 7 | coord 7 | 4 codes of 4 | P1..P4 of 3.
void PutBytes(std::string& rec, size_t at, const std::string& text) {
    // Overwrites in place. Callers keep at + text.size() within the 64-byte image, so the string
    // never grows.
    rec.replace(at, text.size(), text);
}

void PutFloat(std::string& rec, size_t at, float v) {
    char b[4];
    std::memcpy(b, &v, 4); // the test machine is little-endian, as the files are
    rec.replace(at, 4, b, 4);
}

void PutShort(std::string& rec, size_t at, int16_t v) {
    // Low byte first, so 99 is stored as 0x63 0x00 and -5 as 0xFB 0xFF.
    rec[at] = static_cast<char>(v & 0xFF);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The default params "  690 18  7" split into three-wide fields as "  6", "90 ", "18 " and " 7".
std::string Header(const std::string& site = "Site A          ", const std::string& coord1 = "12.5   ",
                   const std::string& coord2 = "-33.25 ", const std::string& params = "  690 18  7") {
    std::string h(64, '\0');
    PutShort(h, 0, 99);
    PutBytes(h, 2, site);
    PutBytes(h, 18, coord1);
    PutBytes(h, 25, coord2);
    PutBytes(h, 32, "GRANJURAPLUTALPS");
    PutBytes(h, 48, params);
    return h;
}

// The defaults make a valid TRB-3 record: field code 300.2 and bulk 300.5 differ by 0.3. Codes
// "1a" and "0B" give foliation 1 and lineations A and B.
struct DataRecord {
    std::string name = "S1          ";
    float fieldCode = 300.2f, bulk = 300.5f;
    float k[6] = {1.02f, 0.99f, 0.99f, 0.01f, -0.02f, 0.03f};
    std::string code1 = "1a", code2 = "0B";
    int16_t set1[4] = {120, 35, 200, 10}, set2[4] = {40, 60, 15, 5};
};

// Offsets are: name 0, field code 12, bulk 16, six components 20 to 43, first codes 44 with their
// angles 46 to 53, and second codes 54 with their angles 56 to 63, filling all 64 bytes.
std::string Record(const DataRecord& d) {
    std::string r(64, '\0');
    PutBytes(r, 0, d.name);
    PutFloat(r, 12, d.fieldCode);
    PutFloat(r, 16, d.bulk);
    for (int i = 0; i < 6; ++i)
        PutFloat(r, 20 + 4 * static_cast<size_t>(i), d.k[i]);
    PutBytes(r, 44, d.code1);
    PutBytes(r, 54, d.code2);
    for (int i = 0; i < 4; ++i) {
        PutShort(r, 46 + 2 * static_cast<size_t>(i), d.set1[i]);
        PutShort(r, 56 + 2 * static_cast<size_t>(i), d.set2[i]);
    }
    return r;
}

ReaderRun Read(const std::string& name, const std::string& bytes, int16_t startCount = 0) {
    return RunReader(ReadRanFile, name, bytes, startCount);
}

} // namespace

TEST(RanFile, InstrumentFromFieldCodeAndBulk) {
    // Expected values from the instrument table: 1000 x index + field for QNL1,
    // field x 1.41 for TRB-4, a fixed 423 A/m for TRB-3.
    struct Case {
        const char* name;
        float fieldCode, bulk;
        const char* instrument;
        float field;
        int16_t freqIdx;
        const char* freqName;
        float freq;
    };
    // TRB-3 is chosen when the field code and the absolute bulk differ by at most 0.5 (300 against
    // -300.5), and TRB-4 just beyond that (0.5625). QNL1 starts at 1000, where the thousands give
    // the frequency index and the rest the field: 2425 gives index 2 and field 425.
    const Case cases[] = {
        {"TrbThreeWithinHalf", 300.2f, 300.5f, "TRB-3", 423, 0, "F0", 875},
        {"TrbThreeNegativeBulk", 300.0f, -300.5f, "TRB-3", 423, 0, "F0", 875},
        {"TrbFour", 300.0f, 250.0f, "TRB-4", 423, 0, "F0", 875},
        {"TrbFourJustOutside", 300.0f, 300.5625f, "TRB-4", 423, 0, "F0", 875},
        {"QnlIndexOne", 1425.0f, 100.0f, "QNL1", 425, 1, "F1", 976},
        {"QnlIndexTwo", 2425.0f, 100.0f, "QNL1", 425, 2, "F2", 3904},
        {"QnlIndexThree", 3300.0f, 100.0f, "QNL1", 300, 3, "F3", 15616},
        {"QnlIndexFour", 4250.0f, 100.0f, "QNL1", 250, 4, "F4", 0},
        {"QnlAtThousand", 1000.0f, 5.0f, "QNL1", 0, 1, "F1", 976},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord d;
        d.fieldCode = c.fieldCode;
        d.bulk = c.bulk;
        ReaderRun r = Read("a.ran", Header() + Record(d));
        ASSERT_TRUE(r.ok);
        const AnisoSpecimen& s = r.list[1];
        EXPECT_EQ(s.Instrument, c.instrument);
        EXPECT_EQ(s.Field, c.field);
        EXPECT_EQ(s.FreqIdx, c.freqIdx);
        EXPECT_EQ(s.FreqName, c.freqName);
        EXPECT_EQ(s.Freq, c.freq);
        EXPECT_EQ(s.Program, "Merux");
    }
}

TEST(RanFile, AreExtensionOnlyInLowerCase) {
    DataRecord d;
    d.fieldCode = 424.5f; // rounds half to even
    d.bulk = 100;
    ReaderRun are = Read("x.are", Header() + Record(d));
    ASSERT_TRUE(are.ok);
    EXPECT_EQ(are.list[1].Instrument, "PX-6");
    EXPECT_EQ(are.list[1].Field, 424.0f);
    EXPECT_EQ(are.list[1].FreqName, "N/A");
    EXPECT_EQ(are.list[1].Freq, 0.0f);
    EXPECT_EQ(are.list[1].FreqIdx, 0);

    // The same bytes named X.ARE fall back to the field-code rules: 424.5 is under 1000 and far
    // from the bulk of 100, so the result is TRB-4.
    ReaderRun upper = Read("X.ARE", Header() + Record(d));
    ASSERT_TRUE(upper.ok);
    EXPECT_EQ(upper.list[1].Instrument, "TRB-4");
}

TEST(RanFile, SiteHeaderAndOrientationParameters) {
    ScopedAnisoSettings keep;
    // Settings of 12, 3 and 7 make it visible which parameters come from the header and which fall
    // back to AnisoSet.
    AnisoSet.P[1] = 12;
    AnisoSet.P[2] = 3;
    AnisoSet.P[3] = 7;
    struct Case {
        const char* name;
        std::string site, coord1, coord2, params;
        const char* siteText;
        float lon, lat;
        int16_t p1, p2, p3;
    };
    // A parameter that is zero, blank or not a number takes the setting, and half-way values round
    // to even (4.5 to 4, 5.5 to 6). A blank second coordinate, or one starting with "!", sets both
    // coordinates to 0. The site is trimmed and ends at its first NUL.
    const Case cases[] = {
        {"Plain", "  Site A        ", "12.5   ", "-33.25 ", "  690 18 77", "Site A", 12.5f, -33.25f, 6, 90,
         18},
        {"NulEndsSite", std::string("Rift\0zzzzzzzzzzz", 16), "1      ", "2      ", "0  0  0  0  ", "Rift", 1,
         2, 12, 3, 7},
        {"BlankCoord2", "X               ", "12.5   ", "       ", "4.5 -2 x  ", "X", 0, 0, 4, -2, 7},
        {"BangCoord2", "X               ", "12.5   ", "!2     ", "   5.5    ", "X", 0, 0, 12, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderRun r = Read("a.ran", Header(c.site, c.coord1, c.coord2, c.params) + Record({}));
        ASSERT_TRUE(r.ok);
        const AnisoSpecimen& s = r.list[1];
        EXPECT_EQ(s.Site, c.siteText);
        EXPECT_EQ(s.SiteCoord[1], c.lon);
        EXPECT_EQ(s.SiteCoord[2], c.lat);
        EXPECT_EQ(s.Rock, "GRAN");
        EXPECT_EQ(s.Region, "ALPS");
        EXPECT_EQ(s.P[1], c.p1);
        EXPECT_EQ(s.P[2], c.p2);
        EXPECT_EQ(s.P[3], c.p3);
        EXPECT_EQ(s.P[4], 0) << "P4 of the header is never used";
    }
}

TEST(RanFile, CodesDecideCoordinateSystems) {
    struct Case {
        const char* name;
        std::string code1, code2;
        const char *foli1, *line1, *foli2, *line2;
        bool sys1, sys2, sys34;
    };
    // A "0" code leaves that code empty, and lineation letters are upper-cased. System 2 is set
    // unless the first pair is exactly "SS", which sets only system 1 and clears the codes.
    // Systems 3 and 4 need a foliation code in either pair.
    const Case cases[] = {
        {"FoliationAndLineation", "1a", "0B", "1", "A", "", "B", false, true, true},
        {"LineationAlone", "0B", "00", "", "B", "", "", false, true, false},
        {"BlankCodes", "  ", std::string("\0\0", 2), "", "", "", "", false, true, false},
        {"SecondSetFoliation", "00", "2c", "", "", "2", "C", false, true, true},
        {"SpecimenCoordinates", "SS", "1A", "", "", "", "", true, false, false},
        {"LowerCaseSsIsACode", "ss", "00", "S", "S", "", "", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord d;
        d.code1 = c.code1;
        d.code2 = c.code2;
        ReaderRun r = Read("a.ran", Header() + Record(d));
        ASSERT_TRUE(r.ok);
        const AnisoSpecimen& s = r.list[1];
        EXPECT_EQ(s.FoliCode[1], c.foli1);
        EXPECT_EQ(s.LineCode[1], c.line1);
        EXPECT_EQ(s.FoliCode[2], c.foli2);
        EXPECT_EQ(s.LineCode[2], c.line2);
        EXPECT_EQ(s.CoorAvail[1], c.sys1);
        EXPECT_EQ(s.CoorAvail[2], c.sys2);
        EXPECT_EQ(s.CoorAvail[3], c.sys34);
        EXPECT_EQ(s.CoorAvail[4], c.sys34);
        // angles only where the record carries orientation data
        EXPECT_EQ(s.FoliAz[1], c.sys2 ? 120.0f : 0.0f);
        EXPECT_EQ(s.LinePlunge[2], c.sys2 ? 5.0f : 0.0f);
    }
}

TEST(RanFile, TensorNameAndMeanSusceptibility) {
    DataRecord d;
    d.name = std::string("\x01 Ab-3\t  x  ", 12);
    d.bulk = 250;
    d.fieldCode = 300;
    // Two records are read after the two already present, so the new ones are 3 and 4 and the
    // count becomes 4.
    ReaderRun r = Read("a.ran", Header() + Record(d) + Record(d), 2);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 4);
    ASSERT_EQ(r.list.UBound(), 4);
    EXPECT_EQ(r.list[1].Name, "old1") << "records already in the list stay";
    const AnisoSpecimen& s = r.list[3];
    EXPECT_EQ(s.Name, "Ab-3  x") << "control characters (tab too) dropped, blanks trimmed";
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(s.Re.Tensor[c], static_cast<double>(d.k[c - 1]));
    // (K11 + K22 + K33) x Bulk / 3 / 10^6 from the float components
    double sum = static_cast<double>(1.02f) + static_cast<double>(0.99f) + static_cast<double>(0.99f);
    EXPECT_DOUBLE_EQ(s.Re.Kmean, sum * 250 / 3 / 1e6);
    EXPECT_TRUE(s.InUse);
    EXPECT_EQ(s.Index, 0);
    EXPECT_FALSE(s.HasIm);
    EXPECT_EQ(s.Re.EllA[1], 0.0);
}

TEST(RanFile, EmptyAndHeaderOnlyFiles) {
    ReaderRun r = Read("e.ran", "", 1);
    ExpectEmptyFileMessage(r);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.list.UBound(), 1);

    // A full header (64 bytes), half a header (32) and a header with 31 extra bytes hold no data
    // record between them. The read returns false with no box, and the count stays 0.
    for (size_t length : {size_t(64), size_t(32), size_t(95)}) {
        SCOPED_TRACE(length);
        ReaderRun h = Read("h.ran", Header().substr(0, std::min<size_t>(64, length)) +
                                        std::string(length > 64 ? length - 64 : 0, 'x'));
        EXPECT_FALSE(h.ok);
        EXPECT_TRUE(h.shown.empty()) << "no data record: silently false";
        EXPECT_EQ(h.count, 0);
    }
    // a tail shorter than half a record is not counted, as before
    ReaderRun tail = Read("t.ran", Header() + Record({}) + std::string(31, 'x'));
    EXPECT_TRUE(tail.ok);
    EXPECT_EQ(tail.count, 1);
}

// Bad input used to end the open without a word; now it names the file and the record.
TEST(RanFile, BadInputNamesTheRecord) {
    DataRecord nan;
    nan.bulk = std::numeric_limits<float>::quiet_NaN();
    DataRecord inf;
    inf.k[4] = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::string bytes;
        const char* place;
    };
    // Records are numbered with the header as 1, so the first data record is 2. A 40-byte tail is
    // more than half a record and is refused as record 3, while 20 bytes is under half a header.
    const Case cases[] = {
        {"TruncatedLastRecord", Header() + Record({}) + Record({}).substr(0, 40), "In record: 3"},
        {"ShorterThanHalfAHeader", Header().substr(0, 20), "In record: 1"},
        {"NanBulk", Header() + Record({}) + Record(nan), "In record: 3"},
        {"InfiniteComponent", Header() + Record(inf), "In record: 2"},
        {"CoordinateNotANumber", Header("S               ", "abc    ", "12     ") + Record({}),
         "In record: 1"},
        // pass the lenient check, but used to read as 0 and 100
        {"CoordinateLetterE", Header("S               ", "E      ", "12     ") + Record({}), "In record: 1"},
        {"CoordinateTwoExponents", Header("S               ", "1E2E3  ", "12     ") + Record({}),
         "In record: 1"},
        {"BlankCoordinateBesideANumber", Header("S               ", "       ", "12     ") + Record({}),
         "In record: 1"},
        {"ParameterOutOfRange", Header("S               ", "1      ", "2      ", "9E9") + Record({}),
         "In record: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run starts with one record, and 1 is given to ExpectRefused along with the place
        // its message must name.
        ExpectRefused(Read("bad.ran", c.bytes, 1), 1, c.place);
    }
}

TEST(RanFile, MoreThan32767RecordsIsRefused) {
    // From 32766, the second new record would make 32768, past the limit of 32767. The whole read
    // is refused and the count stays 32766.
    ReaderRun r = Read("a.ran", Header() + Record({}) + Record({}), 32766);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, 32766);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_NE(r.shown[0].Prompt.find("32767"), std::string::npos);
}

// A name with byte 127 once made the .ams file it was saved in unreadable.
TEST(RanFile, RecordsSavedAsAmsOpenAgainWithTheirNames) {
    DataRecord first, second;
    // The literal is split because a hex escape takes every following hex digit, and \x7f1 would
    // not fit a char.
    first.name = "R\x7f" "1";
    // The explicit length keeps the NUL padding, which a plain literal would cut at its first NUL.
    // The "SS" code makes this a specimen-coordinates record.
    second.name = std::string("R2\0\0\0\0\0\0\0\0\0\0", 12);
    second.code1 = "SS";
    ReaderRun r = Read("a.ran", Header() + Record(first) + Record(second));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.list[1].Name, "R\x7f" "1");
    ExpectSameAfterAmsSave(r);
}

/*
 * Reads and writes GED files as fixed-width text columns. Reading first checks the whole byte
 * buffer for emptiness and for line lengths of 62. It then parses the header and then each data
 * line, and every specimen receives the header's site fields through SiteHeader::CopyTo. Specimens
 * are collected in a local vector and appended only after every line has parsed. Writing builds
 * the header from record 1 and each data line from the same column offsets, then writes the whole
 * text in one call.
 */
#include "GedFile.h"

#include "Formatting.h"
#include "ReaderSupport.h"
#include "SafeWrite.h"
#include "Utilities.h"

#include <array>
#include <vector>

namespace {

// The text length of every line without its CR LF; CheckLineLengths compares each line against it.
constexpr size_t LineLength = 62;

// Header line.
constexpr size_t CountAt = 0, CountWidth = 4, SiteAt = 4, SiteWidth = 16, Coord1At = 20, Coord2At = 27;
constexpr size_t CoordWidth = 7, RockAt = 34, StratAt = 38, LithoAt = 42, RegionAt = 46, CodeWidth = 4;
constexpr size_t ParamAt = 50, ParamWidth = 3;
// Data line: the name, then ten number fields and two code fields, each 4 wide.
constexpr size_t NameAt = 0, NameWidth = 12, FieldWidth = 4;
// Set k has its code field at SetAt[k-1] and its four angles in the 4-wide fields after it. For
// set 2 the codes are at 40 and the angles at 44, 48, 52 and 56.
constexpr size_t OrientAzAt = 12, OrientIncAt = 16, SetAt[] = {20, 40}; // each: codes, then 4 angles

// A number check failed: the message names the line only, as it always has.
class NotANumber {};

// A field that fails the lenient IsNumber throws NotANumber, which ReadGedFile turns into a
// message without a quoted value. A field that passes IsNumber but fails IsNumberText gets a
// message quoting the text.
std::string NumberField(const std::string& line, size_t at, size_t width) {
    std::string text = Trim(FieldText(line, at, width));
    if (!IsNumber(text))
        throw NotANumber();
    // "E" or "1E2E3" pass the lenient check but would read as 0 or 100
    if (!IsNumberText(text))
        RaiseBadInput("\"" + text + "\" is not a number.");
    return text;
}

SiteHeader ReadHeader(const std::string& line) {
    // The count field is only checked for being a number; its value is never used, because the
    // writer derives it from count.
    NumberField(line, CountAt, CountWidth);
    std::array<std::string, 5> params;
    // params is used from index 1 to keep the 1-based P numbering, so element 0 stays empty. The
    // four 3-wide fields are at 50, 53, 56 and 59, and all of them are checked before any field is
    // converted.
    for (size_t j = 1; j <= 4; ++j)
        params[j] = NumberField(line, ParamAt + ParamWidth * (j - 1), ParamWidth);
    SiteHeader site;
    site.Site = Trim(FieldText(line, SiteAt, SiteWidth));
    std::string coord1 = FieldText(line, Coord1At, CoordWidth),
                coord2 = FieldText(line, Coord2At, CoordWidth);
    site.Longitude = SingleNumber(Val(coord1), coord1);
    site.Latitude = SingleNumber(Val(coord2), coord2);
    site.Rock = Trim(FieldText(line, RockAt, CodeWidth));
    site.Strat = Trim(FieldText(line, StratAt, CodeWidth));
    site.Litho = Trim(FieldText(line, LithoAt, CodeWidth));
    site.Region = Trim(FieldText(line, RegionAt, CodeWidth));
    for (int j = 1; j <= 4; ++j)
        site.P[j] = IntegerNumber(Val(params[static_cast<size_t>(j)]), params[static_cast<size_t>(j)]);
    return site;
}

// The ten number fields in the order they are checked: orientation, then sets 1 and 2.
std::array<float, 10> ReadAngles(const std::string& line) {
    // The ten offsets are 12 and 16 for orientation, 24 to 36 for set 1 and 44 to 56 for set 2.
    // For k=1 and a=0 the offset is 20 + 4·1 = 24.
    std::array<size_t, 10> at = {OrientAzAt, OrientIncAt};
    for (size_t k = 0; k < 2; ++k)
        for (size_t a = 0; a < 4; ++a)
            at[2 + 4 * k + a] = SetAt[k] + FieldWidth * (a + 1);
    std::array<std::string, 10> texts;
    // All ten fields are checked as numbers before any of them is converted, so a non-number in a
    // later field is reported ahead of a conversion failure in an earlier one.
    for (size_t i = 0; i < at.size(); ++i)
        texts[i] = NumberField(line, at[i], FieldWidth);
    std::array<float, 10> angles{};
    for (size_t i = 0; i < at.size(); ++i)
        angles[i] = IntegerNumber(Val(texts[i]), texts[i]);
    return angles;
}

AnisoSpecimen ReadDataLine(const std::string& line, const SiteHeader& site) {
    AnisoSpecimen specimen;
    site.CopyTo(specimen);
    std::array<float, 10> angles = ReadAngles(line);
    specimen.Name = Trim(FieldText(line, NameAt, NameWidth));
    specimen.OrientAz = angles[0];
    specimen.OrientInc = angles[1];
    for (int k = 1; k <= 2; ++k) {
        size_t first = 2 + 4 * static_cast<size_t>(k - 1);
        std::string codes = Trim(FieldText(line, SetAt[k - 1], FieldWidth));
        // The first character of the code field is the foliation code and the last is the
        // lineation code. "SL" gives S and L, a single "S" gives S for both, and an empty field
        // gives two empty codes.
        specimen.FoliCode[k] = codes.substr(0, 1);
        specimen.LineCode[k] = codes.empty() ? "" : codes.substr(codes.size() - 1);
        specimen.FoliAz[k] = angles[first];
        specimen.FoliDip[k] = angles[first + 1];
        specimen.LineTrend[k] = angles[first + 2];
        specimen.LinePlunge[k] = angles[first + 3];
    }
    return specimen;
}

std::string HeaderLine(const AnisoSpecimen& first, int16_t count) {
    // The count field holds count + 2, so 10 specimens are written as "12". The header adds up to
    // 4+16+7+7+4·4+4·3 = 62 characters.
    std::string line = PadOrCut(std::to_string(count + 2), CountWidth) + PadOrCut(first.Site, SiteWidth) +
                       PadOrCut(NumberText(first.SiteCoord[1]), CoordWidth) +
                       PadOrCut(NumberText(first.SiteCoord[2]), CoordWidth) +
                       PadOrCut(first.Rock, CodeWidth) + PadOrCut(first.Strat, CodeWidth) +
                       PadOrCut(first.Litho, CodeWidth) + PadOrCut(first.Region, CodeWidth);
    for (int j = 1; j <= 4; ++j)
        line += PadOrCut(std::to_string(first.P[j]), ParamWidth);
    return line + "\r\n";
}

std::string AngleText(float angle) {
    return PadOrCut(NumberText(angle), FieldWidth);
}

std::string DataLine(const AnisoSpecimen& specimen) {
    std::string line =
        PadOrCut(specimen.Name, NameWidth) + AngleText(specimen.OrientAz) + AngleText(specimen.OrientInc);
    for (int k = 1; k <= 2; ++k)
        line += PadOrCut(CodePairText(specimen.FoliCode[k], specimen.LineCode[k]), FieldWidth) +
                AngleText(specimen.FoliAz[k]) + AngleText(specimen.FoliDip[k]) +
                AngleText(specimen.LineTrend[k]) + AngleText(specimen.LinePlunge[k]);
    // A data line is 12+4+4+2·(4+16) = 60 characters; the two blanks pad it to 62, and CR LF makes
    // 64.
    return line + "  \r\n";
}

} // namespace

bool ReadGedFile(const std::string& path, SpecimenList& list, int16_t& count) {
    std::string bytes;
    if (!ReadFileOrReport(path, bytes))
        return false;
    // one read: the checks and the parse see the same bytes
    if (!CheckFileNotEmpty(path, bytes) || !CheckLineLengths(path, bytes, static_cast<int16_t>(LineLength)))
        return false;
    TextLines lines(bytes);
    // A header-only file returns false here without a message.
    if (lines.Count() < 2)
        return false;
    return ParseOrReport(
        path,
        [&] {
            std::vector<AnisoSpecimen> records;
            // NotANumber is caught inside the parse so that it becomes bad input, which
            // ParseOrReport reports together with the current line number.
            try {
                SiteHeader site = ReadHeader(lines.Next("the header"));
                while (!lines.AtEnd())
                    records.push_back(ReadDataLine(lines.Next("a record"), site));
            } catch (const NotANumber&) {
                RaiseBadInput("");
            }
            // Runs only after every line has parsed, so a failure leaves list and count untouched.
            AppendRecords(list, count, records);
        },
        [&] { return "In line: " + std::to_string(lines.LineNumber()); });
}

bool WriteGedFile(const std::string& path, const SpecimenList& list, int16_t count) {
    if (count <= 0)
        return false;
    // The site header comes from record 1 alone; the site fields of the other records are not
    // written.
    std::string bytes = HeaderLine(list[1], count);
    for (int i = 1; i <= count; ++i)
        bytes += DataLine(list[i]);
    WriteOrRaise(path, bytes, "WriteGedFile");
    return true;
}

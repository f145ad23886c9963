/*
 * Reads and builds the 64-byte binary records of RAN and ARE files. Reading takes the whole file,
 * derives the number of data records from its size and parses record 1 into a SiteHeader. Each
 * data record then gets the site fields, its name, field code, bulk value, six tensor components
 * and either two orientation sets or an "SS" mark. recordNumber is shared with the message lambda
 * so that an error names the record, and records are appended only after all have parsed. The
 * builders fill NUL-padded 64-byte strings at the same offsets, and SetRanNextRecord rewrites the
 * header's first two bytes.
 */
#include "RanFile.h"

#include "AnisoSettings.h"
#include "Formatting.h"
#include "ReaderSupport.h"
#include "RuntimeError.h"
#include "Utilities.h"

#include <cmath>
#include <vector>

namespace {

// Header record.
constexpr size_t NextRecordAt = 0, SiteAt = 2, SiteWidth = 16, Coord1At = 18, Coord2At = 25, CoordWidth = 7;
constexpr size_t RockAt = 32, StratAt = 36, LithoAt = 40, RegionAt = 44, CodeWidth = 4;
constexpr size_t ParamAt = 48, ParamWidth = 3;
// Data record.
constexpr size_t NameAt = 0, NameWidth = 12, FieldCodeAt = 12, BulkAt = 16, TensorAt = 20;
// Each set takes 10 bytes: code characters at +0 and +1, then angles at +2, +4, +6 and +8. Set 2
// therefore ends exactly at byte 64.
constexpr size_t SetAt[] = {44, 54}; // each: 2 code characters, then 4 angles of 16 bits

float CoordinateNumber(const std::string& field) {
    // The text is cut at the first NUL because headers are NUL-padded, as BuildRanHeader makes
    // them; with no NUL the whole field is kept.
    std::string text = Trim(field.substr(0, field.find('\0')));
    if (!IsNumber(text) || !IsNumberText(text))
        RaiseBadInput("The site coordinate \"" + text + "\" is not a number.");
    return SingleNumber(Val(text), text);
}

SiteHeader ReadHeader(const std::string& header) {
    SiteHeader site;
    std::string text = Trim(FieldText(header, SiteAt, SiteWidth));
    // The site name is cut at its first NUL for the same reason.
    site.Site = Trim(text.substr(0, text.find('\0')));
    // a blank or "!" first character marks coordinates that were never entered
    if (static_cast<unsigned char>(header[Coord2At]) > 33) {
        // When the test above fails, Longitude and Latitude keep the SiteHeader defaults.
        site.Longitude = CoordinateNumber(FieldText(header, Coord1At, CoordWidth));
        site.Latitude = CoordinateNumber(FieldText(header, Coord2At, CoordWidth));
    }
    site.Rock = Trim(FieldText(header, RockAt, CodeWidth));
    site.Strat = Trim(FieldText(header, StratAt, CodeWidth));
    site.Litho = Trim(FieldText(header, LithoAt, CodeWidth));
    site.Region = Trim(FieldText(header, RegionAt, CodeWidth));
    // Only P1 to P3 are read. A field whose Val is 0, such as a blank one, falls back to the
    // current AnisoSet.P value.
    for (int j = 1; j <= 3; ++j) {
        std::string field = FieldText(header, ParamAt + ParamWidth * static_cast<size_t>(j - 1), ParamWidth);
        double value = Val(field);
        site.P[j] = value != 0 ? IntegerNumber(value, field) : AnisoSet.P[j];
    }
    site.P[4] = 0; // the header's P4 is never used
    return site;
}

// FieldSingle decodes the 4-byte float at offset; NaN and infinity are rejected here so that they
// never reach Kmean.
float RecordSingle(const std::string& record, size_t offset) {
    float value = FieldSingle(record, offset);
    if (!std::isfinite(value))
        RaiseBadInput("The record holds a number that is not finite.");
    return value;
}

bool IsAreFile(const std::string& path) {
    size_t dot = path.rfind('.');
    // The comparison is exact, so "x.are" matches but "x.ARE" does not.
    return dot != std::string::npos && path.substr(dot + 1) == "are";
}

void SetInstrument(AnisoSpecimen& specimen, bool areFile, float fieldCode, float bulk) {
    if (areFile) {
        specimen.Instrument = "PX-6";
        specimen.Field = SingleNumber(std::nearbyint(fieldCode), "field code");
        specimen.FreqName = "N/A";
    } else if (std::fabs(std::fabs(fieldCode) - std::fabs(bulk)) <= 0.5f) {
        specimen.Instrument = "TRB-3";
        specimen.Field = 423;
        specimen.FreqName = "F0";
        specimen.Freq = 875;
    } else if (fieldCode >= 1000) {
        // the code's digits are the frequency index followed by the field: 1425 is F1 at 425 A/m
        std::string digits = NumberText(fieldCode);
        specimen.Instrument = "QNL1";
        specimen.Field = static_cast<float>(Val(digits.substr(digits.size() - 3)));
        specimen.FreqIdx = CInt(Val(digits.substr(0, 1)));
        specimen.FreqName = 'F' + std::to_string(specimen.FreqIdx);
        const float frequencies[] = {976, 3904, 15616};
        // A FreqIdx outside 1 to 3 leaves Freq at its default value.
        if (specimen.FreqIdx >= 1 && specimen.FreqIdx <= 3)
            specimen.Freq = frequencies[specimen.FreqIdx - 1];
    } else {
        specimen.Instrument = "TRB-4";
        // The field code is scaled by 1.41: a code of 300 gives round(423.0) = 423.
        specimen.Field = SingleNumber(std::nearbyint(static_cast<double>(fieldCode) * 1.41), "field code");
        specimen.FreqName = "F0";
        specimen.Freq = 875;
    }
}

std::string CodeLetter(char c) {
    // "0" and every character below it (a blank, a NUL) mean "none"
    if (static_cast<unsigned char>(c) <= '0')
        return "";
    return UpperCase(std::string(1, c));
}

void ReadOrientationSets(const std::string& record, AnisoSpecimen& specimen) {
    // CoorAvail[2] is set whenever the sets are read. CoorAvail[3] and [4] are set only when some
    // set has a foliation code.
    specimen.CoorAvail[2] = true;
    for (int k = 1; k <= 2; ++k) {
        size_t at = SetAt[k - 1];
        specimen.FoliCode[k] = CodeLetter(record[at]);
        specimen.LineCode[k] = CodeLetter(record[at + 1]);
        if (!specimen.FoliCode[k].empty())
            specimen.CoorAvail[3] = specimen.CoorAvail[4] = true;
        specimen.FoliAz[k] = FieldInt16(record, at + 2);
        specimen.FoliDip[k] = FieldInt16(record, at + 4);
        specimen.LineTrend[k] = FieldInt16(record, at + 6);
        specimen.LinePlunge[k] = FieldInt16(record, at + 8);
    }
}

AnisoSpecimen ReadDataRecord(const std::string& record, const SiteHeader& site, bool areFile) {
    AnisoSpecimen specimen;
    site.CopyTo(specimen);
    specimen.Name = Trim(StripControlChars(FieldText(record, NameAt, NameWidth)));
    float fieldCode = RecordSingle(record, FieldCodeAt);
    float bulk = RecordSingle(record, BulkAt);
    SetInstrument(specimen, areFile, fieldCode, bulk);
    specimen.Program = "Merux";
    for (int c = 1; c <= 6; ++c)
        specimen.Re.Tensor[c] = RecordSingle(record, TensorAt + 4 * static_cast<size_t>(c - 1));
    // Kmean is the mean of the three diagonal components scaled by bulk/1e6. Diagonals summing to
    // 3 with a bulk of 500 give 1·500/1e6 = 0.0005.
    specimen.Re.Kmean =
        (specimen.Re.Tensor[1] + specimen.Re.Tensor[2] + specimen.Re.Tensor[3]) * bulk / 3 / 1000000;
    // "SS" in set 1's code characters marks specimen coordinates; the orientation sets are then
    // not read.
    if (FieldText(record, SetAt[0], 2) == "SS")
        specimen.CoorAvail[1] = true;
    else
        ReadOrientationSets(record, specimen);
    specimen.InUse = true;
    return specimen;
}

void PutOrientationSets(std::string& record, const AnisoSpecimen& specimen) {
    for (int k = 1; k <= 2; ++k) {
        size_t at = SetAt[k - 1];
        PutText(record, at, 2, CodePairText(specimen.FoliCode[k], specimen.LineCode[k]));
        PutInt16(record, at + 2, CInt(specimen.FoliAz[k]));
        PutInt16(record, at + 4, CInt(specimen.FoliDip[k]));
        PutInt16(record, at + 6, CInt(specimen.LineTrend[k]));
        PutInt16(record, at + 8, CInt(specimen.LinePlunge[k]));
    }
}

} // namespace

bool ReadRanFile(const std::string& path, SpecimenList& list, int16_t& count) {
    std::string bytes;
    if (!ReadInputFile(path, bytes))
        return false;
    // Rounds half to even. 640 bytes give 10−1 = 9 records, and 64 bytes give 0, a silent false.
    // 100 bytes give round(0.5625) = 1, which then fails the whole-record check for record 2. 20
    // bytes give −1, so the header is cut short.
    int64_t n = RoundHalfEven(static_cast<double>(bytes.size()) / RanRecordSize - 1);
    if (n == 0)
        return false;
    // The counter starts at 1 so that header errors name record 1; the loop then sets it to k+1
    // before each data record.
    int recordNumber = 1;
    return ParseOrReport(
        path,
        [&] {
            if (n < 0)
                RaiseBadInput("The header record is cut short.");
            // a record that the rounded count takes in must be whole
            if (bytes.size() < RanRecordSize * static_cast<size_t>(n + 1)) {
                // Names the last record the rounded count takes in, because that record is the one
                // cut short.
                recordNumber = static_cast<int>(n + 1);
                RaiseBadInput("The record is cut short.");
            }
            SiteHeader site = ReadHeader(bytes.substr(0, RanRecordSize));
            bool areFile = IsAreFile(path);
            std::vector<AnisoSpecimen> records;
            for (int64_t k = 1; k <= n; ++k) {
                recordNumber = static_cast<int>(k + 1);
                records.push_back(ReadDataRecord(
                    bytes.substr(RanRecordSize * static_cast<size_t>(k), RanRecordSize), site, areFile));
            }
            // Runs only after every record has parsed, so a failure leaves list and count
            // unchanged.
            AppendRecords(list, count, records);
        },
        [&] { return "In record: " + std::to_string(recordNumber); });
}

std::string BuildRanHeader(const AnisoSpecimen& specimen, int16_t nextRecord) {
    // NUL filling makes unused bytes read as empty text, because the reader cuts fields at the
    // first NUL.
    std::string header(RanRecordSize, '\0');
    SetRanNextRecord(header, nextRecord);
    PutText(header, SiteAt, SiteWidth, specimen.Site);
    PutText(header, Coord1At, CoordWidth, NumberText(specimen.SiteCoord[1]));
    PutText(header, Coord2At, CoordWidth, NumberText(specimen.SiteCoord[2]));
    PutText(header, RockAt, CodeWidth, specimen.Rock);
    PutText(header, StratAt, CodeWidth, specimen.Strat);
    PutText(header, LithoAt, CodeWidth, specimen.Litho);
    PutText(header, RegionAt, CodeWidth, specimen.Region);
    // All four parameters are written, but the reader takes only P1 to P3 and sets P4 to 0.
    for (int j = 1; j <= 4; ++j)
        PutText(header, ParamAt + ParamWidth * static_cast<size_t>(j - 1), ParamWidth,
                std::to_string(specimen.P[j]));
    return header;
}

void SetRanNextRecord(std::string& header, int16_t nextRecord) {
    // The next-record number takes the two bytes before SiteAt.
    PutInt16(header, NextRecordAt, nextRecord);
}

std::string BuildRanRecord(const AnisoSpecimen& specimen, const std::string& suffix) {
    std::string record(RanRecordSize, '\0');
    PutText(record, NameAt, NameWidth, specimen.Name + suffix);
    // the frequency index times 1000 is a 16-bit product, as stored files expect
    int16_t code = CInt(static_cast<double>(specimen.FreqIdx) * 1000);
    PutSingle(record, FieldCodeAt, static_cast<float>(code) + specimen.Field);
    // The bulk value stored is |Kmean|·1e6, the factor the reader divides back out when it derives
    // Kmean.
    PutSingle(record, BulkAt, static_cast<float>(std::fabs(specimen.Re.Kmean * 1000000)));
    for (int c = 1; c <= 6; ++c)
        PutSingle(record, TensorAt + 4 * static_cast<size_t>(c - 1),
                  static_cast<float>(specimen.Re.TensorCur[c]));
    // CoorAvail[2] decides between writing both orientation sets and writing the "SS" mark.
    if (specimen.CoorAvail[2])
        PutOrientationSets(record, specimen);
    else
        PutText(record, SetAt[0], 2, "SS");
    return record;
}

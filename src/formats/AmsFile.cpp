#include "AmsFile.h"

#include "Formatting.h"
#include "HugePages.h"
#include "MessageBox.h"
#include "ParallelFor.h"
#include "ReaderSupport.h"
#include "RuntimeError.h"
#include "SafeWrite.h"
#include "Utilities.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Start of the stored result blocks: A in-phase, B out-of-phase.
constexpr int BlockA = 180;
constexpr int BlockB = 324;

// Fields of one record; remembers whether a number read was NaN or infinite.
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : mBytes(bytes) {}

    std::string Text(int offset, int width) const { return FieldText(mBytes, At(offset), At(width)); }
    int16_t Int16(int offset) const { return FieldInt16(mBytes, At(offset)); }
    float Float(int offset) { return Checked(FieldSingle(mBytes, At(offset))); }
    double Double(int offset) { return Checked(FieldDouble(mBytes, At(offset))); }
    bool Finite() const { return mFinite; }

private:
    static size_t At(int offset) { return static_cast<size_t>(offset); }
    template <class T> T Checked(T value) {
        if (!std::isfinite(value))
            mFinite = false;
        return value;
    }
    const std::string& mBytes;
    bool mFinite = true;
};

class RecordWriter {
public:
    // Cut or blank-padded to the width.
    void Text(int offset, int width, const std::string& text) {
        PutText(mBytes, At(offset), At(width), text);
    }
    void Int16(int offset, int16_t value) { PutInt16(mBytes, At(offset), value); }
    // Rounded to a 32-bit float; a value no float holds marks the record.
    void Float(int offset, double value) {
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            mFits = false;
        PutSingle(mBytes, At(offset), static_cast<float>(value));
    }
    void Double(int offset, double value) {
        if (!std::isfinite(value))
            mFits = false;
        PutDouble(mBytes, At(offset), value);
    }
    const std::string& Bytes() const { return mBytes; }
    // False when a value was not finite or beyond the float range.
    bool Fits() const { return mFits; }

private:
    static size_t At(int offset) { return static_cast<size_t>(offset); }
    std::string mBytes = std::string(AmsRecordLength, '\0');
    bool mFits = true;
};

// Offset of Vec(i, j) in a block: stored column by column.
int VecOffset(int i, int j) {
    return 56 + 4 * ((i - 1) + 3 * (j - 1));
}

void ReadBlock(RecordReader& r, int start, AnisoResult& block) {
    block.Kmean = r.Float(start);
    block.KmeanErr = r.Float(start + 4);
    for (int i = 1; i <= 3; ++i) {
        block.K[i] = r.Float(start + 8 + 4 * (i - 1));
        block.KErr[i] = r.Float(start + 20 + 4 * (i - 1));
        block.EllA[i] = r.Float(start + 92 + 4 * (i - 1));
        block.EllB[i] = r.Float(start + 104 + 4 * (i - 1));
        block.EllC[i] = r.Float(start + 116 + 4 * (i - 1));
        for (int j = 1; j <= 3; ++j)
            block.Vec(i, j) = r.Float(start + VecOffset(i, j));
    }
    for (int i = 1; i <= 6; ++i)
        block.Tensor[i] = r.Float(start + 32 + 4 * (i - 1));
    for (int i = 0; i <= 3; ++i)
        block.FTest[i] = r.Float(start + 128 + 4 * i);
}

// Every field that ReadBlock reads, so that a save keeps what was read.
void WriteBlock(RecordWriter& w, int start, const AnisoResult& block) {
    w.Float(start, block.Kmean);
    w.Float(start + 4, block.KmeanErr);
    for (int i = 1; i <= 3; ++i) {
        w.Float(start + 8 + 4 * (i - 1), block.K[i]);
        w.Float(start + 20 + 4 * (i - 1), block.KErr[i]);
        w.Float(start + 92 + 4 * (i - 1), block.EllA[i]);
        w.Float(start + 104 + 4 * (i - 1), block.EllB[i]);
        w.Float(start + 116 + 4 * (i - 1), block.EllC[i]);
        for (int j = 1; j <= 3; ++j)
            w.Float(start + VecOffset(i, j), block.Vec(i, j));
    }
    for (int i = 1; i <= 6; ++i)
        w.Float(start + 32 + 4 * (i - 1), block.Tensor[i]);
    for (int i = 0; i <= 3; ++i)
        w.Float(start + 128 + 4 * i, block.FTest[i]);
}

bool AnyTensorValue(const AnisoResult& block) {
    for (double v : block.Tensor)
        if (v != 0)
            return true;
    return false;
}

void ReadDescription(RecordReader& r, AnisoSpecimen& s) {
    s.MeasMode = r.Int16(24);
    s.AmsText = r.Text(20, 4);
    s.Field = r.Float(26);
    s.AmsValue1 = r.Float(34);
    s.FreqName = r.Text(38, 2);
    s.FreqIdx = DigitsToInt(s.FreqName);
    s.Freq = r.Float(40);
    s.Instrument = r.Text(44, 8);
    s.Program = r.Text(52, 8);
    s.AmsValue2 = r.Double(60);
    s.AscValue1 = r.Float(68);
    s.AscFlag = r.Int16(72) != 0;
    s.AscValue3 = r.Float(74);
    s.AmsValue3 = r.Float(78);
    s.Site = r.Text(472, 20);
    for (int i = 1; i <= 3; ++i)
        s.SiteCoord[i] = r.Float(492 + 4 * (i - 1));
    s.Rock = r.Text(504, 10);
    s.Strat = r.Text(514, 10);
    s.Litho = r.Text(524, 10);
    s.Region = r.Text(534, 10);
    for (int i = 1; i <= 4; ++i)
        s.P[i] = r.Int16(82 + 2 * (i - 1));
}

void ReadOrientation(RecordReader& r, AnisoSpecimen& s) {
    s.CoorAvail[1] = r.Int16(544) == 0;
    if (r.Int16(90) != 0) {
        s.CoorAvail[2] = true;
        s.OrientAz = r.Float(92);
        s.OrientInc = r.Float(96);
    }
    for (int k = 1; k <= 2; ++k) {
        s.FoliCode[k] = Trim(r.Text(100 + 2 * (k - 1), 2));
        s.LineCode[k] = Trim(r.Text(140 + 2 * (k - 1), 2));
        // a code "0" counts: any code at all makes the plane-based systems available
        if (!s.FoliCode[k].empty() || !s.LineCode[k].empty())
            s.CoorAvail[3] = s.CoorAvail[4] = true;
        s.FoliAz[k] = r.Float(108 + 4 * (k - 1));
        s.FoliDip[k] = r.Float(124 + 4 * (k - 1));
        s.LineTrend[k] = r.Float(148 + 4 * (k - 1));
        s.LinePlunge[k] = r.Float(164 + 4 * (k - 1));
    }
}

// The name without its padding: blanks around it, and the NUL bytes after it
// that many scripts write in place of blanks.
std::string NameOf(const std::string& field) {
    return Trim(field.substr(0, field.find_last_not_of('\0') + 1));
}

// Fills s, a fresh record, from one file record; false when the record
// holds a NaN or an infinity.
bool ParseRecord(const std::string& bytes, AmsBlocks blocks, AnisoSpecimen& s) {
    RecordReader r(bytes);
    s.Name = NameOf(r.Text(0, 20));
    ReadDescription(r, s);
    ReadOrientation(r, s);
    if (blocks == AmsBlocks::Both) {
        s.InUse = true;
        ReadBlock(r, BlockA, s.Re);
        ReadBlock(r, BlockB, s.Im);
        s.HasIm = AnyTensorValue(s.Im);
    } else {
        ReadBlock(r, blocks == AmsBlocks::OnlyB ? BlockB : BlockA, s.Re);
        s.InUse = AnyTensorValue(s.Re);
    }
    return r.Finite();
}

void WriteDescription(RecordWriter& w, const AnisoSpecimen& s) {
    w.Text(0, 20, s.Name);
    w.Text(20, 4, s.AmsText);
    w.Int16(24, s.MeasMode);
    w.Float(26, s.Field);
    w.Float(34, s.AmsValue1);
    w.Text(38, 2, s.FreqName);
    w.Float(40, s.Freq);
    w.Text(44, 8, s.Instrument);
    w.Text(52, 8, s.Program);
    w.Double(60, s.AmsValue2);
    w.Float(68, s.AscValue1);
    w.Int16(72, s.AscFlag ? -1 : 0);
    w.Float(74, s.AscValue3);
    w.Float(78, s.AmsValue3);
    for (int i = 1; i <= 4; ++i)
        w.Int16(82 + 2 * (i - 1), s.P[i]);
    w.Text(472, 20, s.Site);
    for (int i = 1; i <= 3; ++i)
        w.Float(492 + 4 * (i - 1), s.SiteCoord[i]);
    w.Text(504, 10, s.Rock);
    w.Text(514, 10, s.Strat);
    w.Text(524, 10, s.Litho);
    w.Text(534, 10, s.Region);
}

void WriteOrientation(RecordWriter& w, const AnisoSpecimen& s) {
    if (s.CoorAvail[2]) {
        w.Int16(90, -1);
        w.Float(92, s.OrientAz);
        w.Float(96, s.OrientInc);
    }
    for (int k = 1; k <= 2; ++k) {
        w.Text(100 + 2 * (k - 1), 2, Trim(s.FoliCode[k]));
        w.Text(140 + 2 * (k - 1), 2, Trim(s.LineCode[k]));
        w.Float(108 + 4 * (k - 1), s.FoliAz[k]);
        w.Float(124 + 4 * (k - 1), s.FoliDip[k]);
        w.Float(148 + 4 * (k - 1), s.LineTrend[k]);
        w.Float(164 + 4 * (k - 1), s.LinePlunge[k]);
    }
    w.Int16(544, s.CoorAvail[1] ? 0 : -1);
}

// The record's bytes; a number no .ams file can hold (NaN, infinite, beyond
// the float range) raises error 6, as the file could not be read back.
std::string RecordBytes(const AnisoSpecimen& s, const std::string& path, int number) {
    RecordWriter w;
    WriteDescription(w, s);
    WriteOrientation(w, s);
    WriteBlock(w, BlockA, s.Re);
    WriteBlock(w, BlockB, s.Im);
    if (!w.Fits())
        RaiseError(ErrorNumber::Overflow, "SaveAmsFile",
                   "Record " + std::to_string(number) + " (" + s.Name + ") holds a number that file <<" +
                       path + ">> cannot store (not finite or too large); nothing was written.");
    return w.Bytes();
}

// Writes records after the file's own (append) or in its place, through a
// complete temporary file; raises error 75 naming the file on failure.
void WriteRecords(const std::string& path, std::string records, bool append, const char* source) {
    if (append && std::filesystem::exists(path)) {
        const std::string existing = ReadWholeFile(path);
        if (existing.size() % AmsRecordLength != 0)
            RaiseError(ErrorNumber::PathFileAccess, source,
                       "File <<" + path +
                           ">> is not a whole number of 640-byte records; nothing was written.");
        records.insert(0, existing);
    }
    if (records.size() / AmsRecordLength > static_cast<size_t>(MaxSpecimens))
        RaiseError(ErrorNumber::PathFileAccess, source,
                   "File <<" + path + ">> would hold more than " + std::to_string(MaxSpecimens) +
                       " records; nothing was written.");
    WriteOrRaise(path, records, source);
}

// Coded fields whose values the format lists; a record holding anything else
// was not written as a specimen record (a text file or a zeroed block named .ams).
struct CodedField {
    int offset;
    const char* name;
    int16_t low, high;
};
// Flags are written -1 for true and 0 for false; 1 is taken as true as well.
constexpr CodedField CodedFields[] = {
    {24, "measuring mode", -1, 2},
    {72, "ASC flag", -1, 1},
    {90, "orientation flag", -1, 1},
    {544, "specimen-system flag", -1, 1},
};

// Why the record cannot be a measurement, or "" when it can. The name is not
// judged: the other readers keep tabs and other control characters in names,
// and their records saved here must open again.
std::string NotASpecimenRecord(const std::string& record) {
    // every writer puts at least the name's blanks into a record
    if (std::all_of(record.begin(), record.end(), [](char c) { return c == '\0'; }))
        return "all its bytes are zero";
    for (const CodedField& f : CodedFields) {
        const int16_t value = FieldInt16(record, static_cast<size_t>(f.offset));
        if (value < f.low || value > f.high)
            return "its " + std::string(f.name) + " is " + std::to_string(value) + ", not " +
                   std::to_string(f.low) + " to " + std::to_string(f.high);
    }
    return "";
}

bool RejectInput(const std::string& path, const std::string& why) {
    CustomMsgBox("File <<" + path + ">> cannot be read as a .ams file: " + why, MsgStyle::Critical,
                 "Input error!");
    return false;
}

// A file cut short (an interrupted copy or append) keeps its whole records.
void ReportCutRecord(const std::string& path, size_t extra) {
    CustomMsgBox("File <<" + path + ">>: the last " + std::to_string(extra) +
                     " bytes do not form a whole 640-byte record and were not read.",
                 MsgStyle::Exclamation, "Input warning!");
}

// The whole records of a file, read piece by piece and each piece checked
// (parsed) on all cores as it comes, so that the file's bytes are never held
// whole beside its records. They are kept as records (into records, which
// starts empty) or as their bytes (after those of bytes), one of the two;
// false, after its message, leaves either as it was. `before` records come
// ahead of the file's in the data set.
bool ReadChecked(const std::string& path, AmsBlocks blocks, int before, bool reportCut,
                 std::vector<AnisoSpecimen>* records, AmsRecordBytes* bytes) {
    constexpr size_t PieceRecords = 1024;
    constexpr size_t MaxRecords = MaxSpecimens + 1; // enough to tell that there are too many
    const size_t start = bytes ? bytes->Bytes.size() : 0;
    std::error_code sizeError;
    const auto expected = std::filesystem::file_size(path, sizeError);
    const size_t room = sizeError ? 0 : std::min<size_t>(expected / AmsRecordLength, MaxRecords);
    if (records) {
        records->reserve(room);
        // the records are the largest block an open makes: the first touch of
        // its pages costs more than the parsing
        AdviseHugePages(records->data(), records->capacity() * sizeof(AnisoSpecimen));
    } else {
        bytes->Bytes.reserve(start + room * AmsRecordLength);
    }
    // per record: "" when it reads, else the end of the sentence that refuses it
    std::vector<std::string> faults;
    size_t length = 0;
    ReadFileInPieces(path, PieceRecords * AmsRecordLength, [&](std::string_view piece) {
        length += piece.size();
        const size_t first = faults.size();
        const size_t whole = std::min(piece.size() / AmsRecordLength, MaxRecords - first);
        if (records)
            records->resize(first + whole);
        else
            bytes->Bytes.insert(bytes->Bytes.end(), piece.begin(),
                                piece.begin() + static_cast<std::ptrdiff_t>(whole * AmsRecordLength));
        faults.resize(first + whole);
        ParallelFor(0, static_cast<int>(whole), 64, [&](int k) {
            const size_t at = static_cast<size_t>(k);
            const std::string record(piece.substr(at * AmsRecordLength, AmsRecordLength));
            std::string& fault = faults[first + at];
            std::optional<AnisoSpecimen> scratch;
            AnisoSpecimen& parsed = records ? (*records)[first + at] : scratch.emplace();
            if (const std::string why = NotASpecimenRecord(record); !why.empty())
                fault = " is not a specimen record: " + why;
            else if (!ParseRecord(record, blocks, parsed))
                fault = " holds a number that is not finite";
        });
    });
    const auto reject = [&](const std::string& why) {
        if (bytes)
            bytes->Bytes.resize(start);
        return RejectInput(path, why);
    };
    if (length == 0) {
        ShowEmptyFileMessage(path);
        return false;
    }
    const size_t extra = length % AmsRecordLength;
    if (length < AmsRecordLength)
        return reject("its length of " + std::to_string(length) +
                      " bytes does not form a whole 640-byte record.");
    const int n = static_cast<int>(faults.size());
    if (before + (bytes ? bytes->Records() : n) > MaxSpecimens)
        return reject("its " + std::to_string(n) + " records would make more than " +
                      std::to_string(MaxSpecimens) + " in the data set.");
    // every record is checked before the list changes; the first that fails is named
    const auto bad = std::find_if(faults.begin(), faults.end(), [](const std::string& f) { return !f.empty(); });
    if (bad != faults.end())
        return reject("record " + std::to_string(bad - faults.begin() + 1) + *bad + ".");
    if (extra != 0 && reportCut)
        ReportCutRecord(path, extra);
    return true;
}

bool ReadRecords(const std::string& path, SpecimenList& list, int16_t& count, AmsBlocks blocks,
                 bool reportCut) {
    std::vector<AnisoSpecimen> records;
    if (!ReadChecked(path, blocks, std::max<int>(count, 0), reportCut, &records, nullptr))
        return false;
    AppendRecords(list, count, std::move(records));
    return true;
}

} // namespace

bool ReadAmsFile(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadRecords(path, list, count, AmsBlocks::Both, true);
}

bool ReadAmsFileEx(const std::string& path, SpecimenList& list, int16_t& count, bool secondBlock,
                   bool reportCut) {
    return ReadRecords(path, list, count, secondBlock ? AmsBlocks::OnlyB : AmsBlocks::OnlyA, reportCut);
}

bool ReadAmsRecordBytes(const std::string& path, AmsRecordBytes& into, int before) {
    return ReadChecked(path, into.Blocks, before, true, nullptr, &into);
}

void AppendAmsRecords(const AmsRecordBytes& from, SpecimenList& list, int16_t& count) {
    const int first = std::max<int>(count, 0) + 1;
    const int n = from.Records();
    std::vector<AnisoSpecimen>& items = list.Items();
    if (items.capacity() < static_cast<size_t>(first - 1 + n)) {
        items.reserve(static_cast<size_t>(first - 1 + n));
        // the records are the largest block an open makes: the first touch of
        // its pages costs more than the parsing
        AdviseHugePages(items.data(), items.capacity() * sizeof(AnisoSpecimen));
    }
    // fresh records from first on, as a reader's own list holds them
    list.ReDimPreserve(first - 1);
    list.ReDimPreserve(first - 1 + n);
    count = static_cast<int16_t>(first - 1 + n);
    const std::string_view bytes(from.Bytes.data(), from.Bytes.size());
    // checked when read: every record parses
    ParallelFor(0, n, 64, [&](int k) {
        ParseRecord(std::string(bytes.substr(static_cast<size_t>(k) * AmsRecordLength, AmsRecordLength)),
                    from.Blocks, list[first + k]);
    });
}

bool AppendAmsRecord(const std::string& path, const AnisoSpecimen& specimen) {
    WriteRecords(path, RecordBytes(specimen, path, 1), true, "AppendAmsRecord");
    return true;
}

bool SaveAmsFile(const std::string& path, const SpecimenList& list, bool append, bool selectedOnly) {
    try {
        std::string records;
        records.reserve(static_cast<size_t>(SafeUBound(list)) * AmsRecordLength);
        for (int i = 1; i <= SafeUBound(list); ++i)
            if (!selectedOnly || list[i].Selected)
                records += RecordBytes(list[i], path, i);
        // nothing to write: the file stays as it was
        if (records.empty())
            return false;
        WriteRecords(path, std::move(records), append, "SaveAmsFile");
        return true;
    } catch (const RuntimeError& e) {
        ShowWriteFailure(path, e.Description());
        return false;
    }
}

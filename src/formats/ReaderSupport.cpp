/*
 * Gives the format readers one path from file to list. ReadInputFile loads the bytes, and
 * ReadTextRecords runs a per-record callback over TextLines inside ParseOrReport; AppendRecords
 * grows the list only after every record has parsed. Bad input anywhere is raised as BadInput, or
 * arrives as a RuntimeError, and is caught once by ParseOrReport, which shows it with the file and
 * the place. LineWords and the number checks turn words into values that fit where they are
 * stored, and the Field and Put helpers read and write little-endian fields of fixed-width
 * records.
 */
#include "ReaderSupport.h"

#include "Formatting.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "Utilities.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// The limit in the message is MaxSpecimens, the same bound that ReadTextRecords and GrowForRecords
// enforce.
std::string TooManyRecords() {
    return "The list would hold more than " + std::to_string(MaxSpecimens) + " specimens.";
}

} // namespace

void RaiseBadInput(const std::string& reason) {
    throw BadInput(reason);
}

// The path as given: in capitals it would name another file here.
void ShowEmptyFileMessage(const std::string& path) {
    CustomMsgBox("File <<" + path + ">> is empty!", MsgStyle::Critical, "Input error!");
}

// A read failure raised by ReadWholeFile becomes a message with an empty place, so the box names
// only the file and the reason.
bool ReadFileOrReport(const std::string& path, std::string& bytes) {
    return ParseOrReport(
        path, [&] { bytes = ReadWholeFile(path); }, [] { return std::string(); });
}

bool ReadInputFile(const std::string& path, std::string& bytes) {
    if (!ReadFileOrReport(path, bytes))
        return false;
    // A file that reads but holds no bytes still gives false, but with its own message rather than
    // a parse error.
    if (!bytes.empty())
        return true;
    ShowEmptyFileMessage(path);
    return false;
}

void ShowBadInputMessage(const std::string& path, const std::string& place, const std::string& reason) {
    // The place and the reason each get a CR LF break, and either one is left out when it is
    // empty.
    std::string prompt = "Error in file: " + path;
    if (!place.empty())
        prompt += "\r\n\r\n" + place;
    if (!reason.empty())
        prompt += "\r\n" + reason;
    CustomMsgBox(prompt, MsgStyle::Critical, "Error in reading file!", 0, "OK");
}

bool ParseOrReport(const std::string& path, const std::function<void()>& parse,
                   const std::function<std::string()>& place) {
    try {
        // The place callback runs only after parse has thrown, so it reports how far parsing got,
        // for example the line number TextLines had reached.
        parse();
        return true;
    } catch (const BadInput& e) {
        ShowBadInputMessage(path, place(), e.what());
    } catch (const RuntimeError& e) {
        // A RuntimeError description gets a closing full stop here, while a BadInput text is shown
        // as raised.
        ShowBadInputMessage(path, place(), e.Description() + ".");
    }
    return false;
}

double NumberWord(const std::string& text) {
    // a word with trailing junk must not pass as its leading number
    if (!IsNumberText(text))
        RaiseBadInput("\"" + text + "\" is not a number.");
    return Val(text);
}

double FiniteNumber(double value, const std::string& text) {
    if (!std::isfinite(value))
        RaiseBadInput("\"" + text + "\" is not a finite number.");
    return value;
}

float SingleNumber(double value, const std::string& text) {
    FiniteNumber(value, text);
    // A value can be finite and still too large for a float, for example 1e39; this check stops it
    // before the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        RaiseBadInput("\"" + text + "\" is too large for a 32-bit number.");
    return static_cast<float>(value);
}

int16_t IntegerNumber(double value, const std::string& text) {
    FiniteNumber(value, text);
    // The range is tested on the value rounded by nearbyint, which uses round-half-to-even in the
    // default mode, so 32767.4 passes while 32767.5 and 32767.6 round to 32768 and are refused.
    if (std::nearbyint(value) < -32768.0 || std::nearbyint(value) > 32767.0)
        RaiseBadInput("\"" + text + "\" is outside the 16-bit range.");
    return CInt(value);
}

TextLines::TextLines(const std::string& bytes) : mLines(SplitLines(bytes)) {}

const std::string& TextLines::Next(const std::string& wanted) {
    if (AtEnd())
        RaiseBadInput("The file ends where " + wanted + " should follow.");
    return mLines[static_cast<int>(++mNext)];
}

LineWords::LineWords(const std::string& line) {
    SplitWords(line, mWords);
}

void LineWords::Require(int count) const {
    if (count > Count())
        RaiseBadInput("The line has " + std::to_string(Count()) + " words where " + std::to_string(count) +
                      " are needed.");
}

const std::string& LineWords::Text(int i) const {
    // Words count from 1, so Text(i) needs at least i words on the line.
    Require(i);
    return mWords[i];
}

double LineWords::Number(int i) const {
    return FiniteNumber(NumberWord(Text(i)), Text(i));
}

float LineWords::Single(int i) const {
    return SingleNumber(NumberWord(Text(i)), Text(i));
}

int16_t LineWords::Integer(int i) const {
    return IntegerNumber(NumberWord(Text(i)), Text(i));
}

bool ReadTextRecords(const std::string& path, SpecimenList& list, int16_t& count,
                     const std::function<AnisoSpecimen(TextLines&)>& readOne) {
    std::string bytes;
    if (!ReadInputFile(path, bytes))
        return false;
    TextLines lines(bytes);
    return ParseOrReport(
        path,
        [&] {
            std::vector<AnisoSpecimen> records;
            // A negative count counts as an empty list; room is how many more records fit under
            // MaxSpecimens.
            size_t room = static_cast<size_t>(MaxSpecimens - std::max<int>(count, 0));
            while (!lines.AtEnd()) {
                // stop at once rather than read a huge file to the end
                if (records.size() == room)
                    RaiseBadInput(TooManyRecords());
                records.push_back(readOne(lines));
            }
            // The list is touched only here, after the whole file parsed, so a BadInput thrown
            // earlier leaves list and count as they were.
            AppendRecords(list, count, records);
        },
        [&] { return "In line: " + std::to_string(lines.LineNumber()); });
}

namespace {

// Makes room for n records after position count; the position of the first.
int GrowForRecords(SpecimenList& list, int16_t& count, size_t n) {
    // Example: with count 5 and n 3 the total is 8, the list is resized to 8 with its contents
    // kept, and the new records start at position 6.
    size_t total = static_cast<size_t>(std::max<int>(count, 0)) + n;
    if (total > static_cast<size_t>(MaxSpecimens))
        RaiseBadInput(TooManyRecords());
    int first = std::max<int>(count, 0) + 1;
    list.ReDimPreserve(static_cast<int>(total));
    count = static_cast<int16_t>(total);
    return first;
}

} // namespace

void AppendRecords(SpecimenList& list, int16_t& count, const std::vector<AnisoSpecimen>& records) {
    const int first = GrowForRecords(list, count, records.size());
    for (size_t i = 0; i < records.size(); ++i)
        list[first + static_cast<int>(i)] = records[i];
}

void AppendRecords(SpecimenList& list, int16_t& count, std::vector<AnisoSpecimen>&& records) {
    // When the list is empty and the records fit, the vector replaces the items outright. Too many
    // records fall through to GrowForRecords, which raises.
    if (std::max<int>(count, 0) == 0 && records.size() <= static_cast<size_t>(MaxSpecimens)) {
        // into an empty list the records go as they are: no second copy
        list.Items() = std::move(records);
        count = static_cast<int16_t>(list.Items().size());
        return;
    }
    const int first = GrowForRecords(list, count, records.size());
    for (size_t i = 0; i < records.size(); ++i)
        list[first + static_cast<int>(i)] = std::move(records[i]);
}

void SiteHeader::CopyTo(AnisoSpecimen& specimen) const {
    specimen.Site = Site;
    // SiteCoord counts from 1: longitude in slot 1, latitude in slot 2.
    specimen.SiteCoord[1] = Longitude;
    specimen.SiteCoord[2] = Latitude;
    specimen.Rock = Rock;
    specimen.Strat = Strat;
    specimen.Litho = Litho;
    specimen.Region = Region;
    specimen.P = P;
}

std::string FieldText(const std::string& record, size_t offset, size_t width) {
    // substr clips the width at the end of the record, so a field cut off by the end reads as the
    // bytes that are there.
    return offset < record.size() ? record.substr(offset, width) : std::string();
}

namespace {

uint64_t LittleEndian(const std::string& record, size_t offset, size_t size) {
    uint64_t value = 0;
    // Bytes are taken from the highest address down, each shifted in below the last; bytes 0x34
    // 0x12 give 0x1234. The range offset to offset + size must lie inside record.
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(record[offset + i]);
    return value;
}

void PutLittleEndian(std::string& record, size_t offset, size_t size, uint64_t value) {
    // The lowest byte goes first, and record must already be long enough to hold size bytes at
    // offset.
    for (size_t i = 0; i < size; ++i, value >>= 8)
        record[offset + i] = static_cast<char>(value & 0xFF);
}

} // namespace

int16_t FieldInt16(const std::string& record, size_t offset) {
    // Narrowing through uint16_t keeps the two's-complement bit pattern, so bytes 0xFF 0xFF read
    // as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(LittleEndian(record, offset, 2)));
}

float FieldSingle(const std::string& record, size_t offset) {
    return std::bit_cast<float>(static_cast<uint32_t>(LittleEndian(record, offset, 4)));
}

double FieldDouble(const std::string& record, size_t offset) {
    return std::bit_cast<double>(LittleEndian(record, offset, 8));
}

std::string PadOrCut(const std::string& text, size_t width) {
    // Example: "abc" in width 5 gives "abc  ", and "abcdef" in width 4 gives "abcd".
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

void PutText(std::string& record, size_t offset, size_t width, const std::string& text) {
    // The text replaces exactly width characters with width characters, so the record keeps its
    // length when the field lies inside it.
    record.replace(offset, width, PadOrCut(text, width));
}

void PutInt16(std::string& record, size_t offset, int16_t value) {
    PutLittleEndian(record, offset, 2, static_cast<uint16_t>(value));
}

void PutSingle(std::string& record, size_t offset, float value) {
    PutLittleEndian(record, offset, 4, std::bit_cast<uint32_t>(value));
}

void PutDouble(std::string& record, size_t offset, double value) {
    PutLittleEndian(record, offset, 8, std::bit_cast<uint64_t>(value));
}

std::string CodePairText(const std::string& foliCode, const std::string& lineCode) {
    // Example: an empty foliation code with lineation code "L" gives "0L".
    return (foliCode.empty() ? "0" : foliCode) + (lineCode.empty() ? "0" : lineCode);
}

void ShowWriteFailure(const std::string& path, const std::string& reason) {
    // A reason that already contains the path is shown alone, so the file is not named twice.
    const std::string prompt =
        reason.find(path) != std::string::npos ? reason : "File <<" + path + ">> was not written: " + reason;
    CustomMsgBox(prompt, MsgStyle::Critical, "Output error!");
}

int64_t RoundHalfEven(double value) {
    // nearbyint in the default rounding mode breaks ties to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

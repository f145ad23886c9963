#pragma once

#include "AnisoSpecimen.h"
#include "Arrays.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// What the measurement-file readers share: reading a file whole, lines and
// words with checked access, fixed-width fields, and one way of reporting bad
// input. A reader parses into records of its own and touches the caller's list
// only when the whole file was good.

// Bad input met by a reader; the text says what is wrong (the reader adds the
// file and the line or record).
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseBadInput(const std::string& reason);

// Reads the file a reader was given. False after a message when it cannot be read.
bool ReadFileOrReport(const std::string& path, std::string& bytes);

// The same, and false after "File <<PATH>> is empty!" when it is empty.
bool ReadInputFile(const std::string& path, std::string& bytes);

// "File <<PATH>> is empty!" in an error box titled "Input error!", the path as given.
void ShowEmptyFileMessage(const std::string& path);

// An error box titled "Error in reading file!" naming the file as given, the
// place ("In line: 12", "In record: 3") and, when given, the reason on a line of its own.
void ShowBadInputMessage(const std::string& path, const std::string& place, const std::string& reason);

// Runs parse; bad input or a run-time error raised inside it is shown with the
// file and the place that place() names at that moment, and gives false.
bool ParseOrReport(const std::string& path, const std::function<void()>& parse,
                   const std::function<std::string()>& place);

// A number word: the whole text must read as a number (IsNumberText), else
// BadInput names it. Its value as Val reads it.
double NumberWord(const std::string& text);

// Numbers taken from a file. Raise BadInput naming the text when the value is
// not finite, or does not fit the 32-bit float or 16-bit integer it is stored in.
double FiniteNumber(double value, const std::string& text);
float SingleNumber(double value, const std::string& text);
int16_t IntegerNumber(double value, const std::string& text);

// Reads a text file line by line; a line ends in CR LF or LF, and a line break
// at the end of the file starts no further line.
class TextLines {
public:
    explicit TextLines(const std::string& bytes);
    bool AtEnd() const { return mNext >= Count(); }
    size_t Count() const { return static_cast<size_t>(mLines.UBound()); }
    // The next line; at the end of the file raises BadInput naming what was wanted.
    const std::string& Next(const std::string& wanted);
    // Number (from 1) of the line Next returned last; 0 before the first.
    int LineNumber() const { return static_cast<int>(mNext); }

private:
    List1<std::string> mLines;
    size_t mNext = 0;
};

// The words of one line (SplitWords) with checked access: a word beyond the last
// raises BadInput, and so does a number that FiniteNumber and its kin refuse.
class LineWords {
public:
    explicit LineWords(const std::string& line);
    int Count() const { return mWords.UBound(); }
    // Raises BadInput when the line has fewer than count words.
    void Require(int count) const;
    const std::string& Text(int i) const;
    double Number(int i) const;
    float Single(int i) const;
    int16_t Integer(int i) const;

private:
    List1<std::string> mWords;
};

// Appends records after position count of list, as every reader does: the list is
// sized to count + n and count grows by n. More than 32767 records raise BadInput.
void AppendRecords(SpecimenList& list, int16_t& count, const std::vector<AnisoSpecimen>& records);
// The same, taking the records over: into an empty list without a copy.
void AppendRecords(SpecimenList& list, int16_t& count, std::vector<AnisoSpecimen>&& records);

// The frame of the text readers: after the empty-file check, readOne builds one
// record from the lines at hand until the file ends at the start of a record;
// then the records are appended after position count. Bad input is shown naming
// the file and the line read last, and gives false with list and count unchanged.
bool ReadTextRecords(const std::string& path, SpecimenList& list, int16_t& count,
                     const std::function<AnisoSpecimen(TextLines&)>& readOne);

// The site description a RAN or GED header gives every record of its file.
struct SiteHeader {
    std::string Site, Rock, Strat, Litho, Region;
    float Longitude = 0, Latitude = 0;
    Arr1<int16_t, 4> P;
    void CopyTo(AnisoSpecimen& specimen) const;
};

// Fixed-width fields of binary and column records, numbers little-endian
// whatever the machine's byte order; text beyond the record reads as nothing.
std::string FieldText(const std::string& record, size_t offset, size_t width);
int16_t FieldInt16(const std::string& record, size_t offset);
float FieldSingle(const std::string& record, size_t offset);
double FieldDouble(const std::string& record, size_t offset);
// text left-aligned in width characters: cut, or padded with blanks.
std::string PadOrCut(const std::string& text, size_t width);
void PutText(std::string& record, size_t offset, size_t width, const std::string& text);
void PutInt16(std::string& record, size_t offset, int16_t value);
void PutSingle(std::string& record, size_t offset, float value);
void PutDouble(std::string& record, size_t offset, double value);

// A foliation code followed by a lineation code, an empty code written as "0".
std::string CodePairText(const std::string& foliCode, const std::string& lineCode);

// A writer's failure in an error box titled "Output error!": the reason, led
// by the file's name when the reason does not name it.
void ShowWriteFailure(const std::string& path, const std::string& reason);

// Rounds half to even, as the record counts of the fixed-record files do.
int64_t RoundHalfEven(double value);

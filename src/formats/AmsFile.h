#pragma once

#include "AnisoSpecimen.h"
#include "HugePages.h"

#include <cstdint>
#include <string>
#include <vector>

// Native .ams files: one 640-byte little-endian record per specimen, no header.

// Bytes of one record.
constexpr int AmsRecordLength = 640;

// Appends one record per whole file record to list at count + 1.., adds their
// number to count and returns true; InUse is set, Re comes from block A and Im
// from block B (HasIm when block B's tensor is not all zero). The name loses
// the blanks around it and the NUL bytes after it; any other byte stays. Bytes
// after the last whole record (a file cut short) are left out, with a warning
// naming the file. An empty file, one without a whole record, a record that
// cannot be a specimen's (all bytes zero, a measuring mode or flag outside the
// values the format lists), a non-finite number, or more records than the data
// set can hold show a message naming the file and return false with list and
// count untouched. A missing file raises error 53, one that cannot be read
// error 75.
bool ReadAmsFile(const std::string& path, SpecimenList& list, int16_t& count);

// As ReadAmsFile, but loads one block into Re (B when secondBlock, else A),
// leaves Im and HasIm fresh, and sets InUse only for records whose loaded
// tensor has a non-zero element. reportCut false leaves out the warning about
// a cut record (a second pass over the same file).
bool ReadAmsFileEx(const std::string& path, SpecimenList& list, int16_t& count, bool secondBlock,
                   bool reportCut = true);

// Which stored blocks a reading loads: both (Re from A, Im from B), or one into Re.
enum class AmsBlocks { Both, OnlyA, OnlyB };

// The whole records of .ams files, read and checked but not yet records of
// the data set (640 bytes a record, not about 2 KB): a data set can be
// replaced without holding the old records and the new ones at once.
struct AmsRecordBytes {
    AmsBlocks Blocks = AmsBlocks::Both;
    std::vector<char, PageAllocator<char>> Bytes; // whole records, file after file
    int Records() const { return static_cast<int>(Bytes.size() / AmsRecordLength); }
};

// The whole records of the file after those of into, with every check and
// message of ReadAmsFile (for the blocks into loads); `before` records come
// ahead of into's in the data set they will join. False leaves into as it was.
bool ReadAmsRecordBytes(const std::string& path, AmsRecordBytes& into, int before);

// Appends from's records to list at count + 1.., as ReadAmsFile (both blocks)
// or ReadAmsFileEx (one block) reads them, and adds their number to count.
// Their checks were made when they were read.
void AppendAmsRecords(const AmsRecordBytes& from, SpecimenList& list, int16_t& count);

// Appends specimen as one record at the end of the file (created when missing),
// replacing the file only once the longer one is complete. Returns true; a
// failure (unwritable file, a file that is not a whole number of records, a
// value a 32-bit float cannot hold) raises run-time error 75 or 6 naming the file.
bool AppendAmsRecord(const std::string& path, const AnisoSpecimen& specimen);

// Writes the records of list (only the Selected ones when selectedOnly) to the
// file, replacing it, or after its records when append. Returns false and
// leaves the file as it was when there is nothing to write (an empty list, or
// no record selected: the caller says why) and, after a message naming the
// file, when the write fails.
bool SaveAmsFile(const std::string& path, const SpecimenList& list, bool append, bool selectedOnly);

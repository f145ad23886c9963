#pragma once

#include "AnisoSpecimen.h"

#include <string>

// Writing RAN record files. Each record is evaluated on the way, so that the file
// holds its tensor in geographic coordinates (specimen coordinates, marked
// "SS", for a record without CoorAvail(2)).

// Appends specimen, its name followed by suffix, as one data record; an empty or
// header-only file first gets a header built from specimen, otherwise only the
// header's next-record number changes. specimen's results change (it is evaluated).
// Returns true; a failed write, an angle outside the 16-bit range or a FreqIdx
// above 32 raise a run-time error and leave the old file whole.
bool AppendRanRecord(const std::string& path, AnisoSpecimen& specimen, const std::string& suffix);

// Writes copies of the records of list (only the selected ones when selectedOnly)
// after the file's records when append, or as a new file otherwise, in one
// replacement of the file, and returns true. Returns false and leaves the file
// as it was when there is nothing to write (an empty list, no record selected:
// the caller says why) and, after a message naming the file and the reason,
// when the write fails (the failures of AppendRanRecord).
bool SaveRanFile(const std::string& path, const SpecimenList& list, bool append, bool selectedOnly,
                 const std::string& suffix);

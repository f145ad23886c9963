#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// GED geological data files: fixed 64-byte records that are also text lines of
// 62 characters ended by CR LF; line 1 the site header, then one line per
// specimen with its orientation and two foliation/lineation sets.

// Appends one record per data line after position count, grows count and
// returns true. An empty file, lines of another length, a field that is not a
// number or does not fit its 16-bit or 32-bit value show a message (naming the
// line) and give false; a file without data lines gives false silently. On
// false, list and count are unchanged.
bool ReadGedFile(const std::string& path, SpecimenList& list, int16_t& count);

// Writes records 1..count as a new file (the header from record 1), replacing
// the file at path through a temporary file. False, and nothing touched, when
// count is 0. Fields are cut to their widths (123.6 becomes "123."); an empty
// code is written "0". A failed write raises a run-time error and leaves the old
// file whole.
bool WriteGedFile(const std::string& path, const SpecimenList& list, int16_t count);

#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// RAN and ARE record files: 64-byte records, record 1 a site header, then one
// record per specimen with its tensor in geographic coordinates (specimen
// coordinates when the codes read "SS"). ARE files share the layout.

constexpr size_t RanRecordSize = 64;

// Appends one record per data record of the file after position count, grows
// count and returns true. Records get the program "Merux" and an instrument
// inferred from the file (PX-6 for the extension "are", exactly in lower case).
// An empty file, bad input (a truncated record, a coordinate that is not a
// number, a non-finite number, more than 32767 records) shows a message naming
// the file and the record, and gives false; a header-only file gives false
// silently. On false, list and count are unchanged.
bool ReadRanFile(const std::string& path, SpecimenList& list, int16_t& count);

// The header record of a new file, taken from specimen's site fields, with the
// number of the record the next append fills.
std::string BuildRanHeader(const AnisoSpecimen& specimen, int16_t nextRecord);

// The data record of specimen, whose Re.TensorCur already holds the tensor to store:
// in geographic coordinates with its codes and angles when CoorAvail(2) is set,
// otherwise in specimen coordinates marked "SS". A foliation code "S" with a
// lineation code "S" is written "SS" too and reads back as specimen coordinates.
// Angles round half to even; one outside the 16-bit range, or a FreqIdx whose
// product with 1000 is, raises run-time error 6.
std::string BuildRanRecord(const AnisoSpecimen& specimen, const std::string& suffix);

// Sets the header's next-record number.
void SetRanNextRecord(std::string& header, int16_t nextRecord);

#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// ASC text files: printed measurement reports, one fixed block of lines per
// specimen (name, orientation, parameters, foliation and lineation, results,
// principal values, errors, tensor), blocks separated by a line that begins
// with a form feed.

// Appends one record per block after position count, grows count and returns
// true. An empty file, or bad input (a line with too few words, a block cut off
// by the end of the file, a non-finite number, a value out of its range) shows a
// message naming the file and the line and gives false, with list and count
// unchanged.
bool ReadAscFile(const std::string& path, SpecimenList& list, int16_t& count);

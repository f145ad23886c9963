#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// SI2B AMS files: three lines per specimen holding the smallest, intermediate
// and largest principal values (word 3) with the directions of the smallest
// (line 1) and largest (line 3) as declination and inclination (words 4 and 5).

// Appends one record per three-line block after position count, grows count
// and returns true. The tensor is rebuilt from the principal values divided by
// their mean (taken in 32-bit floats) and the two directions. An empty file, a
// short line, a block cut off by the end of the file, a non-finite number or
// principal values whose mean is 0 show a message naming the file and the line
// and give false, with list and count unchanged.
bool ReadSi2bFile(const std::string& path, SpecimenList& list, int16_t& count);

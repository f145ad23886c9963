#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// Torvane text files: one line per specimen, the name, the six tensor
// components K11, K22, K33, K12, K23, K13, the mean susceptibility's error and
// value, two unread words, the field in A/m and two carried values.

// Appends one record per line after position count, grows count and returns
// true. Records get the orientation parameters of the settings and may be shown
// in the specimen and geographic systems. An empty file, or a line with fewer than
// 14 words or a non-finite number (a blank line after the last specimen too),
// shows a message naming the file and the line and gives false, with list and
// count unchanged.
bool ReadTorvaneFile(const std::string& path, SpecimenList& list, int16_t& count);

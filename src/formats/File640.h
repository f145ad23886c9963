#pragma once

#include "Arrays.h"

#include <cstdint>
#include <string>

// .640 reading files: one text line per measurement, a value followed by the
// 640 readings of a rotating-specimen measurement in position order.

constexpr int ReadingsPerLine = 640;

// One line of a .640 file.
struct Spin640Record {
    std::string Label; // Value as text, at most 7 significant digits
    float Value = 0;
    Arr1<double, ReadingsPerLine> Readings;
    Arr1<double, ReadingsPerLine> Readings2; // not filled by the reader
    Arr1<double, ReadingsPerLine> Readings3; // not filled by the reader
};

// Replaces records and count with the lines of the file: elements 1..count, or
// one empty element when the file has no line; words after the 641st are
// ignored. A line with fewer than 641 words or a non-finite number, a file that
// cannot be read, or more than 32767 lines show a message naming the file and
// the line and give false, with records and count unchanged.
bool Read640File(const std::string& path, List1<Spin640Record>& records, int16_t& count);

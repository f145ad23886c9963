#pragma once

#include "Arrays.h"

#include <cstdint>
#include <string>

// The user's lasting choices, kept in the settings file.
struct AnisoSettings {
    bool DemagFac = false;            // demagnetizing-factor switch
    Arr1<int16_t, 4> P;               // default orientation parameters P1..P4
    Arr1<int16_t, 8> FactorIndex;     // per slot, factor formula 1..38
    Arr1<std::string, 8> FactorLabel; // per slot, column heading; "0" marks an empty slot
    bool operator==(const AnisoSettings&) const = default;
};

// The current settings, read by the whole program.
extern AnisoSettings AnisoSet;

// The file SaveLastFolder is given; nothing ever assigns it, so it stays "".
extern std::string LastFolderFile;

// DemagFac True; P 6, 0, 6, 0; slots 9 "L", 13 "F", 4 "P", 2 "Pj", 31 "T",
// 32 "U", 24 "Q", 28 "E".
AnisoSettings DefaultAnisoSettings();

// Reads the 13-line settings file into settings. Values are the leading
// number of word 1 rounded halves to even; labels are word 2. False (no
// message) when the file cannot be read, ends before line 13, a factor line
// has fewer than two words or a value is outside 16 bits; the fields read
// before the failure keep their new values.
bool ReadAnisoSettings(AnisoSettings& settings, const std::string& path);

// Writes the 13 lines, replacing the file only once the new one is complete.
// A file that cannot be written raises run-time error 75 naming it.
void WriteAnisoSettings(const AnisoSettings& settings, const std::string& path);

// Writes DataFolder as one line to path. A file that cannot be written raises
// run-time error 75; with LastFolderFile (always "") it always does.
void SaveLastFolder(const std::string& path);

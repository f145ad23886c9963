#pragma once

#include <cstdint>
#include <string>

// How the loaded specimens are evaluated and shown. The main window's load
// sets the start values and its view commands change them; tool windows read them.
extern int16_t CoorSystem;     // 1 specimen, 2 geographic, 3 paleogeographic, 4 tectonic
extern int16_t AnisoComponent; // 1 in-phase (Re), 2 out-of-phase (Im)
extern int16_t FoliPlane;      // foliation rotated to 1 horizontal, 2 vertical
extern bool LineDirBoth;       // lineation rotated to both directions of its axis
extern bool LineDirEast;       // lineation rotated to East instead of North
extern std::string FoliName;   // current foliation code
extern std::string LineName;   // current lineation code

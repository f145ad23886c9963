#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Where the net lies on the device and how big its marks are: the centre and
// diameter of the primitive circle in device units, the base marker size and
// the base text height. The screen pane uses 180, 190, 310, 9 and 14.
struct StereoPlacement {
    double X0 = 180;
    double Y0 = 190;
    double Diameter = 310;
    int16_t SymbolSize = 9;
    int16_t FontSize = 14;
};

// One entry of the foliation or lineation code list: its text and whether the
// user selected it. An entry's position (1-based) picks its line style or symbol.
struct StereoCodeEntry {
    std::string Text;
    bool Selected = false;
};

// Everything the stereonet drawing reads besides the data set and the group
// results: the view shown and the state of the stereonet's option controls,
// read once at the start of a draw. Arrays indexed by principal direction use
// elements 1..3; Foli uses 0 "Foli", 1 "Plane", 2 "Pole", 3 "Strike", 4 "Line".
struct StereoOptions {
    StereoPlacement Placement;
    int16_t Component = 1;  // 1 in-phase, 2 out-of-phase; other values show no record
    int16_t CoorSystem = 2; // 1 specimen, 2 geographic, 3 paleogeographic, 4 tectonic
    bool Caption = true;
    bool Legend = true;
    std::array<bool, 4> K{false, true, true, true};
    std::array<bool, 4> GC{};
    bool Data = true;
    bool DataEllipses = false;
    bool DataLines = false;
    bool ColorCoding = false;
    bool Rainbow = false;   // the "Rainrow" ramp instead of "Default"
    int16_t ColorEntry = 0; // the coded column: 0 "#", 1..23 the results grid's columns
    bool Mean = false;
    bool MeanEllipses = false;
    bool Bootstrap = false;
    bool BootstrapEllipses = false;
    std::array<bool, 5> Foli{true, true, true, true, true};
    std::vector<StereoCodeEntry> FoliCodes;
    std::vector<StereoCodeEntry> LineCodes;
};

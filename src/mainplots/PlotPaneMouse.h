#pragma once

#include "AnisoSpecimen.h"
#include "PlotAxis.h"

#include <cstdint>
#include <string>
#include <vector>

// Axis bounds of a plot pane as last drawn, in data units.
struct PaneLimits {
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// A pane position in data units: the frame's left and right edges map to the
// X bounds, its bottom and top edges to the Y bounds.
void PaneToData(const PlotFrame& frame, const PaneLimits& limits, double x, double y, double& xd, double& yd);

// True when the pane has been drawn (both ranges non-empty) and the data
// point lies within its bounds, bounds included. Before the first draw every
// bound is 0, and no position reads as a value.
bool ReadOutShows(const PaneLimits& limits, double xd, double yd);

// The read-out texts of an XY pane: name, " = ", the value; the X value of
// variable 3 (Kmean) in exponent form with four significant digits, every
// other value with three decimals.
std::string XReadOut(const std::string& name, int xIndex, double xd);
std::string YReadOut(const std::string& name, double yd);

// Which records a rectangle in a pane may select: those the pane plotted in
// its last draw that are in use, evaluated in the shown system and, for the
// out-of-phase component, have an out-of-phase block.
struct PaneSelection {
    int16_t Pane = 3;                    // slot of PlotX / PlotY
    std::vector<int16_t> PlottedRecords; // IDs from the pane's last draw
    int16_t CoorSystem = 2;
    int16_t Component = 1;
};

// Clears Selected in records 1..count, then selects those allowed whose
// plotted point lies in the rectangle with corners (x1, y1), (x2, y2) in data
// units, in either order, edges included. Returns how many it selected.
int SelectRecordsInRect(SpecimenList& records, int16_t count, const PaneSelection& pane, double x1, double y1,
                        double x2, double y2);

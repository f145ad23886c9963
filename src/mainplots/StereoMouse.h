#pragma once

#include "AnisoSpecimen.h"
#include "StereoOptions.h"

#include <array>
#include <string>

// Net coordinates (x east, y north, the primitive the unit circle) of the pane
// point (X, Y) in pixels from the pane's top left corner.
void StereoNetCoordinates(const StereoPlacement& placement, double X, double Y, double& xn, double& yn);

// The cursor read-out: "Dec = " and "Inc = " with one decimal (a blank before
// a non-negative value); both empty for a point outside the net's circle.
struct StereoReadout {
    std::string Dec;
    std::string Inc;
};
StereoReadout StereoReadoutAt(double xn, double yn);

// The principal directions (elements 1..3) a selection tests for the modifier
// keys held (ShiftKey:: sum): none all three, Shift Kmin, Ctrl Kmax, Alt Kint,
// two or more keys none.
std::array<bool, 4> StereoSelectionAxes(int shift);

// The new selection of a rectangle in net coordinates (corners in any order):
// every flag of records 1..N cleared, then set for the records the stereonet
// shows whose tested and checked direction projects inside, edges included.
// With options.Data off nothing changes and false is returned.
bool SelectStereoRecords(SpecimenList& specimens, int16_t N, const StereoOptions& options, int shift,
                         double x1, double y1, double x2, double y2);

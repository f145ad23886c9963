// What the mouse does on the stereonet: net coordinates of a pane point, the
// cursor read-out and the selection by a rectangle.
#include "StereoMouse.h"

#include "Directions.h"
#include "Formatting.h"
#include "PlotGeometry.h"
#include "StereoLayers.h"

namespace {

// Modifier keys as the panes report them, summed when several are held.
constexpr int ShiftHeld = 1;
constexpr int CtrlHeld = 2;
constexpr int AltHeld = 4;

} // namespace

void StereoNetCoordinates(const StereoPlacement& placement, double X, double Y, double& xn, double& yn) {
    const double r = placement.Diameter / 2;
    MapPoint(X, Y, placement.X0, placement.Y0, 0, 0, placement.X0 + r, placement.Y0 - r, 1, 1, xn, yn);
}

StereoReadout StereoReadoutAt(double xn, double yn) {
    // beyond the circle the inverse projection has no direction to give
    if (xn * xn + yn * yn > 1)
        return {};
    double dec = 0;
    double inc = 0;
    UnprojectPoint(xn, yn, dec, inc);
    return {"Dec = " + FormatNum(dec, "0.0"), "Inc = " + FormatNum(inc, "0.0")};
}

std::array<bool, 4> StereoSelectionAxes(int shift) {
    switch (shift) {
    case 0:
        return {false, true, true, true};
    case ShiftHeld:
        return {false, false, false, true};
    case CtrlHeld:
        return {false, true, false, false};
    case AltHeld:
        return {false, false, true, false};
    default:
        return {};
    }
}

// Only records the stereonet shows can be selected: a set-aside record, one of
// another system or without the component shown keeps no valid direction here.
bool SelectStereoRecords(SpecimenList& specimens, int16_t N, const StereoOptions& options, int shift,
                         double x1, double y1, double x2, double y2) {
    if (!options.Data)
        return false;
    const std::array<bool, 4> axes = StereoSelectionAxes(shift);
    for (int i = 1; i <= N; ++i)
        specimens[i].Selected = false;
    for (int i = 1; i <= N; ++i) {
        AnisoSpecimen& record = specimens[i];
        if (!IsRecordShown(record, options.CoorSystem, options.Component))
            continue;
        for (int k = 1; k <= 3; ++k) {
            if (!axes[static_cast<size_t>(k)] || !options.K[static_cast<size_t>(k)])
                continue;
            double x = 0;
            double y = 0;
            ProjectDirection(2, record.Re.Dec[k], record.Re.Inc[k], x, y);
            if (PointInRect(x, y, x1, y1, x2, y2))
                record.Selected = true;
        }
    }
    return true;
}

/*
 * Numeric helpers of the plots: range and rectangle tests that take bounds in either order, two
 * forms of a line through two points, distances, and the linear map MapPoint through which frame
 * placement passes. MapPoint maps each axis separately with MapAxis, which raises a run-time error
 * on an empty source range instead of returning infinities.
 */
#include "PlotGeometry.h"

#include "Formatting.h"
#include "RuntimeError.h"

#include <cmath>
#include <utility>

namespace {

constexpr int DivisionByZero = 11;

// One axis of MapPoint; the order of operations must stay as it is.
double MapAxis(double v, double v1, double V1, double v2, double V2) {
    // For v1 = 0, v2 = 1, V1 = 100, V2 = 500 and v = 0.25: 0.25 * (400 / 1) + (100 * 1 - 0 * 500)
    // / 1 = 200. Regrouping the terms could change the last bits of the result.
    const double span = v2 - v1;
    if (span == 0) {
        // 0 / 0 is an overflow, anything else over 0 a division by zero.
        if (V2 - V1 == 0)
            RaiseError(ErrorNumber::Overflow, "MapPoint", "Overflow");
        // When the target range is empty as well, the Overflow error is raised before this one.
        RaiseError(DivisionByZero, "MapPoint", "Division by zero");
    }
    return v * ((V2 - V1) / span) + (V1 * v2 - v1 * V2) / span;
}

} // namespace

// A NaN value fails every comparison, so it gives false in both modes.
bool InRange(double value, double a, double b, bool strict) {
    double lo = a;
    double hi = b;
    if (a > b)
        std::swap(lo, hi);
    return strict ? (lo < value && value < hi) : (lo <= value && value <= hi);
}

bool StrictlyBetween(double value, double a, double b) {
    return InRange(value, a, b, true);
}

bool PointInRect(double x, double y, double x1, double y1, double x2, double y2) {
    return InRange(x, x1, x2, false) && InRange(y, y1, y2, false);
}

// For a slanted segment both axes are tested strictly, so either end point gives false.
bool PointInSegmentBox(double x, double y, double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2)
        return false;
    if (x1 != x2 && y1 != y2)
        return StrictlyBetween(x, x1, x2) && StrictlyBetween(y, y1, y2);
    if (x1 == x2)
        return StrictlyBetween(y, y1, y2);
    return StrictlyBetween(x, x1, x2);
}

double Distance2D(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

bool LineSlopeOffset(double x1, double y1, double x2, double y2, double& k, double& q) {
    if (x2 - x1 == 0)
        return false;
    k = (y2 - y1) / (x2 - x1);
    q = y1 - k * x1;
    return true;
}

// a is the negated slope, so that a x + y = c. For (0, 0) and (1, 2): a = 2 / -1 = -2 and c = 0,
// giving -2x + y = 0.
bool LineCoefficients(double x1, double y1, double x2, double y2, double& a, double& c) {
    if (x1 - x2 == 0)
        return false;
    a = (y2 - y1) / (x1 - x2);
    c = y1 + a * x1;
    return true;
}

void MapPoint(double x, double y, double x1, double y1, double X1, double Y1, double x2, double y2, double X2,
              double Y2, double& X, double& Y) {
    // Both computed before either output is written: X and Y may be x and y.
    const double mappedX = MapAxis(x, x1, X1, x2, X2);
    // Each axis raises its own error, and x is checked before y.
    const double mappedY = MapAxis(y, y1, Y1, y2, Y2);
    X = mappedX;
    Y = mappedY;
}

void OrderRectCorners(double& x1, double& y1, double& x2, double& y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

float Distance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    return static_cast<float>(
        std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2)));
}

int16_t ScaledSize(double size, double scale) {
    return CInt(size * scale);
}

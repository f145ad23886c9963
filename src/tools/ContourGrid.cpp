/*
 * Holds the contour window's shared grid and data, and builds the counting grid. ContourNodeGrid
 * keeps its nodes in one vector, row by row, behind a bounds check. ContourGrid_Build sizes the
 * grid, marks the nodes within the net's radius and gives each the direction cosines of the
 * direction that projects onto it. It then counts the inside lattice nodes.
 */
#include "ContourGrid.h"

#include "Directions.h"
#include "PlotGeometry.h"
#include "RuntimeError.h"

#include <cmath>

ContourNodeGrid ContourGrid;
int32_t ContourNodeCount = 0;
int16_t ContourNodeTotal = 0;
List1<ContourNode> ContourData;
int16_t ContourDataCount = 0;

namespace {

// degrees per radian, as a float, as the stored directions use it
constexpr float DegreesPerRadian = 57.29578f;

// The inside test: the distance (float) from the centre against the float radius.
bool IsInside(int i, int j, float centre) {
    // With n 300 the centre is 150: node (0, 150) is 150 away and inside, while (0, 0) is about
    // 212 away and outside.
    return centre >= Distance3D(i, j, 0, centre, centre, 0);
}

void SetDirectionCosines(ContourNode& node, int i, int j, float centre, int n) {
    // (centre, centre) goes to (0, 0) and (n, 0) to (1, 1)
    double x = 0, y = 0;
    MapPoint(i, j, centre, centre, 0, 0, n, 0, 1, 1, x, y);
    double dec = 0, inc = 0;
    UnprojectPoint(x, y, dec, inc);
    double d = dec / DegreesPerRadian, f = inc / DegreesPerRadian;
    node.X = static_cast<float>(std::cos(f) * std::cos(d));
    node.Y = static_cast<float>(std::cos(f) * std::sin(d));
    node.Z = static_cast<float>(std::sin(f));
}

} // namespace

void ContourNodeGrid::ReDim(int lo, int hi) {
    mLo = lo;
    mHi = hi;
    size_t side = hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0;
    mNodes.assign(side * side, ContourNode{});
}

size_t ContourNodeGrid::Slot(int i, int j) const {
    if (i < mLo || i > mHi || j < mLo || j > mHi)
        RaiseError(ErrorNumber::SubscriptOutOfRange, "ContourGrid", "Subscript out of range");
    // Row-major: with lo 0 and hi 303, node (2, 5) is slot 2 * 304 + 5 = 613.
    return static_cast<size_t>(i - mLo) * static_cast<size_t>(mHi - mLo + 1) + static_cast<size_t>(j - mLo);
}

int16_t ContourGrid_Build(int16_t lo, int16_t n, int16_t margin) {
    // The margin nodes past n stay zero and not inside, so neighbour reads just past n stay in
    // range.
    ContourGrid.ReDim(lo, n + margin);
    const float centre = n / 2.0f;
    for (int i = lo; i <= n; ++i)
        for (int j = lo; j <= n; ++j) {
            ContourNode& node = ContourGrid(i, j);
            node.Inside = IsInside(i, j, centre);
            if (!node.Inside)
                continue;
            // Added to here, not reset.
            ++ContourNodeCount;
            SetDirectionCosines(node, i, j, centre, n);
        }
    int lattice = 0;
    // A margin below 1 would give a step that never advances.
    int step = margin < 1 ? 1 : margin;
    for (int i = lo; i <= n; i += step)
        for (int j = lo; j <= n; j += step)
            if (IsInside(i, j, centre))
                ++lattice;
    return static_cast<int16_t>(lattice);
}

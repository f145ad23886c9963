#pragma once

#include "Arrays.h"
#include "ContourGrid.h"
#include "ContourNode.h"
#include "DeviceContext.h"

#include <cstdint>
#include <string>
#include <vector>

// The contour window's picture, drawn in pixels on any device context: grid
// node (i, j) at pixel (i + 29, j + 29), the net of diameter 300 about (180, 180).

// The level scale for the largest normalised density M (float steps).
struct ContourLevels {
    float Step = 0;           // s: density per band
    int16_t Bounds = 0;       // m: band boundaries; levels 1..m + 1 are set
    int16_t Top = 0;          // T = m s + 1, the top level
    int16_t Slots = 0;        // L = Int(M / s) + 1
    std::vector<float> Level; // 1..Slots (element 0 unused); (i - 1) s + 1, 0 beyond m + 1
    // Level(i), or 0 for a slot the list does not have.
    float At(int i) const;
};

// M >= 10: the last k of 1..14 with 0 <= M - (k Int(M/k) + 1) <= Int(M/k) gives
// s = Int(M/k), m = k; below 10: s = 1, m = Int(M) - 1, and at least 0, so a
// count whose mean rounds just above its maximum still has one level.
ContourLevels ContourLevels_Choose(float maxDensity);
// The levels 1..m + 1, each after one blank: " 1 4 7 10".
std::string ContourLevels_Caption(const ContourLevels& levels);

// The fill colour of each kind of direction (1 Kmax ... 5 lineations); 0 for others.
ColorRef ContourDisplayColor(int16_t displayMode);

// What DrawContours shows besides the densities of the grid.
struct ContourPicture {
    float MaxDensity = 0;
    int16_t DisplayMode = 1;  // 1..5
    int16_t DiscreteMode = 0; // 0 continuous, 1 bands
    bool ShowContours = false;
    int16_t DataCount = 0;
    int16_t CoorSystem = 2;
};

// Sets Level and Colour of every inside node (0..300) from its Density, black
// where the band changes towards the next row or column when ShowContours,
// sets one pixel per inside node, then draws the net, the legend bar with its
// level labels, "Max" with M and "N = " with the count. Needs M > 0 (a count).
// Returns the levels caption.
std::string DrawContours(DeviceContext& dc, ContourNodeGrid& grid, const ContourPicture& picture);

// The empty net of the picture.
void DrawContourNet(DeviceContext& dc, int16_t coorSystem);

// data(1..count) as the markers of the display mode.
void PlotContourData(DeviceContext& dc, const List1<ContourNode>& data, int count, int16_t displayMode);

// A yellow pixel on every inside node of the counting lattice.
void DrawContourGridPoints(DeviceContext& dc, const ContourNodeGrid& grid);

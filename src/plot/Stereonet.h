#pragma once

#include "DeviceContext.h"

#include <cstdint>

// Where a stereonet lies on the device: the primitive circle's centre and its
// diameter, horizontally (scales net u, east) and vertically (scales net v, north),
// in device units, and the projection type (0 linear, 1 equal-angle, 2 equal-area).
struct NetPlacement {
    double CentreX = 0;
    double CentreY = 0;
    double DiameterX = 0;
    double DiameterY = 0;
    int16_t Projection = 2;
};

// The empty net: primitive circle (solid, width 2, hollow), the labels "0", "90",
// "180", "270" around it, and inclination ticks every 10 degrees along both
// diameters, of size 5 * diameter / 340 (halves to even). Uses DiameterX.
void DrawNetFrame(DeviceContext& dc, const NetPlacement& net, ColorRef color, int16_t fontHeight);

// One direction as a marker symbol at its projected point, placed as a 32-bit float
// position. No hemisphere change here. penWidth goes to DrawSymbol, which turns a
// width of 0 into 1 in the caller's variable. Uses DiameterX.
void PlotDirection(DeviceContext& dc, const NetPlacement& net, double declination, double inclination,
                   int16_t symbol, int16_t size, ColorRef fillColor, ColorRef lineColor, int32_t& penWidth,
                   int32_t penStyle);

// The position PlotDirection gives a direction's symbol, as DrawSymbol takes it.
struct SymbolPoint {
    float X = 0;
    float Y = 0;
};
SymbolPoint DirectionSymbolPoint(const NetPlacement& net, double declination, double inclination);

// The device position of the net point (u, v) (u east, v north, unit circle = primitive).
void MapNetPoint(const NetPlacement& net, double u, double v, double& x, double& y);

// The device position of a direction (degrees) through ProjectDirection and MapNetPoint.
void ProjectToDevice(const NetPlacement& net, double declination, double inclination, double& x, double& y);

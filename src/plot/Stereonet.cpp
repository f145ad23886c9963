/*
 * Places directions and the empty net frame on a device. ProjectToDevice turns a declination and
 * inclination into net coordinates (u, v) with ProjectDirection, then MapNetPoint scales them by
 * the half diameters around the net centre. DrawNetFrame, PlotDirection and DirectionSymbolPoint
 * all pass through SquareNet first, so the vertical scale equals the horizontal one whatever
 * DiameterY holds. Symbol positions are narrowed to float before DrawSymbol receives them.
 */
#include "Stereonet.h"

#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MarkerSymbols.h"
#include "PlotGeometry.h"

namespace {

constexpr int16_t HorizontalTick = 4;
constexpr int16_t VerticalTick = 6;

struct PerimeterLabel {
    const char* Text;
    double U;
    double V;
    int Alignment;
};

// Always these four, whatever the coordinate system.
constexpr PerimeterLabel PerimeterLabels[] = {
    {"0", 0, 1.02, 30},
    {"90", 1.02, -0.03, 24},
    {"180", 0, -1.01, 6},
    {"270", -1.02, -0.03, 26},
};

// The projected point as DrawSymbol takes it: 32-bit floats.
SymbolPoint SymbolPointOf(const NetPlacement& net, double declination, double inclination) {
    double x = 0;
    double y = 0;
    ProjectToDevice(net, declination, inclination, x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void DrawSymbolAtDirection(DeviceContext& dc, const NetPlacement& net, double declination, double inclination,
                           int16_t symbol, int16_t size, ColorRef fillColor, ColorRef lineColor,
                           int32_t& penWidth, int32_t penStyle) {
    const SymbolPoint at = SymbolPointOf(net, declination, inclination);
    DrawSymbol(dc, symbol, at.X, at.Y, size, fillColor, lineColor, penWidth, penStyle);
}

// DiameterX is copied into DiameterY, so both net axes take the horizontal scale.
NetPlacement SquareNet(const NetPlacement& net) {
    return {net.CentreX, net.CentreY, net.DiameterX, net.DiameterX, net.Projection};
}

} // namespace

void MapNetPoint(const NetPlacement& net, double u, double v, double& x, double& y) {
    // The net centre (0, 0) maps to the device centre and (1, 1) maps to (CentreX + DiameterX / 2,
    // CentreY - DiameterY / 2). So north (positive v) lands at smaller device y.
    MapPoint(u, v, 0, 0, net.CentreX, net.CentreY, 1, 1, net.CentreX + net.DiameterX / 2,
             net.CentreY - net.DiameterY / 2, x, y);
}

void ProjectToDevice(const NetPlacement& net, double declination, double inclination, double& x, double& y) {
    double u = 0;
    double v = 0;
    ProjectDirection(net.Projection, declination, inclination, u, v);
    MapNetPoint(net, u, v, x, y);
}

void DrawNetFrame(DeviceContext& dc, const NetPlacement& net, ColorRef color, int16_t fontHeight) {
    const NetPlacement square = SquareNet(net);
    double x = 0;
    double y = 0;
    MapNetPoint(square, 0, 0, x, y);
    // The circle radius is half of DiameterX, matching the square net used for the labels and
    // ticks.
    DrawCircle(dc, x, y, net.DiameterX / 2, PenStyle::Solid, color, 0, 2);

    for (const PerimeterLabel& label : PerimeterLabels) {
        MapNetPoint(square, label.U, label.V, x, y);
        DrawLabel(dc, label.Text, x, y, fontHeight, "Arial", 400, color, label.Alignment);
    }

    // The tick size scales with the diameter. A diameter of 340 gives 5, and 102 gives 1.5, which
    // CInt rounds to 2.
    const int16_t size = CInt(5 * net.DiameterX / 340);
    // Nine inclinations times four azimuths gives 36 ticks, laid along the north-south and
    // east-west diameters.
    for (int inclination = 10; inclination <= 90; inclination += 10) {
        for (int declination : {0, 180, 90, 270}) {
            // Ticks on the 0 and 180 azimuths use one symbol and those on 90 and 270 the other, so
            // each mark lies across its diameter.
            const int16_t symbol = (declination == 0 || declination == 180) ? HorizontalTick : VerticalTick;
            int32_t penWidth = 0; // fresh for every tick
            DrawSymbolAtDirection(dc, square, declination, inclination, symbol, size, color, color, penWidth,
                                  PenStyle::Solid);
        }
    }
}

void PlotDirection(DeviceContext& dc, const NetPlacement& net, double declination, double inclination,
                   int16_t symbol, int16_t size, ColorRef fillColor, ColorRef lineColor, int32_t& penWidth,
                   int32_t penStyle) {
    // penWidth is passed by reference, so a width that DrawSymbol changes reaches the caller.
    DrawSymbolAtDirection(dc, SquareNet(net), declination, inclination, symbol, size, fillColor, lineColor,
                          penWidth, penStyle);
}

SymbolPoint DirectionSymbolPoint(const NetPlacement& net, double declination, double inclination) {
    return SymbolPointOf(SquareNet(net), declination, inclination);
}

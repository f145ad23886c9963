#pragma once

#include "Arrays.h"
#include "DeviceContext.h"
#include "PlotAxis.h"

#include <cstdint>
#include <string>

// The values of an XY plot: point i is (X[i], Y[i]) with colour value Z[i], for
// i = 1 to X.UBound(); Y must be as long, Z too when it is not empty. PointCount
// is only compared (lines need 2, symbols 1).
struct XYPlotData {
    const List1<double>& X;
    const List1<double>& Y;
    const List1<double>& Z;
    int16_t PointCount = 0;
};

// Which layers one call draws. A picture is usually built from several calls on
// the same frame and axes: the frame, then the line, then the symbols.
struct XYPlotLayers {
    bool Frame = false;
    bool Diagonal = false; // dashed line from the frame's lower left to its upper right
    bool Lines = false;
    bool Symbols = false;
    bool ColorCoding = false; // symbols coloured by Z, and the colour bar right of the frame
    bool XMajorGrid = false;
    bool XMinorGrid = false;
    bool YMajorGrid = false;
    bool YMinorGrid = false;
};

struct XYPlotStyle {
    std::string PlotTitle;
    ColorRef TitleColor = 0;
    ColorRef AxisColor = 0; // axes, frame, ticks, labels, titles, zero and diagonal lines, major x grid
    int16_t AxisWidth = 1;  // zero, diagonal, grid and frame lines
    int16_t SymbolCode = 0;
    int16_t SymbolSize = 12;
    ColorRef SymbolLineColor = 0;
    ColorRef SymbolFillColor = 0;
    int16_t LineWidth = 1;
    int32_t LineStyle = 0;
    ColorRef LineColor = 0;
    int16_t FontSize = 14; // base text height in device units
};

// Draws the chosen layers of an XY plot. Data values map linearly onto the frame:
// x.Min..x.Max across, y.Min..y.Max up; the colour scale z.Min..z.Max (z.Minor and
// z.ZeroLine are not used). Draws nothing when x.Max <= x.Min or y.Max <= y.Min.
// Points outside the axis ranges get no symbol; the line is cut at the frame.
// Colour-scale ticks need z.Max > z.Min; otherwise the bar is drawn without them.
void DrawXYPlot(DeviceContext& dc, const PlotFrame& frame, const XYPlotData& data, const PlotAxis& x,
                const PlotAxis& y, const PlotAxis& z, const XYPlotLayers& layers, const XYPlotStyle& style);

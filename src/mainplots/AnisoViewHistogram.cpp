#include "AnisoViewHistogram.h"

#include "ColorFunctions.h"
#include "Formatting.h"
#include "GridCells.h"
#include "Histogram.h"
#include "ParallelFor.h"
#include "PlotVariables.h"

#include <string>

namespace {

constexpr ColorRef Magenta = 0xFF00FF, Cyan = 0xFFFF00;
// Kmax, Kint, Kmin: red, green, blue
constexpr ColorRef AxisColors[] = {0x0000FF, 0x00FF00, 0xFF0000};

ColorRef BarColorOf(int column) {
    if (column == 3)
        return Magenta;
    if (column >= 4 && column <= 11)
        return Cyan;
    if (column >= 12 && column <= 17)
        return AxisColors[(column - 12) / 2];
    if (column >= 18 && column <= 23)
        return GrayColor(128);
    return 0;
}

// An empty grid gives an empty list, so no bar stands for a value that is not there.
// The cells are read on all cores.
List1<double> ColumnValues(const GridCells& cells, int column) {
    List1<double> values;
    values.ReDim(cells.Rows());
    ParallelFor(0, cells.Rows(), 1024, [&](int r) { values[r + 1] = Val(cells.View(r, column)); });
    return values;
}

} // namespace

PlotAxis AnisoView_DrawHistogram(DeviceContext& dc, const GridCells& cells, int column,
                                 const PlotFrame& frame, int16_t fontSize) {
    const VariableRule rule = RuleOfVariable(column);
    const List1<double> values = ColumnValues(cells, column);

    PlotAxis axis;
    axis.Title = std::string(cells.View(-1, column));
    axis.Unit = rule.Unit;
    axis.Sci = rule.PowerOfTen;
    ScaleVariableAxis(axis, values, column);

    HistogramStyle style;
    style.BarFillColor = BarColorOf(column);
    style.FontSize = fontSize;
    DrawHistogram(dc, frame, values, axis, style);
    return axis;
}

#include "AnisoViewHistogram.h"

#include "AnisoSettings.h"
#include "ArrayStats.h"
#include "AxisScale.h"
#include "ColorFunctions.h"
#include "Formatting.h"
#include "GridControl.h"
#include "Histogram.h"

#include <string>

namespace {

enum class RangeRule { Data, FactorFromOne, PlusMinusOne, Declination, Inclination, FromZero };

struct ColumnRule {
    std::string Unit;
    bool PowerOfTen = false;
    ColorRef BarColor = 0;
    RangeRule Range = RangeRule::Data;
};

constexpr ColorRef Magenta = 0xFF00FF, Cyan = 0xFFFF00;
// Kmax, Kint, Kmin: red, green, blue
constexpr ColorRef AxisColors[] = {0x0000FF, 0x00FF00, 0xFF0000};

// Factor codes whose values lie in -1..1 by their formula: the shape
// parameters (2n2-n1-n3)/(n1-n3) and (2k2-k1-k3)/(k1-k3).
bool IsPlusMinusOneFactor(int16_t code) {
    return code == 31 || code == 32;
}

// The rules go by the factor slot; slots 5 and 6 keep their -1..1 axis only
// for a factor whose values lie there, else any other factor there draws no bar.
ColumnRule RuleOf(int column) {
    if (column == 3)
        return {"SI", true, Magenta, RangeRule::Data};
    if (column >= 4 && column <= 7)
        return {"", false, Cyan, RangeRule::FactorFromOne};
    if (column == 8 || column == 9)
        return {"", false, Cyan,
                IsPlusMinusOneFactor(AnisoSet.FactorIndex[column - 3]) ? RangeRule::PlusMinusOne
                                                                       : RangeRule::Data};
    if (column == 10 || column == 11)
        return {"", false, Cyan, RangeRule::Data};
    if (column >= 12 && column <= 17) {
        const ColorRef color = AxisColors[(column - 12) / 2];
        return {"deg", false, color, column % 2 == 0 ? RangeRule::Declination : RangeRule::Inclination};
    }
    if (column >= 18 && column <= 20)
        return {"", false, GrayColor(128), RangeRule::Data};
    if (column >= 21 && column <= 23)
        return {"deg", false, GrayColor(128), RangeRule::Data};
    return {"Hz", false, 0, RangeRule::FromZero};
}

// An empty grid gives an empty list, so no bar stands for a value that is not there.
List1<double> ColumnValues(const GridControl& grid, int column) {
    List1<double> values;
    values.ReDim(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r)
        values[r + 1] = Val(grid.Text(r, column));
    return values;
}

void ApplyRangeBeforeScaling(RangeRule rule, PlotAxis& axis) {
    switch (rule) {
    case RangeRule::Declination:
        axis.Min = 0;
        axis.Max = 360;
        break;
    case RangeRule::Inclination:
        axis.Min = 0;
        axis.Max = 90;
        break;
    case RangeRule::PlusMinusOne:
        axis.Min = -1;
        axis.Max = 1;
        break;
    case RangeRule::FactorFromOne:
        // factors below 1 (differences, logarithms) keep their own minimum,
        // else their values would lie left of the axis and draw nothing
        if (axis.Min >= 1)
            axis.Min = 1;
        break;
    case RangeRule::FromZero:
        axis.Min = 0;
        break;
    case RangeRule::Data:
        break;
    }
}

void ApplyRangeAfterScaling(RangeRule rule, double dataMin, PlotAxis& axis) {
    switch (rule) {
    case RangeRule::Declination:
        axis.Min = 0;
        axis.Max = 360;
        axis.Major = 30;
        break;
    case RangeRule::Inclination:
        axis.Min = 0;
        axis.Max = 90;
        axis.Major = 10;
        break;
    case RangeRule::PlusMinusOne:
        axis.Min = -1;
        axis.Max = 1;
        break;
    case RangeRule::FactorFromOne:
        if (dataMin >= 1)
            axis.Min = 1;
        break;
    default:
        break;
    }
}

} // namespace

PlotAxis AnisoView_DrawHistogram(DeviceContext& dc, const GridControl& grid, int column,
                                 const PlotFrame& frame, int16_t fontSize) {
    const ColumnRule rule = RuleOf(column);
    const List1<double> values = ColumnValues(grid, column);

    PlotAxis axis;
    axis.Title = grid.Text(-1, column);
    axis.Unit = rule.Unit;
    axis.Sci = rule.PowerOfTen;
    axis.Min = 0;
    axis.Max = 0;
    if (values.UBound() > 0) {
        int16_t first = 0, last = 0;
        axis.Min = ArrayMin(values, first, last);
        first = last = 0;
        axis.Max = ArrayMax(values, first, last);
    }
    const double dataMin = axis.Min;
    ApplyRangeBeforeScaling(rule.Range, axis);
    AxisScale(axis.Min, axis.Max, axis.MinTick, axis.Major, axis.Minor);
    ApplyRangeAfterScaling(rule.Range, dataMin, axis);

    HistogramStyle style;
    style.BarFillColor = rule.BarColor;
    style.FontSize = fontSize;
    DrawHistogram(dc, frame, values, axis, style);
    return axis;
}

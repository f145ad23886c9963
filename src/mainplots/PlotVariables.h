#pragma once

#include "Arrays.h"
#include "PlotAxis.h"

#include <string>

// How the axis of one plot variable is bounded. The plot-variable index k is
// results-grid column k (0 the running number "#", 1..23 the result columns).
enum class RangeRule {
    Data,          // the data's bounds, as scaled
    FromZero,      // the lower bound 0
    FactorFromOne, // factor slots 1..4: the lower bound 1 for data from 1 up
    PlusMinusOne,  // any factor slot holding a shape factor: -1 to 1
    Declination,   // 0 to 360, step 30, minor step 10
    Inclination,   // 0 to 90, step 10, minor step 2
};

struct VariableRule {
    std::string Unit;
    bool PowerOfTen = false; // tick labels divided by the power of ten of the maximum
    bool ZeroLine = false;   // a line at 0 when the bounds differ in sign
    RangeRule Range = RangeRule::Data;
};

// The rule of variable `index`, one for the XY panes, the histogram and the
// stereonet's colour scale; a factor slot's range goes by the factor code in
// it. An index outside 0..23 gets no unit and no rule.
VariableRule RuleOfVariable(int index);

// The bounds fixed before AxisScale runs (axis.Min, axis.Max hold the data's).
void ApplyRangeBeforeScaling(RangeRule rule, PlotAxis& axis);
// The bounds and steps fixed after AxisScale; axis.MinTick keeps its scaled
// value. dataMin is the data's smallest value before any rule.
void ApplyRangeAfterScaling(RangeRule rule, double dataMin, PlotAxis& axis);

// The axis of variable `index` over the values: their bounds (0 and 0 for no
// values), the rule before scaling, AxisScale, the rule after scaling.
void ScaleVariableAxis(PlotAxis& axis, const List1<double>& values, int index);

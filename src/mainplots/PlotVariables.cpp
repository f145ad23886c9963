#include "PlotVariables.h"

#include "AnisoSettings.h"
#include "ArrayStats.h"
#include "AxisScale.h"

namespace {

// Factor codes whose values lie in -1..1 by their formula: the shape
// parameters (2n2-n1-n3)/(n1-n3) and (2k2-k1-k3)/(k1-k3).
bool IsPlusMinusOneFactor(int16_t code) {
    return code == 31 || code == 32;
}

// The bounds a rule fixes, before and after scaling alike.
void ApplyFixedBounds(RangeRule rule, bool dataFromOne, PlotAxis& axis) {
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
        if (dataFromOne)
            axis.Min = 1;
        break;
    case RangeRule::FromZero:
        axis.Min = 0;
        break;
    case RangeRule::Data:
        break;
    }
}

} // namespace

VariableRule RuleOfVariable(int index) {
    if (index == 0)
        return {"", false, false, RangeRule::FromZero};
    if (index == 1)
        return {"A/m", false, false, RangeRule::FromZero};
    if (index == 2)
        return {"Hz", false, false, RangeRule::FromZero};
    if (index == 3)
        return {"SI", true, false, RangeRule::Data};
    // a factor slot's range follows the factor in it: a shape factor runs
    // -1..1 in any slot, and fixing -1..1 for another factor would draw no bar
    // or point
    if (index >= 4 && index <= 11) {
        const bool shape = IsPlusMinusOneFactor(AnisoSet.FactorIndex[index - 3]);
        const bool zeroLine = shape || index == 8 || index == 9;
        if (shape)
            return {"", false, zeroLine, RangeRule::PlusMinusOne};
        return {"", false, zeroLine, index <= 7 ? RangeRule::FactorFromOne : RangeRule::Data};
    }
    if (index >= 12 && index <= 17)
        return {"deg", false, false, index % 2 == 0 ? RangeRule::Declination : RangeRule::Inclination};
    if (index >= 21 && index <= 23)
        return {"deg", false, false, RangeRule::Data};
    // the F statistics and any index without a choice
    return {"", false, false, RangeRule::Data};
}

void ApplyRangeBeforeScaling(RangeRule rule, PlotAxis& axis) {
    ApplyFixedBounds(rule, axis.Min >= 1, axis);
}

void ApplyRangeAfterScaling(RangeRule rule, double dataMin, PlotAxis& axis) {
    ApplyFixedBounds(rule, dataMin >= 1, axis);
    if (rule == RangeRule::Declination) {
        axis.Major = 30;
        axis.Minor = 10;
    } else if (rule == RangeRule::Inclination) {
        axis.Major = 10;
        axis.Minor = 2;
    }
}

void ScaleVariableAxis(PlotAxis& axis, const List1<double>& values, int index) {
    axis.Min = 0;
    axis.Max = 0;
    if (!values.Empty()) {
        int16_t first = 0, last = 0;
        axis.Min = ArrayMin(values, first, last);
        first = last = 0;
        axis.Max = ArrayMax(values, first, last);
    }
    const double dataMin = axis.Min;
    const RangeRule range = RuleOfVariable(index).Range;
    ApplyRangeBeforeScaling(range, axis);
    AxisScale(axis.Min, axis.Max, axis.MinTick, axis.Major, axis.Minor);
    ApplyRangeAfterScaling(range, dataMin, axis);
}

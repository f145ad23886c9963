// Colour coding of the stereonet: the coded values of the unselected shown
// records, the range of the scale, the scale itself and the symbol fills.
#include "AnisoSettings.h"
#include "ColorFunctions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "PlotAxis.h"
#include "PlotVariables.h"
#include "StereoLayers.h"

#include <array>
#include <cmath>

namespace {

// Titles of the list entries (entry i stands for column i of the results grid);
// the factor entries 4..11 take the current factor names instead.
constexpr std::array<const char*, 24> Titles{
    "#",        "Field",    "Frequency", "Kmean",     "",          "",         "",         "",
    "",         "",         "",          "",          "Kmax_Dec",  "Kmax_Inc", "Kint_Dec", "Kint_Inc",
    "Kmin_Dec", "Kmin_Inc", "FTest_F",   "FTest_F12", "FTest_F23", "E12",      "E23",      "E13",
};

constexpr int KmeanEntry = 3;
constexpr int FirstFactorEntry = 4;
constexpr int LastFactorEntry = 11;
constexpr int AlignRightBaseline = 26;
constexpr int AlignCentreBaseline = 30;

const AnisoResult& ShownBlock(const AnisoSpecimen& record, int16_t component) {
    return component == 2 ? record.Im : record.Re;
}

// The value of list entry `entry` for a record; 0 for an entry without a column.
double CodedValue(const AnisoSpecimen& record, int entry, int16_t component, int number) {
    const AnisoResult& block = ShownBlock(record, component);
    if (entry == 0)
        return number;
    if (entry == 1)
        return record.Field;
    if (entry == 2)
        return record.Freq;
    if (entry == KmeanEntry)
        return block.Kmean;
    if (entry >= FirstFactorEntry && entry <= LastFactorEntry)
        return record.Factor[entry - 3];
    if (entry >= 12 && entry <= 17) {
        const int k = (entry - 12) / 2 + 1;
        return entry % 2 == 0 ? record.Re.Dec[k] : record.Re.Inc[k];
    }
    if (entry >= 18 && entry <= 20)
        return block.FTest[entry - 18];
    if (entry == 21 || entry == 22)
        return block.EllA[entry - 19];
    if (entry == 23)
        return block.EllA[1];
    return 0;
}

// The range by the same rule as the XY panes' and the histogram's axes; "#"
// ends at the number of coded records, as the XY panes' "#" axis does.
PlotAxis ScaleRange(const std::vector<double>& values, int entry) {
    List1<double> list;
    for (double v : values)
        list.Append(v);
    PlotAxis axis;
    ScaleVariableAxis(axis, list, entry);
    if (entry == 0)
        axis.Max = static_cast<double>(values.size());
    return axis;
}

int CheckedAxes(const StereoOptions& o) {
    return o.K[1] + o.K[2] + o.K[3];
}

void DrawBar(const StereoDraw& draw, int r) {
    const StereoOptions& o = draw.Options;
    const int n = CheckedAxes(o);
    const int32_t right = CLng(o.Placement.X0 + r + 65);
    for (int i = 0; i <= r; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / r);
        const int32_t y = CLng(o.Placement.Y0 + r - i);
        if (o.Rainbow) {
            if (n > 0)
                DrawLine(draw.Dc, right, y, right + 10, y, PenStyle::Solid, RainbowColor(t), 1);
            continue;
        }
        int32_t x = right - 10 * n;
        for (int k = 1; k <= 3; ++k) {
            if (!o.K[static_cast<size_t>(k)])
                continue;
            x = x + 10;
            float f = t;
            DrawLine(draw.Dc, x, y, x + 10, y, PenStyle::Solid,
                     BlendColors(AxisColor(k), StereoColor::White, f), 1);
        }
    }
}

// Title and unit of the scale; a factor entry is titled by the factor's current name.
void NameAxis(PlotAxis& axis, int entry) {
    if (entry >= FirstFactorEntry && entry <= LastFactorEntry)
        axis.Title = AnisoSet.FactorLabel[entry - 3];
    else if (entry >= 0 && entry < static_cast<int>(Titles.size()))
        axis.Title = Titles[static_cast<size_t>(entry)];
    else
        axis.Title.assign(1, '#'); // not = "#": GCC 12 takes that inlined copy for an overflow
    const VariableRule rule = RuleOfVariable(entry);
    axis.Unit = rule.Unit;
    axis.Sci = rule.PowerOfTen;
}

void DrawTicks(const StereoDraw& draw, const PlotAxis& axis, int r) {
    const StereoOptions& o = draw.Options;
    const int n = CheckedAxes(o);
    const int16_t height = ScaledSize(o.Placement.FontSize, 0.9);
    const int32_t right = CLng(o.Placement.X0 + r + 65);
    WalkTicks(axis.Min, axis.Max, axis.MinTick, axis.Major, [&](double v) {
        const int32_t y = CLng(o.Placement.Y0 + r - r * (v - axis.Min) / (axis.Max - axis.Min));
        const std::string label = TickLabelText(axis, v);
        if (n == 0)
            return;
        if (o.Rainbow) {
            DrawLabel(draw.Dc, label, right - 5, y + 5, height, "Arial", 400, StereoColor::Black,
                      AlignRightBaseline);
            DrawLine(draw.Dc, right, y, right + 10, y, PenStyle::Solid, StereoColor::Black, 1);
            return;
        }
        int32_t x = right - 10 * n;
        DrawLabel(draw.Dc, label, x + 5, y + 5, height, "Arial", 400, StereoColor::Black, AlignRightBaseline);
        for (int k = 1; k <= 3; ++k) {
            if (!o.K[static_cast<size_t>(k)])
                continue;
            x = x + 10;
            DrawLine(draw.Dc, x, y, x + 10, y, PenStyle::Solid, StereoColor::Black, 1);
        }
    });
}

} // namespace

StereoCoding DrawStereoColorScale(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    StereoCoding coding;
    if (!o.Data || !o.ColorCoding)
        return coding;
    ForEachShown(draw, false, [&](const AnisoSpecimen& record) {
        const int number = static_cast<int>(coding.Values.size()) + 1;
        coding.Values.push_back(CodedValue(record, o.ColorEntry, o.Component, number));
    });
    // no unselected record: no range to show, and none to divide by
    if (coding.Values.empty())
        return coding;
    coding.On = true;
    PlotAxis axis = ScaleRange(coding.Values, o.ColorEntry);
    coding.Axis = axis;

    const int r = CInt(o.Placement.Diameter / 2);
    DrawBar(draw, r);
    NameAxis(axis, o.ColorEntry);
    DrawTicks(draw, axis, r);
    DrawLabelRotated(draw.Dc, PlotAxisTitle(axis), o.Placement.X0 + r + 10, o.Placement.Y0 + r / 2.0,
                     o.Placement.FontSize, "Arial", 600, StereoColor::Black, AlignCentreBaseline);
    return coding;
}

ColorRef CodedFill(const StereoDraw& draw, const StereoCoding& coding, int c, int k) {
    const PlotAxis& a = coding.Axis;
    const double value = coding.Values[static_cast<size_t>(c - 1)];
    // float on purpose: the fraction is a single
    float t = static_cast<float>((value - a.Min) / (a.Max - a.Min));
    if (draw.Options.Rainbow)
        return RainbowColor(t);
    return BlendColors(AxisColor(k), StereoColor::White, t);
}

/*
 * Counts values into equal-width classes of a PlotAxis and draws them as a bar chart with boundary
 * labels, a count axis and titles. HistogramCounts builds the classes with ClassCount, finds the
 * last class that gets a bar and places each value with ClassOf. DrawHistogram sizes the count
 * axis from the largest of those counts. It then walks the classes again to place labels and bars
 * at the same boundaries, drawing only the labels that LabelsThatFit keeps.
 */
#include "Histogram.h"

#include "AxisScale.h"
#include "DrawPrimitives.h"
#include "Formatting.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxClasses = 101;
constexpr int16_t RightHalfTick = 42;

double Boundary(const PlotAxis& axis, int i) {
    return axis.MinTick + i * axis.Major;
}

// The classes that the histogram considers: b_i <= Max + Major/1000, at most 101.
int ClassCount(const PlotAxis& axis) {
    // Example: MinTick 0, Major 10 and Max 45 give boundaries 0, 10, 20, 30 and 40, since 50
    // exceeds 45.01, so there are 5 classes. The Major/1000 slack keeps a boundary that a sum such
    // as 0.1 * 3 puts just above Max.
    int n = 0;
    while (n < MaxClasses && Boundary(axis, n) <= axis.Max + 0.001 * axis.Major)
        ++n;
    return n;
}

bool HasBar(const PlotAxis& axis, int i) {
    // In the same example classes 0 to 3 get bars (30 + 10 <= 45), but class 4, from 40 to 50,
    // runs past Max and gets none.
    return Boundary(axis, i) + axis.Major <= axis.Max;
}

// The class that holds v, or -1. Classes are half-open at the next boundary, so a
// boundary value is counted once (closed classes would count it twice and the bars
// would add up to more than the values); the last barred class also takes its top.
int ClassOf(const PlotAxis& axis, int classes, int lastBar, double v) {
    for (int i = 0; i < classes; ++i) {
        const double lo = Boundary(axis, i);
        const double hi = Boundary(axis, i + 1);
        // Lower classes are tried first, so with lastBar 3 the value 40 falls in class 3, not 4.
        // The value 42 lands in the unbarred class 4, counted but not drawn. 50, or any value
        // below MinTick, gives -1.
        if (lo <= v && (v < hi || (i == lastBar && v == hi)))
            return i;
    }
    return -1;
}

// Power of ten and exponent text of the boundary labels: the engineering exponent
// of the class width with three significant digits ("E-06" for 5E-05).
struct LabelScale {
    double Divisor = 1;
    std::string ExponentText;
};

LabelScale LabelScaleOf(const PlotAxis& axis) {
    LabelScale scale;
    if (!axis.Sci)
        return scale;
    const std::string text = FormatSignificant(axis.Major, 3);
    const size_t e = text.find('E');
    scale.ExponentText = text.substr(e);
    // The power is read from the digits after the E, so the divisor matches the exponent text that
    // goes into the axis title.
    scale.Divisor = std::pow(10.0, Val(text.substr(e + 1)));
    // A power that underflows to zero would divide every label by zero, so 1 is used instead.
    if (scale.Divisor == 0)
        scale.Divisor = 1;
    return scale;
}

int16_t ExponentOf(double value) {
    double mantissa = 0;
    int16_t exponent = 0;
    std::string unused;
    SplitExponent(value, mantissa, exponent, unused);
    return exponent;
}

std::string BoundaryLabel(const PlotAxis& axis, const LabelScale& scale, double b) {
    if (axis.Log)
        return FormatNum(std::pow(10.0, b), "");
    if (axis.Sci)
        return FormatNum(b / scale.Divisor, "0");
    return FormatNum(b, DecimalsPattern(ExponentOf(axis.Major)));
}

// The count axis: 0 to the largest count, scaled outwards by AxisScale.
struct CountAxis {
    double Min = 0;
    double Max = 0;
    double First = 0;
    double Step = 0;
    double Minor = 0;
    // Fraction of the frame height for count c: with Min 0 and Max 20, a count of 5 sits at 0.25.
    double V(double c) const { return (c - Min) / (Max - Min); }
};

CountAxis CountAxisFor(int largest) {
    CountAxis a;
    a.Max = static_cast<float>(largest);
    AxisScale(a.Min, a.Max, a.First, a.Step, a.Minor);
    return a;
}

void DrawCountAxis(DeviceContext& dc, const PlotFrame& frame, const CountAxis& counts,
                   const HistogramStyle& style) {
    const std::string pattern = DecimalsPattern(ExponentOf(counts.Step));
    WalkTicks(counts.Min, counts.Max, counts.First, counts.Step, [&](double y) {
        DrawFrameLabel(dc, frame, FormatNum(y, pattern), -0.02, counts.V(y) - 0.015, style.FontSize, 400,
                       style.AxisColor, 26);
        DrawFrameTick(dc, frame, RightHalfTick, 0, counts.V(y), TickSize(frame.Width, 30), style.AxisColor);
    });
    // A zero minor step means there are no minor ticks, so the second walk is skipped.
    if (counts.Minor == 0)
        return;
    WalkTicks(counts.Min, counts.Max, counts.First, counts.Minor, [&](double y) {
        DrawFrameTick(dc, frame, RightHalfTick, 0, counts.V(y), TickSize(frame.Width, 60), style.AxisColor);
    });
}

} // namespace

std::vector<int> HistogramCounts(const List1<double>& values, const PlotAxis& axis) {
    const int classes = ClassCount(axis);
    int lastBar = -1;
    for (int i = 0; i < classes; ++i)
        if (HasBar(axis, i))
            lastBar = i;
    std::vector<int> counts(static_cast<size_t>(classes), 0);
    for (double v : values) {
        const int c = ClassOf(axis, classes, lastBar, v);
        if (c >= 0)
            ++counts[static_cast<size_t>(c)];
    }
    return counts;
}

void DrawHistogram(DeviceContext& dc, const PlotFrame& frame, const List1<double>& values,
                   const PlotAxis& axis, const HistogramStyle& style) {
    if (axis.Max <= axis.Min)
        return;
    DrawFrameBackground(dc, frame);
    DrawFrameLabel(dc, frame, style.MainTitle, 0.45, 1.08, CInt(1.5 * style.FontSize), 700, style.TitleColor,
                   30);
    DrawFrameLabel(dc, frame, style.Subtitle, 0.45, 1.02, style.FontSize, 400, style.TitleColor, 30);

    const std::vector<int> counts = HistogramCounts(values, axis);
    // Unbarred classes are included, so their counts can raise the count axis above every drawn
    // bar.
    const int largest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    const CountAxis countAxis = CountAxisFor(largest);

    const LabelScale scale = LabelScaleOf(axis);
    const double range = axis.Max - axis.Min;
    // one label for each class whose boundary lies inside the axis
    std::vector<AxisLabel> labels;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        const double b = Boundary(axis, i);
        // This is the same test as in the drawing loop below, so labels and drawn stay index for
        // index with the boundaries that pass it.
        if (b >= axis.Min - 0.001 * axis.Major)
            labels.push_back(AxisLabelAt(frame, axis, b, BoundaryLabel(axis, scale, b), -0.015));
    }
    const std::vector<bool> drawn = LabelsThatFit(dc, labels, style.FontSize, 400);
    size_t label = 0;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        const double b = Boundary(axis, i);
        const double u = (b - axis.Min) / range;
        // label advances only when the boundary test passes, because && skips drawn[label++]
        // otherwise; this keeps it in step with the labels built above.
        if (b >= axis.Min - 0.001 * axis.Major && drawn[label++])
            DrawFrameLabel(dc, frame, labels[label - 1].Text, u, -0.015, style.FontSize, 400, style.AxisColor,
                           6);
        if (HasBar(axis, i)) {
            const DevicePoint p1 = MapToFrame(frame, u, 0);
            // The bar spans the class from its lower boundary to the next one and rises from count
            // 0 to the class count on the count axis.
            const DevicePoint p2 = MapToFrame(frame, (b + axis.Major - axis.Min) / range,
                                              countAxis.V(counts[static_cast<size_t>(i)]));
            FillRectangle(dc, p1.X, p1.Y, p2.X, p2.Y, PenStyle::Solid, style.BarLineColor, style.BarFillColor,
                          1);
        }
    }

    DrawFrameLabel(dc, frame, AxisTitleText(axis.Title, axis.Unit, axis.Sci, scale.ExponentText), 0.5, -0.16,
                   CInt(1.1 * style.FontSize), 600, style.AxisColor, 30);
    DrawCountAxis(dc, frame, countAxis, style);
    DrawFrameLabelRotated(dc, frame, "Counts", -0.14, 0.5, style.FontSize, 600, style.AxisColor, 30);
    DrawFrameOutline(dc, frame, style.AxisColor, style.FrameWidth);
}

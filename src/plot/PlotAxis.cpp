/*
 * Places and draws the parts of a plot frame. MapPoint maps unit-frame coordinates (0..1 on each
 * axis) to device coordinates, and the frame's background, outline, lines, tick marks and labels
 * are drawn at those points, all text in one face. For a horizontal axis, AxisLabelAt records each
 * label's device x and its tick index in major steps. LabelsThatFit then measures every label on
 * the device context and picks the smallest round stride whose kept labels do not overlap. Tick
 * label and title texts take their decimals and scale exponent from the axis's Major and Max.
 */
#include "PlotAxis.h"

#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MarkerSymbols.h"
#include "PlotGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The same face is used for measuring in LabelsThatFit and for drawing, so the measured boxes
// match the drawn text.
constexpr const char* Face = "Arial";

// The device columns a centred label fills: from its left edge to just past its right.
struct LabelBox {
    int Left = 0;
    int Right = 0;
};

// Integer halving puts an odd width's extra unit on the right: for a centre of 100 and a width of
// 31, the box spans 85 to 116.
LabelBox BoxOf(const DeviceContext& dc, const AxisLabel& label, const FontDesc& font) {
    const int width = dc.TextWidth(font, label.Text);
    const int left = DeviceUnits(label.X) - width / 2;
    return {left, left + width};
}

// The labels a stride keeps, and whether they leave each other room: no two
// neighbouring boxes overlap (boxes that only touch leave the blank and the
// bearings of their texts between them).
bool StrideFits(const std::vector<LabelBox>& boxes, const std::vector<AxisLabel>& labels, long long stride,
                std::vector<bool>& kept) {
    // Each kept box is compared only with the kept box before it in label order, so labels must
    // come in axis order. kept is still filled for every label after an overlap is found. A
    // negative Step is kept when the remainder is 0 (-4 % 2 == 0).
    bool fits = true;
    const LabelBox* previous = nullptr;
    for (size_t i = 0; i < labels.size(); ++i) {
        kept[i] = labels[i].Step % stride == 0;
        if (!kept[i])
            continue;
        const LabelBox& box = boxes[i];
        if (previous && box.Left < previous->Right && previous->Left < box.Right)
            fits = false;
        previous = &box;
    }
    return fits;
}

} // namespace

AxisLabel AxisLabelAt(const PlotFrame& frame, const PlotAxis& axis, double t, const std::string& text,
                      double v) {
    // Labels on round values are found by this step count. For t = 0.3 and Major = 0.1, steps is
    // 2.9999999999999996 and llround gives 3. The 1e15 bound keeps llround within long long, and a
    // zero Major gives a non-finite quotient and Step 0.
    const double steps = t / axis.Major;
    const bool countable = std::isfinite(steps) && std::fabs(steps) < 1e15;
    return {text, MapToFrame(frame, (t - axis.Min) / (axis.Max - axis.Min), v).X,
            countable ? std::llround(steps) : 0};
}

std::vector<bool> LabelsThatFit(const DeviceContext& dc, const std::vector<AxisLabel>& labels, int16_t height,
                                int16_t weight) {
    FontDesc font;
    font.Height = height;
    font.Weight = weight;
    font.FaceName = Face;
    std::vector<LabelBox> boxes;
    // The largest absolute Step bounds the stride search: a stride beyond it can keep only labels
    // at Step 0.
    long long largest = 0;
    for (const AxisLabel& label : labels) {
        boxes.push_back(BoxOf(dc, label, font));
        largest = std::max(largest, label.Step < 0 ? -label.Step : label.Step);
    }
    // Every StrideFits call rewrites kept. The first stride that fits and keeps at least one label
    // is returned, so steps 0..12 that crowd at strides 1 and 2 but not 5 keep 0, 5 and 10.
    std::vector<bool> kept(labels.size(), true);
    // 1, 2, 5, 10, 20, 50, ...: the labels kept stand on round values; past
    // the largest step only a label at 0 can be kept
    for (long long decade = 1; decade <= largest; decade *= 10)
        for (long long multiple : {1, 2, 5})
            if (StrideFits(boxes, labels, multiple * decade, kept) &&
                std::find(kept.begin(), kept.end(), true) != kept.end())
                return kept;
    // Reached when no stride fits. Every label whose Step is 0 is kept; when there is none, the
    // first label is kept, and an empty input gives an empty vector.
    std::fill(kept.begin(), kept.end(), false);
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].Step == 0)
            kept[i] = true;
    if (!labels.empty() && std::find(kept.begin(), kept.end(), true) == kept.end())
        kept[0] = true;
    return kept;
}

// With Left 100 and Width 400, u = 0.25 maps to x 200. A zero Width or Height makes MapPoint raise
// its empty-range error. The result is narrowed to float.
DevicePoint MapToFrame(const PlotFrame& frame, double u, double v) {
    double x = 0;
    double y = 0;
    MapPoint(u, v, 0, 0, frame.Left, frame.Bottom, 1, 1, frame.Left + frame.Width,
             frame.Bottom - frame.Height, x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// t is summed, so it drifts: ten steps of 0.1 from 0 give 0.9999999999999999. The tolerance of a
// thousandth of a step keeps ticks at the ends despite such drift. The k bound stops a zero or
// negative step.
void WalkTicks(double min, double max, double start, double step, const std::function<void(double)>& draw) {
    double t = start;
    for (int k = 0; t <= max + 0.001 * step && k <= 100; ++k) {
        if (t >= min - 0.001 * step)
            draw(t);
        t = t + step;
    }
}

std::string DecimalsPattern(int e) {
    if (e >= 0)
        return "0";
    if (e == -1)
        return "0.0";
    if (e == -2)
        return "0.00";
    return "0.000";
}

std::string AxisTitleText(const std::string& title, const std::string& unit, bool scaled,
                          const std::string& exponentText) {
    if (unit.empty())
        return scaled ? title + " " + exponentText : title;
    return scaled ? title + " [" + exponentText + " " + unit + "]" : title + " [" + unit + "]";
}

void DrawFrameBackground(DeviceContext& dc, const PlotFrame& frame) {
    const DevicePoint a = MapToFrame(frame, 0, 0);
    const DevicePoint b = MapToFrame(frame, 1, 1);
    FillRectangle(dc, a.X, a.Y, b.X, b.Y, PenStyle::Null, 0xFFFFFF, 0xFFFFFF, 1);
}

void DrawFrameOutline(DeviceContext& dc, const PlotFrame& frame, ColorRef color, int16_t width) {
    const DevicePoint a = MapToFrame(frame, 0, 0);
    const DevicePoint b = MapToFrame(frame, 1, 1);
    DrawRectangle(dc, a.X, a.Y, b.X, b.Y, PenStyle::Solid, color, width);
}

void DrawFrameLabel(DeviceContext& dc, const PlotFrame& frame, const std::string& text, double u, double v,
                    int16_t height, int16_t weight, ColorRef color, int alignment) {
    const DevicePoint p = MapToFrame(frame, u, v);
    DrawLabel(dc, text, p.X, p.Y, height, Face, weight, color, alignment);
}

void DrawFrameLabelRotated(DeviceContext& dc, const PlotFrame& frame, const std::string& text, double u,
                           double v, int16_t height, int16_t weight, ColorRef color, int alignment) {
    const DevicePoint p = MapToFrame(frame, u, v);
    DrawLabelRotated(dc, text, p.X, p.Y, height, Face, weight, color, alignment);
}

void DrawFrameLine(DeviceContext& dc, const PlotFrame& frame, double u1, double v1, double u2, double v2,
                   int penStyle, ColorRef color, int16_t width) {
    const DevicePoint a = MapToFrame(frame, u1, v1);
    const DevicePoint b = MapToFrame(frame, u2, v2);
    DrawLine(dc, a.X, a.Y, b.X, b.Y, penStyle, color, width);
}

void DrawFrameTick(DeviceContext& dc, const PlotFrame& frame, int16_t symbol, double u, double v,
                   int16_t size, ColorRef color) {
    const DevicePoint p = MapToFrame(frame, u, v);
    int32_t penWidth = 0;
    DrawSymbol(dc, symbol, p.X, p.Y, size, color, color, penWidth, PenStyle::Solid);
}

int16_t TickSize(double extent, double divisor) {
    return CInt(extent / divisor);
}

// Log labels use an empty pattern for 10^t.
std::string TickLabelText(const PlotAxis& axis, double t) {
    if (axis.Log)
        return FormatNum(std::pow(10.0, t), "");
    double mantissa = 0;
    int16_t stepExponent = 0;
    std::string unused;
    // Only the exponent of the major step is used; the mantissa and exponent text are discarded.
    SplitExponent(axis.Major, mantissa, stepExponent, unused);
    if (!axis.Sci)
        return FormatNum(t, DecimalsPattern(stepExponent));

    int16_t maxExponent = 0;
    SplitExponentN(axis.Max, mantissa, maxExponent, unused);
    static const char* const SciPatterns[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000"};
    // d is clamped to the pattern table (d < 1 gives "0", d > 4 gives five decimals). With a Max
    // exponent of 3 and a step exponent of 1, d is 2, and t = 1500 is shown as 1.5 in pattern
    // "0.00".
    const int d = maxExponent - stepExponent;
    const std::string pattern = SciPatterns[d < 1 ? 0 : (d > 4 ? 5 : d)];
    return FormatNum(t / std::pow(10.0, maxExponent), pattern);
}

std::string PlotAxisTitle(const PlotAxis& axis) {
    std::string exponentText;
    // exponentText stays empty when Sci is off, and AxisTitleText then ignores it.
    if (axis.Sci) {
        double mantissa = 0;
        int16_t exponent = 0;
        SplitExponentN(axis.Max, mantissa, exponent, exponentText);
    }
    return AxisTitleText(axis.Title, axis.Unit, axis.Sci, exponentText);
}

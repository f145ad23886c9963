#include "PlotAxis.h"

#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MarkerSymbols.h"
#include "PlotGeometry.h"

#include <cmath>

namespace {

constexpr const char* Face = "Arial";

} // namespace

DevicePoint MapToFrame(const PlotFrame& frame, double u, double v) {
    double x = 0;
    double y = 0;
    MapPoint(u, v, 0, 0, frame.Left, frame.Bottom, 1, 1, frame.Left + frame.Width,
             frame.Bottom - frame.Height, x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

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

std::string TickLabelText(const PlotAxis& axis, double t) {
    if (axis.Log)
        return FormatNum(std::pow(10.0, t), "");
    double mantissa = 0;
    int16_t stepExponent = 0;
    std::string unused;
    SplitExponent(axis.Major, mantissa, stepExponent, unused);
    if (!axis.Sci)
        return FormatNum(t, DecimalsPattern(stepExponent));

    int16_t maxExponent = 0;
    SplitExponentN(axis.Max, mantissa, maxExponent, unused);
    static const char* const SciPatterns[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000"};
    const int d = maxExponent - stepExponent;
    const std::string pattern = SciPatterns[d < 1 ? 0 : (d > 4 ? 5 : d)];
    return FormatNum(t / std::pow(10.0, maxExponent), pattern);
}

std::string PlotAxisTitle(const PlotAxis& axis) {
    std::string exponentText;
    if (axis.Sci) {
        double mantissa = 0;
        int16_t exponent = 0;
        SplitExponentN(axis.Max, mantissa, exponent, exponentText);
    }
    return AxisTitleText(axis.Title, axis.Unit, axis.Sci, exponentText);
}

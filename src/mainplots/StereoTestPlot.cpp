/*
 * Draws the test readings as coloured circles on an equal-area net, with a colour bar. The values
 * are copied first so that ArrayMin and ArrayMax give the range before any drawing. An empty range
 * returns before even the frame is drawn.
 */
#include "StereoTestPlot.h"

#include "ArrayStats.h"
#include "ColorFunctions.h"
#include "MarkerSymbols.h"

#include <cmath>

namespace {

constexpr int Points = 320;
constexpr int16_t Circle = 3, HorizontalTick = 4, BarTickSize = 14;

} // namespace

void StereoTestPlot(DeviceContext& hDC, const NetPlacement& net, int16_t SymbolSize, int16_t FontSize,
                    const TestReadingsRecord& readings) {
    Arr1<double, Points> values;
    for (int i = 1; i <= Points; ++i)
        values[i] = readings.Readings1[i];
    int16_t first = 0, last = 0;
    const double smallest = ArrayMin(values, first, last);
    const double largest = ArrayMax(values, first, last);
    // the colour ratio would divide 0 by 0
    if (!(largest > smallest))
        return;

    NetPlacement equalArea = net;
    // The equal-area projection is forced whatever projection the given net uses.
    equalArea.Projection = 2;
    hDC.SetBkMode(BkMode::Transparent);
    DrawNetFrame(hDC, equalArea, 0, FontSize);
    // For example, SymbolSize 9 gives 10.8, which rounds to a circle size of 11.
    const auto circleSize = static_cast<int16_t>(std::nearbyint(SymbolSize * 1.2));
    for (int i = 1; i <= Points; ++i) {
        // single precision, as the ratio was stored
        const auto t = static_cast<float>((values[i] - smallest) / (largest - smallest));
        int32_t penWidth = 0;
        PlotDirection(hDC, equalArea, readings.Readings2[i], readings.Readings3[i], Circle, circleSize,
                      ColorRamp3(t), 0, penWidth, 0);
        // Bar step i takes ramp position i/320: 1/320 at the bottom and 1.0 at the top.
        const ColorRef step = ColorRamp3(static_cast<float>(i) / Points);
        double x = 0, y = 0;
        // Each step rises 1/1100 in net units at x = -1.04, from about -1.049 to about -0.759.
        MapNetPoint(equalArea, -1.04, i / 1100.0 - 1.05, x, y);
        int32_t tickWidth = 0;
        DrawSymbol(hDC, HorizontalTick, static_cast<float>(x), static_cast<float>(y), BarTickSize, step, step,
                   tickWidth, 0);
    }
}

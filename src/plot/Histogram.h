#pragma once

#include "Arrays.h"
#include "DeviceContext.h"
#include "PlotAxis.h"

#include <cstdint>
#include <string>
#include <vector>

// How a histogram looks; the defaults are what the main window passes.
struct HistogramStyle {
    std::string MainTitle; // above the frame, bold, 1.5 x FontSize
    std::string Subtitle;  // under the main title
    ColorRef TitleColor = 0;
    ColorRef AxisColor = 0; // labels, axis titles, ticks and frame outline
    int16_t FrameWidth = 1; // pen width of the frame outline
    ColorRef BarLineColor = 0;
    ColorRef BarFillColor = 0; // 0 leaves the bars hollow
    int16_t FontSize = 14;
};

// Draws a histogram of values[1..UBound] in the frame. The value axis runs from
// axis.Min to axis.Max; classes of width axis.Major start at axis.MinTick
// (boundaries b_i = MinTick + i * Major, at most 101, while b_i <= Max + Major/1000).
// Every boundary inside the axis gets a label; a class ending at or below Max gets
// a bar. A value belongs to one class only: [b_i, b_i+1), the last barred class
// closed at both ends. axis.Log labels show 10^b; axis.Sci divides them by the
// engineering power of ten of the class width, shown in the title. The count axis
// ("Counts") is scaled with AxisScale. Nothing is drawn when Max <= Min.
void DrawHistogram(DeviceContext& dc, const PlotFrame& frame, const List1<double>& values,
                   const PlotAxis& axis, const HistogramStyle& style);

// The count of each class as DrawHistogram counts them (index 0 is the first class).
std::vector<int> HistogramCounts(const List1<double>& values, const PlotAxis& axis);

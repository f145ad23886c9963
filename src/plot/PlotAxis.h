#pragma once

#include "DeviceContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The device rectangle of a plot: the unit frame's (0, 0) lies at (Left, Bottom)
// and its (1, 1) at (Left + Width, Bottom - Height). Height is negative on devices
// whose y grows upwards.
struct PlotFrame {
    double Left = 0;
    double Bottom = 0;
    double Width = 0;
    double Height = 0;
};

// A device position as the plots hand it on: 32-bit floats, rounded to whole
// units only by the drawing primitives.
struct DevicePoint {
    float X = 0;
    float Y = 0;
};

// The device position of the unit-frame point (u, v), through MapPoint.
DevicePoint MapToFrame(const PlotFrame& frame, double u, double v);

// One scale of a plot. Min..Max is the axis range, MinTick the first major tick
// (for a histogram the first class boundary), Major the major step (the class
// width), Minor the minor step (0: none). Log labels show 10^value; Sci divides
// labels by a power of ten that the title shows.
struct PlotAxis {
    double Min = 0;
    double Max = 1;
    double MinTick = 0;
    double Major = 0.1;
    double Minor = 0;
    std::string Title;
    std::string Unit;
    bool Log = false;
    bool Sci = false;
    bool ZeroLine = false;
};

// Calls draw(t) for t = start, start + step, ... (summed) while t <= max + step/1000,
// for those t >= min - step/1000; at most 101 values, so a zero or negative step ends.
void WalkTicks(double min, double max, double start, double step, const std::function<void(double)>& draw);

// A label of a horizontal axis, centred on device x X. Step is its tick's value
// in major steps (value / major step, rounded; 0 when that is not finite).
struct AxisLabel {
    std::string Text;
    double X = 0;
    long long Step = 0;
};

// The label at tick t of the axis, anchored at the unit-frame point (u(t), v).
AxisLabel AxisLabelAt(const PlotFrame& frame, const PlotAxis& axis, double t, const std::string& text,
                      double v);

// Which labels of a horizontal axis are drawn (by index): those whose Step is
// a multiple of the least stride of 1, 2, 5, 10, 20, 50, ... with which they
// leave each other room, so that every one is drawn where all fit. A label's
// box is its text's advance in "Arial" of the height and weight as the context
// the labels are drawn on measures it, centred on X as TextOut places it (and
// fills it with its background); no box may reach into the next one. Where no
// stride keeps a label, the label at 0 (or else the first) stands alone.
std::vector<bool> LabelsThatFit(const DeviceContext& dc, const std::vector<AxisLabel>& labels, int16_t height,
                                int16_t weight);

// The label pattern for a step of decimal exponent e: "0" for e >= 0, "0.0", "0.00",
// and "0.000" for e <= -3.
std::string DecimalsPattern(int e);

// "title", "title E-06", "title [unit]" or "title [E-06 unit]": the exponent text
// appears only when scaled.
std::string AxisTitleText(const std::string& title, const std::string& unit, bool scaled,
                          const std::string& exponentText);

// A tick label of the axis at t: 10^t for Log; with Sci, t divided by the power
// of ten of Max (engineering exponent, three digits) with decimals from that
// exponent less the step's; otherwise decimals from the step's exponent.
std::string TickLabelText(const PlotAxis& axis, double t);

// The axis title with its unit and, for Sci, the exponent text of Max.
std::string PlotAxisTitle(const PlotAxis& axis);

// The white background of the unit frame, without outline.
void DrawFrameBackground(DeviceContext& dc, const PlotFrame& frame);
// The frame outline, solid.
void DrawFrameOutline(DeviceContext& dc, const PlotFrame& frame, ColorRef color, int16_t width);

// A label in "Arial" anchored at the unit-frame point (u, v).
void DrawFrameLabel(DeviceContext& dc, const PlotFrame& frame, const std::string& text, double u, double v,
                    int16_t height, int16_t weight, ColorRef color, int alignment);
// The same label turned 90 degrees counter-clockwise (vertical axis titles).
void DrawFrameLabelRotated(DeviceContext& dc, const PlotFrame& frame, const std::string& text, double u,
                           double v, int16_t height, int16_t weight, ColorRef color, int alignment);

// A solid line between two unit-frame points.
void DrawFrameLine(DeviceContext& dc, const PlotFrame& frame, double u1, double v1, double u2, double v2,
                   int penStyle, ColorRef color, int16_t width);

// A tick mark (marker symbol) at the unit-frame point (u, v), filled and outlined
// in color, pen width 1.
void DrawFrameTick(DeviceContext& dc, const PlotFrame& frame, int16_t symbol, double u, double v,
                   int16_t size, ColorRef color);

// size = extent / divisor as a 16-bit integer, halves to even (tick lengths).
int16_t TickSize(double extent, double divisor);

#pragma once

#include "Arrays.h"
#include "DeviceContext.h"

#include <cstdint>
#include <span>
#include <string>

class Canvas;

// Every procedure here creates the pen, brush or font it needs, selects it, draws,
// selects the previous object back and deletes its own before it returns, so one
// call draws alike on a canvas, into a metafile and into a bitmap. Coordinates are
// logical units (pixels on a canvas); each is rounded to the nearest integer, a half
// to the even neighbour, when handed to the device context. A coordinate that does
// not fit a 32-bit integer raises run-time error 6 "Overflow" before anything is
// created or drawn.

// The previous current position of the device context at the last line start.
extern thread_local POINT LastPoint;

// A coordinate in device units: nearest integer, halves to even; error 6 beyond 32 bits.
std::int32_t DeviceUnits(double value);

// Circle with the bounding box (x - radius, y - radius) to (x + radius, y + radius),
// filled with fillColor; fill colour 0 draws the outline only.
void DrawCircle(DeviceContext& dc, double x, double y, double radius, int penStyle, ColorRef lineColor,
                ColorRef fillColor, std::int16_t penWidth);

// Line from (x1, y1) to (x2, y2); the end pixel itself is not set.
void DrawLine(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle, ColorRef lineColor,
              std::int16_t penWidth);

// One polyline through the points in order; nothing (and no pen) when the list is empty.
// More than 32767 points raise error 6 before anything is drawn.
void DrawPolyline(DeviceContext& dc, const List1<POINT>& points, int penStyle, ColorRef lineColor,
                  std::int16_t penWidth);
void DrawPolyline(DeviceContext& dc, std::span<const POINT> points, int penStyle, ColorRef lineColor,
                  std::int16_t penWidth);

// Polygon through (x1, y1), (x2, y1), (x2, y2), (x1, y2), filled with fillColor;
// fill colour 0 draws the outline only.
void FillRectangle(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle,
                   ColorRef lineColor, ColorRef fillColor, std::int16_t penWidth);

// Outline of the rectangle as four DrawLine calls.
void DrawRectangle(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle,
                   ColorRef lineColor, std::int16_t penWidth);

// Text at (x, y) in a font of the height (logical units, GDI's sign rule), face and
// weight (400, 600, 700), in textColor with the alignment flags (0, 2, 6, 24, 26, 30).
// Alignment and text colour stay set on the device context; the background mode is
// left as it is.
void DrawLabel(DeviceContext& dc, const std::string& text, double x, double y, std::int16_t height,
               const std::string& faceName, std::int16_t weight, ColorRef textColor, int alignment);

// As DrawLabel, the text turned 90 degrees counter-clockwise (escapement 900); the
// alignment refers to the turned text.
void DrawLabelRotated(DeviceContext& dc, const std::string& text, double x, double y, std::int16_t height,
                      const std::string& faceName, std::int16_t weight, ColorRef textColor, int alignment);

// Shows one message in a status box: background (0 takes the background colour of
// the window holding the box and gives it back in backColor), cleared, a blank and
// the text in textColor, the tool tip when not empty, then one pass of the event
// pump that repaints but runs no user command.
void PrintStatus(Canvas& box, ColorRef& backColor, ColorRef textColor, const std::string& text,
                 const std::string& toolTip);

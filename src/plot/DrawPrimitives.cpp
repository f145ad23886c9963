/*
 * Draws lines, shapes and text on a DeviceContext given logical coordinates. Each coordinate
 * passes through DeviceUnits (CLng) before any pen, brush or font is made, so an overflow raises
 * before anything is selected. Pens and brushes are held by ScopedPen or ScopedPenAndBrush for the
 * length of one call. DrawLine records the position MoveToEx returns in LastPoint. PrintStatus
 * paints a message into a Canvas and then pumps events once.
 */
#include "DrawPrimitives.h"

#include "Canvas.h"
#include "Clock.h"
#include "ColorValue.h"
#include "DrawingObjects.h"
#include "Formatting.h"
#include "RuntimeError.h"

#include <QPalette>

// Each thread has its own copy; only DrawLine sets it.
thread_local POINT LastPoint;

namespace {

constexpr int MaxPolylinePoints = 32767;
// Escapement is in tenths of a degree: 900 is 90 degrees.
constexpr int Escapement90 = 900;

POINT DevicePoint(double x, double y) {
    return {DeviceUnits(x), DeviceUnits(y)};
}

void DrawText(DeviceContext& dc, const std::string& text, double x, double y, std::int16_t height,
              const std::string& faceName, std::int16_t weight, ColorRef textColor, int alignment,
              int escapement) {
    // Converted before the font is created, so an overflow leaves no font behind.
    const POINT at = DevicePoint(x, y);
    FontDesc desc;
    desc.Height = height;
    desc.Escapement = escapement;
    desc.Weight = weight;
    desc.FaceName = faceName;
    const GdiHandle font = dc.CreateFontIndirect(desc);
    const GdiHandle oldFont = dc.SelectObject(font);
    dc.SetTextAlign(alignment);
    dc.SetTextColor(textColor);
    dc.TextOut(at.x, at.y, text);
    // The old font goes back in before the new one is deleted, so no deleted font stays selected.
    dc.SelectObject(oldFont);
    dc.DeleteObject(font);
}

} // namespace

std::int32_t DeviceUnits(double value) {
    return CLng(value);
}

void DrawCircle(DeviceContext& dc, double x, double y, double radius, int penStyle, ColorRef lineColor,
                ColorRef fillColor, std::int16_t penWidth) {
    // Both corners are converted before the pen and brush are made.
    const POINT topLeft = DevicePoint(x - radius, y - radius);
    const POINT bottomRight = DevicePoint(x + radius, y + radius);
    // Fill colour 0 means outline only, so black cannot be used as a fill here.
    ScopedPenAndBrush objects(dc, penStyle, penWidth, lineColor, fillColor, fillColor == 0);
    dc.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void DrawLine(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle, ColorRef lineColor,
              std::int16_t penWidth) {
    const POINT from = DevicePoint(x1, y1);
    const POINT to = DevicePoint(x2, y2);
    ScopedPen pen(dc, penStyle, penWidth, lineColor);
    // MoveToEx returns the position held before the move, and that position is what LastPoint
    // keeps.
    LastPoint = dc.MoveToEx(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

void DrawPolyline(DeviceContext& dc, const List1<POINT>& points, int penStyle, ColorRef lineColor,
                  std::int16_t penWidth) {
    DrawPolyline(dc, std::span<const POINT>(points.Items()), penStyle, lineColor, penWidth);
}

void DrawPolyline(DeviceContext& dc, std::span<const POINT> points, int penStyle, ColorRef lineColor,
                  std::int16_t penWidth) {
    if (points.empty())
        return;
    // Checked before the pen is made, so 32768 points leave nothing selected.
    if (points.size() > MaxPolylinePoints)
        RaiseError(ErrorNumber::Overflow, "DrawPolyline", "Overflow");
    ScopedPen pen(dc, penStyle, penWidth, lineColor);
    dc.Polyline(points);
}

void FillRectangle(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle,
                   ColorRef lineColor, ColorRef fillColor, std::int16_t penWidth) {
    // All four corners are converted before any object exists.
    const POINT corners[] = {DevicePoint(x1, y1), DevicePoint(x2, y1), DevicePoint(x2, y2),
                             DevicePoint(x1, y2)};
    ScopedPenAndBrush objects(dc, penStyle, penWidth, lineColor, fillColor, fillColor == 0);
    dc.Polygon(corners);
}

void DrawRectangle(DeviceContext& dc, double x1, double y1, double x2, double y2, int penStyle,
                   ColorRef lineColor, std::int16_t penWidth) {
    // Checked first so that an overflow in a later side leaves no pen behind.
    DevicePoint(x1, y1);
    DevicePoint(x2, y2);
    // Each DrawLine selects its own pen over this one. Each side leaves out its end pixel, which
    // is the next side's start, so every corner is painted once.
    ScopedPen pen(dc, penStyle, penWidth, lineColor);
    DrawLine(dc, x1, y1, x2, y1, penStyle, lineColor, penWidth);
    DrawLine(dc, x2, y1, x2, y2, penStyle, lineColor, penWidth);
    DrawLine(dc, x2, y2, x1, y2, penStyle, lineColor, penWidth);
    DrawLine(dc, x1, y2, x1, y1, penStyle, lineColor, penWidth);
}

void DrawLabel(DeviceContext& dc, const std::string& text, double x, double y, std::int16_t height,
               const std::string& faceName, std::int16_t weight, ColorRef textColor, int alignment) {
    DrawText(dc, text, x, y, height, faceName, weight, textColor, alignment, 0);
}

void DrawLabelRotated(DeviceContext& dc, const std::string& text, double x, double y, std::int16_t height,
                      const std::string& faceName, std::int16_t weight, ColorRef textColor, int alignment) {
    DrawText(dc, text, x, y, height, faceName, weight, textColor, alignment, Escapement90);
}

void PrintStatus(Canvas& box, ColorRef& backColor, ColorRef textColor, const std::string& text,
                 const std::string& toolTip) {
    // Black cannot be asked for. The window's colour is written back, so a caller that keeps
    // backColor skips the lookup next time.
    if (backColor == 0)
        backColor = RgbValueFromColor(box.window()->palette().color(QPalette::Window));
    box.SetBackColor(backColor);
    box.Cls();
    box.SetForeColor(textColor);
    // The leading blank keeps the text off the box's left edge.
    box.Print(" " + text);
    if (!toolTip.empty())
        box.SetToolTipText(toolTip);
    // User input stays queued: no command may run in the middle of a redisplay.
    PumpEvents();
}

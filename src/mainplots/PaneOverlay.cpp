/*
 * Draws the two kinds of mouse feedback on a plot pane's overlay, a dashed cross-hair and a dotted
 * drag rectangle, in the fixed colours above; float positions are rounded with CLng before the
 * Canvas overlay calls.
 */
#include "PaneOverlay.h"

#include "Canvas.h"
#include "Formatting.h"

namespace {

constexpr ColorRef CrossHairColor = RGB(255, 192, 128);
constexpr ColorRef RectangleColor = RGB(255, 255, 0);
// far ends beyond any pane's edges, so the lines cross the whole pane
constexpr int FarX = 11300, FarY = 8000;

} // namespace

void DrawCrossHair(Canvas& pane, float x, float y) {
    const int px = CLng(x), py = CLng(y);
    // Four arms leave the point, ending at y 0, FarY, x 0 and FarX.
    pane.DrawOverlayLine(px, py, px, 0, CrossHairColor, PenStyle::Dash);
    pane.DrawOverlayLine(px, py, px, FarY, CrossHairColor, PenStyle::Dash);
    pane.DrawOverlayLine(px, py, 0, py, CrossHairColor, PenStyle::Dash);
    pane.DrawOverlayLine(px, py, FarX, py, CrossHairColor, PenStyle::Dash);
}

void DrawDragRectangle(Canvas& pane, float x1, float y1, float x2, float y2) {
    pane.DrawOverlayRectangle(CLng(x1), CLng(y1), CLng(x2), CLng(y2), RectangleColor, PenStyle::Dot);
}

#pragma once

class Canvas;

// Overlay drawing of the plot panes: shown over the pane's picture, never
// drawn into it, and gone at the pane's next refresh.

// A dashed light-orange cross-hair through (x, y) that spans the whole pane.
void DrawCrossHair(Canvas& pane, float x, float y);

// The dotted yellow outline of the drag rectangle with corners (x1, y1), (x2, y2).
void DrawDragRectangle(Canvas& pane, float x1, float y1, float x2, float y2);

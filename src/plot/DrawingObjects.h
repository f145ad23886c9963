#pragma once

#include "DeviceContext.h"

// Scoped GDI objects of one drawing call, in the order the drawing code keeps:
// create pen, create brush, select pen, select brush; at the end select the old
// pen, the old brush, delete the pen, delete the brush.

// A pen of the style, width and colour, selected while alive.
class ScopedPen {
public:
    ScopedPen(DeviceContext& dc, int penStyle, int penWidth, ColorRef color);
    ~ScopedPen();
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    DeviceContext& mDC;
    GdiHandle mPen;
    GdiHandle mOldPen;
};

// A pen and a solid brush of fillColor, selected while alive; with hollow set the
// stock null brush is selected instead (the solid brush is still created and deleted).
class ScopedPenAndBrush {
public:
    ScopedPenAndBrush(DeviceContext& dc, int penStyle, int penWidth, ColorRef lineColor, ColorRef fillColor,
                      bool hollow);
    ~ScopedPenAndBrush();
    ScopedPenAndBrush(const ScopedPenAndBrush&) = delete;
    ScopedPenAndBrush& operator=(const ScopedPenAndBrush&) = delete;

private:
    DeviceContext& mDC;
    GdiHandle mPen;
    GdiHandle mBrush;
    GdiHandle mOldPen;
    GdiHandle mOldBrush;
};

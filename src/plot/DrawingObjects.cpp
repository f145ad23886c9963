/*
 * Ties a pen, or a pen and a brush, to a device context for one scope: the constructor creates and
 * selects them and keeps the objects they replace, and the destructor selects those back before
 * deleting its own.
 */
#include "DrawingObjects.h"

ScopedPen::ScopedPen(DeviceContext& dc, int penStyle, int penWidth, ColorRef color)
    : mDC(dc), mPen(dc.CreatePen(penStyle, penWidth, color)), mOldPen(dc.SelectObject(mPen)) {}

ScopedPen::~ScopedPen() {
    mDC.SelectObject(mOldPen);
    mDC.DeleteObject(mPen);
}

ScopedPenAndBrush::ScopedPenAndBrush(DeviceContext& dc, int penStyle, int penWidth, ColorRef lineColor,
                                     ColorRef fillColor, bool hollow)
    : mDC(dc), mPen(dc.CreatePen(penStyle, penWidth, lineColor)), mBrush(dc.CreateSolidBrush(fillColor)) {
    mOldPen = dc.SelectObject(mPen);
    mOldBrush = dc.SelectObject(hollow ? dc.GetStockObject(StockObject::NullBrush) : mBrush);
}

ScopedPenAndBrush::~ScopedPenAndBrush() {
    mDC.SelectObject(mOldPen);
    mDC.SelectObject(mOldBrush);
    mDC.DeleteObject(mPen);
    mDC.DeleteObject(mBrush);
}

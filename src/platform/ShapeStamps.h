#pragma once

#include "DeviceContext.h"
#include "DirectPixels.h"

#include <cstdint>
#include <span>

// Stamps of small shapes: the pixels that the caller's drawing gave a shape
// once, on a scratch image in stand-in colours, read back as row spans of the
// paint each pixel took and painted again, moved by whole pixels and in the
// shape's own colours, wherever the same shape comes again. The stamps of a
// thread are kept in a cache of its own (cleared when it grows past some
// thousands).
enum class StampKind { Polygon, Ellipse, Segment };

// The widest pen whose lines are the union of their segments' stamps.
constexpr int SegmentStampPenWidth = 5;

// A shape to paint from its stamp: a polygon through its corners, the ellipse in
// the box of its two corners, or one segment of a wide pen's line; corners in
// logical units, ShiftX and ShiftY taking them to device units. A stamp depends
// on the pen's style and width, whether the brush is hollow and the background
// mode that styled one-pixel pens paint their gaps by; not on colours.
struct StampedShape {
    StampKind Kind = StampKind::Polygon;
    std::span<const POINT> Corners;
    std::int64_t ShiftX = 0;
    std::int64_t ShiftY = 0;
    int PenStyle = PenStyle::Solid;
    int PenWidth = 1;
    bool NullBrush = false;
    bool OpaqueBackground = false;
};

// The stored pixels that the brush, the pen and the background paint with.
struct StampPaints {
    std::uint32_t Fill = 0;
    std::uint32_t Pen = 0;
    std::uint32_t Background = 0;
};

// The colours that a shape is drawn in on its scratch image, one for each paint.
struct StandInColors {
    ColorRef Fill = 0;
    ColorRef Pen = 0;
    ColorRef Background = 0;
};

// Draws the shape afresh, in copy-pen mode, on a black scratch image, its
// corners in the image's pixels (no shift): the fill, the pen and the gaps of a
// styled pen in opaque mode each in its stand-in colour. A stamp is read from
// what this draws; stamps drawn by different functions are kept apart.
using DrawShapeAfresh = void (*)(QImage& scratch, const StampedShape& shape, const StandInColors& colors);

// Paints the shape from its stamp onto the pixels, in copy-pen mode, drawing the
// stamp first with draw where the shape has none yet; false (nothing painted)
// when it can have none: more than 8 corners, a pen wider than 16, a box larger
// than 64 pixels, a shape that comes within its pen width and 2 of an edge, or
// pixels that the stamp cannot carry.
bool PaintStamped(const StampedShape& shape, const StampPaints& paints, const DirectPixels& pixels,
                  DrawShapeAfresh draw);

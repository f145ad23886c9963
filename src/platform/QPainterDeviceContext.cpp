/*
 * Implements DeviceContext's GDI-style calls on a QImage or on an external QPainter. Each drawing
 * call opens a short-lived Painter that applies the logical-to-device mapping with antialiasing
 * off. Fills go through FillShape. Outlines go through StrokePath, which sends one-pixel pens to
 * ThinLineRaster and PutPixel, and wide pens to Qt or to segment stamps. On 32-bit images in
 * copy-pen mode with an unscaled mapping, polygons, ellipses and wide segments may be painted from
 * stamps by PaintStamped. PutPixel combines colours by raster mode itself on images, and through
 * Qt composition modes on a painter.
 */
#include "QPainterDeviceContext.h"

#include "Codepage.h"
#include "ColorValue.h"
#include "FontMap.h"
#include "ShapeStamps.h"
#include "ThinLineRaster.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Codes not listed draw with SourceOver, plain painting over the pixel below.
QPainter::CompositionMode CompositionFor(int rop) {
    switch (rop) {
    case RasterOp::Not:
        return QPainter::RasterOp_NotDestination;
    case RasterOp::XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case 9:
        return QPainter::RasterOp_SourceAndDestination;
    case 15:
        return QPainter::RasterOp_SourceOrDestination;
    case 4:
        return QPainter::RasterOp_NotSource;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// The colour that a pen or brush paints with under a raster mode that ignores the pixel below.
ColorRef FixedRopColor(int rop, ColorRef color) {
    if (rop == RasterOp::Black)
        return 0;
    if (rop == RasterOp::White)
        return 0xFFFFFF;
    return color;
}

// Draws a shape afresh, without stamps, for its stamp to be read from.
void DrawOnScratch(QImage& scratch, const StampedShape& shape, const StandInColors& colors) {
    // A nested context on the scratch image with stamps turned off, so drawing the shape cannot
    // come back into DrawStamped.
    QPainterDeviceContext dc(scratch);
    dc.SetShapeStamps(false);
    dc.SetBkMode(shape.OpaqueBackground ? BkMode::Opaque : BkMode::Transparent);
    dc.SetBkColor(colors.Background);
    const GdiHandle pen = dc.CreatePen(shape.PenStyle, shape.PenWidth, colors.Pen);
    const GdiHandle brush =
        shape.NullBrush ? dc.GetStockObject(StockObject::NullBrush) : dc.CreateSolidBrush(colors.Fill);
    const GdiHandle oldPen = dc.SelectObject(pen);
    const GdiHandle oldBrush = dc.SelectObject(brush);
    if (shape.Kind == StampKind::Polygon)
        dc.Polygon(shape.Corners);
    else if (shape.Kind == StampKind::Segment)
        dc.Polyline(shape.Corners);
    else
        dc.Ellipse(shape.Corners[0].x, shape.Corners[0].y, shape.Corners[1].x, shape.Corners[1].y);
    // The old pen and brush are selected back before the deletes, so no deleted object stays
    // selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.DeleteObject(pen);
    dc.DeleteObject(brush);
}

// GDI accepts the corners of a box in any order.
void OrderBox(int& left, int& top, int& right, int& bottom) {
    // For example, (10, 5, 2, 1) becomes (2, 1, 10, 5), so the sizes right - left and bottom - top
    // computed by callers are not negative.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

} // namespace

// A painter for one drawing call: the external one, or a fresh one on the image.
class QPainterDeviceContext::Painter {
public:
    explicit Painter(QPainterDeviceContext& dc) {
        // An external painter's state is saved here and restored in the destructor, so the
        // transform, composition mode, pen and brush a call sets do not carry over to the caller's
        // next drawing. An owned painter is begun on the image and ended afterwards.
        if (dc.mExternal) {
            mPainter = dc.mExternal;
            mPainter->save();
        } else {
            mOwn.begin(dc.mImage);
            mPainter = &mOwn;
        }
        mPainter->setRenderHint(QPainter::Antialiasing, false);
        mPainter->setRenderHint(QPainter::TextAntialiasing, false);
        // The mapping is set afresh for every call, so changes to the window or viewport since the
        // last call take effect.
        mPainter->setTransform(dc.LogicalToDevice());
    }
    ~Painter() {
        if (mPainter == &mOwn)
            mOwn.end();
        else
            mPainter->restore();
    }
    QPainter& operator*() { return *mPainter; }
    QPainter* operator->() { return mPainter; }

private:
    QPainter mOwn;
    QPainter* mPainter = nullptr;
};

QPainterDeviceContext::QPainterDeviceContext(QImage& image) : mImage(&image) {}

QPainterDeviceContext::QPainterDeviceContext(QPainter& painter) : mExternal(&painter) {
    // A painter without a device leaves the surface 0 by 0, so PutPixel drops every pixel it is
    // given.
    if (painter.device()) {
        mWidth = painter.device()->width();
        mHeight = painter.device()->height();
    }
}

QPainterDeviceContext::~QPainterDeviceContext() = default;

QColor QPainterDeviceContext::QtColor(ColorRef color) {
    return ColorFromRgbValue(color);
}

Qt::PenStyle QPainterDeviceContext::QtPenStyle(int penStyle) {
    switch (penStyle) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Null:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Text is measured on the device it is drawn on.
QFontMetrics QPainterDeviceContext::MetricsOf(const QFont& font) const {
    // mImage is set only by the image constructor; otherwise the external painter's device is
    // measured.
    return QFontMetrics(font, mImage ? static_cast<const QPaintDevice*>(mImage) : mExternal->device());
}

int QPainterDeviceContext::TextWidth(const FontDesc& font, const std::string& text) const {
    return MetricsOf(QtFont(font)).horizontalAdvance(FromCp1252(text));
}

QTransform QPainterDeviceContext::LogicalToDevice() const {
    // Gives device = viewportOrg + (logical - windowOrg) * scale. Modes other than the two scaling
    // ones keep a scale of 1 and only shift the origins. Example: anisotropic, window 100x50,
    // viewport 200x200 gives scales 2 and 4; isotropic uses 2 on both axes. A zero window extent
    // keeps a scale of 1 instead of dividing by zero.
    double scaleX = 1;
    double scaleY = 1;
    if (MapModeValue() == MapMode::Anisotropic || MapModeValue() == MapMode::Isotropic) {
        const SIZE window = WindowExt();
        const SIZE viewport = ViewportExt();
        scaleX = window.cx == 0 ? 1 : double(viewport.cx) / window.cx;
        scaleY = window.cy == 0 ? 1 : double(viewport.cy) / window.cy;
        if (MapModeValue() == MapMode::Isotropic) {
            // The isotropic mode keeps units square by shrinking the larger scale.
            const double smaller = std::min(std::abs(scaleX), std::abs(scaleY));
            // copysign keeps each axis's direction, so a negative extent still flips that axis:
            // scales -3 and 2 become -2 and 2.
            scaleX = std::copysign(smaller, scaleX);
            scaleY = std::copysign(smaller, scaleY);
        }
    }
    const POINT window = WindowOrg();
    const POINT viewport = ViewportOrg();
    return QTransform(scaleX, 0, 0, scaleY, viewport.x - window.x * scaleX, viewport.y - window.y * scaleY);
}

// Logical units are device units in the text mode with both origins at 0.
bool QPainterDeviceContext::Unmapped() const {
    return MapModeValue() == MapMode::Text && WindowOrg() == POINT{} && ViewportOrg() == POINT{};
}

POINT QPainterDeviceContext::ToDevice(POINT logical) const {
    // Skips building a QTransform in the common case where it would be the identity.
    if (Unmapped())
        return logical;
    const QPointF device = LogicalToDevice().map(QPointF(logical.x, logical.y));
    // nearbyint rounds in the current rounding mode, which by default sends halves to even: 2.5
    // becomes 2 and 3.5 becomes 4.
    return {static_cast<std::int32_t>(std::nearbyint(device.x())),
            static_cast<std::int32_t>(std::nearbyint(device.y()))};
}

int QPainterDeviceContext::SurfaceWidth() const {
    return mImage ? mImage->width() : mWidth;
}
int QPainterDeviceContext::SurfaceHeight() const {
    return mImage ? mImage->height() : mHeight;
}

bool QPainterDeviceContext::ThinPen() const {
    // Widths 0 and 1 both count as thin and take the one-pixel rasteriser.
    return CurrentPen().Width <= 1;
}

DirectPixels QPainterDeviceContext::Pixels() {
    DirectPixels pixels;
    if (!mImage)
        return pixels;
    const QImage::Format format = mImage->format();
    // Only these two formats are written here as one 32-bit word per pixel. Any other format
    // leaves Bits null, and PutPixel falls back to QImage::pixel and setPixel.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return pixels;
    pixels.Bits = reinterpret_cast<std::uint32_t*>(mImage->bits());
    // The stride is counted in 32-bit words, not bytes: 4000 bytes per line gives a stride of
    // 1000.
    pixels.Stride = mImage->bytesPerLine() / 4;
    pixels.Width = mImage->width();
    pixels.Height = mImage->height();
    pixels.Format = format;
    return pixels;
}

void QPainterDeviceContext::PutPixel(const DirectPixels& pixels, int x, int y, ColorRef color, int rop) {
    // x and y are device pixels. Any pixel off the surface is dropped.
    if (x < 0 || y < 0 || x >= SurfaceWidth() || y >= SurfaceHeight())
        return;
    // The fastest path combines the colour with the pixel below, by raster mode, directly in the
    // image's memory.
    if (pixels.Bits) {
        std::uint32_t& pixel = pixels.Bits[y * pixels.Stride + x];
        pixel = PixelOfColor(static_cast<ColorRef>(CombineRop2(
            rop, static_cast<std::uint32_t>(color), static_cast<std::uint32_t>(ColorOfPixel(pixel)))));
        return;
    }
    if (mImage) {
        const QRgb below = mImage->pixel(x, y);
        const std::uint32_t value =
            CombineRop2(rop, static_cast<std::uint32_t>(color), RgbValueFromColor(QColor(below)));
        mImage->setPixel(x, y, QtColor(static_cast<ColorRef>(value)).rgb());
        return;
    }
    // A painter cannot read pixels back, so the raster mode goes through Qt's composition mode.
    // The transform is reset because x and y are already device pixels.
    mExternal->save();
    mExternal->resetTransform();
    mExternal->setCompositionMode(CompositionFor(rop));
    mExternal->setPen(QtColor(FixedRopColor(rop, color)));
    mExternal->drawPoint(x, y);
    mExternal->restore();
}

void QPainterDeviceContext::StrokePath(std::span<const POINT> points, bool closed) {
    const PenDesc& pen = CurrentPen();
    // Fewer than two points, or a null pen, strokes nothing.
    if (pen.Style == PenStyle::Null || points.size() < 2)
        return;
    // Order of choice: thin pens go to the rasteriser, open wide lines try segment stamps, and the
    // rest goes to Qt. Closed wide outlines therefore reach Qt without trying stamps.
    if (ThinPen()) {
        StrokeThin(points, closed);
        return;
    }
    if (!closed && WideLineStamped(points))
        return;
    Painter painter(*this);
    // Wide pens draw solid with round ends and joins, as GDI's do.
    QPen qpen(QtColor(FixedRopColor(ROP2(), pen.Color)), pen.Width, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
    painter->setCompositionMode(CompositionFor(ROP2()));
    painter->setPen(qpen);
    painter->setBrush(Qt::NoBrush);
    QPolygonF polygon;
    for (const POINT& point : points)
        polygon << QPointF(point.x, point.y);
    if (closed)
        painter->drawPolygon(polygon);
    else
        painter->drawPolyline(polygon);
}

void QPainterDeviceContext::StrokeThin(std::span<const POINT> points, bool closed) {
    // Bits may be null (a painter, or another image format); PutPixel then takes a slower path for
    // each pixel. The lambda holds pixels by reference, so pixels must outlive raster.
    const DirectPixels pixels = Pixels();
    const PenDesc& pen = CurrentPen();
    ThinLineRaster raster(
        pixels, SurfaceWidth(), SurfaceHeight(),
        LinePaintOf(pen.Style, pen.Color, BkModeValue(), BkColor(), ROP2()),
        [this, &pixels](int x, int y, ColorRef color, int rop) { PutPixel(pixels, x, y, color, rop); },
        mLineShortcuts);
    // each point is mapped once, and not at all where the mapping is the identity
    const bool unmapped = Unmapped();
    const auto device = [&](POINT logical) { return unmapped ? logical : ToDevice(logical); };
    // b carries over as the next segment's start. Three points give the segments p0-p1 and p1-p2,
    // and a closed outline adds p2-p0.
    POINT b = device(points[0]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const POINT a = b;
        b = device(points[i + 1]);
        raster.Segment(a, b);
    }
    if (closed)
        raster.Segment(device(points.back()), device(points.front()));
}

void QPainterDeviceContext::FillShape(QPainter& painter, const QPainterPath& path) {
    const BrushDesc& brush = CurrentBrush();
    if (brush.Null || ROP2() == 11)
        return;
    painter.setCompositionMode(CompositionFor(ROP2()));
    painter.fillPath(path, QtColor(FixedRopColor(ROP2(), brush.Color)));
}

bool QPainterDeviceContext::LineTo(int x, int y) {
    const POINT from = CurrentPosition();
    const POINT to{x, y};
    const POINT points[] = {from, to};
    StrokePath(points, false);
    // The current position moves to (x, y) even when nothing was drawn, for example with a null
    // pen.
    SetCurrentPosition(to);
    return true;
}

bool QPainterDeviceContext::Polyline(std::span<const POINT> points) {
    // Fewer than two points fail without drawing, whereas LineTo returns true.
    if (points.size() < 2)
        return false;
    StrokePath(points, false);
    return true;
}

bool QPainterDeviceContext::Polygon(std::span<const POINT> points) {
    if (points.size() < 2)
        return false;
    // The stamp was made with both pen and brush, so a stamped polygon skips the fill and stroke
    // below.
    if (DrawStamped(StampKind::Polygon, points))
        return true;
    {
        // The painter is scoped so that it ends before StrokePath writes the image's pixels
        // directly or opens its own painter.
        Painter painter(*this);
        QPainterPath path;
        // Odd-even filling leaves the overlap of a self-crossing polygon unfilled, as GDI's
        // default alternate mode does.
        path.setFillRule(Qt::OddEvenFill);
        QPolygonF polygon;
        for (const POINT& point : points)
            polygon << QPointF(point.x, point.y);
        path.addPolygon(polygon);
        path.closeSubpath();
        FillShape(*painter, path);
    }
    StrokePath(points, true);
    return true;
}

bool QPainterDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    OrderBox(left, top, right, bottom);
    const bool nullPen = CurrentPen().Style == PenStyle::Null;
    // Right and bottom edges are left out; a null pen makes the box one pixel smaller still.
    const int inset = nullPen ? 1 : 0;
    {
        Painter painter(*this);
        QPainterPath path;
        // Rectangle(0, 0, 10, 10) fills a 10 by 10 area from 0 to 10, or 9 by 9 with a null pen.
        path.addRect(QRectF(left, top, right - left - inset, bottom - top - inset));
        FillShape(*painter, path);
    }
    // A thin outline runs on the last pixels inside the box (right - 1, bottom - 1), while a wide
    // pen is centred on the box's edges. A box less than one pixel wide or high gets no outline.
    if (!nullPen && right - left >= 1 && bottom - top >= 1) {
        if (ThinPen()) {
            const POINT corners[] = {
                {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
            StrokePath(corners, true);
        } else {
            const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
            StrokePath(corners, true);
        }
    }
    return true;
}

bool QPainterDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    OrderBox(left, top, right, bottom);
    const POINT corners[] = {{left, top}, {right, bottom}};
    // The two corners form the stamp's box. A stamped ellipse covers both fill and outline.
    if (DrawStamped(StampKind::Ellipse, corners))
        return true;
    Painter painter(*this);
    // The thin outline's box is one pixel smaller than the fill's: Ellipse(0, 0, 10, 10) fills the
    // path in 0..10 but outlines the box 0..9.
    const QRectF box(left, top, right - left - 1, bottom - top - 1);
    QPainterPath path;
    path.addEllipse(QRectF(left, top, right - left, bottom - top));
    FillShape(*painter, path);
    const PenDesc& pen = CurrentPen();
    if (pen.Style == PenStyle::Null)
        return true;
    QPen qpen(QtColor(FixedRopColor(ROP2(), pen.Color)), ThinPen() ? 1 : pen.Width);
    // A cosmetic pen stays one pixel wide at any scale of the mapping. Only thin pens get dash
    // styles; wide pens draw solid.
    qpen.setCosmetic(ThinPen());
    if (ThinPen())
        qpen.setStyle(QtPenStyle(pen.Style));
    painter->setCompositionMode(CompositionFor(ROP2()));
    painter->setPen(qpen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(ThinPen() ? box : QRectF(left, top, right - left, bottom - top));
    return true;
}

ColorRef QPainterDeviceContext::SetPixel(int x, int y, ColorRef color) {
    // The logical point is mapped here because PutPixel takes device pixels.
    const POINT device = ToDevice({x, y});
    // A point off the surface returns -1; otherwise the return is the colour with its top byte
    // cleared, as painted.
    if (device.x < 0 || device.y < 0 || device.x >= SurfaceWidth() || device.y >= SurfaceHeight())
        return -1;
    PutPixel(Pixels(), device.x, device.y, color & 0xFFFFFF, RasterOp::CopyPen);
    return color & 0xFFFFFF;
}

bool QPainterDeviceContext::TextOut(int x, int y, const std::string& text) {
    const int flags = TextAlignFlags();
    // With UpdateCP set, the text starts at the current position and the x and y arguments are
    // ignored.
    if (flags & TextAlign::UpdateCP) {
        x = CurrentPosition().x;
        y = CurrentPosition().y;
    }
    const FontDesc& font = CurrentFont();
    const QFont qfont = QtFont(font);
    const QFontMetrics metrics = MetricsOf(qfont);
    const QString qtext = FromCp1252(text);
    const int width = metrics.horizontalAdvance(qtext);
    // Any horizontal value other than Right or Center acts as Left, and any vertical value other
    // than Baseline or Bottom acts as Top.
    const int horizontal = flags & 6;
    const int vertical = flags & 24;
    const int offsetX = horizontal == TextAlign::Right    ? -width
                        : horizontal == TextAlign::Center ? -width / 2
                                                          : 0;
    // drawText puts the baseline at y. Top therefore moves the text down by the ascent, and Bottom
    // moves it up by the descent. With ascent 12 and descent 3, Top draws the baseline at y + 12
    // and Bottom at y - 3.
    const int baseline = vertical == TextAlign::Baseline ? 0
                         : vertical == TextAlign::Bottom ? -metrics.descent()
                                                         : metrics.ascent();
    Painter painter(*this);
    // Translating before rotating turns the text about its reference point; an escapement of 900
    // gives rotate(-90).
    painter->translate(x, y);
    // Escapement turns counter-clockwise on the screen, whose y axis points down.
    painter->rotate(-font.Escapement / 10.0);
    // The background box is drawn in the rotated frame, so it turns with the text and spans the
    // advance at full height.
    if (BkModeValue() == BkMode::Opaque)
        painter->fillRect(
            QRect(offsetX, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
            QtColor(BkColor()));
    painter->setFont(qfont);
    painter->setPen(QtColor(TextColor()));
    painter->drawText(QPoint(offsetX, baseline), qtext);
    // Only left-aligned text moves the current position, to the end of its advance. Right-aligned
    // or centred text leaves the position where it was.
    if ((flags & TextAlign::UpdateCP) && horizontal == TextAlign::Left)
        SetCurrentPosition({x + width, y});
    return true;
}

bool QPainterDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source,
                                   int sourceX, int sourceY, std::uint32_t rop) {
    const QImage* picture = source.Picture();
    // Only plain copies from a source with a picture are done; any other raster code, or a source
    // without an image, returns false.
    if (!picture || rop != SrcCopy)
        return false;
    Painter painter(*this);
    // Source mode replaces the destination pixels, alpha included, instead of blending. Both
    // rectangles are the same size, so nothing is scaled beyond the mapping.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QRect(x, y, width, height), *picture, QRect(sourceX, sourceY, width, height));
    return true;
}

// Qt strokes a wide pen's line as the union of its segments' round-capped
// strokes (a segment of one point adds nothing), so a line of a pen that
// paints over what lies below is drawn as its segments' stamps: a QPainter
// made for each line cost more than the line. Where a segment has no stamp
// Qt draws the whole line, over the same pixels in the same colour.
bool QPainterDeviceContext::WideLineStamped(std::span<const POINT> logical) {
    if (CurrentPen().Width > SegmentStampPenWidth)
        return false;
    // Repeated points are skipped, because a zero-length segment adds nothing to Qt's stroke
    // either: the points A, A, B stamp only A-B.
    for (size_t i = 0; i + 1 < logical.size(); ++i)
        if (logical[i] != logical[i + 1] && !DrawStamped(StampKind::Segment, logical.subspan(i, 2)))
            return false;
    return true;
}

bool QPainterDeviceContext::DrawStamped(StampKind kind, std::span<const POINT> logical) {
    // Whole-pixel shifts only: a scaled shape is not a moved copy of another. The
    // other mapping modes map as the text mode does (see LogicalToDevice).
    if (!mStamps || ROP2() != RasterOp::CopyPen || MapModeValue() == MapMode::Anisotropic ||
        MapModeValue() == MapMode::Isotropic)
        return false;
    const DirectPixels pixels = Pixels();
    // Painters and other image formats have no direct pixels to stamp into.
    if (!pixels.Bits)
        return false;
    const PenDesc& pen = CurrentPen();
    StampedShape shape;
    shape.Kind = kind;
    shape.Corners = logical;
    // This is the whole-pixel shift from logical to device units, computed in 64 bits so that
    // extreme origins cannot overflow. Viewport origin 10 and window origin 3 move every corner by
    // 7.
    shape.ShiftX = std::int64_t(ViewportOrg().x) - WindowOrg().x;
    shape.ShiftY = std::int64_t(ViewportOrg().y) - WindowOrg().y;
    shape.PenStyle = pen.Style;
    shape.PenWidth = pen.Width;
    shape.NullBrush = CurrentBrush().Null;
    shape.OpaqueBackground = BkModeValue() == BkMode::Opaque;
    // The stamp is painted in the real fill, pen and background colours, as pixel values.
    const StampPaints paints{PixelOfColor(CurrentBrush().Color), PixelOfColor(pen.Color),
                             PixelOfColor(BkColor())};
    // DrawOnScratch is handed over for drawing the shape on a scratch image; the result tells
    // whether the shape was painted.
    return PaintStamped(shape, paints, pixels, DrawOnScratch);
}

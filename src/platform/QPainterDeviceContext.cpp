#include "QPainterDeviceContext.h"

#include "Codepage.h"
#include "ColorValue.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

// Arial's em square over its ascent plus descent: a cell height of 2288 units is 2048 em units.
constexpr double EmPerCell = 2048.0 / 2288.0;
constexpr int DefaultCellHeight = 16;

// GDI's patterns of one-pixel styled pens, on and off lengths in pixels.
const std::vector<int>& DashPattern(int style) {
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PenStyle::Dash:
        return dash;
    case PenStyle::Dot:
        return dot;
    case PenStyle::DashDot:
        return dashDot;
    case PenStyle::DashDotDot:
        return dashDotDot;
    default:
        return solid;
    }
}

// Whether the pattern is "on" at this pixel of the line.
bool PatternOn(const std::vector<int>& pattern, int phase) {
    if (pattern.empty())
        return true;
    int period = 0;
    for (int length : pattern)
        period += length;
    int at = phase % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

// A binary raster operation of GDI (1..16) on 24-bit colours: the code less one is
// a truth table indexed by 2 x pen bit + destination bit.
std::uint32_t CombineRop2(int rop, std::uint32_t pen, std::uint32_t destination) {
    const int table = (rop < 1 || rop > 16) ? 12 : rop - 1;
    std::uint32_t result = 0;
    if (table & 8)
        result |= pen & destination;
    if (table & 4)
        result |= pen & ~destination;
    if (table & 2)
        result |= ~pen & destination;
    if (table & 1)
        result |= ~pen & ~destination;
    return result & 0xFFFFFF;
}

// A raster operation with its pen fixed, applied to stored 32-bit pixels: each
// result bit is the destination bit's where Keep has it, its inverse where Invert
// has it, else Set's; the same bits as CombineRop2 on the colour, moved into the
// pixel's byte order (the operation works bit by bit), alpha opaque.
struct PixelRop {
    std::uint32_t Keep = 0;
    std::uint32_t Invert = 0;
    std::uint32_t Set = 0;
    std::uint32_t Apply(std::uint32_t pixel) const {
        return 0xFF000000u | (pixel & Keep) | (~pixel & Invert) | Set;
    }
    // True when the result does not depend on the pixel below (copy pen, black, white).
    bool Fixed() const { return (Keep | Invert) == 0; }
    // Writes the result into the pixel; a fixed one without reading the pixel,
    // which spares the wait on memory.
    void Paint(std::uint32_t& pixel) const {
        if (Fixed())
            pixel = 0xFF000000u | Set;
        else
            pixel = Apply(pixel);
    }
};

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

// GDI accepts the corners of a box in any order.
void OrderBox(int& left, int& top, int& right, int& bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// A stored 32-bit pixel as 0x00BBGGRR, and back as the opaque pixel Qt stores.
ColorRef ColorOfPixel(std::uint32_t pixel) {
    return static_cast<ColorRef>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}
std::uint32_t PixelOfColor(ColorRef color) {
    const auto value = static_cast<std::uint32_t>(color);
    return 0xFF000000u | ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// The raster operation with this pen colour, from what it makes of a destination
// of all zero bits and of all one bits.
PixelRop PixelRopOf(int rop, ColorRef color) {
    const auto pen = static_cast<std::uint32_t>(color);
    const std::uint32_t onZero = PixelOfColor(static_cast<ColorRef>(CombineRop2(rop, pen, 0))) & 0xFFFFFF;
    const std::uint32_t onOne = PixelOfColor(static_cast<ColorRef>(CombineRop2(rop, pen, 0xFFFFFF))) & 0xFFFFFF;
    return {onOne & ~onZero, onZero & ~onOne, onZero & onOne};
}

// Stamps of small shapes. A stamp is drawn once on a scratch image in stand-in
// colours and read back as row spans of the paint each pixel took.
constexpr int PolygonStamp = 0;
constexpr int EllipseStamp = 1;
constexpr int SegmentStamp = 2; // one segment of a wide pen's line
constexpr int SegmentStampPenWidth = 5; // the widest pen whose lines are their segments' union
constexpr int StampCorners = 8;
constexpr int StampExtent = 64; // the largest side of a stamped shape's box
constexpr int StampPenWidth = 16;
constexpr size_t StampCacheLimit = 4096;
constexpr ColorRef StampFill = 1;
constexpr ColorRef StampPen = 2;
constexpr ColorRef StampBackground = 3;

// A shape as its stamp depends on it: corners relative to the top left of
// their box, the pen's style and width, whether it fills, and the background
// mode that styled one-pixel pens paint their gaps by. Colours are not part of it.
struct StampKey {
    int Kind = PolygonStamp;
    int Count = 0;
    int PenStyle = 0;
    int PenWidth = 0;
    bool NullBrush = false;
    bool OpaqueBackground = false;
    std::array<POINT, StampCorners> Corners{};
    bool operator==(const StampKey&) const = default;
};

struct StampKeyHash {
    size_t operator()(const StampKey& key) const {
        size_t hash = static_cast<size_t>(key.Kind);
        const auto mix = [&hash](std::int64_t value) { hash = hash * 1000003u ^ static_cast<size_t>(value); };
        mix(key.Count);
        mix(key.PenStyle);
        mix(key.PenWidth);
        mix(key.NullBrush * 2 + key.OpaqueBackground);
        for (int i = 0; i < key.Count; ++i)
            mix((std::int64_t(key.Corners[static_cast<size_t>(i)].x) << 32) ^
                key.Corners[static_cast<size_t>(i)].y);
        return hash;
    }
};

// Length pixels from (Dx, Dy) relative to the box's top left, painted with Paint
// (one of the stand-in colours).
struct StampRun {
    std::int16_t Dx = 0;
    std::int16_t Dy = 0;
    std::int16_t Length = 0;
    ColorRef Paint = 0;
};

struct Stamp {
    bool Usable = false; // false when the drawing left pixels the stamp cannot carry
    std::vector<StampRun> Runs;
};

// The stamps made on this thread, and the one used last: symbols of a layer
// mostly share their shape, which then costs one comparison of keys.
struct StampCache {
    std::unordered_map<StampKey, Stamp, StampKeyHash> Made;
    StampKey LastKey;
    const Stamp* Last = nullptr;
};

StampCache& Stamps() {
    thread_local StampCache cache;
    return cache;
}

std::int64_t RoundedRatio(std::int64_t numerator, std::int64_t denominator) {
    // Nearest integer of numerator / denominator (denominator > 0), halves up.
    const std::int64_t twice = 2 * numerator + denominator;
    const std::int64_t scaled = 2 * denominator;
    return twice >= 0 ? twice / scaled : -((-twice + scaled - 1) / scaled);
}

} // namespace

// A painter for one drawing call: the external one, or a fresh one on the image.
class QPainterDeviceContext::Painter {
public:
    explicit Painter(QPainterDeviceContext& dc) {
        if (dc.mExternal) {
            mPainter = dc.mExternal;
            mPainter->save();
        } else {
            mOwn.begin(dc.mImage);
            mPainter = &mOwn;
        }
        mPainter->setRenderHint(QPainter::Antialiasing, false);
        mPainter->setRenderHint(QPainter::TextAntialiasing, false);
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

QFont QPainterDeviceContext::QtFont(const FontDesc& font) {
    QFont qfont;
    const std::string& face = font.FaceName;
    if (face.empty() || face == "Arial" || face == "MS Sans Serif" || face == "System")
        qfont.setFamily("Liberation Sans");
    else
        qfont.setFamily(FromCp1252(face));
    const int height = font.Height == 0 ? DefaultCellHeight : font.Height;
    const int pixels = height > 0 ? static_cast<int>(std::nearbyint(height * EmPerCell)) : -height;
    qfont.setPixelSize(std::max(1, pixels));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight == 0 ? 400 : font.Weight, 1, 1000)));
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    return qfont;
}

int QPainterDeviceContext::TextWidth(const FontDesc& font, const std::string& text) {
    return QFontMetrics(QtFont(font)).horizontalAdvance(FromCp1252(text));
}

QTransform QPainterDeviceContext::LogicalToDevice() const {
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
            scaleX = std::copysign(smaller, scaleX);
            scaleY = std::copysign(smaller, scaleY);
        }
    }
    const POINT window = WindowOrg();
    const POINT viewport = ViewportOrg();
    return QTransform(scaleX, 0, 0, scaleY, viewport.x - window.x * scaleX, viewport.y - window.y * scaleY);
}

POINT QPainterDeviceContext::ToDevice(POINT logical) const {
    if (MapModeValue() == MapMode::Text && WindowOrg() == POINT{} && ViewportOrg() == POINT{})
        return logical;
    const QPointF device = LogicalToDevice().map(QPointF(logical.x, logical.y));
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
    return CurrentPen().Width <= 1;
}

QPainterDeviceContext::DirectPixels QPainterDeviceContext::Pixels() {
    DirectPixels pixels;
    if (!mImage || (mImage->format() != QImage::Format_RGB32 && mImage->format() != QImage::Format_ARGB32))
        return pixels;
    pixels.Bits = reinterpret_cast<std::uint32_t*>(mImage->bits());
    pixels.Stride = mImage->bytesPerLine() / 4;
    pixels.Width = mImage->width();
    pixels.Height = mImage->height();
    return pixels;
}

void QPainterDeviceContext::PutPixel(const DirectPixels& pixels, int x, int y, ColorRef color, int rop) {
    if (x < 0 || y < 0 || x >= SurfaceWidth() || y >= SurfaceHeight())
        return;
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
    mExternal->save();
    mExternal->resetTransform();
    mExternal->setCompositionMode(CompositionFor(rop));
    mExternal->setPen(QtColor(FixedRopColor(rop, color)));
    mExternal->drawPoint(x, y);
    mExternal->restore();
}

// What a one-pixel line paints: the pen's dash pattern, and for a pixel of the
// pattern's dashes and of its gaps (in opaque mode) the colour and raster
// operation, also as the operation on stored pixels. Worked out once a line.
struct QPainterDeviceContext::LinePaint {
    const std::vector<int>* Pattern = nullptr;
    bool Opaque = false;
    ColorRef PenColor = 0;
    ColorRef BackColor = 0;
    int Rop = RasterOp::CopyPen;
    PixelRop PenRop;
    PixelRop BackRop;
};

QPainterDeviceContext::LinePaint QPainterDeviceContext::ThinLinePaint() const {
    LinePaint paint;
    paint.Pattern = &DashPattern(CurrentPen().Style);
    paint.Opaque = BkModeValue() == BkMode::Opaque;
    paint.PenColor = CurrentPen().Color;
    paint.BackColor = BkColor();
    paint.Rop = ROP2();
    paint.PenRop = PixelRopOf(paint.Rop, paint.PenColor);
    paint.BackRop = PixelRopOf(paint.Rop, paint.BackColor);
    return paint;
}

void QPainterDeviceContext::RasterLine(const DirectPixels& pixels, const LinePaint& paint, POINT a, POINT b,
                                       int& phase) {
    const std::vector<int>& pattern = *paint.Pattern;
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    if (steps == 1 && pixels.Bits) {
        // one step draws its start only: the commonest line of a sampled curve
        if (a.x >= 0 && a.y >= 0 && a.x < pixels.Width && a.y < pixels.Height) {
            std::uint32_t& pixel = pixels.Bits[std::int64_t(a.y) * pixels.Stride + a.x];
            if (pattern.empty() || PatternOn(pattern, phase))
                paint.PenRop.Paint(pixel);
            else if (paint.Opaque)
                paint.BackRop.Paint(pixel);
        }
        phase = (phase + 1) % 1000000;
        return;
    }
    // Only the steps whose major coordinate lies on the surface are walked, so lines
    // reaching far beyond it cost no more than the surface is wide.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t start = xMajor ? a.x : a.y;
    const std::int64_t direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t extent = xMajor ? SurfaceWidth() : SurfaceHeight();
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (direction > 0) {
        first = std::max<std::int64_t>(first, -start);
        last = std::min<std::int64_t>(last, extent - 1 - start);
    } else {
        first = std::max<std::int64_t>(first, start - (extent - 1));
        last = std::min<std::int64_t>(last, start);
    }
    if (pixels.Bits && first <= last) {
        // Written straight into the rows: step i lies at the major coordinate plus i
        // and the minor one plus RoundedRatio(i * minor, steps), that is
        // floor((2 i minor + steps) / (2 steps)), carried from step to step.
        const std::int64_t minor = xMajor ? dy : dx;
        const std::int64_t minorStart = xMajor ? a.y : a.x;
        const std::int64_t minorExtent = xMajor ? pixels.Height : pixels.Width;
        const std::int64_t denominator = 2 * steps;
        // a line starting on the surface (first 0) needs no division
        std::int64_t offset = 0;
        std::int64_t remainder = steps;
        if (first != 0) {
            const std::int64_t numerator = 2 * first * minor + steps;
            offset = numerator / denominator;
            remainder = numerator % denominator;
            if (remainder < 0) {
                remainder += denominator;
                --offset;
            }
        }
        const std::int64_t increment = 2 * minor;
        if (pattern.empty() && paint.PenRop.Fixed()) {
            // a solid line whose pixels do not depend on those below: the same
            // steps, walked as an index into the rows
            const std::uint32_t value = paint.PenRop.Apply(0);
            const std::int64_t majorStride = xMajor ? direction : direction * pixels.Stride;
            const std::int64_t minorStride = xMajor ? pixels.Stride : 1;
            std::int64_t at = minorStart + offset;
            std::int64_t index = xMajor ? at * pixels.Stride + a.x + direction * first
                                        : (a.y + direction * first) * pixels.Stride + at;
            for (std::int64_t i = first; i <= last; ++i) {
                if (at >= 0 && at < minorExtent)
                    pixels.Bits[index] = value;
                index += majorStride;
                remainder += increment;
                if (remainder >= denominator) {
                    remainder -= denominator;
                    ++at;
                    index += minorStride;
                } else if (remainder < 0) {
                    remainder += denominator;
                    --at;
                    index -= minorStride;
                }
            }
            phase = static_cast<int>((phase + steps) % 1000000);
            return;
        }
        const std::int64_t strideX = xMajor ? direction : 0;
        const std::int64_t strideY = xMajor ? 0 : direction;
        std::int64_t x = a.x + strideX * first;
        std::int64_t y = a.y + strideY * first;
        for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t at = minorStart + offset;
            if (at >= 0 && at < minorExtent) {
                const std::int64_t px = xMajor ? x : at;
                const std::int64_t py = xMajor ? at : y;
                std::uint32_t& pixel = pixels.Bits[py * pixels.Stride + px];
                if (pattern.empty() || PatternOn(pattern, static_cast<int>((phase + i) % 1000000)))
                    paint.PenRop.Paint(pixel);
                else if (paint.Opaque)
                    paint.BackRop.Paint(pixel);
            }
            x += strideX;
            y += strideY;
            remainder += increment;
            if (remainder >= denominator) {
                remainder -= denominator;
                ++offset;
            } else if (remainder < 0) {
                remainder += denominator;
                --offset;
            }
        }
        phase = static_cast<int>((phase + steps) % 1000000);
        return;
    }
    for (std::int64_t i = first; i <= last; ++i) {
        const int x = static_cast<int>(a.x + RoundedRatio(i * dx, steps));
        const int y = static_cast<int>(a.y + RoundedRatio(i * dy, steps));
        if (PatternOn(pattern, static_cast<int>((phase + i) % 1000000)))
            PutPixel(pixels, x, y, paint.PenColor, paint.Rop);
        else if (paint.Opaque)
            PutPixel(pixels, x, y, paint.BackColor, paint.Rop);
    }
    phase = static_cast<int>((phase + steps) % 1000000);
}

void QPainterDeviceContext::StrokePath(std::span<const POINT> points, bool closed) {
    const PenDesc& pen = CurrentPen();
    if (pen.Style == PenStyle::Null || points.size() < 2)
        return;
    if (ThinPen()) {
        const DirectPixels pixels = Pixels();
        const LinePaint paint = ThinLinePaint();
        // logical units are device units in the text mode with both origins at 0
        const bool unmapped = MapModeValue() == MapMode::Text && WindowOrg() == POINT{} && ViewportOrg() == POINT{};
        const auto device = [&](POINT logical) { return unmapped ? logical : ToDevice(logical); };
        // A solid pen of fixed paint reads no phase, and the one-step lines that
        // sampled curves are mostly made of paint only their start: done here
        // without a call for every step.
        const bool plain = pixels.Bits && paint.Pattern->empty() && paint.PenRop.Fixed();
        const std::uint32_t value = paint.PenRop.Apply(0);
        int phase = 0;
        POINT b = device(points[0]);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const POINT a = b;
            b = device(points[i + 1]);
            const std::int64_t dx = std::int64_t(b.x) - a.x;
            const std::int64_t dy = std::int64_t(b.y) - a.y;
            if (plain && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
                if ((dx != 0 || dy != 0) && a.x >= 0 && a.y >= 0 && a.x < pixels.Width && a.y < pixels.Height)
                    pixels.Bits[std::int64_t(a.y) * pixels.Stride + a.x] = value;
                continue;
            }
            RasterLine(pixels, paint, a, b, phase);
        }
        if (closed)
            RasterLine(pixels, paint, device(points.back()), device(points.front()), phase);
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
    SetCurrentPosition(to);
    return true;
}

bool QPainterDeviceContext::Polyline(std::span<const POINT> points) {
    if (points.size() < 2)
        return false;
    StrokePath(points, false);
    return true;
}

bool QPainterDeviceContext::Polygon(std::span<const POINT> points) {
    if (points.size() < 2)
        return false;
    if (DrawStamped(PolygonStamp, points))
        return true;
    {
        Painter painter(*this);
        QPainterPath path;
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
        path.addRect(QRectF(left, top, right - left - inset, bottom - top - inset));
        FillShape(*painter, path);
    }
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
    if (DrawStamped(EllipseStamp, corners))
        return true;
    Painter painter(*this);
    const QRectF box(left, top, right - left - 1, bottom - top - 1);
    QPainterPath path;
    path.addEllipse(QRectF(left, top, right - left, bottom - top));
    FillShape(*painter, path);
    const PenDesc& pen = CurrentPen();
    if (pen.Style == PenStyle::Null)
        return true;
    QPen qpen(QtColor(FixedRopColor(ROP2(), pen.Color)), ThinPen() ? 1 : pen.Width);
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
    const POINT device = ToDevice({x, y});
    if (device.x < 0 || device.y < 0 || device.x >= SurfaceWidth() || device.y >= SurfaceHeight())
        return -1;
    PutPixel(Pixels(), device.x, device.y, color & 0xFFFFFF, RasterOp::CopyPen);
    return color & 0xFFFFFF;
}

bool QPainterDeviceContext::TextOut(int x, int y, const std::string& text) {
    const int flags = TextAlignFlags();
    if (flags & TextAlign::UpdateCP) {
        x = CurrentPosition().x;
        y = CurrentPosition().y;
    }
    const FontDesc& font = CurrentFont();
    const QFont qfont = QtFont(font);
    const QFontMetrics metrics(qfont);
    const QString qtext = FromCp1252(text);
    const int width = metrics.horizontalAdvance(qtext);
    const int horizontal = flags & 6;
    const int vertical = flags & 24;
    const int offsetX = horizontal == TextAlign::Right    ? -width
                        : horizontal == TextAlign::Center ? -width / 2
                                                          : 0;
    const int baseline = vertical == TextAlign::Baseline ? 0
                         : vertical == TextAlign::Bottom ? -metrics.descent()
                                                         : metrics.ascent();
    Painter painter(*this);
    painter->translate(x, y);
    // Escapement turns counter-clockwise on the screen, whose y axis points down.
    painter->rotate(-font.Escapement / 10.0);
    if (BkModeValue() == BkMode::Opaque)
        painter->fillRect(
            QRect(offsetX, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
            QtColor(BkColor()));
    painter->setFont(qfont);
    painter->setPen(QtColor(TextColor()));
    painter->drawText(QPoint(offsetX, baseline), qtext);
    if ((flags & TextAlign::UpdateCP) && horizontal == TextAlign::Left)
        SetCurrentPosition({x + width, y});
    return true;
}

bool QPainterDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source,
                                   int sourceX, int sourceY, std::uint32_t rop) {
    const QImage* picture = source.Picture();
    if (!picture || rop != SrcCopy)
        return false;
    Painter painter(*this);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QRect(x, y, width, height), *picture, QRect(sourceX, sourceY, width, height));
    return true;
}

namespace {

// Draws the shape of the key on a scratch image with the same pixel format, its
// box a margin in from the edges, and reads back what each pixel was painted with.
Stamp MakeStamp(const StampKey& key, QImage::Format format) {
    const auto corners = std::span(key.Corners).first(static_cast<size_t>(key.Count));
    int right = 0;
    int bottom = 0;
    for (const POINT& corner : corners) {
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    const int margin = key.PenWidth + 2;
    QImage scratch(right + 2 * margin + 1, bottom + 2 * margin + 1, format);
    scratch.fill(Qt::black);
    {
        QPainterDeviceContext dc(scratch);
        dc.SetShapeStamps(false);
        dc.SetBkMode(key.OpaqueBackground ? BkMode::Opaque : BkMode::Transparent);
        dc.SetBkColor(StampBackground);
        const GdiHandle pen = dc.CreatePen(key.PenStyle, key.PenWidth, StampPen);
        const GdiHandle brush =
            key.NullBrush ? dc.GetStockObject(StockObject::NullBrush) : dc.CreateSolidBrush(StampFill);
        const GdiHandle oldPen = dc.SelectObject(pen);
        const GdiHandle oldBrush = dc.SelectObject(brush);
        std::array<POINT, StampCorners> at{};
        for (size_t i = 0; i < corners.size(); ++i)
            at[i] = {corners[i].x + margin, corners[i].y + margin};
        if (key.Kind == PolygonStamp)
            dc.Polygon(std::span(at).first(corners.size()));
        else if (key.Kind == SegmentStamp)
            dc.Polyline(std::span(at).first(corners.size()));
        else
            dc.Ellipse(at[0].x, at[0].y, at[1].x, at[1].y);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        dc.DeleteObject(pen);
        dc.DeleteObject(brush);
    }
    Stamp stamp;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            const ColorRef paint = ColorOfPixel(row[x]);
            if (paint == 0)
                continue;
            const bool edge = x == 0 || y == 0 || x == scratch.width() - 1 || y == scratch.height() - 1;
            if (edge || (paint != StampFill && paint != StampPen && paint != StampBackground))
                return {};
            StampRun* last = stamp.Runs.empty() ? nullptr : &stamp.Runs.back();
            if (last && last->Dy == y - margin && last->Dx + last->Length == x - margin &&
                last->Paint == paint)
                ++last->Length;
            else
                stamp.Runs.push_back(
                    {static_cast<std::int16_t>(x - margin), static_cast<std::int16_t>(y - margin), 1, paint});
        }
    }
    stamp.Usable = true;
    return stamp;
}

} // namespace

// Qt strokes a wide pen's line as the union of its segments' round-capped
// strokes (a segment of one point adds nothing), so a line of a pen that
// paints over what lies below is drawn as its segments' stamps: a QPainter
// made for each line cost more than the line. Where a segment has no stamp
// Qt draws the whole line, over the same pixels in the same colour.
bool QPainterDeviceContext::WideLineStamped(std::span<const POINT> logical) {
    if (CurrentPen().Width > SegmentStampPenWidth)
        return false;
    for (size_t i = 0; i + 1 < logical.size(); ++i)
        if (logical[i] != logical[i + 1] && !DrawStamped(SegmentStamp, logical.subspan(i, 2)))
            return false;
    return true;
}

bool QPainterDeviceContext::DrawStamped(int kind, std::span<const POINT> logical) {
    if (!mStamps || ROP2() != RasterOp::CopyPen || logical.size() > StampCorners)
        return false;
    const PenDesc& pen = CurrentPen();
    if (pen.Width > StampPenWidth)
        return false;
    // Whole-pixel shifts only: a scaled shape is not a moved copy of another. The
    // other mapping modes map as the text mode does (see LogicalToDevice).
    if (MapModeValue() == MapMode::Anisotropic || MapModeValue() == MapMode::Isotropic)
        return false;
    const DirectPixels pixels = Pixels();
    if (!pixels.Bits)
        return false;
    const std::int64_t shiftX = std::int64_t(ViewportOrg().x) - WindowOrg().x;
    const std::int64_t shiftY = std::int64_t(ViewportOrg().y) - WindowOrg().y;
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const POINT& point : logical) {
        left = std::min(left, point.x + shiftX);
        top = std::min(top, point.y + shiftY);
        right = std::max(right, point.x + shiftX);
        bottom = std::max(bottom, point.y + shiftY);
    }
    // The whole shape and its pen lie well inside the surface, so nothing is clipped.
    const int margin = std::max(pen.Width, 1) + 2;
    if (right - left > StampExtent || bottom - top > StampExtent || left < margin || top < margin ||
        right + margin >= pixels.Width || bottom + margin >= pixels.Height)
        return false;

    StampKey key;
    key.Kind = kind;
    key.Count = static_cast<int>(logical.size());
    key.PenStyle = pen.Style;
    key.PenWidth = std::max(pen.Width, 1);
    key.NullBrush = CurrentBrush().Null;
    key.OpaqueBackground = BkModeValue() == BkMode::Opaque;
    for (size_t i = 0; i < logical.size(); ++i)
        key.Corners[i] = {static_cast<std::int32_t>(logical[i].x + shiftX - left),
                          static_cast<std::int32_t>(logical[i].y + shiftY - top)};
    StampCache& cache = Stamps();
    if (!cache.Last || !(cache.LastKey == key)) {
        auto found = cache.Made.find(key);
        if (found == cache.Made.end()) {
            if (cache.Made.size() >= StampCacheLimit)
                cache.Made.clear();
            found = cache.Made.emplace(key, MakeStamp(key, mImage->format())).first;
        }
        cache.LastKey = key;
        cache.Last = &found->second;
    }
    const Stamp& stamp = *cache.Last;
    if (!stamp.Usable)
        return false;
    static_assert(StampFill == 1 && StampPen == 2 && StampBackground == 3); // the paints by stand-in colour
    const std::array<std::uint32_t, 4> paints{0, PixelOfColor(CurrentBrush().Color), PixelOfColor(pen.Color),
                                              PixelOfColor(BkColor())};
    std::uint32_t* const origin = pixels.Bits + top * pixels.Stride + left;
    for (const StampRun& run : stamp.Runs) {
        std::uint32_t* at = origin + run.Dy * pixels.Stride + run.Dx;
        const std::uint32_t value = paints[static_cast<size_t>(run.Paint)];
        for (std::uint32_t* const end = at + run.Length; at != end; ++at)
            *at = value;
    }
    return true;
}

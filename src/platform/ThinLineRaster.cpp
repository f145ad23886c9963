#include "ThinLineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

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
bool PatternOn(const std::vector<int>& pattern, std::int64_t phase) {
    if (pattern.empty())
        return true;
    int period = 0;
    for (int length : pattern)
        period += length;
    auto at = static_cast<int>(phase % period);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

// Nearest integer of numerator / denominator (denominator > 0), halves up.
std::int64_t RoundedRatio(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t twice = 2 * numerator + denominator;
    const std::int64_t scaled = 2 * denominator;
    return twice >= 0 ? twice / scaled : -((-twice + scaled - 1) / scaled);
}

} // namespace

std::uint32_t CombineRop2(int rop, std::uint32_t pen, std::uint32_t destination) {
    // the code less one is a truth table indexed by 2 x pen bit + destination bit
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

PixelRop PixelRopOf(int rop, ColorRef color) {
    // from what it makes of a destination of all zero bits and of all one bits
    const auto pen = static_cast<std::uint32_t>(color);
    const std::uint32_t onZero = PixelOfColor(static_cast<ColorRef>(CombineRop2(rop, pen, 0))) & 0xFFFFFF;
    const std::uint32_t onOne =
        PixelOfColor(static_cast<ColorRef>(CombineRop2(rop, pen, 0xFFFFFF))) & 0xFFFFFF;
    return {onOne & ~onZero, onZero & ~onOne, onZero & onOne};
}

LinePaint LinePaintOf(int penStyle, ColorRef penColor, int bkMode, ColorRef bkColor, int rop) {
    LinePaint paint;
    paint.Pattern = &DashPattern(penStyle);
    paint.Opaque = bkMode == BkMode::Opaque;
    paint.PenColor = penColor;
    paint.BackColor = bkColor;
    paint.Rop = rop;
    paint.PenRop = PixelRopOf(rop, penColor);
    paint.BackRop = PixelRopOf(rop, bkColor);
    return paint;
}

ThinLineRaster::ThinLineRaster(const DirectPixels& pixels, int width, int height, const LinePaint& paint,
                               PutPixelFunction put, bool shortcuts)
    : mPixels(pixels), mWidth(width), mHeight(height), mPaint(paint), mPut(std::move(put)),
      mShortcuts(shortcuts && pixels.Bits), mPatterned(!paint.Pattern->empty()),
      mPlain(paint.Pattern->empty() && paint.PenRop.Fixed()), mPlainPixel(paint.PenRop.Apply(0)) {}

namespace {

// The steps of a segment: step i lies at the major coordinate plus i x Direction
// and the minor one plus RoundedRatio(i x Minor, Steps). Only the steps First..Last,
// whose major coordinate lies on the surface, are walked, so lines reaching far
// beyond it cost no more than the surface is wide.
struct Walk {
    POINT A;
    std::int64_t Dx = 0;
    std::int64_t Dy = 0;
    std::int64_t Steps = 0;
    bool XMajor = true;
    std::int64_t Direction = 1;
    std::int64_t Minor = 0;
    std::int64_t First = 0;
    std::int64_t Last = -1;
};

// The walk from a to b on a surface of width x height.
Walk WalkOf(POINT a, POINT b, int width, int height) {
    Walk walk;
    walk.A = a;
    walk.Dx = std::int64_t(b.x) - a.x;
    walk.Dy = std::int64_t(b.y) - a.y;
    walk.Steps = std::max(std::llabs(walk.Dx), std::llabs(walk.Dy));
    walk.XMajor = std::llabs(walk.Dx) >= std::llabs(walk.Dy);
    walk.Direction = (walk.XMajor ? walk.Dx : walk.Dy) > 0 ? 1 : -1;
    walk.Minor = walk.XMajor ? walk.Dy : walk.Dx;
    const std::int64_t start = walk.XMajor ? a.x : a.y;
    const std::int64_t extent = walk.XMajor ? width : height;
    walk.Last = walk.Steps - 1;
    if (walk.Direction > 0) {
        walk.First = std::max<std::int64_t>(0, -start);
        walk.Last = std::min<std::int64_t>(walk.Last, extent - 1 - start);
    } else {
        walk.First = std::max<std::int64_t>(0, start - (extent - 1));
        walk.Last = std::min<std::int64_t>(walk.Last, start);
    }
    return walk;
}

// The minor coordinate's carry of a walk, written straight into the rows: the
// minor offset of step i is floor((2 i minor + steps) / (2 steps)), kept as an
// offset and a remainder in 0..2 steps and carried from step to step.
struct MinorCarry {
    std::int64_t Offset = 0;
    std::int64_t Remainder = 0;
    std::int64_t Increment = 0;
    std::int64_t Denominator = 0;

    MinorCarry(std::int64_t minor, std::int64_t steps, std::int64_t first)
        : Remainder(steps), Increment(2 * minor), Denominator(2 * steps) {
        // a line starting on the surface (first 0) needs no division
        if (first == 0)
            return;
        const std::int64_t numerator = 2 * first * minor + steps;
        Offset = numerator / Denominator;
        Remainder = numerator % Denominator;
        if (Remainder < 0) {
            Remainder += Denominator;
            --Offset;
        }
    }

    // Moves on one step: +1 or -1 when the minor coordinate moves, else 0.
    int Step() {
        Remainder += Increment;
        if (Remainder >= Denominator) {
            Remainder -= Denominator;
            return 1;
        }
        if (Remainder < 0) {
            Remainder += Denominator;
            return -1;
        }
        return 0;
    }
};

// A solid line whose pixels do not depend on those below: the steps walked as an
// index into the rows, each set to the value.
void WalkSolid(const Walk& walk, const DirectPixels& pixels, std::uint32_t value) {
    MinorCarry carry(walk.Minor, walk.Steps, walk.First);
    const std::int64_t majorStride = walk.XMajor ? walk.Direction : walk.Direction * pixels.Stride;
    const std::int64_t minorStride = walk.XMajor ? pixels.Stride : 1;
    const std::int64_t minorExtent = walk.XMajor ? pixels.Height : pixels.Width;
    std::int64_t at = (walk.XMajor ? walk.A.y : walk.A.x) + carry.Offset;
    std::int64_t index = walk.XMajor ? at * pixels.Stride + walk.A.x + walk.Direction * walk.First
                                     : (walk.A.y + walk.Direction * walk.First) * pixels.Stride + at;
    for (std::int64_t i = walk.First; i <= walk.Last; ++i) {
        if (at >= 0 && at < minorExtent)
            pixels.Bits[index] = value;
        index += majorStride;
        const int moved = carry.Step();
        at += moved;
        index += moved * minorStride;
    }
}

// The pen's paint where the pattern is on at the phase, else in opaque mode the background's.
void PaintByPattern(const LinePaint& paint, std::uint32_t& pixel, std::int64_t phase) {
    if (PatternOn(*paint.Pattern, phase))
        paint.PenRop.Paint(pixel);
    else if (paint.Opaque)
        paint.BackRop.Paint(pixel);
}

// Any line, its pattern starting at the phase: the same steps, each pixel
// painted by the pattern.
void WalkPatterned(const Walk& walk, const DirectPixels& pixels, const LinePaint& paint, int phase) {
    MinorCarry carry(walk.Minor, walk.Steps, walk.First);
    const std::int64_t minorStart = walk.XMajor ? walk.A.y : walk.A.x;
    const std::int64_t minorExtent = walk.XMajor ? pixels.Height : pixels.Width;
    const std::int64_t strideX = walk.XMajor ? walk.Direction : 0;
    const std::int64_t strideY = walk.XMajor ? 0 : walk.Direction;
    std::int64_t x = walk.A.x + strideX * walk.First;
    std::int64_t y = walk.A.y + strideY * walk.First;
    for (std::int64_t i = walk.First; i <= walk.Last; ++i) {
        const std::int64_t at = minorStart + carry.Offset;
        if (at >= 0 && at < minorExtent) {
            const std::int64_t px = walk.XMajor ? x : at;
            const std::int64_t py = walk.XMajor ? at : y;
            PaintByPattern(paint, pixels.Bits[py * pixels.Stride + px],
                           (phase + i) % ThinLineRaster::PhaseWrap);
        }
        x += strideX;
        y += strideY;
        carry.Offset += carry.Step();
    }
}

// The reference: every pixel placed by its own rounding and put through the
// context with the colour and the raster mode.
void WalkPixelByPixel(const Walk& walk, const LinePaint& paint, int phase, const PutPixelFunction& put) {
    for (std::int64_t i = walk.First; i <= walk.Last; ++i) {
        const int x = static_cast<int>(walk.A.x + RoundedRatio(i * walk.Dx, walk.Steps));
        const int y = static_cast<int>(walk.A.y + RoundedRatio(i * walk.Dy, walk.Steps));
        if (PatternOn(*paint.Pattern, (phase + i) % ThinLineRaster::PhaseWrap))
            put(x, y, paint.PenColor, paint.Rop);
        else if (paint.Opaque)
            put(x, y, paint.BackColor, paint.Rop);
    }
}

} // namespace

void ThinLineRaster::Line(POINT a, POINT b) {
    const Walk walk = WalkOf(a, b, mWidth, mHeight);
    if (walk.Steps == 0)
        return;
    if (!mShortcuts)
        WalkPixelByPixel(walk, mPaint, mPhase, mPut);
    else if (walk.First <= walk.Last && mPlain)
        WalkSolid(walk, mPixels, mPlainPixel);
    else if (walk.First <= walk.Last)
        WalkPatterned(walk, mPixels, mPaint, mPhase);
    mPhase = static_cast<int>((mPhase + walk.Steps) % PhaseWrap);
}

void ThinLineRaster::PaintAt(std::uint32_t& pixel, std::int64_t phase) const {
    PaintByPattern(mPaint, pixel, phase);
}

#pragma once

#include "DeviceContext.h"
#include "DirectPixels.h"

#include <cstdint>
#include <functional>
#include <vector>

// A binary raster operation of GDI (1..16; any other code acts as copy pen) of a
// pen colour on a destination colour, both 0x00BBGGRR; the 24-bit result.
std::uint32_t CombineRop2(int rop, std::uint32_t pen, std::uint32_t destination);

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
    // True when the result does not depend on the pixel below (copy pen, black, white, not copy pen).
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

// The raster operation with this pen colour.
PixelRop PixelRopOf(int rop, ColorRef color);

// What a one-pixel line paints: the pen's dash pattern (GDI's on and off lengths;
// empty for solid), and for a pixel of the pattern's dashes and of its gaps (in
// opaque mode) the colour and raster operation, also as the operation on stored
// pixels. Worked out once a line.
struct LinePaint {
    const std::vector<int>* Pattern = nullptr;
    bool Opaque = false;
    ColorRef PenColor = 0;
    ColorRef BackColor = 0;
    int Rop = RasterOp::CopyPen;
    PixelRop PenRop;
    PixelRop BackRop;
};

// The paint of a one-pixel pen of the style (0..5) and colour over the background
// mode and colour, under the raster mode.
LinePaint LinePaintOf(int penStyle, ColorRef penColor, int bkMode, ColorRef bkColor, int rop);

// Where a pixel goes on a surface without direct pixels: (x, y) in device units,
// the pen or background colour and the raster mode; the callee leaves out pixels
// off the surface.
using PutPixelFunction = std::function<void(int x, int y, ColorRef color, int rop)>;

// Draws the one-pixel segments of one line or outline as GDI does: a segment from
// a to b leaves b out, steps along its longer axis with the other coordinate
// rounded (halves up), and the dash pattern runs on from segment to segment. On
// direct pixels it takes shortcuts: a one-step segment paints its start inline
// (sampled curves are mostly made of them), longer ones are walked along the rows.
// Without shortcuts (or direct pixels) every segment is drawn pixel by pixel
// through the put function: the reference the shortcuts must match.
class ThinLineRaster {
public:
    // The dash pattern's phase counts pixels from the line's start, wrapped here.
    static constexpr int PhaseWrap = 1000000;

    // On a surface of width x height device pixels, which must outlive this.
    ThinLineRaster(const DirectPixels& pixels, int width, int height, const LinePaint& paint,
                   PutPixelFunction put, bool shortcuts);

    // The segment from a to b in device units, b left out.
    void Segment(POINT a, POINT b) {
        const std::int64_t dx = std::int64_t(b.x) - a.x;
        const std::int64_t dy = std::int64_t(b.y) - a.y;
        if (mShortcuts && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
            if (dx != 0 || dy != 0)
                PaintStart(a);
            return;
        }
        Line(a, b);
    }

private:
    // A one-step segment paints its start only, and moves the pattern on by one.
    void PaintStart(POINT a) {
        if (a.x >= 0 && a.y >= 0 && a.x < mPixels.Width && a.y < mPixels.Height) {
            std::uint32_t& pixel = mPixels.Bits[std::int64_t(a.y) * mPixels.Stride + a.x];
            if (mPlain)
                pixel = mPlainPixel;
            else
                PaintAt(pixel, mPhase);
        }
        // a solid pen reads no phase
        if (mPatterned && ++mPhase == PhaseWrap)
            mPhase = 0;
    }
    // The pen's paint where the pattern is on at the phase, else in opaque mode the background's.
    void PaintAt(std::uint32_t& pixel, std::int64_t phase) const;
    // A segment of more than one step, or any without shortcuts.
    void Line(POINT a, POINT b);

    DirectPixels mPixels;
    int mWidth = 0;
    int mHeight = 0;
    LinePaint mPaint;
    PutPixelFunction mPut;
    bool mShortcuts = true;
    bool mPatterned = false;
    // a solid pen whose pixels do not depend on those below: one value for all
    bool mPlain = false;
    std::uint32_t mPlainPixel = 0;
    int mPhase = 0;
};

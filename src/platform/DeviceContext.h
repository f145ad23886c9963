#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QImage;

// A colour as the drawing code passes it: 0x00BBGGRR (red in the low byte).
using ColorRef = std::int32_t;

// Red, green and blue (0..255 each) packed as a ColorRef.
constexpr ColorRef RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// The named colours, for every window and drawing.
namespace NamedColor {
constexpr ColorRef Black = RGB(0, 0, 0);
constexpr ColorRef White = RGB(255, 255, 255);
constexpr ColorRef Red = RGB(255, 0, 0);
constexpr ColorRef Green = RGB(0, 255, 0);
constexpr ColorRef Blue = RGB(0, 0, 255);
constexpr ColorRef Yellow = RGB(255, 255, 0);
} // namespace NamedColor

// A point in logical units, x then y.
struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const POINT&) const = default;
};

// A width and height in logical units.
struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const SIZE&) const = default;
};

// A handle to a pen, brush or font of one device context; 0 is "no object".
using GdiHandle = std::int32_t;

namespace PenStyle {
constexpr int Solid = 0;
constexpr int Dash = 1;
constexpr int Dot = 2;
constexpr int DashDot = 3;
constexpr int DashDotDot = 4;
constexpr int Null = 5;
} // namespace PenStyle

// Indexes of the stock objects; GetStockObject(NullBrush) gives the hollow brush.
namespace StockObject {
constexpr int WhiteBrush = 0;
constexpr int BlackBrush = 4;
constexpr int NullBrush = 5;
constexpr int WhitePen = 6;
constexpr int BlackPen = 7;
constexpr int NullPen = 8;
constexpr int SystemFont = 13;
} // namespace StockObject

// SetTextAlign flags: one horizontal value plus one vertical value.
namespace TextAlign {
constexpr int Left = 0;
constexpr int Right = 2;
constexpr int Center = 6;
constexpr int Top = 0;
constexpr int Bottom = 8;
constexpr int Baseline = 24;
constexpr int UpdateCP = 1;
} // namespace TextAlign

namespace BkMode {
constexpr int Transparent = 1;
constexpr int Opaque = 2;
} // namespace BkMode

// SetROP2 modes: how a pen or brush pixel combines with the pixel below.
namespace RasterOp {
constexpr int Black = 1;
constexpr int Not = 6;
constexpr int XorPen = 7;
constexpr int NotXorPen = 10;
constexpr int CopyPen = 13;
constexpr int White = 16;
} // namespace RasterOp

namespace MapMode {
constexpr int Text = 1;
constexpr int Isotropic = 7;
constexpr int Anisotropic = 8;
} // namespace MapMode

// BitBlt raster operation that copies the source.
constexpr std::uint32_t SrcCopy = 0x00CC0020;

struct PenDesc {
    int Style = PenStyle::Solid;
    int Width = 1;
    ColorRef Color = 0;
    bool operator==(const PenDesc&) const = default;
};

// A solid brush of Color, or the hollow brush when Null is set.
struct BrushDesc {
    bool Null = false;
    ColorRef Color = 0;
    bool operator==(const BrushDesc&) const = default;
};

// A logical font as CreateFont takes it. Height > 0 is the character cell height,
// < 0 the character height (em), 0 a default size. Escapement in tenths of a degree.
struct FontDesc {
    int Height = 0;
    int Width = 0;
    int Escapement = 0;
    int Orientation = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = 0;
    std::string FaceName;
    bool operator==(const FontDesc&) const = default;
};

// The device context of the drawing code: GDI's model of objects that are created,
// selected (giving back the previous one) and deleted, a drawing state, and drawing
// calls in integer logical units. A new context is in GDI's default state: black
// 1-pixel solid pen, white brush, system font, text align 0, black text on an opaque
// white background, position (0, 0), copy-pen raster mode, text mapping mode.
// Backends draw with QPainter, write a metafile, or record the calls for tests.
class DeviceContext {
public:
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Objects. A created object lives until DeleteObject; creation fails (0) only
    // with 65,535 objects alive at once.
    virtual GdiHandle CreatePen(int style, int width, ColorRef color);
    virtual GdiHandle CreateSolidBrush(ColorRef color);
    virtual GdiHandle CreateFontIndirect(const FontDesc& font);
    virtual GdiHandle GetStockObject(int index);
    // Selects a pen, brush or font; returns the one of the same kind it replaces,
    // or 0 (nothing changed) for an unknown handle.
    virtual GdiHandle SelectObject(GdiHandle object);
    // False for an unknown handle or an object still selected (as GDI refuses it);
    // deleting a stock object does nothing and gives true.
    virtual bool DeleteObject(GdiHandle object);

    // State. Every setter returns the previous value.
    virtual int SetTextAlign(int flags);
    virtual ColorRef SetTextColor(ColorRef color);
    virtual ColorRef SetBkColor(ColorRef color);
    virtual int SetBkMode(int mode);
    virtual int SetROP2(int mode);
    virtual int SetMapMode(int mode);
    virtual SIZE SetWindowExtEx(int cx, int cy);
    virtual POINT SetWindowOrgEx(int x, int y);
    virtual SIZE SetViewportExtEx(int cx, int cy);
    virtual POINT SetViewportOrgEx(int x, int y);
    // Sets the current position and returns the previous one.
    virtual POINT MoveToEx(int x, int y);

    // Drawing. Lines use the pen; shapes are outlined with the pen and filled with the brush.
    // LineTo draws from the current position up to, but not including, (x, y), which
    // becomes the current position.
    virtual bool LineTo(int x, int y) = 0;
    // Segments through the points; the last point is not drawn. The position is kept.
    virtual bool Polyline(std::span<const POINT> points) = 0;
    // The closed polygon through the points (alternate fill).
    virtual bool Polygon(std::span<const POINT> points) = 0;
    // The box from (left, top) to (right, bottom), right and bottom edges excluded.
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    // The ellipse inscribed in the box, as Rectangle bounds it.
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    // Returns the colour set, or -1 when the pixel lies outside the surface.
    virtual ColorRef SetPixel(int x, int y, ColorRef color) = 0;
    // Single-byte (Windows-1252) text at (x, y) with the selected font, the text
    // alignment, text colour and, in opaque mode, a background box.
    virtual bool TextOut(int x, int y, const std::string& text) = 0;
    // Copies a width x height block of the source's picture to (x, y). Only SrcCopy;
    // false when the source has no picture.
    virtual bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX,
                        int sourceY, std::uint32_t rop) = 0;

    // The advance of the single-byte text in the font, in logical units: the width
    // that TextOut gives it (and its opaque background) on this context. How each
    // backend measures is said in its header.
    virtual int TextWidth(const FontDesc& font, const std::string& text) const = 0;

    // State queries.
    const PenDesc& CurrentPen() const;
    const BrushDesc& CurrentBrush() const;
    const FontDesc& CurrentFont() const;
    int TextAlignFlags() const { return mTextAlign; }
    ColorRef TextColor() const { return mTextColor; }
    ColorRef BkColor() const { return mBkColor; }
    int BkModeValue() const { return mBkMode; }
    int ROP2() const { return mRop2; }
    int MapModeValue() const { return mMapMode; }
    SIZE WindowExt() const { return mWindowExt; }
    POINT WindowOrg() const { return mWindowOrg; }
    SIZE ViewportExt() const { return mViewportExt; }
    POINT ViewportOrg() const { return mViewportOrg; }
    POINT CurrentPosition() const { return mPosition; }
    // The picture behind this context, for BitBlt sources; null when there is none.
    virtual const QImage* Picture() const { return nullptr; }

protected:
    enum class ObjectKind { None, Pen, Brush, Font };
    // Only the description of its kind is meaningful: a slot reused for another
    // kind keeps the old one's other descriptions.
    struct GdiObject {
        ObjectKind Kind = ObjectKind::None;
        PenDesc Pen;
        BrushDesc Brush;
        FontDesc Font;
        int StockIndex = -1;
    };
    // The object behind a handle, or null.
    const GdiObject* FindObject(GdiHandle object) const;
    ObjectKind KindOf(GdiHandle object) const;
    GdiHandle SelectedPen() const { return mPen; }
    GdiHandle SelectedBrush() const { return mBrush; }
    GdiHandle SelectedFont() const { return mFont; }
    void SetCurrentPosition(POINT position) { mPosition = position; }
    // Objects created and not yet deleted (stock objects not counted).
    int LiveObjectCount() const;

private:
    GdiHandle FreeHandle();
    // A fresh object of the kind in a free slot; null (handle 0) with no handle free.
    GdiObject* AddObject(ObjectKind kind, GdiHandle& handle);

    // Drawing code creates, selects and deletes a pen and a brush for every symbol:
    // created objects live in slots reused after deletion, found from their handle
    // through a table, so none of this searches or allocates once the slots exist.
    std::vector<GdiObject> mStock;            // by stock index; Kind None where there is none
    std::vector<std::unique_ptr<GdiObject>> mSlots; // in place as it grows (selected objects point here)
    std::vector<std::uint32_t> mSlotOfHandle; // slot + 1 of a created object's handle, 0 when free
    std::vector<std::uint32_t> mFreeSlots;
    GdiHandle mNextHandle = 1;
    GdiHandle mPen = 0;
    GdiHandle mBrush = 0;
    GdiHandle mFont = 0;
    // The selected objects' entries: a selected object cannot be deleted, and
    // entries stay where they are, so these hold while selected.
    const GdiObject* mPenObject = nullptr;
    const GdiObject* mBrushObject = nullptr;
    const GdiObject* mFontObject = nullptr;
    int mTextAlign = 0;
    ColorRef mTextColor = 0;
    ColorRef mBkColor = 0xFFFFFF;
    int mBkMode = BkMode::Opaque;
    int mRop2 = RasterOp::CopyPen;
    int mMapMode = MapMode::Text;
    SIZE mWindowExt{1, 1};
    POINT mWindowOrg{0, 0};
    SIZE mViewportExt{1, 1};
    POINT mViewportOrg{0, 0};
    POINT mPosition{0, 0};
};

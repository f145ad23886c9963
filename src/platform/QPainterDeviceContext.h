#pragma once

#include "DeviceContext.h"

#include <QColor>
#include <QFont>
#include <QTransform>

class QFontMetrics;
class QImage;
class QPainter;
class QPainterPath;
struct DirectPixels;
enum class StampKind;

// The device context that draws: on a QImage (a canvas's picture, an off-screen
// bitmap) or through an active QPainter (a printer). Drawing is aliased, as GDI
// draws: lines of one pixel are rasterised here so that the end pixel of LineTo
// is left out, dash patterns follow GDI's and the raster mode applies per pixel.
// Text draws in the Qt font of QtFont (FontMap.h).
class QPainterDeviceContext : public DeviceContext {
public:
    // Draws on the image, which must outlive this context.
    explicit QPainterDeviceContext(QImage& image);
    // Draws through a painter already active on its device (a printer page).
    explicit QPainterDeviceContext(QPainter& painter);
    ~QPainterDeviceContext() override;

    bool LineTo(int x, int y) override;
    bool Polyline(std::span<const POINT> points) override;
    bool Polygon(std::span<const POINT> points) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    ColorRef SetPixel(int x, int y, ColorRef color) override;
    bool TextOut(int x, int y, const std::string& text) override;
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY,
                std::uint32_t rop) override;
    const QImage* Picture() const override { return mImage; }
    // Qt's metrics of the font on this context's device (the image, or the device
    // of the painter, such as a printer). Text is laid out in logical units and a
    // mapping mode scales it whole, so the advance needs no mapping back.
    int TextWidth(const FontDesc& font, const std::string& text) const override;

    // The Qt line style nearest to a pen style (for overlay lines and ellipses).
    static Qt::PenStyle QtPenStyle(int penStyle);
    // 0x00BBGGRR as a Qt colour.
    static QColor QtColor(ColorRef color);

    // Small polygons and ellipses drawn in copy-pen mode on an unscaled image are
    // painted from cached stamps: the pixels Qt and the line rasteriser gave the
    // same shape once, moved by whole pixels, so the picture is the same. Off,
    // every shape is drawn afresh (for comparing the two).
    void SetShapeStamps(bool on) { mStamps = on; }
    // One-pixel lines on an image of 32-bit pixels take shortcuts: one-step
    // segments paint their start inline, longer ones are walked along the rows.
    // Off, every segment is drawn pixel by pixel (for comparing the two).
    void SetLineShortcuts(bool on) { mLineShortcuts = on; }

private:
    class Painter;

    QFontMetrics MetricsOf(const QFont& font) const;
    QTransform LogicalToDevice() const;
    bool Unmapped() const;
    POINT ToDevice(POINT logical) const;
    // The image's 32-bit pixels when they can be written directly, else Bits is null.
    DirectPixels Pixels();
    void PutPixel(const DirectPixels& pixels, int x, int y, ColorRef color, int rop);
    // Draws the polygon or the ellipse in the box of two corners from its stamp;
    // false when the shape has no stamp and must be drawn afresh.
    bool DrawStamped(StampKind kind, std::span<const POINT> logical);
    // Draws an open line of a wide pen from its segments' stamps; false when Qt must draw it.
    bool WideLineStamped(std::span<const POINT> logical);
    bool ThinPen() const;
    // The image's size now (a canvas's image is resized), or the painter's device size.
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    void StrokePath(std::span<const POINT> points, bool closed);
    // The outline of one-pixel segments through the points, back to the first when closed.
    void StrokeThin(std::span<const POINT> points, bool closed);
    void FillShape(QPainter& painter, const QPainterPath& path);

    QImage* mImage = nullptr;
    QPainter* mExternal = nullptr;
    int mWidth = 0; // of the painter's device
    int mHeight = 0;
    bool mStamps = true;
    bool mLineShortcuts = true;
};

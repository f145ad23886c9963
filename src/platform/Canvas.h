#pragma once

#include "DeviceContext.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QPainterDeviceContext;

// Mouse button codes of the canvas's mouse events: in a press or release the
// button concerned, in a move the sum of the buttons held.
namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace MouseButton

// Modifier-key codes, summed when several are held.
namespace ShiftKey {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace ShiftKey

// A picture box: a widget showing a persistent image in pixels. Drawing goes into
// the image (through hDC or Print) and shows at the next Refresh or repaint; overlay
// lines (rubber-band rectangles, cross-hairs) show over the image and vanish at the
// next Refresh, leaving the image unchanged. The image follows the widget's size.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // Fills the image with the back colour (the picture, if any, on top) and puts
    // the print position back to the top left corner.
    void Cls();
    // Shows the image as it is now and removes every overlay line.
    void Refresh();
    ColorRef BackColor() const { return mBackColor; }
    void SetBackColor(ColorRef color);
    ColorRef ForeColor() const { return mForeColor; }
    void SetForeColor(ColorRef color);
    // The font of Print; by default "MS Sans Serif" of 8 points (11 pixels em).
    const FontDesc& Font() const { return mFont; }
    void SetFont(const FontDesc& font);
    // Prints one line of single-byte text at the print position in the fore colour,
    // without a background, then moves the position to the start of the next line.
    void Print(const std::string& text);
    int CurrentX() const { return mCurrentX; }
    int CurrentY() const { return mCurrentY; }
    void SetCurrentXY(int x, int y);
    std::string ToolTipText() const;
    void SetToolTipText(const std::string& text);

    // The device context on the image; its state (text alignment, colours...) lasts
    // as long as the canvas.
    DeviceContext& hDC();
    const QImage& Image() const { return mImage; }
    // Resizes widget and image, in pixels; a hidden canvas gets its size at once.
    void SetSizePixels(int width, int height);
    int ScaleWidth() const { return mImage.width(); }
    int ScaleHeight() const { return mImage.height(); }
    // The background picture (a saved bitmap of the canvas); null when there is none.
    const QImage& Picture() const { return mPicture; }
    void SetPicture(const QImage& picture);

    // Overlay lines in pixels: a line from (x1, y1) to (x2, y2), or the outline of
    // the rectangle with these corners, in a colour and pen style (PenStyle::).
    void DrawOverlayLine(int x1, int y1, int x2, int y2, ColorRef color, int penStyle);
    void DrawOverlayRectangle(int x1, int y1, int x2, int y2, ColorRef color, int penStyle);
    int OverlayCount() const { return static_cast<int>(mOverlay.size()); }
    // What shows on the screen: the image with the overlay lines over it.
    QImage Rendered() const;

signals:
    // Button and Shift as in MouseButton:: and ShiftKey::; x, y in pixels from the top left.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // After Refresh: a command's drawing is done and the image is to show.
    void Refreshed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct OverlayLine {
        QLine Line;
        ColorRef Color;
        int PenStyle;
    };
    void ResizeImage(int width, int height);
    void PaintOverlay(QPainter& painter) const;

    QImage mImage;
    QImage mPicture;
    std::unique_ptr<QPainterDeviceContext> mDC;
    std::vector<OverlayLine> mOverlay;
    ColorRef mBackColor = 0xFFFFFF;
    ColorRef mForeColor = 0;
    FontDesc mFont;
    int mCurrentX = 0;
    int mCurrentY = 0;
};

/*
 * A widget that keeps its drawing in an off-screen RGB32 image, with a device context bound to
 * that image and a list of overlay lines painted on top. Drawing through hDC or Print lands in the
 * image, paintEvent shows the image and then the overlay, and Refresh empties the overlay. Mouse
 * presses, moves and releases are re-emitted as summed button and modifier codes with their
 * positions. A picture set with SetPicture appears only at the next Cls.
 */
#include "Canvas.h"

#include "Codepage.h"
#include "FontMap.h"
#include "QPainterDeviceContext.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Flags are added, so left and right held together give Left plus Right.
int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton)
        code += MouseButton::Left;
    if (buttons & Qt::RightButton)
        code += MouseButton::Right;
    if (buttons & Qt::MiddleButton)
        code += MouseButton::Middle;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code += ShiftKey::Shift;
    if (modifiers & Qt::ControlModifier)
        code += ShiftKey::Ctrl;
    if (modifiers & Qt::AltModifier)
        code += ShiftKey::Alt;
    return code;
}

} // namespace

// The 1 by 1 image gives the device context a target before the first resize.
Canvas::Canvas(QWidget* parent) : QWidget(parent), mImage(1, 1, QImage::Format_RGB32) {
    mFont.Height = -11;
    mFont.FaceName = "MS Sans Serif";
    // The context is bound to mImage itself, so mImage must stay the same object for the canvas's
    // whole life.
    mDC = std::make_unique<QPainterDeviceContext>(mImage);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Cls();
}

Canvas::~Canvas() = default;

void Canvas::Cls() {
    // Clearing fills with the back colour, then lays the stored picture at the top-left corner.
    // This is the only place SetPicture's image reaches the display.
    mImage.fill(QPainterDeviceContext::QtColor(mBackColor));
    if (!mPicture.isNull()) {
        QPainter painter(&mImage);
        painter.drawImage(0, 0, mPicture);
    }
    mCurrentX = 0;
    mCurrentY = 0;
    update();
}

// The image is kept; only the overlay lines are dropped before the repaint and the Refreshed
// signal.
void Canvas::Refresh() {
    mOverlay.clear();
    update();
    emit Refreshed();
}

void Canvas::SetBackColor(ColorRef color) {
    // Only the low 24 bits are kept, so any value in the top byte is dropped.
    mBackColor = color & 0xFFFFFF;
}

void Canvas::SetForeColor(ColorRef color) {
    mForeColor = color & 0xFFFFFF;
}

void Canvas::SetFont(const FontDesc& font) {
    mFont = font;
}

// The text's baseline goes one font ascent below the current position, and the position then moves
// to the start of the next line. For example, with ascent 11 and height 14, printing at y 0 puts
// the baseline at 11 and leaves y at 14.
void Canvas::Print(const std::string& text) {
    const QFont font = QtFont(mFont);
    const QFontMetrics metrics(font);
    {
        QPainter painter(&mImage);
        painter.setFont(font);
        painter.setPen(QPainterDeviceContext::QtColor(mForeColor));
        painter.drawText(QPoint(mCurrentX, mCurrentY + metrics.ascent()), FromCp1252(text));
    }
    mCurrentX = 0;
    mCurrentY += metrics.height();
    update();
}

void Canvas::SetCurrentXY(int x, int y) {
    mCurrentX = x;
    mCurrentY = y;
}

std::string Canvas::ToolTipText() const {
    return ToCp1252(toolTip());
}

void Canvas::SetToolTipText(const std::string& text) {
    setToolTip(FromCp1252(text));
}

DeviceContext& Canvas::hDC() {
    return *mDC;
}

void Canvas::SetSizePixels(int width, int height) {
    resize(width, height);
    // resize may also run resizeEvent, which calls ResizeImage again; whichever call comes second
    // finds the size unchanged and returns.
    ResizeImage(width, height);
}

void Canvas::SetPicture(const QImage& picture) {
    mPicture = picture;
}

void Canvas::ResizeImage(int width, int height) {
    // A width or height below 1 is ignored, as is the current size, so the drawing survives
    // unchanged.
    if (width < 1 || height < 1 || (width == mImage.width() && height == mImage.height()))
        return;
    // The old contents stay at the top-left: growing pads the new area with the back colour, and
    // shrinking crops.
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(QPainterDeviceContext::QtColor(mBackColor));
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, mImage);
    }
    // Assigned in place: the device context keeps a reference to mImage.
    mImage = resized;
}

void Canvas::DrawOverlayLine(int x1, int y1, int x2, int y2, ColorRef color, int penStyle) {
    // Overlay lines pile up over repaints until the next Refresh empties the list.
    mOverlay.push_back({QLine(x1, y1, x2, y2), color, penStyle});
    update();
}

void Canvas::DrawOverlayRectangle(int x1, int y1, int x2, int y2, ColorRef color, int penStyle) {
    DrawOverlayLine(x1, y1, x2, y1, color, penStyle);
    DrawOverlayLine(x2, y1, x2, y2, color, penStyle);
    DrawOverlayLine(x2, y2, x1, y2, color, penStyle);
    DrawOverlayLine(x1, y2, x1, y1, color, penStyle);
}

void Canvas::PaintOverlay(QPainter& painter) const {
    for (const OverlayLine& item : mOverlay) {
        QPen pen(QPainterDeviceContext::QtColor(item.Color), 1,
                 QPainterDeviceContext::QtPenStyle(item.PenStyle));
        // A cosmetic pen stays 1 pixel wide whatever transform the painter carries.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(item.Line);
    }
}

// Returns the image with the overlay merged into a copy; mImage itself gets no overlay lines.
QImage Canvas::Rendered() const {
    QImage shown = mImage.copy();
    QPainter painter(&shown);
    PaintOverlay(painter);
    return shown;
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With opaque painting, anything the image does not cover would otherwise be left undrawn, so
    // the whole widget is filled first.
    painter.fillRect(rect(), QPainterDeviceContext::QtColor(mBackColor));
    painter.drawImage(0, 0, mImage);
    PaintOverlay(painter);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeImage(width(), height());
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    // Press and release report only the button that changed, while a move reports every button
    // held. A move with none held gives 0, which the stereonet pane uses for its readout.
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x(),
                 event->position().y());
}

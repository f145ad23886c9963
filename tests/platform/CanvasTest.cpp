/*
 * Tests a canvas that keeps a lasting image drawn through the device context from hDC. Overlays
 * show only in Rendered until Refresh drops them. Cls repaints the back colour or a stored
 * picture, and growing the canvas keeps earlier pixels. Mouse events come out as signals that
 * carry numeric button and modifier codes.
 */
#include "Canvas.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

TEST(Canvas, DrawingPersistsAndOverlayVanishesAtRefresh) {
    Canvas canvas;
    canvas.SetSizePixels(40, 30);
    // Colour values keep red in the low byte: 0x00FF00 reads back as qRgb(0, 255, 0), and 0x0000FF
    // at 52 as qRgb(255, 0, 0).
    canvas.SetBackColor(0x00FF00);
    canvas.Cls();
    EXPECT_EQ(canvas.Image().size(), QSize(40, 30));
    EXPECT_EQ(canvas.Image().pixel(39, 29), qRgb(0, 255, 0));

    DeviceContext& dc = canvas.hDC();
    // The alignment 30 is set so that 37 can check that Cls leaves the context's state alone.
    dc.SetTextAlign(30);
    dc.MoveToEx(0, 5);
    dc.LineTo(20, 5);
    canvas.DrawOverlayRectangle(2, 2, 30, 20, 0x00FFFF, 2);
    // One overlay rectangle counts as four overlay items.
    EXPECT_EQ(canvas.OverlayCount(), 4);
    EXPECT_EQ(canvas.Image().pixel(10, 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.Image().pixel(2, 10), qRgb(0, 255, 0)) << "the overlay stays off the image";
    EXPECT_EQ(canvas.Rendered().pixel(2, 2), qRgb(255, 255, 0)) << "but shows on the screen";

    canvas.Refresh();
    EXPECT_EQ(canvas.OverlayCount(), 0);
    // With the overlays gone, Rendered is the bare image.
    EXPECT_EQ(canvas.Rendered(), canvas.Image());
    EXPECT_EQ(canvas.Image().pixel(10, 5), qRgb(0, 0, 0));

    canvas.Cls();
    EXPECT_EQ(canvas.Image().pixel(10, 5), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.hDC().TextAlignFlags(), 30) << "the device context keeps its state";

    // Growing keeps what was drawn; the new part takes the back colour.
    canvas.hDC().SetPixel(1, 1, 0xFF0000);
    canvas.SetSizePixels(60, 30);
    // The pixel set before growing survives, while the new column 59 shows the green back colour.
    EXPECT_EQ(canvas.Image().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Image().pixel(59, 0), qRgb(0, 255, 0));
    canvas.hDC().SetPixel(59, 0, 0);
    EXPECT_EQ(canvas.Image().pixel(59, 0), qRgb(0, 0, 0)) << "the device context draws on the grown image";
}

TEST(Canvas, PictureSurvivesCls) {
    Canvas canvas;
    canvas.SetSizePixels(10, 10);
    EXPECT_TRUE(canvas.Picture().isNull());
    canvas.hDC().SetPixel(3, 3, 0x0000FF);
    // The image becomes the picture, so Cls paints (3, 3) red from it instead of the back colour.
    canvas.SetPicture(canvas.Image());
    canvas.Cls();
    EXPECT_EQ(canvas.Image().pixel(3, 3), qRgb(255, 0, 0));
}

TEST(Canvas, MouseEventsCarryButtonAndModifierCodes) {
    Canvas canvas;
    canvas.SetSizePixels(100, 100);
    std::vector<std::tuple<char, int, int, float, float>> seen;
    QObject::connect(&canvas, &Canvas::MouseDown,
                     [&](int b, int s, float x, float y) { seen.emplace_back('D', b, s, x, y); });
    QObject::connect(&canvas, &Canvas::MouseMove,
                     [&](int b, int s, float x, float y) { seen.emplace_back('M', b, s, x, y); });
    QObject::connect(&canvas, &Canvas::MouseUp,
                     [&](int b, int s, float x, float y) { seen.emplace_back('U', b, s, x, y); });
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                          Qt::KeyboardModifiers modifiers, QPointF at) {
        QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(&canvas, &event);
    };
    send(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton | Qt::LeftButton, Qt::ControlModifier,
         {5, 6});
    send(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton | Qt::LeftButton,
         Qt::ShiftModifier | Qt::AltModifier, {7, 8});
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, {9.5, 10});
    using Event = std::tuple<char, int, int, float, float>;
    // Traced codes: pressing the middle button gives 4, with Control as 2. The move reports left
    // and middle held as 1 + 4 = 5, and Shift plus Alt as 1 + 4 = 5. The release gives right as 2
    // and no modifiers as 0.
    EXPECT_EQ(seen, (std::vector<Event>{
                        {'D', 4, 2, 5.0f, 6.0f}, {'M', 5, 5, 7.0f, 8.0f}, {'U', 2, 0, 9.5f, 10.0f}}));
}

#include "ShapeStamps.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// Two drawings of a shape, as a caller could give them: a box filled over the
// corners' bounds with the pen on the first corner, and a lone background pixel.
void FillBoxPenFirst(QImage& scratch, const StampedShape& shape, const StandInColors& colors) {
    int left = shape.Corners[0].x, top = shape.Corners[0].y, right = left, bottom = top;
    for (const POINT& p : shape.Corners) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            scratch.setPixel(x, y, PixelOfColor(colors.Fill));
    scratch.setPixel(shape.Corners[0].x, shape.Corners[0].y, PixelOfColor(colors.Pen));
}

void BackgroundOnFirst(QImage& scratch, const StampedShape& shape, const StandInColors& colors) {
    scratch.setPixel(shape.Corners[0].x, shape.Corners[0].y, PixelOfColor(colors.Background));
}

// A colour the stamp cannot carry: it stands for no paint.
void ForeignColour(QImage& scratch, const StampedShape& shape, const StandInColors&) {
    scratch.setPixel(shape.Corners[0].x, shape.Corners[0].y, PixelOfColor(0x123456));
}

DirectPixels PixelsOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height(), image.format()};
}

// The pixels of the image that are not black, as (x, y, colour).
std::vector<std::array<int, 3>> Painted(const QImage& image) {
    std::vector<std::array<int, 3>> painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const ColorRef c = ColorOfPixel(image.pixel(x, y)); c != 0)
                painted.push_back({x, y, c});
    return painted;
}

// What FillBoxPenFirst gives the test's shape, its top left at (x, y) on the
// image: the pen (0x00FF00) on the first corner, the fill (0x0000FF) elsewhere.
std::vector<std::array<int, 3>> BoxWithPenFirst(int x, int y) {
    return {{x, y, 0x00FF00},     {x + 1, y, 0x0000FF},     {x + 2, y, 0x0000FF},
            {x, y + 1, 0x0000FF}, {x + 1, y + 1, 0x0000FF}, {x + 2, y + 1, 0x0000FF}};
}

} // namespace

// The cache keeps what the caller's drawing gave a shape and paints it again
// moved by whole pixels and in the shape's own paints; it draws nothing of its
// own, and a second drawing of the same shape is not given the first's stamp.
TEST(ShapeStamps, PaintWhatTheCallersDrawingGaveMovedAndInTheShapesPaints) {
    const std::array<POINT, 3> corners{{{10, 10}, {12, 10}, {12, 11}}};
    StampedShape shape;
    shape.Corners = corners;
    const StampPaints paints{PixelOfColor(0x0000FF), PixelOfColor(0x00FF00), PixelOfColor(0xFF0000)};

    struct Case {
        const char* name;
        DrawShapeAfresh draw;
        std::int64_t shiftX, shiftY;
        std::vector<std::array<int, 3>> painted;
    };
    const Case cases[] = {
        {"BoxAndPen", FillBoxPenFirst, 20, 30, BoxWithPenFirst(30, 40)},
        {"TheSameStampElsewhere", FillBoxPenFirst, -5, 7, BoxWithPenFirst(5, 17)},
        {"AnotherDrawingOfTheShape", BackgroundOnFirst, 20, 30, {{30, 40, 0xFF0000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::black);
        shape.ShiftX = c.shiftX;
        shape.ShiftY = c.shiftY;
        EXPECT_TRUE(PaintStamped(shape, paints, PixelsOf(image), c.draw));
        EXPECT_EQ(Painted(image), c.painted);
    }
}

TEST(ShapeStamps, ShapesWithoutAStampPaintNothing) {
    const std::array<POINT, 2> box{{{10, 10}, {14, 14}}};
    const std::array<POINT, 9> nine{};
    struct Case {
        const char* name;
        std::span<const POINT> corners;
        int penWidth;
        std::int64_t shiftX;
        DrawShapeAfresh draw;
    };
    const Case cases[] = {
        {"AColourOfNoPaint", box, 1, 0, ForeignColour},
        {"NineCorners", nine, 1, 20, FillBoxPenFirst},
        {"PenWiderThanSixteen", box, 17, 20, FillBoxPenFirst},
        {"WithinThePenAndTwoOfTheEdge", box, 1, -8, FillBoxPenFirst},
        {"BeyondTheRightEdge", box, 1, 48, FillBoxPenFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::black);
        StampedShape shape;
        shape.Kind = StampKind::Ellipse;
        shape.Corners = c.corners;
        shape.PenWidth = c.penWidth;
        shape.ShiftX = c.shiftX;
        EXPECT_FALSE(PaintStamped(shape, {1, 2, 3}, PixelsOf(image), c.draw));
        EXPECT_TRUE(Painted(image).empty());
    }
}

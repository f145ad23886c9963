#include "QPainterDeviceContext.h"
#include "RecordingDeviceContext.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr ColorRef White = 0xFFFFFF;
constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Blue = 0xFF0000;

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

ColorRef PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// The pixels where two pictures of the same size differ.
int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += PixelAt(a, x, y) != PixelAt(b, x, y);
    return differing;
}

} // namespace

TEST(DeviceContext, NewContextIsInDefaultState) {
    RecordingDeviceContext dc;
    EXPECT_EQ(dc.CurrentPen(), (PenDesc{PenStyle::Solid, 1, 0}));
    EXPECT_EQ(dc.CurrentBrush(), (BrushDesc{false, White}));
    EXPECT_EQ(dc.TextAlignFlags(), 0);
    EXPECT_EQ(dc.TextColor(), 0);
    EXPECT_EQ(dc.BkColor(), White);
    EXPECT_EQ(dc.BkModeValue(), BkMode::Opaque);
    EXPECT_EQ(dc.ROP2(), RasterOp::CopyPen);
    EXPECT_EQ(dc.MapModeValue(), MapMode::Text);
    EXPECT_EQ(dc.CurrentPosition(), (POINT{0, 0}));
}

TEST(DeviceContext, SelectReturnsPreviousAndSettersReturnOldValues) {
    RecordingDeviceContext dc;
    const GdiHandle pen = dc.CreatePen(PenStyle::Dot, 2, Red);
    const GdiHandle oldPen = dc.SelectObject(pen);
    EXPECT_EQ(dc.CurrentPen(), (PenDesc{PenStyle::Dot, 2, Red}));
    const GdiHandle nullBrush = dc.GetStockObject(StockObject::NullBrush);
    const GdiHandle oldBrush = dc.SelectObject(nullBrush);
    EXPECT_TRUE(dc.CurrentBrush().Null);
    EXPECT_EQ(dc.SelectObject(oldPen), pen);
    EXPECT_EQ(dc.SelectObject(oldBrush), nullBrush);
    EXPECT_EQ(dc.SelectObject(99), 0) << "an unknown handle selects nothing";
    EXPECT_EQ(dc.SetTextAlign(30), 0);
    EXPECT_EQ(dc.SetTextAlign(6), 30);
    EXPECT_EQ(dc.MoveToEx(5, 7), (POINT{0, 0}));
    EXPECT_EQ(dc.MoveToEx(1, 1), (POINT{5, 7}));
    EXPECT_TRUE(dc.DeleteObject(pen));
    EXPECT_FALSE(dc.DeleteObject(pen)) << "a deleted handle is gone";
}

// Fault pinned: handles were numbered on without end, so after 65,536 objects
// (one redraw of a large data set) a new brush took the stock hollow brush's
// handle and the net's circle was drawn filled. Handles now come round again,
// never take a stock handle and never the handle of a live object.
TEST(DeviceContext, HandlesOfALongSessionLeaveStockAndLiveObjectsAlone) {
    QImage image = WhiteImage(14, 14);
    QPainterDeviceContext dc(image);
    const GdiHandle keptPen = dc.CreatePen(PenStyle::Solid, 1, Red);
    for (int i = 0; i < 3 * 0x10000; ++i) {
        const GdiHandle brush = dc.CreateSolidBrush(Blue);
        ASSERT_NE(brush, 0);
        ASSERT_NE(brush, keptPen);
        dc.SelectObject(brush); // leaves the brush selected, as a symbol does between calls
        dc.SelectObject(dc.GetStockObject(StockObject::WhiteBrush));
        ASSERT_TRUE(dc.DeleteObject(brush));
    }
    dc.SelectObject(keptPen);
    dc.SelectObject(dc.GetStockObject(StockObject::NullBrush));
    dc.Rectangle(2, 2, 10, 10);
    EXPECT_EQ(PixelAt(image, 2, 2), Red);
    EXPECT_EQ(PixelAt(image, 5, 5), White) << "the hollow brush leaves the inside";
}

// A pane's context lives as long as its window and creates a pen and a brush for
// every symbol: after more objects than there are handles below the stock
// objects', no created object takes a stock object's handle or a live object's,
// and the stock objects stay what they are (a hollow shape stays hollow).
TEST(DeviceContext, ManyObjectsLeaveTheStockObjectsAlone) {
    QImage image = WhiteImage(4, 4);
    QPainterDeviceContext dc(image);
    const GdiHandle kept = dc.CreatePen(PenStyle::Dash, 3, Red);
    const GdiHandle stock[] = {
        dc.GetStockObject(StockObject::WhiteBrush), dc.GetStockObject(StockObject::NullBrush),
        dc.GetStockObject(StockObject::BlackPen), dc.GetStockObject(StockObject::SystemFont)};
    int collisions = 0;
    for (int i = 0; i < 140000; ++i) {
        const GdiHandle pen = dc.CreatePen(PenStyle::Solid, 1, i & 0xFFFFFF);
        const GdiHandle brush = dc.CreateSolidBrush(i & 0xFFFFFF);
        for (const GdiHandle taken : stock)
            collisions += pen == taken || brush == taken;
        collisions += pen == kept || brush == kept;
        const GdiHandle oldPen = dc.SelectObject(pen);
        const GdiHandle oldBrush = dc.SelectObject(brush);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        EXPECT_TRUE(dc.DeleteObject(pen) && dc.DeleteObject(brush)) << i;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(collisions, 0);
    EXPECT_EQ(dc.GetStockObject(StockObject::NullBrush), stock[1]);
    EXPECT_EQ(dc.CurrentBrush(), (BrushDesc{false, White}));
    EXPECT_EQ(dc.CurrentPen(), (PenDesc{PenStyle::Solid, 1, 0}));
    dc.SelectObject(stock[1]);
    EXPECT_TRUE(dc.CurrentBrush().Null);
    dc.SelectObject(kept);
    EXPECT_EQ(dc.CurrentPen(), (PenDesc{PenStyle::Dash, 3, Red}));
}

TEST(RecordingDeviceContext, ChecksObjectDiscipline) {
    {
        SCOPED_TRACE("Clean");
        RecordingDeviceContext dc;
        const GdiHandle pen = dc.CreatePen(0, 1, Red);
        const GdiHandle old = dc.SelectObject(pen);
        dc.MoveToEx(1, 2);
        dc.LineTo(3, 4);
        dc.SelectObject(old);
        dc.DeleteObject(pen);
        EXPECT_TRUE(dc.Problems().empty());
        EXPECT_EQ(dc.Described(),
                  (std::vector<std::string>{"CreatePen 0,1,255", "SelectObject 1", "MoveToEx 1,2",
                                            "LineTo 3,4", "SelectObject 1007", "DeleteObject 1"}));
        EXPECT_EQ(dc.Calls("LineTo").at(0).Pen, (PenDesc{0, 1, Red})) << "the pen in effect is recorded";
        EXPECT_EQ(dc.Drawing(), (std::vector<std::string>{"MoveToEx 1,2", "LineTo 3,4"}));
    }
    {
        SCOPED_TRACE("NeverDeleted");
        RecordingDeviceContext dc;
        dc.CreateSolidBrush(Blue);
        EXPECT_EQ(dc.Problems(), (std::vector<std::string>{"object 1 never deleted"}));
    }
    {
        SCOPED_TRACE("DeletedWhileSelected");
        RecordingDeviceContext dc;
        const GdiHandle brush = dc.CreateSolidBrush(Blue);
        dc.SelectObject(brush);
        EXPECT_FALSE(dc.DeleteObject(brush));
        const auto problems = dc.Problems();
        ASSERT_EQ(problems.size(), 3u);
        EXPECT_EQ(problems[0], "DeleteObject refused for object 1");
        EXPECT_EQ(problems[1], "object 1 never deleted");
        EXPECT_EQ(problems[2], "default brush not selected back");
    }
}

TEST(QPainterDeviceContext, LineToLeavesTheEndPixel) {
    QImage image = WhiteImage(20, 20);
    QPainterDeviceContext dc(image);
    dc.MoveToEx(2, 5);
    dc.LineTo(10, 5);
    EXPECT_EQ(PixelAt(image, 2, 5), 0);
    EXPECT_EQ(PixelAt(image, 9, 5), 0);
    EXPECT_EQ(PixelAt(image, 10, 5), White);
    EXPECT_EQ(dc.CurrentPosition(), (POINT{10, 5}));
    // A diagonal of 5 steps sets 5 pixels, the last one left out.
    dc.MoveToEx(0, 10);
    dc.LineTo(5, 15);
    EXPECT_EQ(PixelAt(image, 4, 14), 0);
    EXPECT_EQ(PixelAt(image, 5, 15), White);
    EXPECT_EQ(InkBox(image), QRect(QPoint(0, 5), QPoint(9, 14)));
}

TEST(QPainterDeviceContext, PolylineLeavesOnlyItsLastPoint) {
    QImage image = WhiteImage(20, 20);
    QPainterDeviceContext dc(image);
    const POINT points[] = {{2, 2}, {8, 2}, {8, 8}};
    dc.Polyline(points);
    EXPECT_EQ(PixelAt(image, 8, 2), 0) << "inner vertex drawn";
    EXPECT_EQ(PixelAt(image, 8, 7), 0);
    EXPECT_EQ(PixelAt(image, 8, 8), White);
}

TEST(QPainterDeviceContext, ShapesFillAndOutlineAsGdi) {
    struct ShapeCase {
        const char* name;
        bool nullBrush;
        bool nullPen;
        ColorRef edge;   // pixel (2, 2): the top left corner of the box (2, 2)-(10, 10)
        ColorRef inside; // pixel (5, 5)
        ColorRef right;  // pixel (9, 5): the last column inside the box
    };
    const ShapeCase cases[] = {
        {"Filled", false, false, Red, Blue, Red},
        {"Hollow", true, false, Red, White, Red},
        {"NullPen", false, true, Blue, Blue, White},
    };
    for (const ShapeCase& row : cases) {
        SCOPED_TRACE(row.name);
        QImage image = WhiteImage(14, 14);
        QPainterDeviceContext dc(image);
        const GdiHandle pen = dc.CreatePen(row.nullPen ? PenStyle::Null : PenStyle::Solid, 1, Red);
        const GdiHandle brush =
            row.nullBrush ? dc.GetStockObject(StockObject::NullBrush) : dc.CreateSolidBrush(Blue);
        dc.SelectObject(pen);
        dc.SelectObject(brush);
        dc.Rectangle(2, 2, 10, 10);
        EXPECT_EQ(PixelAt(image, 2, 2), row.edge);
        EXPECT_EQ(PixelAt(image, 5, 5), row.inside);
        EXPECT_EQ(PixelAt(image, 9, 5), row.right);
        EXPECT_EQ(PixelAt(image, 10, 5), White) << "right edge excluded";
    }
}

TEST(QPainterDeviceContext, PolygonOutlinesEveryVertexAndFills) {
    QImage image = WhiteImage(20, 20);
    QPainterDeviceContext dc(image);
    dc.SelectObject(dc.CreatePen(0, 1, Red));
    dc.SelectObject(dc.CreateSolidBrush(Blue));
    const POINT square[] = {{3, 3}, {3, 13}, {13, 13}, {13, 3}};
    dc.Polygon(square);
    for (const POINT& corner : square)
        EXPECT_EQ(PixelAt(image, corner.x, corner.y), Red);
    EXPECT_EQ(PixelAt(image, 8, 8), Blue);
    EXPECT_EQ(InkBox(image), QRect(QPoint(3, 3), QPoint(13, 13)));
}

TEST(QPainterDeviceContext, DottedPenFollowsGdiPatternAndBackgroundMode) {
    for (const int mode : {BkMode::Transparent, BkMode::Opaque}) {
        SCOPED_TRACE(mode);
        QImage image = WhiteImage(20, 3);
        image.fill(Qt::green);
        QPainterDeviceContext dc(image);
        dc.SetBkMode(mode);
        dc.SelectObject(dc.CreatePen(PenStyle::Dot, 1, 0));
        dc.MoveToEx(0, 1);
        dc.LineTo(12, 1);
        // Three pixels on, three off.
        EXPECT_EQ(PixelAt(image, 0, 1), 0);
        EXPECT_EQ(PixelAt(image, 2, 1), 0);
        EXPECT_EQ(PixelAt(image, 3, 1), mode == BkMode::Opaque ? White : 0x00FF00);
        EXPECT_EQ(PixelAt(image, 6, 1), 0);
    }
}

TEST(QPainterDeviceContext, XorPenInvertsTwice) {
    QImage image = WhiteImage(10, 10);
    QPainterDeviceContext dc(image);
    dc.SetROP2(RasterOp::XorPen);
    dc.SelectObject(dc.CreatePen(0, 1, White));
    dc.MoveToEx(0, 4);
    dc.LineTo(9, 4);
    EXPECT_EQ(PixelAt(image, 3, 4), 0);
    dc.MoveToEx(0, 4);
    dc.LineTo(9, 4);
    EXPECT_EQ(PixelAt(image, 3, 4), White);
}

TEST(QPainterDeviceContext, TextBoxAlignmentTurningAndOpaqueBackground) {
    // Box of "MMMM" at height 20: centred on x, base line on y; never the glyph shapes.
    const auto textBox = [](int escapement, int mode, int align) {
        QImage image = WhiteImage(200, 200);
        QPainterDeviceContext dc(image);
        FontDesc font;
        font.Height = 20;
        font.Escapement = escapement;
        font.FaceName = "Arial";
        dc.SelectObject(dc.CreateFontIndirect(font));
        dc.SetBkMode(mode);
        dc.SetBkColor(Blue);
        dc.SetTextAlign(align);
        dc.TextOut(100, 100, "MMMM");
        return std::make_pair(InkBox(image), image);
    };
    const auto [flat, flatImage] = textBox(0, BkMode::Transparent, 30);
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_NEAR(flat.center().x(), 100, 2);
    EXPECT_LE(flat.bottom(), 100) << "the base line lies on y";
    EXPECT_GE(flat.bottom(), 97);

    const auto [turned, turnedImage] = textBox(900, BkMode::Transparent, 30);
    EXPECT_GT(turned.height(), turned.width()) << "escapement 900 runs the text upwards";
    EXPECT_NEAR(turned.center().y(), 100, 2);
    EXPECT_LE(turned.right(), 100) << "the letters lie left of x";

    const auto [opaque, opaqueImage] = textBox(0, BkMode::Opaque, 6);
    EXPECT_EQ(PixelAt(opaqueImage, opaque.left() + 1, opaque.top()), Blue) << "opaque mode paints the cell";
    EXPECT_EQ(opaque.top(), 100) << "top alignment puts the cell's top on y";
    EXPECT_NEAR(opaque.height(), 20, 1) << "a positive height is the cell height";
}

TEST(QPainterDeviceContext, TextAlignmentFlagsPlaceTheReferencePoint) {
    // Where the ink of "Wide" lies around the reference point (100, 100).
    enum class Across { RightOfX, LeftOfX, CentredOnX };
    enum class Along { BelowY, AboveY };
    struct Case {
        const char* name;
        int flags;
        Across across;
        Along along;
    };
    const Case cases[] = {
        {"TopLeft", 0, Across::RightOfX, Along::BelowY},
        {"TopRight", 2, Across::LeftOfX, Along::BelowY},
        {"TopCenter", 6, Across::CentredOnX, Along::BelowY},
        {"BaselineLeft", 24, Across::RightOfX, Along::AboveY},
        {"BaselineRight", 26, Across::LeftOfX, Along::AboveY},
        {"BaselineCenter", 30, Across::CentredOnX, Along::AboveY},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QImage image = WhiteImage(200, 200);
        QPainterDeviceContext dc(image);
        FontDesc font;
        font.Height = 18;
        font.FaceName = "Arial";
        dc.SelectObject(dc.CreateFontIndirect(font));
        dc.SetBkMode(BkMode::Transparent);
        dc.SetTextAlign(row.flags);
        dc.TextOut(100, 100, "Wide");
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        switch (row.across) {
        case Across::RightOfX:
            EXPECT_GE(ink.left(), 100);
            EXPECT_LE(ink.left(), 102);
            break;
        case Across::LeftOfX:
            EXPECT_LE(ink.right(), 100);
            EXPECT_GE(ink.right(), 97);
            break;
        case Across::CentredOnX:
            EXPECT_NEAR(ink.center().x(), 100, 2);
            break;
        }
        if (row.along == Along::BelowY) {
            EXPECT_GE(ink.top(), 100);
            EXPECT_LE(ink.top(), 106) << "the cell's top, a little above the capitals";
        } else {
            EXPECT_LE(ink.bottom(), 100);
            EXPECT_GE(ink.bottom(), 98);
        }
    }
}

TEST(QPainterDeviceContext, AnisotropicMappingScalesCoordinates) {
    QImage image = WhiteImage(50, 50);
    QPainterDeviceContext dc(image);
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExtEx(100, 100);
    dc.SetViewportExtEx(50, 50);
    EXPECT_EQ(dc.SetPixel(40, 60, Red), Red);
    EXPECT_EQ(PixelAt(image, 20, 30), Red);
    EXPECT_EQ(dc.SetPixel(200, 0, Red), -1) << "outside the surface";
}

TEST(QPainterDeviceContext, ExternalPainterWithIsotropicMapping) {
    // As a printer page is drawn: window 200 x 100 onto a viewport of 100 x 100 keeps
    // units square at the smaller scale 0.5; origin moved to (10, 20).
    QImage image = WhiteImage(100, 100);
    QPainter painter(&image);
    QPainterDeviceContext dc(painter);
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExtEx(200, 100);
    dc.SetViewportExtEx(100, 100);
    dc.SetViewportOrgEx(10, 20);
    dc.MoveToEx(0, 0);
    dc.LineTo(100, 40);
    EXPECT_EQ(dc.SetPixel(0, 100, Red), Red);
    painter.end();
    EXPECT_EQ(PixelAt(image, 10, 20), 0);
    EXPECT_EQ(PixelAt(image, 35, 30), 0);
    EXPECT_EQ(PixelAt(image, 59, 40), 0);
    EXPECT_EQ(PixelAt(image, 60, 40), White) << "the end pixel is left out";
    EXPECT_EQ(PixelAt(image, 10, 70), Red);
}

TEST(QPainterDeviceContext, BitBltCopiesTheSourcePicture) {
    QImage source = WhiteImage(10, 10);
    source.setPixel(3, 4, qRgb(255, 0, 0));
    QPainterDeviceContext sourceDc(source);
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainterDeviceContext dc(target);
    RecordingDeviceContext noPicture;
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, noPicture, 0, 0, SrcCopy));
    EXPECT_TRUE(dc.BitBlt(0, 0, 10, 10, sourceDc, 0, 0, SrcCopy));
    EXPECT_EQ(target, source);
}

// Many small shapes, as the plot symbols are, drawn through the cached stamps
// and through the general path (an RGB888 image has no stamps and no direct
// pixel access) must give the same picture, pixel for pixel: every pen style and
// width, hollow and filled, both background modes, moved origins, shapes close to
// and across the edges, and a scaled mapping and raster modes that take the
// general path on both.
TEST(QPainterDeviceContext, StampedShapesMatchShapesDrawnAfresh) {
    struct MappingCase {
        const char* name;
        QImage::Format format;
        POINT windowOrg;
        POINT viewportOrg;
        bool scaled;
    };
    const MappingCase cases[] = {
        {"Plain", QImage::Format_RGB32, {0, 0}, {0, 0}, false},
        {"MovedOrigins", QImage::Format_RGB32, {37, -12}, {-5, 21}, false},
        {"Argb", QImage::Format_ARGB32, {0, 0}, {3, 4}, false},
        {"Scaled", QImage::Format_RGB32, {0, 0}, {0, 0}, true},
    };
    for (const MappingCase& mapping : cases) {
        SCOPED_TRACE(mapping.name);
        QImage stamped(320, 240, mapping.format);
        stamped.fill(Qt::white);
        QImage afresh(320, 240, QImage::Format_RGB888);
        afresh.fill(Qt::white);
        QPainterDeviceContext stampedDc(stamped);
        QPainterDeviceContext afreshDc(afresh);
        std::mt19937 random(20261214);
        const auto draw = [&](QPainterDeviceContext& dc, std::mt19937 generator) {
            dc.SetWindowOrgEx(mapping.windowOrg.x, mapping.windowOrg.y);
            dc.SetViewportOrgEx(mapping.viewportOrg.x, mapping.viewportOrg.y);
            if (mapping.scaled) {
                dc.SetMapMode(MapMode::Anisotropic);
                dc.SetWindowExtEx(3, 2);
                dc.SetViewportExtEx(2, 3);
            }
            const auto pick = [&generator](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(generator);
            };
            for (int i = 0; i < 3000; ++i) {
                const ColorRef line = pick(0, 0xFFFFFF);
                const ColorRef fill = pick(0, 0xFFFFFF);
                const int style = pick(0, 5);
                const int width = pick(0, 5) < 4 ? 1 : pick(0, 4);
                const GdiHandle pen = dc.CreatePen(style, width, line);
                const GdiHandle brush =
                    pick(0, 3) == 0 ? dc.GetStockObject(StockObject::NullBrush) : dc.CreateSolidBrush(fill);
                const GdiHandle oldPen = dc.SelectObject(pen);
                const GdiHandle oldBrush = dc.SelectObject(brush);
                dc.SetBkMode(pick(0, 1) ? BkMode::Opaque : BkMode::Transparent);
                dc.SetBkColor(pick(0, 0xFFFFFF));
                dc.SetROP2(pick(0, 9) == 0 ? RasterOp::XorPen : RasterOp::CopyPen);
                const int size = pick(0, 3) == 0 ? pick(0, 80) : pick(0, 14);
                const int x = pick(-30, 340);
                const int y = pick(-30, 260);
                if (pick(0, 1)) {
                    std::vector<POINT> corners(static_cast<size_t>(pick(2, 9)));
                    for (POINT& corner : corners)
                        corner = {x + pick(0, size), y + pick(0, size)};
                    dc.Polygon(corners);
                } else {
                    dc.Ellipse(x, y, x + pick(0, size), y + pick(0, size));
                }
                dc.SelectObject(oldPen);
                dc.SelectObject(oldBrush);
                dc.DeleteObject(pen);
                dc.DeleteObject(brush);
            }
        };
        draw(stampedDc, random);
        draw(afreshDc, random);
        EXPECT_EQ(DifferingPixels(stamped, afresh), 0);
    }
}

// Lines of wide pens, as the stereonet's foliation planes are (sampled curves
// of short steps, repeated points, some long steps), drawn from their
// segments' stamps and through the general path (RGB888) must give the same
// picture: pens of width 2 to 7 (the widest drawn afresh on both), lines
// crossing each other and the edges, moved origins, some in XOR mode.
TEST(QPainterDeviceContext, WideLinesFromStampsMatchLinesDrawnAfresh) {
    for (const POINT origin : {POINT{0, 0}, POINT{-7, 13}}) {
        SCOPED_TRACE(origin.x);
        QImage stamped(320, 240, QImage::Format_RGB32);
        stamped.fill(Qt::white);
        QImage afresh(320, 240, QImage::Format_RGB888);
        afresh.fill(Qt::white);
        QPainterDeviceContext stampedDc(stamped);
        QPainterDeviceContext afreshDc(afresh);
        const auto draw = [&](QPainterDeviceContext& dc, std::mt19937 generator) {
            dc.SetViewportOrgEx(origin.x, origin.y);
            const auto pick = [&generator](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(generator);
            };
            for (int i = 0; i < 600; ++i) {
                const GdiHandle pen = dc.CreatePen(pick(0, 4), pick(2, 7), pick(0, 0xFFFFFF));
                const GdiHandle oldPen = dc.SelectObject(pen);
                dc.SetROP2(pick(0, 9) == 0 ? RasterOp::XorPen : RasterOp::CopyPen);
                const int step = pick(0, 4) == 0 ? 40 : pick(1, 6);
                std::vector<POINT> points(static_cast<size_t>(pick(2, 60)));
                POINT at{pick(-20, 340), pick(-20, 260)};
                for (POINT& point : points) {
                    point = at;
                    if (pick(0, 5) != 0)
                        at = {at.x + pick(-step, step), at.y + pick(-step, step)};
                }
                dc.Polyline(points);
                dc.SelectObject(oldPen);
                dc.DeleteObject(pen);
            }
        };
        std::mt19937 random(20261215);
        draw(stampedDc, random);
        draw(afreshDc, random);
        EXPECT_EQ(DifferingPixels(stamped, afresh), 0);
    }
}

namespace {

// A background of many colours, each pixel its own, so that every raster mode
// leaves a mark that shows which pixels it reached and how often.
QImage MottledImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random() | 0xFF000000u);
    return image;
}

// The points of a circle sampled once per degree, rounded: mostly one-step
// segments, some repeated points, some of two steps for the larger radii.
std::vector<POINT> SampledCircle(double cx, double cy, double radius) {
    std::vector<POINT> points;
    for (int degree = 0; degree <= 360; ++degree) {
        const double angle = degree * 3.14159265358979 / 180;
        points.push_back({static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                          static_cast<int>(std::lround(cy + radius * std::sin(angle)))});
    }
    return points;
}

// A walk of steps -1..1 in each coordinate from a start in or near the surface,
// with now and then a long step.
std::vector<POINT> RandomWalk(std::mt19937& random, int width, int height) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<POINT> points(static_cast<size_t>(pick(2, 300)));
    POINT at{pick(-10, width + 10), pick(-10, height + 10)};
    for (POINT& point : points) {
        point = at;
        const int step = pick(0, 30) == 0 ? 25 : 1;
        at = {at.x + step * pick(-1, 1), at.y + step * pick(-1, 1)};
    }
    return points;
}

// Thin lines of one pen style under one raster mode, of both widths and both
// background modes: sampled circles (open, and closed as polygons), random walks
// and chains of LineTo; some cross the edges.
void DrawThinLines(QPainterDeviceContext& dc, int rop, int style, std::mt19937 random) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    dc.SetROP2(rop);
    dc.SelectObject(dc.GetStockObject(StockObject::NullBrush));
    for (const int width : {0, 1}) {
        for (const int mode : {BkMode::Transparent, BkMode::Opaque}) {
            const GdiHandle pen = dc.CreatePen(style, width, pick(0, 0xFFFFFF));
            const GdiHandle oldPen = dc.SelectObject(pen);
            dc.SetBkMode(mode);
            dc.SetBkColor(pick(0, 0xFFFFFF));
            dc.Polyline(SampledCircle(pick(0, 160), pick(0, 120), pick(3, 70) + 0.3));
            dc.Polygon(SampledCircle(pick(20, 140), pick(20, 100), pick(3, 40) + 0.6));
            for (int i = 0; i < 3; ++i)
                dc.Polyline(RandomWalk(random, 160, 120));
            for (const POINT& point : RandomWalk(random, 160, 120))
                dc.LineTo(point.x, point.y);
            dc.SelectObject(oldPen);
            dc.DeleteObject(pen);
        }
    }
}

} // namespace

// Lines of one-pixel pens (widths 0 and 1) drawn with the shortcuts (one-step
// segments painted inline, longer ones walked along the rows) and with every
// segment drawn pixel by pixel must give the same picture: every pen style
// (dash patterns running on across the joins) and every raster mode, both
// background modes, on a mottled background; lines of mostly one-step segments
// crossing the edges, with moved origins and with a scaled mapping.
TEST(QPainterDeviceContext, ThinLinesWithShortcutsMatchLinesDrawnPixelByPixel) {
    struct MappingCase {
        const char* name;
        POINT windowOrg;
        POINT viewportOrg;
        bool scaled;
    };
    const MappingCase mappings[] = {
        {"Plain", {0, 0}, {0, 0}, false},
        {"MovedOrigins", {9, -4}, {-3, 6}, false},
        {"Scaled", {0, 0}, {0, 0}, true},
    };
    for (const MappingCase& mapping : mappings) {
        for (int rop = 1; rop <= 16; ++rop) {
            for (int style = PenStyle::Solid; style <= PenStyle::Null; ++style) {
                SCOPED_TRACE(std::string(mapping.name) + " rop " + std::to_string(rop) + " style " +
                             std::to_string(style));
                QImage fast = MottledImage(160, 120);
                QImage reference = fast.copy();
                QPainterDeviceContext fastDc(fast);
                QPainterDeviceContext referenceDc(reference);
                referenceDc.SetLineShortcuts(false);
                for (QPainterDeviceContext* dc : {&fastDc, &referenceDc}) {
                    dc->SetShapeStamps(false);
                    dc->SetWindowOrgEx(mapping.windowOrg.x, mapping.windowOrg.y);
                    dc->SetViewportOrgEx(mapping.viewportOrg.x, mapping.viewportOrg.y);
                    if (mapping.scaled) {
                        dc->SetMapMode(MapMode::Anisotropic);
                        dc->SetWindowExtEx(5, 4);
                        dc->SetViewportExtEx(4, 5);
                    }
                    DrawThinLines(*dc, rop, style, std::mt19937(static_cast<unsigned>(100 * rop + style)));
                }
                EXPECT_EQ(DifferingPixels(fast, reference), 0);
                if (style != PenStyle::Null && rop != 11) {
                    EXPECT_GT(DifferingPixels(fast, MottledImage(160, 120)), 0) << "the lines left no mark";
                }
            }
        }
    }
}

// The recording's fixed metric, worked by hand: (|height| + 1) / 2 per byte.
TEST(RecordingDeviceContext, TextWidthIsHalfTheHeightRoundedUpPerCharacter) {
    struct Case {
        const char* name;
        int height;
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"EvenHeight", 14, " 1.00", 5 * 7},          {"OddHeightRoundsUp", 15, " 1.00", 5 * 8},
        {"NegativeHeight", -13, "Kmean", 5 * 7},     {"DefaultHeight", 0, "ab", 2 * 8},
        {"SingleByteCharacter", 14, "\xB5m", 2 * 7}, {"Empty", 14, "", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingDeviceContext dc;
        FontDesc font;
        font.Height = row.height;
        font.FaceName = "Arial";
        EXPECT_EQ(dc.TextWidth(font, row.text), row.width);
        EXPECT_TRUE(dc.Calls().empty()) << "measuring draws nothing";
    }
}

namespace {

// A context drawing text on a fresh image: directly or through an external
// painter (as a printer page is drawn), at a scale of 1 or 2 device pixels per unit.
struct TextScene {
    bool External = false;
    int Scale = 1;
    int Height = 0;
};

// The texts drawn at (x, 10), top left aligned, in red on blue in the background
// mode; and TextWidth of the text measured, on the same context.
std::pair<QImage, int> DrawTexts(const TextScene& scene,
                                 const std::vector<std::pair<int, std::string>>& texts, int bkMode,
                                 const std::string& measured) {
    QImage image = WhiteImage(800, 160);
    QPainter painter;
    std::unique_ptr<QPainterDeviceContext> dc;
    if (scene.External) {
        painter.begin(&image);
        dc = std::make_unique<QPainterDeviceContext>(painter);
    } else {
        dc = std::make_unique<QPainterDeviceContext>(image);
    }
    if (scene.Scale != 1) {
        dc->SetMapMode(MapMode::Anisotropic);
        dc->SetWindowExtEx(1, 1);
        dc->SetViewportExtEx(scene.Scale, scene.Scale);
    }
    FontDesc font;
    font.Height = scene.Height;
    font.FaceName = "Arial";
    const GdiHandle handle = dc->CreateFontIndirect(font);
    const GdiHandle old = dc->SelectObject(handle);
    dc->SetBkMode(bkMode);
    dc->SetBkColor(Blue);
    dc->SetTextColor(Red);
    for (const auto& [x, text] : texts)
        dc->TextOut(x, 10, text);
    const int width = dc->TextWidth(font, measured);
    dc->SelectObject(old);
    dc->DeleteObject(handle);
    dc.reset();
    painter.end();
    return {image, width};
}

// The columns in which row y of the image has a colour other than white:
// the first, and one past the last.
std::pair<int, int> InkColumns(const QImage& image, int y) {
    int first = -1;
    int end = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (PixelAt(image, x, y) == White)
            continue;
        if (first < 0)
            first = x;
        end = x + 1;
    }
    return {first, end};
}

} // namespace

// TextWidth is the advance TextOut paints: the opaque box TextOut fills runs
// exactly from x to x + TextWidth (scaled by the mapping where one applies), and
// a text drawn on at x + TextWidth of the text before it gives the same pixels
// as the two drawn as one text (split where no kerning pair joins them). On an
// image and through an external painter, unscaled and at a scale of 2.
TEST(QPainterDeviceContext, TextWidthIsTheAdvanceTextOutPaints) {
    struct Split {
        const char* head;
        const char* tail;
    };
    const Split splits[] = {{" 1", ".04"}, {"Kmean", " [E-06 SI]"}, {"Counts", " 1234567890"}, {"\xB5", "m"}};
    for (const bool external : {false, true}) {
        for (const int scale : {1, 2}) {
            for (const int height : {8, 14, 21, -30}) {
                for (const Split& split : splits) {
                    const std::string whole = std::string(split.head) + split.tail;
                    SCOPED_TRACE(std::string(external ? "External" : "Image") + " scale " +
                                 std::to_string(scale) + " height " + std::to_string(height) + " '" + whole +
                                 "'");
                    const TextScene scene{external, scale, height};
                    const auto [opaque, wholeWidth] = DrawTexts(scene, {{5, whole}}, BkMode::Opaque, whole);
                    // the box's first row lies above every glyph's ink
                    const int firstRow = InkBox(opaque).top();
                    EXPECT_EQ(PixelAt(opaque, 5 * scale, firstRow), Blue);
                    EXPECT_EQ(InkColumns(opaque, firstRow),
                              std::make_pair(5 * scale, (5 + wholeWidth) * scale));

                    const QImage atOnce = DrawTexts(scene, {{5, whole}}, BkMode::Transparent, whole).first;
                    const int headWidth = DrawTexts(scene, {}, BkMode::Transparent, split.head).second;
                    const QImage joined = DrawTexts(scene, {{5, split.head}, {5 + headWidth, split.tail}},
                                                    BkMode::Transparent, whole)
                                              .first;
                    EXPECT_GT(DifferingPixels(atOnce, WhiteImage(800, 160)), 10);
                    EXPECT_EQ(DifferingPixels(atOnce, joined), 0);
                }
            }
        }
    }
}

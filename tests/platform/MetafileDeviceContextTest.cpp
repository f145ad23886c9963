#include "MetafileDeviceContext.h"
#include "QPainterDeviceContext.h"
#include "TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int PageWidth = 320;
constexpr int PageHeight = 240;

// Every call the drawing code makes, on a page of PageWidth x PageHeight units.
// Text is drawn inside TextAreas only, where the comparison does not look, and
// away from the page's edges (the converter fits the page to what it draws).
const QRect TextAreas[] = {QRect(120, 160, 160, 60), QRect(10, 170, 45, 65)};

void DrawEveryOperation(DeviceContext& dc) {
    const GdiHandle frame = dc.CreatePen(PenStyle::Solid, 1, 0x000000);
    const GdiHandle oldPen = dc.SelectObject(frame);
    const GdiHandle oldBrush = dc.SelectObject(dc.GetStockObject(StockObject::NullBrush));
    const POINT border[] = {{0, 0}, {PageWidth - 1, 0}, {PageWidth - 1, PageHeight - 1}, {0, PageHeight - 1}};
    dc.Polygon(border);

    const GdiHandle red = dc.CreatePen(PenStyle::Solid, 1, 0x0000FF);
    dc.SelectObject(red);
    dc.MoveToEx(10, 10);
    dc.LineTo(140, 10);
    dc.LineTo(140, 60);
    const POINT zigzag[] = {{10, 30}, {40, 60}, {70, 30}, {100, 60}};
    dc.Polyline(zigzag);

    const GdiHandle wide = dc.CreatePen(PenStyle::Solid, 3, 0x008000);
    dc.SelectObject(wide);
    dc.DeleteObject(red);
    dc.MoveToEx(160, 20);
    dc.LineTo(300, 60);

    const GdiHandle blue = dc.CreateSolidBrush(0xFF0000);
    dc.SelectObject(blue);
    dc.Rectangle(20, 80, 70, 130);
    const GdiHandle dashed = dc.CreatePen(PenStyle::Dash, 1, 0x000000);
    dc.SelectObject(dashed);
    dc.DeleteObject(wide);
    // Hollow: the converter leaves ellipses unfilled.
    const GdiHandle solidBrush = dc.SelectObject(dc.GetStockObject(StockObject::NullBrush));
    dc.Ellipse(90, 80, 150, 140);
    dc.SelectObject(solidBrush);
    const GdiHandle nullPen = dc.CreatePen(PenStyle::Null, 1, 0);
    dc.SelectObject(nullPen);
    const POINT triangle[] = {{170, 130}, {210, 80}, {250, 130}};
    dc.Polygon(triangle);
    dc.SelectObject(dc.GetStockObject(StockObject::NullBrush));
    dc.SelectObject(dashed);
    dc.Rectangle(260, 80, 310, 130);
    dc.SetPixel(300, 200, 0x0000FF);
    dc.SetPixel(20, 140, 0xFF00FF);

    FontDesc font;
    font.Height = 16;
    font.Weight = 700;
    font.FaceName = "Arial";
    const GdiHandle flat = dc.CreateFontIndirect(font);
    font.Escapement = 900;
    font.Weight = 400;
    const GdiHandle turned = dc.CreateFontIndirect(font);
    const GdiHandle oldFont = dc.SelectObject(flat);
    dc.SetTextColor(0x800000);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextAlign(TextAlign::Baseline | TextAlign::Center);
    dc.TextOut(200, 180, "Counts");
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(0x00FFFF);
    dc.SetTextAlign(TextAlign::Top | TextAlign::Right);
    dc.TextOut(250, 195, "N = 12");
    dc.SelectObject(turned);
    dc.SetTextAlign(TextAlign::Baseline | TextAlign::Left);
    dc.TextOut(40, 225, "Up");

    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    for (GdiHandle object : {flat, turned, frame, blue, dashed, nullPen})
        EXPECT_TRUE(dc.DeleteObject(object));
}

bool InTextArea(int x, int y) {
    for (const QRect& area : TextAreas)
        if (area.adjusted(-3, -3, 3, 3).contains(x, y))
            return true;
    return false;
}

} // namespace

TEST(MetafileDeviceContext, WritesHeaderRecordsObjectTableAndEnd) {
    MetafileDeviceContext dc;
    const GdiHandle pen = dc.CreatePen(PenStyle::Solid, 1, 0x0000FF);
    const GdiHandle old = dc.SelectObject(pen);
    dc.MoveToEx(10, 20);
    dc.LineTo(30, -40);
    dc.SelectObject(old);
    dc.DeleteObject(pen);
    const GdiHandle brush = dc.CreateSolidBrush(0x123456);
    dc.DeleteObject(brush);
    const std::string bits = dc.CloseMetaFile();
    // Laid out by hand from the record layout: size in words (32 bits), function, parameters.
    EXPECT_EQ(HexBytes(bits),
              // header: memory metafile, 9 words, version 3.0, 61 words, 2 objects, largest record 8, 0
              "01 00 09 00 00 03 3D 00 00 00 02 00 08 00 00 00 00 00 "
              // create pen (slot 0): style 0, width (1, 0), colour 0x0000FF
              "08 00 00 00 FA 02 00 00 01 00 00 00 FF 00 00 00 "
              // select slot 0; move to y 20, x 10; line to y -40, x 30
              "04 00 00 00 2D 01 00 00 05 00 00 00 14 02 14 00 0A 00 05 00 00 00 13 02 D8 FF 1E 00 "
              // the stock black pen enters slot 1 when selected back; select slot 1; delete slot 0
              "08 00 00 00 FA 02 00 00 01 00 00 00 00 00 00 00 04 00 00 00 2D 01 01 00 "
              "04 00 00 00 F0 01 00 00 "
              // the brush takes the freed slot 0: solid, colour 0x123456, hatch 0; deleted
              "07 00 00 00 FC 02 00 00 56 34 12 00 00 00 04 00 00 00 F0 01 00 00 "
              // end record
              "03 00 00 00 00 00");
    EXPECT_EQ(dc.CloseMetaFile(), bits) << "closing again gives the same bytes";
    dc.LineTo(1, 1);
    EXPECT_EQ(dc.CloseMetaFile(), bits) << "nothing is added after closing";
}

TEST(MetafileDeviceContext, TextFontAndStateRecords) {
    MetafileDeviceContext dc;
    FontDesc font;
    font.Height = 14;
    font.Escapement = 900;
    font.Weight = 700;
    font.FaceName = "Arial";
    dc.CreateFontIndirect(font);
    dc.SetTextAlign(30);
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExtEx(900, 800);
    dc.TextOut(5, 6, "abc");
    const std::string bits = dc.CloseMetaFile();
    const std::string records = HexBytes(bits.substr(18));
    // Font: height 14, width 0, escapement 900, orientation 0, weight 700, then the bytes
    // italic .. pitch (8 x 0) and a 32-byte face name: 3 + 5 + 4 + 16 = 28 words.
    EXPECT_EQ(
        records.substr(0, 3 * 32),
        "1C 00 00 00 FB 02 0E 00 00 00 84 03 00 00 BC 02 00 00 00 00 00 00 00 00 41 72 69 61 6C 00 00 00 ");
    const std::string rest = records.substr(3 * 2 * 28);
    EXPECT_EQ(rest, "04 00 00 00 2E 01 1E 00 "
                    "04 00 00 00 03 01 08 00 "
                    "05 00 00 00 0C 02 20 03 84 03 "
                    // text: length 3, "abc" padded to 4 bytes, y 6, x 5
                    "08 00 00 00 21 05 03 00 61 62 63 00 06 00 05 00 "
                    "03 00 00 00 00 00");
}

TEST(MetafileDeviceContext, PlaceableHeaderOfThePlotPage) {
    // 900 x 800 units at 100 per inch: checksum 0x57D1.
    EXPECT_EQ(HexBytes(PlaceableMetafileHeader(0, 0, 900, 800, 100)),
              "D7 CD C6 9A 00 00 00 00 00 00 84 03 20 03 64 00 00 00 00 00 D1 57");
}

TEST(MetafileDeviceContext, IndependentReaderDrawsWhatThePainterDraws) {
    const QString converter = QStandardPaths::findExecutable("wmf2gd");
    if (converter.isEmpty())
        GTEST_SKIP() << "wmf2gd (libwmf-bin) is not installed";

    MetafileDeviceContext metafile;
    metafile.SetMapMode(MapMode::Anisotropic);
    metafile.SetWindowExtEx(PageWidth, PageHeight);
    DrawEveryOperation(metafile);
    const std::filesystem::path folder = FreshTestFolder("MetafileDeviceContext");
    const std::filesystem::path wmf = folder / "every-operation.wmf";
    const std::filesystem::path png = folder / "every-operation-wmf2gd.png";
    // 72 units per inch: the converter draws one pixel per unit.
    WriteFileBytes(wmf, PlaceableMetafileHeader(0, 0, PageWidth, PageHeight, 72) + metafile.CloseMetaFile());
    QProcess process;
    process.start(converter,
                  {"-o", QString::fromStdString(png.string()), QString::fromStdString(wmf.string())});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage converted =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);

    QImage painted(PageWidth, PageHeight, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainterDeviceContext painter(painted);
    DrawEveryOperation(painter);
    painted.save(QString::fromStdString((folder / "every-operation-qpainter.png").string()));

    ASSERT_EQ(converted.size(), painted.size());
    int paintedInk = 0;
    int convertedInk = 0;
    const double paintedMatched = MatchedInkShare(painted, converted, 2, false, InTextArea, paintedInk);
    const double convertedMatched = MatchedInkShare(converted, painted, 2, false, InTextArea, convertedInk);
    EXPECT_GT(paintedInk, 2000);
    EXPECT_NEAR(convertedInk, paintedInk, paintedInk * 0.1);
    EXPECT_GE(paintedMatched, 0.97) << "painted pixels without a converted neighbour";
    EXPECT_GE(convertedMatched, 0.97) << "converted pixels without a painted neighbour";
}

// A metafile has no device to measure on: it measures as a reader drawing with
// the program's font mapping does, the same as a QPainter context on an image.
// " 1.00" at height 14 (pixel em 14 x 2048 / 2288 = 12.5 -> 13): Arial's advance
// widths of 569 (blank, point) and 1139 (digits) per 2048 em, 3.6 -> 4 and
// 7.2 -> 7 pixels, add up to 4 + 7 + 4 + 7 + 7 = 29.
TEST(MetafileDeviceContext, TextWidthIsThatOfTheFontAReaderDrawsWith) {
    MetafileDeviceContext metafile;
    metafile.SetMapMode(MapMode::Anisotropic);
    metafile.SetWindowExtEx(900, 800);
    FontDesc font;
    font.Height = 14;
    font.FaceName = "Arial";
    EXPECT_EQ(metafile.TextWidth(font, " 1.00"), 29);
    QImage image(4, 4, QImage::Format_RGB32);
    const QPainterDeviceContext painter(image);
    for (const int height : {8, 14, -13, 21, 0}) {
        for (const int weight : {400, 700}) {
            for (const char* text : {" 1.04", "Kmean [E-06 SI]", "\xB5"}) {
                SCOPED_TRACE(std::to_string(height) + " " + std::to_string(weight) + " " + text);
                font.Height = height;
                font.Weight = weight;
                EXPECT_EQ(metafile.TextWidth(font, text), painter.TextWidth(font, text));
            }
        }
    }
    MetafileDeviceContext unmeasured;
    unmeasured.SetMapMode(MapMode::Anisotropic);
    unmeasured.SetWindowExtEx(900, 800);
    EXPECT_EQ(metafile.CloseMetaFile(), unmeasured.CloseMetaFile()) << "measuring records nothing";
}

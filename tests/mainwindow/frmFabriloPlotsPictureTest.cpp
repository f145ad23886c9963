#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "PrintDialog.h"
#include "TestSupport.h"
#include "frmFabrilo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Ticks the three "Export Graphics" boxes; restores them when done.
class PlotsPicture : public ::testing::Test {
protected:
    PlotsPicture() : Main(MainWindow()) {
        ClearData();
        Saved = {Main.Stereo().chkStereo->checkState(), Main.Plot1().chkPlot->checkState(),
                 Main.Plot2().chkPlot->checkState()};
    }
    ~PlotsPicture() override {
        Main.Stereo().chkStereo->setCheckState(Saved[0]);
        Main.Plot1().chkPlot->setCheckState(Saved[1]);
        Main.Plot2().chkPlot->setCheckState(Saved[2]);
    }
    void Tick(bool stereo, bool plot1, bool plot2) {
        Main.Stereo().chkStereo->setChecked(stereo);
        Main.Plot1().chkPlot->setChecked(plot1);
        Main.Plot2().chkPlot->setChecked(plot2);
    }
    frmFabrilo& Main;
    std::array<Qt::CheckState, 3> Saved{};
};

bool Dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Whether any pixel within one pixel of (x, y) is dark.
bool DarkNear(const QImage& image, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (Dark(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

bool AllWhite(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != White)
                return false;
    return true;
}

// The smallest rectangle holding every dark pixel; null when there is none.
QRect DarkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST_F(PlotsPicture, PageSizeFollowsTheTickedPanes) {
    // page width x height in units, 1.6 pixels each
    struct Case {
        const char* name;
        bool stereo, plot1, plot2;
        int width, height;
    };
    const Case cases[] = {
        {"Plot2", false, false, true, 640, 400},      {"Plot1", false, true, false, 640, 400},
        {"Plots", false, true, true, 672, 768},       {"Stereo", true, false, false, 608, 608},
        {"StereoPlot2", true, false, true, 672, 992}, {"StereoPlot1", true, true, false, 672, 992},
        {"All", true, true, true, 1440, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tick(c.stereo, c.plot1, c.plot2);
        Main.RenderPlotsPicture();
        EXPECT_EQ(Main.picClip->ScaleWidth(), c.width);
        EXPECT_EQ(Main.picClip->ScaleHeight(), c.height);
        EXPECT_EQ(Main.picClip->Picture(), Main.picClip->Image());
    }
}

TEST_F(PlotsPicture, AllThreePanesShowTheNetAtItsPlaceAndBlankPlots) {
    Tick(true, true, true);
    Main.RenderPlotsPicture();
    const QImage& image = Main.picClip->Picture();
    ASSERT_EQ(image.size(), QSize(1440, 800));
    // centre (200, 200) x 1.6 = (320, 320), diameter 320 x 1.6 = 512
    for (const QPoint& p : {QPoint(576, 320), QPoint(64, 320), QPoint(320, 64), QPoint(320, 576)})
        EXPECT_TRUE(DarkNear(image, p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(DarkNear(image, 320 + 200, 320 - 200));
    // the parameter plots draw nothing: the right part stays white
    EXPECT_TRUE(AllWhite(image, QRect(700, 0, 740, 800)));
}

TEST_F(PlotsPicture, StereonetAloneAndPlotOneAlone) {
    Tick(true, false, false);
    Main.RenderPlotsPicture();
    QImage image = Main.picClip->Picture();
    ASSERT_EQ(image.size(), QSize(608, 608));
    // centre (190, 190) x 1.6 = (304, 304), radius 256
    EXPECT_TRUE(DarkNear(image, 304 + 256, 304));
    EXPECT_TRUE(DarkNear(image, 304, 304 + 256));

    Tick(false, true, false);
    Main.RenderPlotsPicture();
    image = Main.picClip->Picture();
    ASSERT_EQ(image.size(), QSize(640, 400));
    EXPECT_TRUE(AllWhite(image, image.rect()));
}

// Regression: with no pane ticked the page has no size, and picClip kept the
// previous picture as if it were this one.
TEST_F(PlotsPicture, NoPaneTickedGivesAnEmptyPage) {
    Tick(true, false, false);
    Main.RenderPlotsPicture();
    ASSERT_FALSE(AllWhite(Main.picClip->Picture(), Main.picClip->Picture().rect()));
    Tick(false, false, false);
    Main.RenderPlotsPicture();
    EXPECT_TRUE(Main.picClip->Picture().isNull());
    EXPECT_TRUE(AllWhite(Main.picClip->Image(), Main.picClip->Image().rect()));
}

namespace {

int Word(const QByteArray& bytes, int at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

} // namespace

TEST_F(PlotsPicture, CopyPutsThePageAsMetafileAndBitmap) {
    Tick(true, true, true);
    QGuiApplication::clipboard()->clear();
    Main.CopyPlotsPicture();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray wmf = data->data("image/x-wmf");
    ASSERT_GT(wmf.size(), 22);
    // placeable header: key D7CDC69A, handle, box 0, 0, 900, 500 at 100 units per inch
    EXPECT_EQ(wmf.left(4).toHex().toStdString(), "d7cdc69a");
    EXPECT_EQ(Word(wmf, 6), 0);
    EXPECT_EQ(Word(wmf, 8), 0);
    EXPECT_EQ(Word(wmf, 10), 900);
    EXPECT_EQ(Word(wmf, 12), 500);
    EXPECT_EQ(Word(wmf, 14), 100);
    EXPECT_GT(wmf.size(), 1000) << "the net is drawn";
    const QImage bitmap = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bitmap.size(), QSize(1440, 800));

    // a greyed box counts as clear: plot 1 alone
    Main.Stereo().chkStereo->setCheckState(Qt::PartiallyChecked);
    Main.Plot2().chkPlot->setChecked(false);
    Main.CopyPlotsPicture();
    EXPECT_EQ(Word(QGuiApplication::clipboard()->mimeData()->data("image/x-wmf"), 10), 400);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(640, 400));

    // nothing ticked: nothing to copy, the clipboard keeps what it holds
    Tick(false, false, false);
    QGuiApplication::clipboard()->setText("kept");
    Main.CopyPlotsPicture();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(PlotsPicture, CancelledPrinterDialogPrintsNothing) {
    Tick(true, true, true);
    ScriptedPrintDialogs dialogs{PrintDialogAnswer::Cancelled()};
    Main.PrintPlots();
    // no selection, no page numbers, a device context, print to file disabled and hidden
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0], 1573132);
    EXPECT_EQ(Main.dlgPrint.Printer(), nullptr);
}

TEST_F(PlotsPicture, PrintedPageHoldsTheNetScaledToThePrintableArea) {
    Tick(true, false, false);
    const fs::path folder = FreshTestFolder("PrintPlots");
    const fs::path pdf = folder / "page.pdf";
    {
        ScriptedPrintDialogs dialogs{PrintDialogAnswer::ToPdf(pdf.string())};
        Main.PrintPlots();
    }
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(ReadFileBytes(pdf).substr(0, 5), "%PDF-");

    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // the document's name
    const std::string info = "pdfinfo '" + pdf.string() + "' | grep -q '^Title: *Lomb6W$'";
    EXPECT_EQ(std::system(info.c_str()), 0);
    const std::string command =
        "pdftoppm -r 40 -png -singlefile '" + pdf.string() + "' '" + (folder / "page").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage page(QString::fromStdString((folder / "page.png").string()));
    ASSERT_FALSE(page.isNull());

    // The printable area as the same printer lays it out, in page pixels.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRectPoints();
    const QRectF paint = layout.paintRectPoints();
    const double toPage = page.width() / full.width();
    const double left = paint.left() * toPage, top = paint.top() * toPage;
    const double width = paint.width() * toPage, height = paint.height() * toPage;
    // window 380 x 380 onto 0.8 of the area from (w / 10, h / 20), square units:
    // the net (centre 190, 190; radius 160) lies at (w / 2, h / 20 + 190 k), radius 160 k
    const double k = std::min(0.8 * width, 0.8 * height) / 380;
    const double centreX = left + width / 2, centreY = top + height / 20 + 190 * k;
    const QRect bounds = DarkBounds(page);
    ASSERT_FALSE(bounds.isNull());
    // the labels stand a little outside the circle
    EXPECT_NEAR(bounds.center().x(), centreX, 0.03 * width);
    EXPECT_NEAR(bounds.center().y(), centreY, 0.03 * width);
    EXPECT_GE(bounds.width(), 2 * 160 * k - 2);
    EXPECT_LE(bounds.width(), 2 * 190 * k);
    EXPECT_GE(bounds.height(), 2 * 160 * k - 2);
    EXPECT_LE(bounds.height(), 2 * 190 * k);
}

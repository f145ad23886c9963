#include "frmColorTest.h"
#include "TestSupport.h"

#include "Canvas.h"
#include "FormRegistry.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Palette {
    frmColorTest& form = Forms::ColorTest();
    ~Palette() {
        Forms::Unload(&form);
        FlushDeletes();
    }
    ColorRef Box(int row, int col) const { return form.picPalette[13 * row + col + 1]->BackColor(); }
    void Click(int row, int col) {
        Canvas* box = form.picPalette[13 * row + col + 1];
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    }
    // R G B | H S V | R G B converted back.
    std::string Shown() const {
        std::string text;
        for (QLabel* label : {form.lblRGB[1], form.lblRGB[2], form.lblRGB[3], form.lblHSL[1], form.lblHSL[2],
                              form.lblHSL[3], form.lblRGB[6], form.lblRGB[7], form.lblRGB[8]})
            text += label->text().toStdString() + " ";
        return text;
    }
    QRgb RampPixel(int x, int y) const { return form.picPalette[frmColorTest::RampBox]->Image().pixel(x, y); }
};

} // namespace

TEST(frmColorTest, PaletteRunsFromBlackToFullBrightnessWithRedAtBothEnds) {
    Palette palette;
    EXPECT_EQ(palette.form.windowTitle(), "Color Test");
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(palette.Box(row, 0), palette.Box(row, 12));
    }
    for (int col = 0; col < 13; ++col)
        EXPECT_EQ(palette.Box(0, col), 0) << col;
    // hue 0, 120, 240 at full brightness: pure red, green, blue
    EXPECT_EQ(palette.Box(8, 0), 0x0000FF);
    EXPECT_EQ(palette.Box(8, 4), 0x00FF00);
    EXPECT_EQ(palette.Box(8, 8), 0xFF0000);
}

TEST(frmColorTest, AClickedBoxShowsItsValuesAndARampOfItsHue) {
    Palette palette;
    palette.Click(0, 5);
    EXPECT_EQ(palette.Shown(), "0 0 0 0 0 0 0 0 0 ");
    EXPECT_EQ(palette.form.picPalette[0]->BackColor(), 0);

    palette.Click(8, 4);
    EXPECT_EQ(palette.Shown(), "0 255 0 120 100 100 0 255 0 ");
    EXPECT_EQ(palette.form.picPalette[0]->BackColor(), 0x00FF00);
    // the ramp's first square (centre x 30, 30 wide) is white; at full
    // brightness its last (centre just below x 430) is the pure hue
    EXPECT_EQ(palette.RampPixel(16, 2), qRgb(255, 255, 255));
    EXPECT_EQ(palette.RampPixel(443, 2), qRgb(0, 255, 0));
}

/*
 * Tests the blend bars drawn for the Pokus form: seven horizontal bars, each shaded from white at
 * the left to its own colour at the right and framed in black. The first test draws into a
 * recording device context and checks the pen and coordinates of each recorded call; the second
 * draws on the form's own picture and compares pixels.
 */
#include "frmPokus.h"
#include "TestSupport.h"

#include "Canvas.h"
#include "FormRegistry.h"
#include "RecordingDeviceContext.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

TEST(frmPokus, EachBarRunsFromWhiteToItsColourInsideABlackFrame) {
    RecordingDeviceContext dc;
    DrawBlendBars(dc);
    EXPECT_TRUE(dc.Problems().empty());
    const std::vector<DcCall> lines = dc.Calls("LineTo");
    const std::vector<DcCall> frames = dc.Calls("Polygon");
    // Each bar takes one LineTo for every x from 5 to 330 inclusive, which gives 326 lines, so
    // line k of a band is at x = 5 + k.
    ASSERT_EQ(lines.size(), 7u * 326u);
    ASSERT_EQ(frames.size(), 7u);
    const ColorRef colors[] = {0xFF, 0xFF00, 0xFF0000, 0xC0C000, 0xFFFF00, 0x800080, 0xFF00FF};
    for (size_t band = 0; band < 7; ++band) {
        SCOPED_TRACE(band);
        const DcCall& first = lines[band * 326];
        const DcCall& last = lines[band * 326 + 325];
        // The first line of a band ends at y = 30 + 30 × band, which is the bottom edge y1 of that
        // band's frame below.
        EXPECT_EQ(first.Args, (std::vector<int>{5, 30 + 30 * static_cast<int>(band)}));
        EXPECT_EQ(first.Pen.Color, 0xFFFFFF);
        EXPECT_EQ(last.Args[0], 330);
        // colors lists the end colour of each band in band order, so the last line of each band
        // must carry exactly that colour.
        EXPECT_EQ(last.Pen.Color, colors[band]);
        const int y0 = 5 + 30 * static_cast<int>(band), y1 = y0 + 25;
        EXPECT_EQ(frames[band].Args, (std::vector<int>{5, y0, 330, y0, 330, y1, 5, y1}));
        EXPECT_EQ(frames[band].Pen.Color, 0);
    }
    // x = 167 on the red bar: f = 162 / 325, red 255, green and blue 255 (1 - f) = 127.89
    EXPECT_EQ(lines[162].Pen.Color, RGB(255, 128, 128));
}

TEST(frmPokus, DrawingAgainGivesTheSamePictureOverTheWindowsOwnPicture) {
    frmPokus& form = Forms::Pokus();
    EXPECT_EQ(form.windowTitle(), "Pokus");
    const QImage before = form.picPokus->Image();
    form.Command2->click();
    const QImage once = form.picPokus->Image();
    EXPECT_NE(once, before);
    // below the bars the picture shows as before
    for (int y = 216; y < 310; y += 7)
        EXPECT_EQ(once.pixel(100, y), before.pixel(100, y)) << y;
    // inside the red bar at x = 100: green and blue 255 (1 - 95 / 325) = 180.46
    EXPECT_EQ(once.pixel(100, 17), qRgb(255, 180, 180));
    // Drawing again paints the same pixels again, so a second click leaves the image identical and
    // does not darken or blend it further.
    form.Command2->click();
    EXPECT_EQ(form.picPokus->Image(), once);
    form.Command1->click();
    // Command1 leaves the picture exactly as Command2 drew it.
    EXPECT_EQ(form.picPokus->Image(), once);
    Forms::Unload(&form);
    FlushDeletes();
}

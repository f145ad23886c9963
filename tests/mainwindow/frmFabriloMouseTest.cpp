#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "ColorListBox.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "RecordTestSupport.h"
#include "ViewState.h"
#include "frmDataTable.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether any pixel of row y from x1 to x2 shows in the colour.
bool RowShows(const QImage& image, int y, int x1, int x2, QRgb color) {
    for (int x = x1; x <= x2; ++x)
        if (image.pixel(x, y) == color)
            return true;
    return false;
}

std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

} // namespace

// Three records in the geographic system; XY plot 1 shows Kmax declination
// (about 10.9 degrees for every record, so near x 69) against "#" (0 to 3.5:
// rows 1, 2, 3 at y 186.4, 127.9 and 69.3).
class frmFabriloMouse : public ::testing::Test {
protected:
    void SetUp() override {
        LoadThreeRecords();
        main.mnuView[2]->trigger();
        main.mnuAnisoReIm[1]->trigger();
        main.XYPlot1().odclXYPlot[1]->SetListIndex(12);
        main.XYPlot1().odclXYPlot[2]->SetListIndex(0);
        ASSERT_EQ(main.XYPlot1().Limits().XMax, 360);
        ASSERT_EQ(main.XYPlot1().Limits().YMax, 3.5);
        for (int i = 1; i <= 3; ++i)
            ASSERT_NEAR(Specimens[i].PlotX[3], 10.9, 0.1);
    }
    void TearDown() override {
        main.XYPlot1().odclXYPlot[1]->SetListIndex(3);
        main.XYPlot1().odclXYPlot[2]->SetListIndex(6);
    }
    frmFabrilo& main = MainWindow();
};

// A rectangle selects the points inside whichever way it is dragged; both
// grids show the selection.
TEST_F(frmFabriloMouse, DragSelectsEitherWay) {
    Canvas& pane = *main.XYPlot1().picXYPlot;
    for (const auto& [from, to] :
         {std::pair{QPointF(62, 100), QPointF(80, 200)}, std::pair{QPointF(80, 200), QPointF(62, 100)},
          std::pair{QPointF(62, 200), QPointF(80, 100)}}) {
        SCOPED_TRACE(from.x());
        Drag(pane, from, to);
        EXPECT_EQ(SelectedRecords(), (std::vector<int>{1, 2}));
        EXPECT_EQ(SelectedRows(*main.scgAnisoView), (std::vector<int>{0, 1}));
        EXPECT_EQ(SelectedRows(*Forms::DataTable().scgAnisoView), (std::vector<int>{0, 1}));
        EXPECT_EQ(pane.OverlayCount(), 0);
    }
    // the drag points end as the rectangle's ordered corners in data units
    EXPECT_LT(main.Drag.StartX, main.Drag.EndX);
    EXPECT_LT(main.Drag.StartY, main.Drag.EndY);
    EXPECT_NEAR(main.Drag.EndY, (245 - 100) / 205.0 * 3.5, 1e-5);
}

// Set-aside records and records of another system are never selected, though
// their positions lie inside; a plain click clears the selection; releasing
// the right or the middle button leaves it alone.
TEST_F(frmFabriloMouse, OnlyShownRecordsAreSelected) {
    Canvas& pane = *main.XYPlot1().picXYPlot;
    Specimens[2].InUse = false;
    Specimens[1].ResultCoor = 1;
    Drag(pane, {55, 30}, {350, 250});
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{3}));

    Drag(pane, {200, 150}, {200, 150}, Qt::RightButton);
    Drag(pane, {200, 150}, {210, 160}, Qt::MiddleButton);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{3}));

    Drag(pane, {200, 150}, {200, 150});
    EXPECT_TRUE(SelectedRecords().empty());
    EXPECT_TRUE(SelectedRows(*main.scgAnisoView).empty());
}

// Modifier keys neither extend nor toggle the selection.
TEST_F(frmFabriloMouse, ModifiersDoNotExtend) {
    Canvas& pane = *main.XYPlot1().picXYPlot;
    Drag(pane, {62, 170}, {80, 200});
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{1}));
    Drag(pane, {62, 60}, {80, 80}, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{3}));
}

// The rectangle and the cross-hair go on the overlay: the picture's pixels
// stay as drawn, and the overlay is gone after the release.
TEST_F(frmFabriloMouse, OverlayLeavesThePictureAlone) {
    Canvas& pane = *main.XYPlot1().picXYPlot;
    const QImage before = pane.Image().copy();
    SendMouse(pane, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane.OverlayCount(), 4); // the rectangle's four sides
    EXPECT_TRUE(RowShows(pane.Rendered(), 100, 100, 150, qRgb(255, 255, 0)));
    EXPECT_EQ(pane.Image(), before);
    // two buttons held: neither rectangle nor cross-hair follows
    SendMouse(pane, QEvent::MouseMove, {170, 170}, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton);
    EXPECT_TRUE(RowShows(pane.Rendered(), 100, 100, 150, qRgb(255, 255, 0)));
    EXPECT_FALSE(RowShows(pane.Rendered(), 170, 100, 170, qRgb(255, 255, 0)));
    SendMouse(pane, QEvent::MouseButtonRelease, {170, 170}, Qt::LeftButton, Qt::MiddleButton);

    const QImage redrawn = pane.Image().copy();
    SendMouse(pane, QEvent::MouseButtonPress, {120, 130}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(pane, QEvent::MouseMove, {140, 150}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(pane.OverlayCount(), 4); // the cross-hair's four arms
    EXPECT_EQ(pane.Image(), redrawn);
    SendMouse(pane, QEvent::MouseButtonRelease, {140, 150}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(pane.OverlayCount(), 0);
    EXPECT_EQ(pane.Image(), redrawn);
}

// The read-outs follow the cursor inside the axis bounds and empty outside;
// Kmean on X reads in exponent form. A pane never drawn reads nothing.
TEST_F(frmFabriloMouse, ReadOuts) {
    Canvas& pane = *main.XYPlot1().picXYPlot;
    const auto move = [&](QPointF at) { SendMouse(pane, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); };
    move({202.5, 142.5});
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[1]), " Kmax_Dec =  180.000");
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[2]), " # =  1.750");
    move({20, 142.5});
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[1]), "");
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[2]), "");

    main.XYPlot1().odclXYPlot[1]->SetListIndex(3);
    // Kmean 1E-4 .. 3E-4 scales to 1E-4 .. 3.5E-4: the middle reads 2.25E-4
    ASSERT_NEAR(main.XYPlot1().Limits().XMax, 3.5e-4, 1e-15);
    move({202.5, 142.5});
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[1]), " Kmean =  225.0E-06");
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[2]), " # =  1.750");
    EXPECT_EQ(Text(main.XYPlot2().lblXYPlot[1]), "") << "each pane writes its own labels only";

    XYPlotDrawn undrawn = main.XYPlot1().Drawn();
    undrawn.X = undrawn.Y = UndrawnAxis();
    main.XYPlot1().Keep(undrawn);
    move({202.5, 142.5});
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[1]), "");
    EXPECT_EQ(Text(main.XYPlot1().lblXYPlot[2]), "");
}

// The histogram draws the cross-hair once at a middle press; moving leaves it
// there; the next redraw of the histogram removes it.
TEST_F(frmFabriloMouse, HistogramCrossHair) {
    Canvas& pane = *main.Histogram().picHisto;
    const QImage before = pane.Image().copy();
    SendMouse(pane, QEvent::MouseButtonPress, {100, 120}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(pane.OverlayCount(), 4);
    const QImage shown = pane.Rendered();
    SendMouse(pane, QEvent::MouseMove, {150, 160}, Qt::NoButton, Qt::MiddleButton);
    SendMouse(pane, QEvent::MouseButtonRelease, {150, 160}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(pane.Rendered(), shown);
    EXPECT_EQ(pane.Image(), before);
    main.Histogram().odclHisto->SetListIndex(2);
    EXPECT_EQ(pane.OverlayCount(), 0);
    main.Histogram().odclHisto->SetListIndex(0);
}

// In the out-of-phase view only record 3 is shown; records 1 and 2 keep the
// positions of the earlier draw, inside the rectangle, and stay unselected.
TEST_F(frmFabriloMouse, RecordsHiddenByTheComponentAreNotSelected) {
    main.mnuAnisoReIm[2]->trigger();
    ASSERT_EQ(main.scgAnisoView->Rows(), 1);
    Drag(*main.XYPlot1().picXYPlot, {55, 30}, {350, 250});
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{3}));
    main.mnuAnisoReIm[1]->trigger();
}

// Clicks on a pane's status strip, on an empty spot of its option panel or on
// a disabled control there reached the picture and cleared the selection.
TEST_F(frmFabriloMouse, ClicksBesideThePictureKeepTheSelection) {
    Drag(*main.XYPlot1().picXYPlot, {62, 170}, {80, 200});
    ASSERT_EQ(SelectedRecords(), (std::vector<int>{1}));
    struct Place {
        const char* name;
        QWidget* widget;
        QPoint at; // null: the widget's centre
    };
    for (QFrame* panel :
         {main.Stereo().fraStereoProperties, main.XYPlot1().fraXYPlot, main.XYPlot2().fraXYPlot})
        panel->show();
    ASSERT_FALSE(main.Stereo().odclStereoColorCoding->isEnabled());
    ASSERT_FALSE(main.XYPlot1().odclXYPlot[3]->isEnabled());
    const Place places[] = {
        {"stereonet strip", main.Stereo().fraStereoStatus, {main.Stereo().fraStereoStatus->width() / 2, 10}},
        {"stereonet panel",
         main.Stereo().fraStereoProperties,
         {2, main.Stereo().fraStereoProperties->height() - 3}},
        {"stereonet coding list", main.Stereo().odclStereoColorCoding, {}},
        {"XY 1 strip", main.XYPlot1().fraXYPlotStat, {main.XYPlot1().fraXYPlotStat->width() / 2, 10}},
        {"XY 1 panel",
         main.XYPlot1().fraXYPlot,
         {main.XYPlot1().fraXYPlot->width() / 2, main.XYPlot1().fraXYPlot->height() - 3}},
        {"XY 1 coding list", main.XYPlot1().odclXYPlot[3], {}},
        {"XY 2 strip", main.XYPlot2().fraXYPlotStat, {main.XYPlot2().fraXYPlotStat->width() / 2, 10}},
        {"XY 2 panel",
         main.XYPlot2().fraXYPlot,
         {main.XYPlot2().fraXYPlot->width() / 2, main.XYPlot2().fraXYPlot->height() - 3}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        Drag(*main.XYPlot1().picXYPlot, {62, 170}, {80, 200});
        ASSERT_EQ(place.widget->childAt(place.at.isNull() ? place.widget->rect().center() : place.at),
                  nullptr);
        QTest::mouseClick(place.widget, Qt::LeftButton, Qt::NoModifier, place.at);
        EXPECT_EQ(SelectedRecords(), (std::vector<int>{1}));
        EXPECT_EQ(SelectedRows(*main.scgAnisoView), (std::vector<int>{0}));
    }
    for (QFrame* panel :
         {main.Stereo().fraStereoProperties, main.XYPlot1().fraXYPlot, main.XYPlot2().fraXYPlot})
        panel->hide();
    // a click on the picture itself still clears it
    QTest::mouseClick(main.XYPlot1().picXYPlot, Qt::LeftButton, Qt::NoModifier, {200, 150});
    EXPECT_TRUE(SelectedRecords().empty());
}

// After File > Close the stereonet's and the XY panes' read-outs kept the
// values of the closed data set over the empty panes.
TEST_F(frmFabriloMouse, CloseEmptiesTheReadOuts) {
    SendMouse(*main.Stereo().picStereo, QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::NoButton);
    SendMouse(*main.XYPlot1().picXYPlot, QEvent::MouseMove, {202.5, 142.5}, Qt::NoButton, Qt::NoButton);
    ASSERT_NE(Text(main.Stereo().lblStereoCursorPos[1]), "");
    ASSERT_NE(Text(main.XYPlot1().lblXYPlot[1]), "");
    main.mnuClose->trigger();
    ASSERT_EQ(SpecimenCount, 0);
    for (const auto* labels :
         {&main.Stereo().lblStereoCursorPos, &main.XYPlot1().lblXYPlot, &main.XYPlot2().lblXYPlot})
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(Text((*labels)[static_cast<size_t>(k)]), "") << k;
}

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "BusyCursor.h"
#include "Canvas.h"
#include "ColorListBox.h"
#include "ControlTag.h"
#include "ProgramFolder.h"
#include "TestSupport.h"
#include "ViewState.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

enum Pane { Stereo, Histo, XY1, XY2, Plot1, Plot2, PaneCount };

// A pixel in a corner of every pane that no plot draws on: a redraw clears
// the pane, and the mark with it.
class PaneMarks {
public:
    explicit PaneMarks(frmFabrilo& main)
        : mPanes{main.Stereo().picStereo,  main.Histogram().picHisto, main.XYPlot1().picXYPlot,
                 main.XYPlot2().picXYPlot, main.Plot1().picPlot,      main.Plot2().picPlot} {
        for (Canvas* pane : mPanes)
            pane->hDC().SetPixel(pane->ScaleWidth() - 3, pane->ScaleHeight() - 3, Mark);
    }
    std::vector<bool> Redrawn() const {
        std::vector<bool> out;
        for (Canvas* pane : mPanes)
            out.push_back(pane->Image().pixel(pane->ScaleWidth() - 3, pane->ScaleHeight() - 3) != MarkPixel);
        return out;
    }

private:
    static constexpr ColorRef Mark = RGB(1, 2, 3);
    static constexpr QRgb MarkPixel = 0xFF010203;
    std::vector<Canvas*> mPanes;
};

std::vector<bool> Only(Pane pane) {
    std::vector<bool> out(PaneCount, false);
    out[pane] = true;
    return out;
}

QRgb IconCentre(const QToolButton& button) {
    return button.icon().pixmap(16, 16).toImage().pixel(8, 8);
}

} // namespace

// Puts the lists back on the entries the window's loading chose, so that the
// other tests of the window find it as loaded.
class frmFabriloOptions : public ::testing::Test {
protected:
    // An earlier test may have replaced the records without a redisplay; the
    // grid then names records that are gone, and a redraw reads it.
    void SetUp() override { MainWindow().DisplayData(false); }
    void TearDown() override {
        frmFabrilo& main = MainWindow();
        main.Histogram().odclHisto->SetListIndex(0);
        main.Stereo().odclStereoColorCoding->SetListIndex(0);
        const int xy[2][4] = {{0, 3, 6, 0}, {0, 6, 8, 0}};
        for (int k = 1; k <= 3; ++k) {
            main.XYPlot1().odclXYPlot[static_cast<size_t>(k)]->SetListIndex(xy[0][k]);
            main.XYPlot2().odclXYPlot[static_cast<size_t>(k)]->SetListIndex(xy[1][k]);
        }
        main.Plot1().cboPlot->setCurrentIndex(0);
        main.Plot2().cboPlot->setCurrentIndex(0);
    }
};

// Every option control redraws exactly its own pane and leaves the focus on
// picFocus. The rows run in order: the colour-coding switch enables the
// stereonet's scale options before they are clicked.
TEST_F(frmFabriloOptions, EachOptionRedrawsItsPaneOnly) {
    frmFabrilo& main = MainWindow();
    LoadThreeRecords();
    main.DisplayData(true);
    ASSERT_GT(main.Stereo().lstFoli->count(), 1);
    struct Case {
        const char* name;
        std::function<void()> act;
        Pane pane;
    };
    const Case cases[] = {
        {"Kmax", [&] { main.Stereo().chkK[1]->click(); }, Stereo},
        {"KintCircle", [&] { main.Stereo().chkGC[2]->click(); }, Stereo},
        {"Mean", [&] { main.Stereo().chkMean->click(); }, Stereo},
        {"MeanEllipses", [&] { main.Stereo().chkMeanEllipses->click(); }, Stereo},
        {"Bootstrap", [&] { main.Stereo().chkBootStrap->click(); }, Stereo},
        {"BootstrapEllipses", [&] { main.Stereo().chkBootstrapEllips->click(); }, Stereo},
        {"Data", [&] { main.Stereo().chkData->click(); }, Stereo},
        {"DataEllipses", [&] { main.Stereo().chkDataEllipses->click(); }, Stereo},
        {"DataLines", [&] { main.Stereo().chkDataLines->click(); }, Stereo},
        {"Legend", [&] { main.Stereo().chkCaption[1]->click(); }, Stereo},
        {"Foli", [&] { main.Stereo().chkFoli[0]->click(); }, Stereo},
        {"Strike", [&] { main.Stereo().chkFoli[3]->click(); }, Stereo},
        {"StereoColorCoding", [&] { main.Stereo().chkStereoColorCoding->click(); }, Stereo},
        {"Rainbow", [&] { main.Stereo().optStereoColorCoding[1]->click(); }, Stereo},
        {"StereoColorList", [&] { main.Stereo().odclStereoColorCoding->SetListIndex(5); }, Stereo},
        {"FoliList", [&] { emit main.Stereo().lstFoli->itemClicked(main.Stereo().lstFoli->item(1)); },
         Stereo},
        {"LineList", [&] { emit main.Stereo().lstLine->itemClicked(main.Stereo().lstLine->item(0)); },
         Stereo},
        {"HistoList", [&] { main.Histogram().odclHisto->SetListIndex(4); }, Histo},
        {"XY1X", [&] { main.XYPlot1().odclXYPlot[1]->SetListIndex(12); }, XY1},
        {"XY1Y", [&] { main.XYPlot1().odclXYPlot[2]->SetListIndex(13); }, XY1},
        {"XY1ColorList", [&] { main.XYPlot1().odclXYPlot[3]->SetListIndex(3); }, XY1},
        {"XY1ColorCoding", [&] { main.XYPlot1().chkXYPlotColorCoding->click(); }, XY1},
        {"XY1Lines", [&] { main.XYPlot1().chkXYPlotLines->click(); }, XY1},
        {"XY2X", [&] { main.XYPlot2().odclXYPlot[1]->SetListIndex(0); }, XY2},
        {"XY2ColorCoding", [&] { main.XYPlot2().chkXYPlotColorCoding->click(); }, XY2},
        {"XY2Lines", [&] { main.XYPlot2().chkXYPlotLines->click(); }, XY2},
        {"Plot1Type", [&] { main.Plot1().cboPlot->setCurrentIndex(4); }, Plot1},
        {"Plot1Lines", [&] { main.Plot1().chkPlotLines->click(); }, Plot1},
        {"Plot2Type", [&] { main.Plot2().cboPlot->setCurrentIndex(3); }, Plot2},
        {"Plot2Lines", [&] { main.Plot2().chkPlotLines->click(); }, Plot2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.cboCoor[1]->setFocus();
        const PaneMarks marks(main);
        c.act();
        EXPECT_EQ(marks.Redrawn(), Only(c.pane));
        EXPECT_EQ(main.focusWidget(), main.picFocus);
    }
    EXPECT_EQ(main.Plot1().PlotType, 4);
    EXPECT_EQ(main.Plot2().PlotType, 3);
    // back to the states at start
    for (QCheckBox* box :
         {main.Stereo().chkK[1], main.Stereo().chkGC[2], main.Stereo().chkMean, main.Stereo().chkMeanEllipses,
          main.Stereo().chkBootStrap, main.Stereo().chkBootstrapEllips, main.Stereo().chkData,
          main.Stereo().chkDataEllipses, main.Stereo().chkDataLines, main.Stereo().chkCaption[1],
          main.Stereo().chkFoli[0], main.Stereo().chkFoli[3], main.Stereo().chkStereoColorCoding,
          main.XYPlot1().chkXYPlotColorCoding, main.XYPlot1().chkXYPlotLines,
          main.XYPlot2().chkXYPlotColorCoding, main.XYPlot2().chkXYPlotLines, main.Plot1().chkPlotLines,
          main.Plot2().chkPlotLines})
        box->click();
    main.Stereo().optStereoColorCoding[0]->setChecked(true);
}

// Regression: the stereonet's options redrew it under the arrow pointer,
// though with every layer on a large data set takes seconds.
TEST_F(frmFabriloOptions, StereonetRedrawsUnderTheWaitCursor) {
    frmFabrilo& main = MainWindow();
    LoadThreeRecords();
    main.DisplayData(true);
    StereoPane& stereo = main.Stereo();
    QTest::mouseClick(stereo.cmdStereoProperties, Qt::LeftButton);
    std::vector<bool> busy;
    const QMetaObject::Connection watch =
        QObject::connect(&stereo, &PaneBase::Redrawn, [&busy] { busy.push_back(BusyCursorShown()); });
    // each box twice, so the options end as they began
    for (QAbstractButton* box : {stereo.chkGC[1], stereo.chkDataEllipses, stereo.chkStereoColorCoding,
                                 stereo.chkGC[1], stereo.chkDataEllipses, stereo.chkStereoColorCoding})
        QTest::mouseClick(box, Qt::LeftButton);
    QObject::disconnect(watch);
    QTest::mouseClick(stereo.cmdStereoProperties, Qt::LeftButton);
    EXPECT_EQ(busy, std::vector<bool>(6, true));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(stereo.chkGC[1]->isChecked());
}

// Regression: Graphics > Redraw drew every pane under the arrow pointer, though
// the stereonet with every layer on a large data set takes about a second.
TEST_F(frmFabriloOptions, RedrawOfAllPanesShowsTheWaitCursor) {
    frmFabrilo& main = MainWindow();
    LoadThreeRecords();
    main.DisplayData(true);
    std::vector<bool> busy;
    const QMetaObject::Connection watch = QObject::connect(main.Stereo().picStereo, &Canvas::Refreshed,
                                                           [&busy] { busy.push_back(BusyCursorShown()); });
    main.mnuGraphicRedraw->trigger();
    QObject::disconnect(watch);
    EXPECT_EQ(busy, std::vector<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A click in a code list leaves no entry current; the selected entries stay.
TEST_F(frmFabriloOptions, CodeListClickKeepsSelection) {
    frmFabrilo& main = MainWindow();
    LoadThreeRecords();
    main.DisplayData(true);
    QListWidget& list = *main.Stereo().lstFoli;
    ASSERT_GE(list.count(), 3);
    list.clearSelection();
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    list.setCurrentRow(2, QItemSelectionModel::NoUpdate);
    emit list.itemClicked(list.item(2));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.item(0)->isSelected());
    EXPECT_FALSE(list.item(1)->isSelected());
    EXPECT_TRUE(list.item(2)->isSelected());
    list.clearSelection();
}

// Each Properties button opens its panel with the up arrow of pics, then closes
// it with the down arrow (names matched in any case); the pane is not redrawn.
// Without the icon files the plain arrows stand in and the panels still toggle.
TEST_F(frmFabriloOptions, PropertiesButtonsTogglePanels) {
    frmFabrilo& main = MainWindow();
    const std::filesystem::path folder = FreshTestFolder("OptionsPics");
    ScopedProgramFolder scope(folder, folder / "home");
    std::filesystem::create_directories(folder / "pics");
    auto write = [&](const char* name, QRgb color) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(color);
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / "pics" / name).string()), "PNG"));
    };
    write("arw01up16.ico", qRgb(255, 0, 0));
    write("Arw01Dn16.ICO", qRgb(0, 0, 255));
    const std::pair<QToolButton*, QFrame*> panels[] = {
        {main.Stereo().cmdStereoProperties, main.Stereo().fraStereoProperties},
        {main.Histogram().cmdHistoProperties, main.Histogram().fraHistoProperties},
        {main.XYPlot1().cmdXYPlot, main.XYPlot1().fraXYPlot},
        {main.XYPlot2().cmdXYPlot, main.XYPlot2().fraXYPlot},
        {main.Plot1().cmdPlotProperties, main.Plot1().fraPlotProperties},
        {main.Plot2().cmdPlotProperties, main.Plot2().fraPlotProperties},
    };
    for (const auto& [button, panel] : panels) {
        SCOPED_TRACE(button->objectName().toStdString() + std::to_string(&button - &panels[0].first));
        panel->hide();
        SetTag(*button, ""); // hidden; an empty tag reads as 0
        const PaneMarks marks(main);
        button->click();
        EXPECT_FALSE(panel->isHidden());
        EXPECT_EQ(Tag(*button), "1");
        EXPECT_EQ(IconCentre(*button), qRgb(255, 0, 0));
        EXPECT_EQ(main.focusWidget(), main.picFocus);
        button->click();
        EXPECT_TRUE(panel->isHidden());
        EXPECT_EQ(Tag(*button), "0");
        EXPECT_EQ(IconCentre(*button), qRgb(0, 0, 255));
        EXPECT_EQ(marks.Redrawn(), std::vector<bool>(PaneCount, false));
    }
    std::filesystem::remove_all(folder / "pics");
    main.XYPlot1().cmdXYPlot->click();
    EXPECT_FALSE(main.XYPlot1().fraXYPlot->isHidden());
    EXPECT_EQ(main.XYPlot1().cmdXYPlot->arrowType(), Qt::UpArrow);
    main.XYPlot1().cmdXYPlot->click();
    EXPECT_TRUE(main.XYPlot1().fraXYPlot->isHidden());
    EXPECT_EQ(main.XYPlot1().cmdXYPlot->arrowType(), Qt::DownArrow);
}

// Lists whose tag reads 0 ignore their selections: no redraw, no plot type.
TEST_F(frmFabriloOptions, UnarmedListsDoNothing) {
    frmFabrilo& main = MainWindow();
    const int16_t plotType = main.Plot2().PlotType;
    for (QComboBox* list : {static_cast<QComboBox*>(main.Histogram().odclHisto),
                            static_cast<QComboBox*>(main.XYPlot1().odclXYPlot[2]),
                            static_cast<QComboBox*>(main.XYPlot2().odclXYPlot[3]), main.Plot1().cboPlot,
                            main.Plot2().cboPlot}) {
        SCOPED_TRACE(list->count());
        for (const char* tag : {"0", ""}) {
            SetTag(*list, tag);
            main.cboCoor[1]->setFocus();
            const PaneMarks marks(main);
            list->setCurrentIndex(list->currentIndex() == 1 ? 2 : 1);
            EXPECT_EQ(marks.Redrawn(), std::vector<bool>(PaneCount, false));
            EXPECT_EQ(main.focusWidget(), main.cboCoor[1]);
        }
        SetTag(*list, "1");
    }
    EXPECT_EQ(main.Plot2().PlotType, plotType);
}

// Switching colour coding off disables its controls but keeps their choices;
// switching it on enables them with the same choices.
TEST_F(frmFabriloOptions, DisabledColorControlsKeepTheirChoice) {
    frmFabrilo& main = MainWindow();
    ASSERT_FALSE(main.Stereo().odclStereoColorCoding->isEnabled());
    main.Stereo().chkStereoColorCoding->click();
    ASSERT_TRUE(main.Stereo().odclStereoColorCoding->isEnabled());
    EXPECT_TRUE(main.Stereo().optStereoColorCoding[0]->isEnabled() &&
                main.Stereo().optStereoColorCoding[1]->isEnabled());
    main.Stereo().odclStereoColorCoding->SetListIndex(7);
    main.Stereo().optStereoColorCoding[1]->click();
    main.Stereo().chkStereoColorCoding->click();
    for (QWidget* control : std::initializer_list<QWidget*>{main.Stereo().odclStereoColorCoding,
                                                            main.Stereo().optStereoColorCoding[0],
                                                            main.Stereo().optStereoColorCoding[1]})
        EXPECT_FALSE(control->isEnabled());
    main.Stereo().chkStereoColorCoding->click();
    EXPECT_TRUE(main.Stereo().optStereoColorCoding[1]->isEnabled());
    EXPECT_EQ(main.Stereo().odclStereoColorCoding->ListIndex(), 7);
    EXPECT_TRUE(main.Stereo().optStereoColorCoding[1]->isChecked());

    for (int16_t pane : {3, 4}) {
        QCheckBox& coding =
            pane == 3 ? *main.XYPlot1().chkXYPlotColorCoding : *main.XYPlot2().chkXYPlotColorCoding;
        ColorListBox& list = *(pane == 3 ? main.XYPlot1().odclXYPlot : main.XYPlot2().odclXYPlot)[3];
        ASSERT_FALSE(list.isEnabled());
        coding.click();
        EXPECT_TRUE(list.isEnabled());
        list.SetListIndex(9);
        coding.click();
        EXPECT_FALSE(list.isEnabled());
        EXPECT_EQ(list.ListIndex(), 9);
    }
    main.Stereo().chkStereoColorCoding->click();
    main.Stereo().optStereoColorCoding[0]->setChecked(true);
}

// Drawing XY plot 2 takes over the shared axis variables but leaves pane 3's
// bounds alone; a record the shown component hides is not among pane 3's
// plotted records, though it keeps its earlier position.
TEST_F(frmFabriloOptions, XYPanesKeepTheirOwnBounds) {
    frmFabrilo& main = MainWindow();
    // another test may have left a system that evaluates only some records
    CoorSystem = 2;
    FoliPlane = 1;
    LoadThreeRecords();
    main.mnuAnisoReIm[1]->trigger();
    main.XYPlot1().odclXYPlot[1]->SetListIndex(12); // Kmax declination
    main.XYPlot1().odclXYPlot[2]->SetListIndex(0);
    main.XYPlot2().odclXYPlot[1]->SetListIndex(3); // Kmean
    EXPECT_EQ(main.XYPlot1().Limits().XMin, 0);
    EXPECT_EQ(main.XYPlot1().Limits().XMax, 360);
    EXPECT_EQ(main.XYPlot1().Limits().YMax, 3.5); // rows 1..3 from 0: step 0.5, (6 + 1) 0.5
    EXPECT_EQ(main.XYPlot1().Drawn().Records, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_NE(main.XYPlot2().Limits().XMax, main.XYPlot1().Limits().XMax);
    EXPECT_LT(main.XYPlot2().Limits().XMax, 1e-3);
    const double stale = Specimens[1].PlotX[3];

    main.mnuAnisoReIm[2]->trigger(); // only record 3 has an out-of-phase block
    EXPECT_EQ(main.XYPlot1().Drawn().Records, (std::vector<int16_t>{3}));
    EXPECT_EQ(main.XYPlot2().Drawn().Records, (std::vector<int16_t>{3}));
    EXPECT_EQ(Specimens[1].PlotX[3], stale);
    main.mnuAnisoReIm[1]->trigger();
}

// Building each pane whole put its panel's controls before the next pane's
// strip. Tab goes through the six strips first, then the six panels, each
// pane's controls in the order they were made.
TEST_F(frmFabriloOptions, TabGoesThroughTheStripsThenThePanels) {
    frmFabrilo& main = MainWindow();
    const QWidget* boxes[] = {
        main.Stereo().fraStereoStatus,     main.Histogram().fraBulkViewPlot2Status,
        main.XYPlot1().fraXYPlotStat,      main.XYPlot2().fraXYPlotStat,
        main.Plot1().fraPlotStatus,        main.Plot2().fraPlotStatus,
        main.Stereo().fraStereoProperties, main.Histogram().fraHistoProperties,
        main.XYPlot1().fraXYPlot,          main.XYPlot2().fraXYPlot,
        main.Plot1().fraPlotProperties,    main.Plot2().fraPlotProperties,
    };
    std::vector<QWidget*> expected;
    for (const QWidget* box : boxes)
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->focusPolicy() & Qt::TabFocus)
                expected.push_back(control);
    ASSERT_EQ(expected.size(),
              12u + 26u + 1u + 2 * 5u + 2 * 2u); // strips; stereonet, histogram, XY, parameter panels
    std::vector<QWidget*> chain;
    for (QWidget* w = main.nextInFocusChain(); w != &main; w = w->nextInFocusChain())
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            chain.push_back(w);
    EXPECT_EQ(chain, expected);
}

#include "AnisoFactors.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "ControlTag.h"
#include "DataTable.h"
#include "Formatting.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "GroupStats.h"
#include "RecordTestSupport.h"
#include "SpecimenResults.h"
#include "TestSupport.h"
#include "ToolbarControl.h"
#include "ViewState.h"
#include "frmDataTable.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A record of the program "Merux", whose tensors are taken as geographic: its
// principal values 1.1, 1.0, 0.9 lie along x (north), y (east) and z (down).
AnisoSpecimen Record(const std::string& name, const std::string& foli, const std::string& line) {
    AnisoSpecimen s;
    s.Name = name;
    s.Program = "Merux";
    s.InUse = true;
    for (int c = 1; c <= 4; ++c)
        s.CoorAvail[c] = true;
    const double tensor[6] = {1.1, 1.0, 0.9, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = tensor[i - 1];
    s.Re.Kmean = 1e-4;
    s.FoliCode[1] = foli;
    s.FoliAz[1] = 90;
    s.FoliDip[1] = 30;
    s.LineCode[1] = line;
    s.LineTrend[1] = 180;
    s.LinePlunge[1] = 0;
    return s;
}

// 1 in use with an out-of-phase block; 2 set aside; 3 no codes and no specimen
// system; 4 selected.
void LoadFourRecords() {
    AnisoSpecimen a = Record("A", "s1", "l1");
    a.HasIm = true;
    a.Im.Tensor = a.Re.Tensor;
    a.Im.Kmean = 2e-6;
    AnisoSpecimen b = Record("B", "S2", "");
    b.InUse = false;
    b.Selected = true;
    AnisoSpecimen c = Record("C", "", "");
    c.CoorAvail[1] = false;
    AnisoSpecimen d = Record("D", "S1", "L1");
    d.Selected = true;
    LoadRecords({a, b, c, d});
}

// The four records loaded and shown in the geographic system, in-phase component.
frmFabrilo& ShowFourRecords() {
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    LoadFourRecords();
    main.DisplayData(true);
    return main;
}

Texts Column(const GridControl& grid, int col) {
    Texts out;
    for (int r = 0; r < grid.Rows(); ++r)
        out.push_back(grid.Text(r, col));
    return out;
}

bool HasInk(const Canvas& pane) {
    const QImage& image = pane.Image();
    const QRgb back = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != back)
                return true;
    return false;
}

} // namespace

// The full pipeline: code lists from every record, evaluation of the records in
// use, group statistics, grid, histogram. Values checked against the tensor
// diag(1.1, 1.0, 0.9): Kmax north and horizontal, Kmin vertical, L = 1.1 / 1.0,
// F = 1.0 / 0.9, P = 1.1 / 0.9.
TEST(frmFabriloDisplay, DisplayDataFillsListsGridAndPanes) {
    frmFabrilo& main = ShowFourRecords();

    EXPECT_EQ(Entries(*main.Stereo().lstFoli), (Texts{"S1", "S2"}));
    EXPECT_EQ(Entries(*main.Stereo().lstLine), (Texts{"L1"}));
    EXPECT_EQ(Entries(*main.odclFoli), (Texts{"S1", "S2"}));
    EXPECT_EQ(Entries(*main.odclLine), (Texts{"L1", "0"}));
    EXPECT_EQ(FoliName, "S1");
    EXPECT_EQ(LineName, "L1");

    const GridControl& grid = *main.scgAnisoView;
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "3", "4"}));
    EXPECT_EQ(Column(grid, 0), (Texts{"A", "C", "D"}));
    EXPECT_EQ(grid.Text(0, 3), "0.0001");
    EXPECT_NEAR(Val(grid.Text(0, 4)), 1.1, 1e-6);
    EXPECT_NEAR(Val(grid.Text(0, 5)), 1.0 / 0.9, 1e-6);
    EXPECT_NEAR(Val(grid.Text(0, 6)), 1.1 / 0.9, 1e-6);
    EXPECT_NEAR(Val(grid.Text(0, 13)), 0, 1e-4);  // Kmax inclination
    EXPECT_NEAR(Val(grid.Text(0, 17)), 90, 1e-4); // Kmin inclination
    EXPECT_FALSE(grid.RowSelected(0));
    EXPECT_TRUE(grid.RowSelected(2));
    EXPECT_EQ(Specimens[2].ResultCoor, 0); // set aside: not evaluated
    EXPECT_EQ(GroupMean.GroupN, 3);
    EXPECT_EQ(Column(*Forms::DataTable().scgAnisoView, -1), (Texts{"1", "3", "4"}));

    // the histogram shows Kmean, the stereonet its net, the XY plots their
    // variables; each pane keeps the scales it was drawn with
    EXPECT_TRUE(HasInk(*main.Histogram().picHisto));
    EXPECT_TRUE(HasInk(*main.XYPlot1().picXYPlot));
    EXPECT_TRUE(HasInk(*main.XYPlot2().picXYPlot));
    EXPECT_TRUE(HasInk(*main.Stereo().picStereo));
    EXPECT_EQ(main.Histogram().XAxis().Title, grid.Text(-1, 3));
    EXPECT_LT(main.XYPlot2().Limits().XMin, main.XYPlot2().Limits().XMax);
}

// Many records, so that the evaluation and the grids run in many parallel
// chunks: every record must come out bit for bit as one evaluated alone, and
// every row must show its own record in data-set order.
TEST(frmFabriloDisplay, ParallelRedisplayMatchesOneRecordAtATime) {
    frmFabrilo& main = MainWindow();
    CoorSystem = 4;
    AnisoComponent = 1;
    std::mt19937 gen(19);
    std::uniform_real_distribution<double> diag(0.9, 1.1), off(-0.05, 0.05), angle(0, 80);
    std::vector<AnisoSpecimen> records;
    for (int i = 0; i < 3000; ++i) {
        AnisoSpecimen s = Record('R' + std::to_string(i), i % 3 == 0 ? "S1" : "s2", i % 5 == 0 ? "" : "L1");
        s.Program = i % 2 == 0 ? "Merux" : "KXPRG";
        const double tensor[6] = {diag(gen), diag(gen), diag(gen), off(gen), off(gen), off(gen)};
        for (int k = 1; k <= 6; ++k)
            s.Re.Tensor[k] = tensor[k - 1];
        s.OrientAz = static_cast<float>(4.5 * angle(gen));
        s.OrientInc = static_cast<float>(angle(gen));
        s.FoliAz[1] = static_cast<float>(4.5 * angle(gen));
        s.FoliDip[1] = static_cast<float>(angle(gen));
        s.LineTrend[1] = static_cast<float>(4.5 * angle(gen));
        s.LinePlunge[1] = static_cast<float>(angle(gen) / 4);
        s.InUse = i % 11 != 0;
        s.Selected = i % 7 == 0;
        records.push_back(s);
    }
    LoadRecords(records);
    main.DisplayData(true);
    // the lists in the order of the records' first codes, as one pass over all gives
    EXPECT_EQ(Entries(*main.Stereo().lstFoli), (Texts{"S1", "S2"}));
    EXPECT_EQ(Entries(*main.odclLine), (Texts{"0", "L1"}));

    SpecimenList alone = Specimens;
    LoadRecords(records);
    const std::string foli = ToCp1252(main.odclFoli->currentText());
    const std::string line = ToCp1252(main.odclLine->currentText());
    for (int i = 1; i <= SpecimenCount; ++i) {
        AnisoSpecimen& record = Specimens[i];
        if (!record.CoorAvail[CoorSystem] || !record.InUse)
            continue;
        ComputeAnisoFactors(record, AnisoSet.FactorIndex, AnisoComponent);
        ComputeSpecimenResults(record, CoorSystem, AnisoComponent, foli, line, FoliPlane, LineDirBoth,
                               LineDirEast);
    }
    int differing = 0;
    for (int i = 1; i <= SpecimenCount; ++i) {
        // the plot panes' point positions come from drawing, not from the evaluation
        Specimens[i].PlotX = alone[i].PlotX;
        Specimens[i].PlotY = alone[i].PlotY;
        differing += !(alone[i] == Specimens[i]);
    }
    EXPECT_EQ(differing, 0);

    const GridControl& grid = *main.scgAnisoView;
    const GridControl& table = *Forms::DataTable().scgAnisoView;
    // in the tectonic system only the records with the chosen plane "S1": every
    // third, less every eleventh, which is set aside
    ASSERT_EQ(grid.Rows(), 1000 - 91);
    ASSERT_EQ(table.Rows(), grid.Rows());
    int row = 0, wrong = 0;
    for (int i = 1; i <= SpecimenCount; ++i) {
        const AnisoSpecimen& record = alone[i];
        if (!IsRecordShown(record, CoorSystem, AnisoComponent))
            continue;
        wrong += grid.Text(row, -1) != std::to_string(i) || grid.Text(row, 0) != record.Name ||
                 grid.Text(row, 3) != NumberText(record.Re.Kmean) ||
                 grid.Text(row, 4) != NumberText(record.Factor[1]) ||
                 grid.Text(row, 12) != NumberText(record.Re.Dec[1]) ||
                 grid.RowSelected(row) != record.Selected;
        wrong += table.Text(row, -1) != std::to_string(i) ||
                 table.Text(row, 6) != FormatNum(record.Re.K[1], "0.0000") ||
                 table.Text(row, 13) != FormatNum(record.Re.Inc[1], "0.0") ||
                 table.Text(row, 18) != FormatNum(record.Factor[1], "0.000") ||
                 table.RowSelected(row) != record.Selected;
        ++row;
    }
    EXPECT_EQ(wrong, 0);
    CoorSystem = 2;
}

// The lists re-evaluate every record the system can show (set-aside ones too)
// and, mended, the group statistics; the menus redisplay in full.
TEST(frmFabriloDisplay, ViewChangesReEvaluate) {
    frmFabrilo& main = ShowFourRecords();
    const GridControl& grid = *main.scgAnisoView;

    main.cboCoor[1]->setCurrentIndex(0); // SPEC
    EXPECT_EQ(CoorSystem, 1);
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "4"}));
    EXPECT_EQ(Specimens[2].ResultCoor, 1);
    EXPECT_EQ(Specimens[3].ResultCoor, 2); // no specimen system: keeps its results, drops out
    EXPECT_EQ(GroupMean.GroupN, 2);
    EXPECT_TRUE(main.mnuView[1]->isChecked()); // the list moves the menu check along

    main.cboCoor[1]->setCurrentIndex(2); // PALEO with S1 and L1: C has no codes
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "4"}));
    EXPECT_EQ(GroupMean.GroupN, 2);

    main.cboCoor[3]->setCurrentIndex(3); // East-West
    EXPECT_TRUE(LineDirBoth);
    EXPECT_TRUE(LineDirEast);
    main.cboCoor[2]->setCurrentIndex(1);
    EXPECT_EQ(FoliPlane, 2);

    main.mnuView[4]->trigger();
    EXPECT_EQ(CoorSystem, 4);
    EXPECT_TRUE(main.mnuView[4]->isChecked());
    EXPECT_FALSE(main.mnuView[2]->isChecked());
    EXPECT_EQ(main.Toolbar1->Value(25), 1);
    EXPECT_EQ(main.Toolbar1->Value(23), 0);
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "4"}));

    main.mnuAnisoReIm[2]->trigger(); // Kim: only the record with an out-of-phase block
    EXPECT_EQ(AnisoComponent, 2);
    EXPECT_EQ(main.Toolbar1->Value(20), 1);
    EXPECT_EQ(Column(grid, -1), (Texts{"1"}));
    EXPECT_EQ(grid.Text(0, 3), "2E-06");

    main.mnuAnisoReIm[1]->trigger();
    main.mnuView[2]->trigger();
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "3", "4"}));
    main.cboCoor[1]->setCurrentIndex(1);
    main.cboCoor[2]->setCurrentIndex(0);
    main.cboCoor[3]->setCurrentIndex(0);
}

// A new data set replaces the code lists' entries and chooses its first codes;
// cboFoli keeps the codes of both (and of every earlier display). An empty data set empties the views.
TEST(frmFabriloDisplay, RebuildAndEmptyDataSet) {
    frmFabrilo& main = ShowFourRecords();
    LoadRecords({Record("N", "F9", "X3")});
    main.DisplayData(true);
    EXPECT_EQ(Entries(*main.Stereo().lstFoli), (Texts{"F9"}));
    EXPECT_EQ(Entries(*main.odclFoli), (Texts{"F9"}));
    EXPECT_EQ(Entries(*main.odclLine), (Texts{"X3", "0"}));
    const Texts cboFoli = Entries(*main.cboFoli);
    ASSERT_GE(cboFoli.size(), 3u);
    EXPECT_EQ(Texts(cboFoli.end() - 3, cboFoli.end()), (Texts{"S1", "S2", "F9"}));
    EXPECT_EQ(FoliName, "F9");
    EXPECT_EQ(LineName, "X3");

    ClearData();
    main.DisplayData(true);
    EXPECT_EQ(main.scgAnisoView->Rows(), 0);
    EXPECT_EQ(main.Stereo().lstFoli->count() + main.odclFoli->ListCount() + main.odclLine->ListCount(), 0);
    EXPECT_EQ(GroupMean.GroupN, 0);
}

// Plain clicks select one row, Ctrl adds a row, Shift a range; after each
// mouse-up exactly the records of the selected rows are selected.
TEST(frmFabriloDisplay, GridClicksSelectRecords) {
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    LoadFourRecords();
    main.show();
    QApplication::processEvents();
    main.DisplayData(true);
    GridControl& grid = *main.scgAnisoView;
    ASSERT_EQ(Column(grid, 0), (Texts{"A", "C", "D"}));

    ClickRow(grid, 0, Qt::NoModifier);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A"})); // B, set aside, loses its flag too
    ClickRow(grid, 2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A", "D"}));
    ClickRow(grid, 1, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A", "C", "D"}));
    ClickRow(grid, 1, Qt::NoModifier);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"C"}));
    EXPECT_TRUE(grid.Redraw());
    const GridControl& table = *Forms::DataTable().scgAnisoView;
    ASSERT_EQ(table.Rows(), 3);
    EXPECT_EQ((std::vector<bool>{table.RowSelected(0), table.RowSelected(1), table.RowSelected(2)}),
              (std::vector<bool>{false, true, false}));

    // a refill keeps the selection of the records still shown
    main.DisplayData(false);
    EXPECT_TRUE(grid.RowSelected(1));
    EXPECT_FALSE(grid.RowSelected(0));
    main.hide();
}

// A long path is shortened with an ellipsis to fit 0.3 of the window's width.
TEST(frmFabriloDisplay, CaptionShortensLongPaths) {
    frmFabrilo& main = MainWindow();
    SpecimenCount = 7;
    const std::string path = "/home/geology/projects/anisotropy/2026/field-campaign-north/site-042/"
                             "specimens-measured-in-the-laboratory/KV-12a.ams";
    main.DisplayFormCaption(path);
    const std::string caption = main.Caption();
    EXPECT_EQ(caption.find(path), std::string::npos);
    EXPECT_NE(caption.find("..."), std::string::npos);
    EXPECT_NE(caption.find("KV-12a.ams]     (N = 7)"), std::string::npos);
    SpecimenCount = 0;
}

// The stereonet reads its option controls into one record at the start of a
// draw; colour coding by T (list entry 8) leaves its range in the colour axis.
TEST(frmFabriloDisplay, StereonetReadsItsControls) {
    frmFabrilo& main = ShowFourRecords();

    main.Stereo().chkCaption[0]->setChecked(false);
    main.Stereo().chkK[2]->setChecked(false);
    main.Stereo().chkGC[3]->setChecked(true);
    main.Stereo().chkStereoColorCoding->setChecked(true);
    main.Stereo().optStereoColorCoding[1]->setChecked(true);
    main.Stereo().odclStereoColorCoding->SetListIndex(8);
    main.Stereo().chkFoli[3]->setChecked(false);
    main.Stereo().lstFoli->item(1)->setSelected(true);
    const StereoOptions o = main.Stereo().Options({352, 320, 512, 13, 22}, 2);
    EXPECT_EQ(o.Placement.Diameter, 512);
    EXPECT_EQ(o.Placement.FontSize, 22);
    EXPECT_EQ(o.Component, 2);
    EXPECT_EQ(o.CoorSystem, 2);
    EXPECT_FALSE(o.Caption);
    EXPECT_TRUE(o.Legend);
    EXPECT_EQ(o.K, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(o.GC, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_TRUE(o.ColorCoding);
    EXPECT_TRUE(o.Rainbow);
    EXPECT_EQ(o.ColorEntry, 8);
    EXPECT_EQ(o.Foli, (std::array<bool, 5>{true, true, true, false, true}));
    ASSERT_EQ(o.FoliCodes.size(), 2u);
    EXPECT_EQ(o.FoliCodes[1].Text, "S2");
    EXPECT_FALSE(o.FoliCodes[0].Selected);
    EXPECT_TRUE(o.FoliCodes[1].Selected);
    EXPECT_EQ(o.LineCodes.size(), 1u); // "l1" and "L1" are one code

    const StereoPlacement pane = main.Stereo().Placement;
    EXPECT_EQ(pane.X0, 180);
    EXPECT_EQ(pane.SymbolSize, 9);
    // the stereonet keeps the colour scale it was drawn with
    main.Stereo().Draw(main.Stereo().picStereo->hDC(), pane, AnisoComponent);
    EXPECT_EQ(main.Stereo().ColorAxis().Min, -1);
    EXPECT_EQ(main.Stereo().ColorAxis().Max, 1);
    EXPECT_EQ(main.Stereo().ColorAxis().Major, 0.5);

    main.Stereo().chkCaption[0]->setChecked(true);
    main.Stereo().chkK[2]->setChecked(true);
    main.Stereo().chkGC[3]->setChecked(false);
    main.Stereo().chkStereoColorCoding->setChecked(false);
    main.Stereo().optStereoColorCoding[0]->setChecked(true);
    main.Stereo().odclStereoColorCoding->SetListIndex(0);
    main.Stereo().chkFoli[3]->setChecked(true);
    main.Stereo().lstFoli->item(1)->setSelected(false);
}

namespace {

} // namespace

// The stereonet through its pane's mouse events. Every record's Kmax lies north
// at (180, 35), Kint east at (335, 190), Kmin at the centre (180, 190); B is set aside.
TEST(frmFabriloDisplay, StereonetMouseReadsOutAndSelects) {
    frmFabrilo& main = ShowFourRecords();
    Canvas& pane = *main.Stereo().picStereo;

    SendMouse(pane, QEvent::MouseMove, {180, 190}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(main.Stereo().lblStereoCursorPos[1]->text().toStdString(), "Dec =  0.0");
    EXPECT_EQ(main.Stereo().lblStereoCursorPos[2]->text().toStdString(), "Inc =  90.0");
    SendMouse(pane, QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(main.Stereo().lblStereoCursorPos[1]->text().toStdString(), "");

    // the rectangle is overlay only: the picture keeps its pixels while dragging
    SendMouse(pane, QEvent::MouseMove, {180, 190}, Qt::NoButton, Qt::NoButton);
    const QImage before = pane.Image();
    SendMouse(pane, QEvent::MouseButtonPress, {170, 200}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, {190, 180}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane.Image(), before);
    EXPECT_GT(pane.OverlayCount(), 0);
    EXPECT_EQ(main.Stereo().lblStereoCursorPos[2]->text().toStdString(),
              "Inc =  90.0"); // kept while dragging
    SendMouse(pane, QEvent::MouseButtonRelease, {190, 180}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pane.OverlayCount(), 0);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A", "C", "D"}));
    EXPECT_TRUE(main.scgAnisoView->RowSelected(0));

    struct Case {
        const char* name;
        QPointF from, to;
        Qt::KeyboardModifiers modifiers;
        Texts selected;
    };
    const Case cases[] = {
        {"Reversed", {190, 180}, {170, 200}, Qt::NoModifier, {"A", "C", "D"}},
        {"ClickClears", {100, 100}, {100, 100}, Qt::NoModifier, {}},
        {"CtrlKmaxNorth", {170, 25}, {190, 45}, Qt::ControlModifier, {"A", "C", "D"}},
        {"CtrlNotAtCentre", {170, 200}, {190, 180}, Qt::ControlModifier, {}},
        {"AltKintEast", {325, 180}, {345, 200}, Qt::AltModifier, {"A", "C", "D"}},
        {"ShiftKminCentre", {170, 200}, {190, 180}, Qt::ShiftModifier, {"A", "C", "D"}},
        {"ShiftCtrlNone", {0, 0}, {360, 380}, Qt::ShiftModifier | Qt::ControlModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(pane, c.from, c.to, Qt::LeftButton, c.modifiers);
        EXPECT_EQ(SelectedRecordNames(), c.selected);
    }

    // the right button shows no rectangle, yet its release selects
    SendMouse(pane, QEvent::MouseButtonPress, {170, 200}, Qt::RightButton, Qt::RightButton);
    SendMouse(pane, QEvent::MouseMove, {190, 180}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(pane.OverlayCount(), 0);
    SendMouse(pane, QEvent::MouseButtonRelease, {190, 180}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A", "C", "D"}));

    // "Data" off: the selection stays, the panes are redrawn
    main.Stereo().chkData->setChecked(false);
    Drag(pane, {0, 0}, {5, 5});
    EXPECT_EQ(SelectedRecordNames(), (Texts{"A", "C", "D"}));
    EXPECT_EQ(pane.OverlayCount(), 0);
    main.Stereo().chkData->setChecked(true);
}

// Fault pinned: choosing a foliation code in cboFoli re-evaluated with the
// empty text of cboLine, so the tectonic results silently lost their
// lineation (an empty code matches an empty lineation slot: trend 0, not 180).
// Every code list hands the evaluation its own code and the current code of
// the other kind, and so gives the directions that the S1/L1 pair gives.
TEST(frmFabriloDisplay, EveryCodeListReEvaluatesWithBothCurrentCodes) {
    frmFabrilo& main = ShowFourRecords();
    const GridControl& grid = *main.scgAnisoView;
    auto directions = [&] {
        Texts out;
        for (int col = 12; col <= 17; ++col)
            for (const std::string& text : Column(grid, col))
                out.push_back(text);
        return out;
    };
    const Texts geographic = directions();
    main.cboCoor[1]->setCurrentIndex(3); // TECTO with S1 and L1 (trend 180)
    ASSERT_EQ(main.odclFoli->currentText(), "S1");
    ASSERT_EQ(main.odclLine->currentText(), "L1");
    ASSERT_EQ(Column(grid, -1), (Texts{"1", "4"}));
    const Texts tectonic = directions();
    ASSERT_NE(tectonic, geographic);

    struct Choice {
        const char* name;
        std::function<void()> choose;
    };
    const Choice choices[] = {
        {"odclFoli", [&] { emit main.odclFoli->activated(main.odclFoli->currentIndex()); }},
        {"odclLine", [&] { emit main.odclLine->activated(main.odclLine->currentIndex()); }},
        {"cboFoliArmed",
         [&] {
             main.cboFoli->setCurrentIndex(-1);
             main.cboFoli->setCurrentIndex(main.cboFoli->findText("S1"));
         }},
        {"cboLineArmed",
         [&] {
             if (main.cboLine->findText("L1") < 0) {
                 main.cboLine->addItem("L1"); // the first choice only arms the list
                 main.cboLine->addItem("X");
             }
             main.cboLine->setCurrentIndex(1);
             main.cboLine->setCurrentIndex(0);
         }},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // a geographic pass in between: each choice must bring the results back
        main.cboCoor[1]->setCurrentIndex(3);
        main.cboCoor[1]->setCurrentIndex(1);
        ASSERT_EQ(directions(), geographic);
        CoorSystem = 4;
        c.choose();
        EXPECT_EQ(directions(), tectonic);
    }
    main.cboCoor[1]->setCurrentIndex(1);
}

// Fault pinned: with the paleogeographic system chosen from the View menu the
// coordinate list still said "GEO". Whichever control chooses, the lists, the
// menu checks and the toolbar buttons show the state the panes show.
TEST(frmFabriloDisplay, ListsMenusAndToolbarShowTheStateThePanesShow) {
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    FoliPlane = 1;
    LoadFourRecords();
    main.DisplayData(true);
    struct Choice {
        const char* name;
        std::function<void()> choose;
        int16_t coor, component, plane;
    };
    const Choice choices[] = {
        {"MenuPaleo", [&] { main.mnuView[3]->trigger(); }, 3, 1, 1},
        {"ToolbarTecto", [&] { main.Toolbar1->Click(25); }, 4, 1, 1},
        {"ListSpec", [&] { main.cboCoor[1]->setCurrentIndex(0); }, 1, 1, 1},
        {"ToolbarVertical", [&] { main.Toolbar1->Click(28); }, 1, 1, 2},
        {"ListHorizontal", [&] { main.cboCoor[2]->setCurrentIndex(0); }, 1, 1, 1},
        {"ToolbarKim", [&] { main.Toolbar1->Click(20); }, 1, 2, 1},
        {"MenuKreAndGeo",
         [&] {
             main.mnuAnisoReIm[1]->trigger();
             main.mnuView[2]->trigger();
         },
         2, 1, 1},
    };
    const char* systems[] = {"SPEC", "GEO", "PALEO", "TECTO"};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        c.choose();
        ASSERT_EQ(CoorSystem, c.coor);
        ASSERT_EQ(AnisoComponent, c.component);
        ASSERT_EQ(FoliPlane, c.plane);
        EXPECT_EQ(main.cboCoor[1]->currentText(), systems[c.coor - 1]);
        EXPECT_EQ(main.cboCoor[2]->currentIndex(), c.plane - 1);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(main.mnuView[static_cast<size_t>(k)]->isChecked(), k == c.coor) << k;
            EXPECT_EQ(main.Toolbar1->Value(21 + k), k == c.coor ? 1 : 0) << k;
        }
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(main.mnuAnisoReIm[static_cast<size_t>(k)]->isChecked(), k == c.component) << k;
            EXPECT_EQ(main.Toolbar1->Value(18 + k), k == c.component ? 1 : 0) << k;
            EXPECT_EQ(main.Toolbar1->Value(26 + k), k == c.plane ? 1 : 0) << k;
        }
    }
}

// Fault pinned: the code lists beside the toolbar were too narrow to show their
// chosen code. Shown at its designed size, the window shows every list's choice
// whole and every one of the 36 toolbar buttons.
TEST(frmFabriloDisplay, EveryListShowsItsChoiceWholeAndEveryButtonShows) {
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    std::vector<AnisoSpecimen> records = {Record("A", "BEDDING", "STRETCH"), Record("B", "S1", "L1")};
    LoadRecords(records);
    main.DisplayData(true);
    main.cboCoor[1]->setCurrentIndex(2);
    main.cboCoor[3]->setCurrentIndex(1);
    main.show();
    QApplication::processEvents();
    const std::vector<QComboBox*> lists = {main.cboCoor[1], main.cboCoor[2], main.cboCoor[3], main.odclFoli,
                                           main.cboFoli,    main.odclLine,   main.cboLine};
    for (QComboBox* list : lists) {
        SCOPED_TRACE(list->toolTip().toStdString());
        EXPECT_TRUE(list->isVisible());
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), field.width()) << i;
        EXPECT_LE(list->mapTo(&main, QPoint(list->width(), 0)).x(), main.width());
    }
    EXPECT_EQ(main.odclFoli->currentText(), "BEDDING");
    int shown = 0;
    for (QAction* action : main.Toolbar1->actions()) {
        QWidget* button = main.Toolbar1->widgetForAction(action);
        if (action->isSeparator() || !button)
            continue;
        EXPECT_TRUE(button->isVisible());
        EXPECT_LE(button->mapTo(main.Toolbar1, QPoint(button->width(), 0)).x(), main.Toolbar1->width());
        ++shown;
    }
    EXPECT_GE(shown, 27);
    main.hide();
}

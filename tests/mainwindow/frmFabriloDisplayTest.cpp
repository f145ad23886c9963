#include "AnisoFactors.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "DataTable.h"
#include "Formatting.h"
#include "GridControl.h"
#include "GroupStats.h"
#include "SpecimenResults.h"
#include "ToolbarControl.h"
#include "ViewState.h"
#include "frmDataTable.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The main window, loaded, with the default factor slots (L, F, P, Pj, T, U, Q, E).
frmFabrilo& MainWindow() {
    frmFabrilo& main = Forms::Fabrilo();
    if (!main.Loaded()) {
        AnisoSet = DefaultAnisoSettings();
        main.Form_Load();
        gMainForm = &main;
    }
    return main;
}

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

Texts Column(const GridControl& grid, int col) {
    Texts out;
    for (int r = 0; r < grid.Rows(); ++r)
        out.push_back(grid.Text(r, col));
    return out;
}

Texts SelectedRecords() {
    Texts out;
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Selected)
            out.push_back(Specimens[i].Name);
    return out;
}

Texts Entries(const QListWidget& list) {
    Texts out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->text().toStdString());
    return out;
}

Texts Entries(const QComboBox& list) {
    Texts out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i).toStdString());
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
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    LoadFourRecords();
    main.DisplayData(true);

    EXPECT_EQ(Entries(*main.lstFoli), (Texts{"S1", "S2"}));
    EXPECT_EQ(Entries(*main.lstLine), (Texts{"L1"}));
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

    // the histogram shows Kmean; the stereonet and XY panes stay empty for now
    EXPECT_TRUE(HasInk(*main.picHisto));
    EXPECT_FALSE(HasInk(*main.picStereo));
    EXPECT_NEAR(main.XAxisMin, 1e-4, 1e-12);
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
        AnisoSpecimen s = Record("R" + std::to_string(i), i % 3 == 0 ? "S1" : "s2", i % 5 == 0 ? "" : "L1");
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
    EXPECT_EQ(Entries(*main.lstFoli), (Texts{"S1", "S2"}));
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
    for (int i = 1; i <= SpecimenCount; ++i)
        differing += !(alone[i] == Specimens[i]);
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
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    LoadFourRecords();
    main.DisplayData(true);
    const GridControl& grid = *main.scgAnisoView;

    main.cboCoor[1]->setCurrentIndex(0); // SPEC
    EXPECT_EQ(CoorSystem, 1);
    EXPECT_EQ(Column(grid, -1), (Texts{"1", "4"}));
    EXPECT_EQ(Specimens[2].ResultCoor, 1);
    EXPECT_EQ(Specimens[3].ResultCoor, 2); // no specimen system: keeps its results, drops out
    EXPECT_EQ(GroupMean.GroupN, 2);
    EXPECT_TRUE(main.mnuView[2]->isChecked()); // the list moves no menu check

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
    frmFabrilo& main = MainWindow();
    CoorSystem = 2;
    AnisoComponent = 1;
    LoadFourRecords();
    main.DisplayData(true);
    LoadRecords({Record("N", "F9", "X3")});
    main.DisplayData(true);
    EXPECT_EQ(Entries(*main.lstFoli), (Texts{"F9"}));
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
    EXPECT_EQ(main.lstFoli->count() + main.odclFoli->ListCount() + main.odclLine->ListCount(), 0);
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

    ClickGridRow(grid, 0, Qt::NoModifier);
    EXPECT_EQ(SelectedRecords(), (Texts{"A"})); // B, set aside, loses its flag too
    ClickGridRow(grid, 2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRecords(), (Texts{"A", "D"}));
    ClickGridRow(grid, 1, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRecords(), (Texts{"A", "C", "D"}));
    ClickGridRow(grid, 1, Qt::NoModifier);
    EXPECT_EQ(SelectedRecords(), (Texts{"C"}));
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

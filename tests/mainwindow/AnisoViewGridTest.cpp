#include "AnisoViewGrid.h"
#include "AnisoSettings.h"
#include "AnisoView.h"

#include "AnisoViewTestSupport.h"
#include "DataTable.h"
#include "GridControl.h"
#include "ViewState.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The results grid as the main window lays it out: one fixed row, the hidden ID column.
struct ResultsGrid {
    GridControl grid;
    ResultsGrid() {
        grid.SetCols(24);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
    }
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (int r = 0; r < grid.Rows(); ++r)
            out.push_back(grid.Text(r, col));
        return out;
    }
    std::vector<std::string> SelectedIds() const {
        std::vector<std::string> out;
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.RowSelected(r))
                out.push_back(grid.Text(r, -1));
        return out;
    }
};

AnisoSpecimen Shown(const std::string& name) {
    AnisoSpecimen s;
    s.Name = name;
    s.InUse = true;
    s.ResultCoor = CoorSystem;
    return s;
}

struct ViewStateGuard {
    int16_t coor = CoorSystem, component = AnisoComponent;
    ~ViewStateGuard() {
        CoorSystem = coor;
        AnisoComponent = component;
        ClearData();
    }
};

std::vector<std::string> Ids(std::initializer_list<const char*> ids) {
    return std::vector<std::string>(ids.begin(), ids.end());
}

} // namespace

// Which records get a row, for both components: in use, evaluated in the shown
// system, and an out-of-phase block for "Kim".
TEST(AnisoView, FillGridRowRule) {
    ViewStateGuard guard;
    CoorSystem = 2;
    AnisoSpecimen inUse = Shown("A");
    AnisoSpecimen setAside = Shown("B");
    setAside.InUse = false;
    AnisoSpecimen otherSystem = Shown("C");
    otherSystem.ResultCoor = 1;
    AnisoSpecimen withIm = Shown("D");
    withIm.HasIm = true;
    AnisoSpecimen neverEvaluated = Shown("E");
    neverEvaluated.ResultCoor = 0;
    LoadRecords({inUse, setAside, otherSystem, withIm, neverEvaluated});

    struct Case {
        const char* name;
        int16_t coor, component;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"GeoKre", 2, 1, Ids({"1", "4"})},
        {"GeoKim", 2, 2, Ids({"4"})},
        {"Specimen", 1, 1, Ids({"3"})},
        {"TectoNone", 4, 1, {}},
    };
    ResultsGrid shown;
    shown.grid.SetRows(7); // rows of an earlier filling must not survive
    shown.grid.SetText(6, 0, "stale");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoorSystem = c.coor;
        AnisoComponent = c.component;
        AnisoView_FillGrid(shown.grid);
        EXPECT_EQ(shown.Column(-1), c.ids);
        EXPECT_TRUE(shown.grid.Redraw());
    }
    ClearData();
    AnisoView_FillGrid(shown.grid);
    EXPECT_EQ(shown.grid.Rows(), 0);
}

// The 25 cells of one record. Texts are the general number text of each field:
// floats with 7 digits, doubles with 15, 1E9 (undefined factor) as "1E+09".
// Directions always from Re; Kmean, F values and angles from the shown block.
TEST(AnisoView, FillGridColumns) {
    ViewStateGuard guard;
    CoorSystem = 3;
    AnisoSpecimen s = Shown("KV-12a");
    s.Field = 200;
    s.Freq = 976;
    s.Re.Kmean = 3.45e-4;
    s.Im.Kmean = -1.25e-6;
    s.HasIm = true;
    const float factors[8] = {1.0234f, 1.5f, 1.0625f, UndefinedFactor, -0.25f, 0.5f, 2.5e-5f, 1e7f};
    for (int k = 1; k <= 8; ++k)
        s.Factor[k] = factors[k - 1];
    const double dec[3] = {12.5, 102.25, 300}, inc[3] = {5, 45.5, 0.125};
    for (int k = 1; k <= 3; ++k) {
        s.Re.Dec[k] = dec[k - 1];
        s.Re.Inc[k] = inc[k - 1];
        s.Im.Dec[k] = 999; // never shown: the evaluation writes directions into Re
        s.Re.EllA[k] = k;
        s.Im.EllA[k] = 10 * k;
    }
    s.Re.FTest[0] = 1234.5;
    s.Re.FTest[1] = 17;
    s.Re.FTest[2] = 0.0001;
    s.Im.FTest[0] = 3;
    LoadRecords({Shown("first"), s});
    Specimens[1].ResultCoor = 1;

    ResultsGrid shown;
    AnisoView_FillGrid(shown.grid);
    ASSERT_EQ(shown.grid.Rows(), 1);
    std::vector<std::string> row;
    for (int c = -1; c <= 23; ++c)
        row.push_back(shown.grid.Text(0, c));
    const std::vector<std::string> expected = {
        "2",      "KV-12a", "200",    "976",   "0.000345",                              // ID .. Kmean
        "1.0234", "1.5",    "1.0625", "1E+09", "-0.25",    "0.5",   "2.5E-05", "1E+07", // factors
        "12.5",   "5",      "102.25", "45.5",  "300",      "0.125",                     // Kmax, Kint, Kmin
        "1234.5", "17",     "0.0001",                                                   // F, F12, F23
        "2",      "3",      "1",                                                        // E12, E23, E13
    };
    EXPECT_EQ(row, expected);

    AnisoComponent = 2;
    AnisoView_FillGrid(shown.grid);
    ASSERT_EQ(shown.grid.Rows(), 1);
    EXPECT_EQ(shown.grid.Text(0, 3), "-1.25E-06");
    EXPECT_EQ(shown.grid.Text(0, 12), "12.5");
    EXPECT_EQ(shown.grid.Text(0, 18), "3");
    EXPECT_EQ(shown.grid.Text(0, 21), "20");
    EXPECT_EQ(shown.grid.Text(0, 23), "10");
}

// Filling marks the selected records' rows and nothing of an earlier selection;
// re-marking follows the flags through the ID cells, also for duplicate IDs.
TEST(AnisoView, SelectionFollowsRecords) {
    ViewStateGuard guard;
    CoorSystem = 2;
    AnisoComponent = 1;
    std::vector<AnisoSpecimen> records(5, Shown("S"));
    records[1].Selected = true;
    records[2].InUse = false;
    records[2].Selected = true;
    records[4].Selected = true;
    LoadRecords(records);

    ResultsGrid shown;
    shown.grid.SetRows(4);
    for (int r = 0; r < 4; ++r)
        shown.grid.SetRowSelected(r, true);
    AnisoView_FillGrid(shown.grid);
    EXPECT_EQ(shown.Column(-1), Ids({"1", "2", "4", "5"}));
    EXPECT_EQ(shown.SelectedIds(), Ids({"2", "5"}));

    Specimens[5].Selected = false;
    Specimens[1].Selected = true;
    shown.grid.SetText(2, -1, "1");  // a second row bound to record 1
    shown.grid.SetText(3, -1, "x7"); // names no record
    AnisoView_SelectRows(shown.grid);
    EXPECT_EQ(shown.SelectedIds(), Ids({"1", "2", "1"}));
    EXPECT_TRUE(shown.grid.Redraw());
}

// The rows' selection reaches the records through the ID cells; records without
// a row lose their flag.
TEST(AnisoView, RowsToRecords) {
    ViewStateGuard guard;
    CoorSystem = 2;
    std::vector<AnisoSpecimen> records(4, Shown("S"));
    records[1].InUse = false;
    records[1].Selected = true;
    LoadRecords(records);
    ResultsGrid shown;
    AnisoView_FillGrid(shown.grid);
    ASSERT_EQ(shown.Column(-1), Ids({"1", "3", "4"}));
    AnisoView_ClearRowFlags(shown.grid);
    EXPECT_FALSE(shown.grid.Redraw());
    shown.grid.SetRowSelected(1, true);
    shown.grid.SetRowSelected(2, true);
    shown.grid.SetText(2, -1, "4.5"); // no record position
    AnisoView_RowsToRecords(shown.grid);
    EXPECT_TRUE(shown.grid.Redraw());
    std::vector<bool> flags;
    for (int i = 1; i <= SpecimenCount; ++i)
        flags.push_back(Specimens[i].Selected);
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false}));
}

// Fault pinned: headings such as "Frequency" and "Kmax_Dec" were cut with an ellipsis.
TEST(AnisoView, EveryHeadingFitsItsColumn) {
    GridControl grid;
    grid.SetCols(24);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    const char* labels[] = {"L", "F", "P", "Pj", "T", "U", "Q", "E"};
    for (int i = 1; i <= 8; ++i)
        AnisoSet.FactorLabel[i] = labels[i - 1];
    AnisoView_SetColumns(grid);
    AnisoView_SetHeaders(grid);
    ASSERT_EQ(grid.Text(-1, 2), "Frequency");
    for (int col = -1; col < 24; ++col) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(grid.CellTextFits(-1, col)) << grid.Text(-1, col);
    }
}

// Regression: a number too long for its column was cut at the cell's edge,
// its last digit wrong ("-0.12345" of -0.1234567 in a 47-pixel factor column);
// it is painted rounded as the data table rounds, and its cell keeps the whole
// text for copies, exports and the plots. The widths are the grid's own, in
// its 9-pixel face.
TEST(AnisoView, ANumberTooLongForItsColumnIsPaintedRounded) {
    ViewStateGuard guard;
    CoorSystem = 2;
    AnisoComponent = 1;
    AnisoSpecimen s = Shown("A");
    s.Factor[1] = 1.007912f;
    s.Factor[2] = -0.1234567f;
    s.Factor[3] = -0.9999996f;
    s.Re.Kmean = 1.23456789012345e-5;
    LoadRecords({s});
    ResultsGrid results;
    AnisoView_SetColumns(results.grid);
    AnisoView_FillGrid(results.grid);
    GridControl table;
    table.SetCols(32);
    table.SetFixedCols(1);
    table.SetFixedRows(2);
    DataTable_SetColumns(table);
    DataTable_FillGrid(table, CoorSystem, AnisoComponent);

    struct Case {
        const char* name;
        int col;
        const char* text;
        const char* painted;
    };
    const Case cases[] = {
        {"Fits", 4, "1.007912", "1.007912"},
        {"Negative", 5, "-0.1234567", "-0.123457"},
        {"CarryIntoWhole", 6, "-0.9999996", "-1.000000"},
        {"ExponentKept", 3, "1.23456789012345E-05", "1.234567890E-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(results.grid.Text(0, c.col), c.text);
        EXPECT_EQ(results.grid.PaintedText(0, c.col), c.painted);
    }
    // the data table's fixed three places round the same way
    EXPECT_EQ(table.Text(0, 18), " 1.008");
    EXPECT_EQ(table.Text(0, 19), "-0.123");
    EXPECT_EQ(table.Text(0, 20), "-1.000");
}

#include "DataTable.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "DataSetSupport.h"
#include "GridControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid shaped as the data table window shapes it.
struct TableGrid {
    GridControl grid;
    TableGrid() {
        grid.SetCols(32);
        grid.SetFixedCols(1);
        grid.SetFixedRows(2);
    }
};

AnisoSpecimen Record(const std::string& name, int16_t coor = 2) {
    AnisoSpecimen record;
    record.Name = name;
    record.InUse = true;
    record.ResultCoor = coor;
    return record;
}

// Every result field set to a value whose text is worked out by hand below.
AnisoSpecimen FullRecord() {
    AnisoSpecimen record = Record("S1");
    record.MeasMode = -1;
    record.Field = 300.5f;
    record.Freq = 976.0f;
    record.Re.Kmean = 3.456789e-4;
    record.Re.KmeanErr = 1.2e-6;
    record.Re.K[1] = 1.0234;
    record.Re.K[2] = 0.99876;
    record.Re.K[3] = 0.97784;
    record.Re.KErr[1] = 0.00012;
    record.Re.KErr[2] = -0.00006;
    record.Re.KErr[3] = 0.0;
    record.Re.Dec[1] = 123.46;
    record.Re.Dec[2] = 33.4;
    record.Re.Dec[3] = 271.04;
    record.Re.Inc[1] = -12.34;
    record.Re.Inc[2] = 5.0;
    record.Re.Inc[3] = 77.66;
    record.Re.FTest[0] = 12.34;
    record.Re.FTest[1] = 5.06;
    record.Re.FTest[2] = 0.04;
    record.Re.EllA[1] = 1.5;
    record.Re.EllA[2] = 2.25;
    record.Re.EllA[3] = 3.0625;
    record.Factor[1] = 1.0456f;
    record.Factor[2] = UndefinedFactor;
    record.Factor[3] = -0.5f;
    return record;
}

} // namespace

TEST(DataTable, SetHeadersWritesBothHeaderRowsWithTheFactorNames) {
    TableGrid table;
    const char* labels[] = {"L", "F", "P", "Pj", "T", "U", "Q", "E"};
    for (int i = 1; i <= 8; ++i)
        AnisoSet.FactorLabel[i] = labels[i - 1];
    DataTable_SetHeaders(table.grid);

    struct HeaderCase {
        int col;
        const char* upper;
        const char* lower;
    };
    const HeaderCase cases[] = {
        {-1, "ID", "ID"},         {0, "Specimen", "Specimen"},
        {1, "Mode", "H"},         {2, "Field", "FreqName"},
        {3, "Freq", "f"},         {4, "Km", "Km"},
        {5, "KmSD", "Km_Err"},    {6, "K1", "Kmax"},
        {7, "K1SD", "Kmax_Err"},  {8, "K2", "Kint"},
        {9, "K2SD", "Kint_Err"},  {10, "K3", "Kmin"},
        {11, "K3SD", "Kmin_Err"}, {12, "Kmax", "Kmax_Dec"},
        {13, "Kmax", "Kmax_Inc"}, {14, "Kint", "Kint_Dec"},
        {15, "Kint", "Kint_Inc"}, {16, "Kmin", "Kmin_Dec"},
        {17, "Kmin", "Kmin_Inc"}, {18, "L", "L"},
        {21, "Pj", "Pj"},         {25, "E", "E"},
        {26, "F", "F"},           {27, "F12", "F12"},
        {28, "F23", "F23"},       {29, "E12", "E12"},
        {30, "E23", "E23"},       {31, "E13", "E13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(table.grid.Text(-2, c.col), c.upper);
        EXPECT_EQ(table.grid.Text(-1, c.col), c.lower);
    }
}

TEST(DataTable, FillGridWritesEveryColumnInItsFormat) {
    TableGrid table;
    AnisoSpecimen hidden = Record("S3", 1);
    AnisoSpecimen setAside = Record("S2");
    setAside.InUse = false;
    AnisoSpecimen last = Record("S4");
    last.Selected = true;
    LoadDataSet({FullRecord(), setAside, hidden, last});
    DataTable_FillGrid(table.grid, 2, 1);

    ASSERT_EQ(table.grid.Rows(), 2);
    EXPECT_EQ(GridColumn(table.grid, -1), (std::vector<std::string>{"1", "4"}));
    EXPECT_FALSE(table.grid.RowSelected(0));
    EXPECT_TRUE(table.grid.RowSelected(1));

    // Texts by hand: "0.0" patterns round the decimal text half away from zero,
    // with one blank before values that are not negative; Km in 4 significant
    // digits with an exponent that is a multiple of 3.
    const char* expected[] = {
        "S1",      "AMS(H)",  "300.5",   "976",     " 345.7E-06", " 1.200E-06", " 1.0234", " 0.0001",
        " 0.9988", "-0.0001", " 0.9778", " 0.0000", " 123.5",     "-12.3",      " 33.4",   " 5.0",
        " 271.0",  " 77.7",   " 1.046",  "",        "-0.500",     " 0.000",     " 0.000",  " 0.000",
        " 0.000",  " 0.000",  " 12.3",   " 5.1",    " 0.0",       " 2.250",     " 3.063",  " 1.500",
    };
    for (int col = 0; col < 32; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(table.grid.Text(0, col), expected[col]);
    }
}

TEST(DataTable, FillGridModeTextsAndOutOfPhaseBlock) {
    TableGrid table;
    std::vector<AnisoSpecimen> records;
    const int16_t modes[] = {-1, 0, 1, 2, 7};
    for (int16_t mode : modes) {
        AnisoSpecimen record = Record('M' + std::to_string(mode));
        record.MeasMode = mode;
        records.push_back(record);
    }
    LoadDataSet(records);
    DataTable_FillGrid(table.grid, 2, 1);
    // no text is defined for modes beyond 2
    EXPECT_EQ(GridColumn(table.grid, 1), (std::vector<std::string>{"AMS(H)", "3D", "1A", "MAN", ""}));

    AnisoSpecimen withIm = Record("IM");
    withIm.HasIm = true;
    withIm.Re.Kmean = 5e-3;
    withIm.Re.Dec[1] = 45.0;
    withIm.Re.FTest[0] = 99.0;
    withIm.Im.Kmean = 2e-5;
    withIm.Im.KmeanErr = -3e-7;
    withIm.Im.FTest[0] = 7.0;
    withIm.Im.EllA[1] = 9.0;
    LoadDataSet({Record("RE only"), withIm});
    DataTable_FillGrid(table.grid, 2, 2);
    ASSERT_EQ(table.grid.Rows(), 1);
    EXPECT_EQ(table.grid.Text(0, 0), "IM");
    EXPECT_EQ(table.grid.Text(0, 4), " 20.00E-06");
    EXPECT_EQ(table.grid.Text(0, 5), "-300.0E-09");
    EXPECT_EQ(table.grid.Text(0, 26), " 7.0");
    EXPECT_EQ(table.grid.Text(0, 31), " 9.000");
    // the evaluation leaves the shown component's directions in Re
    EXPECT_EQ(table.grid.Text(0, 12), " 45.0");
}

TEST(DataTable, RefillLeavesNothingOfTheEarlierFilling) {
    TableGrid table;
    AnisoSpecimen first = FullRecord();
    first.Selected = true;
    LoadDataSet({first, Record("S2"), Record("S3")});
    DataTable_FillGrid(table.grid, 2, 1);
    ASSERT_EQ(table.grid.Rows(), 3);
    ASSERT_TRUE(table.grid.RowSelected(0));

    // the first record now has an undefined first factor and is no longer selected
    Specimens[1].Factor[1] = UndefinedFactor;
    Specimens[1].Selected = false;
    Specimens[2].InUse = false;
    DataTable_FillGrid(table.grid, 2, 1);
    ASSERT_EQ(table.grid.Rows(), 2);
    EXPECT_EQ(table.grid.Text(0, 18), "");
    EXPECT_FALSE(table.grid.RowSelected(0));
    EXPECT_EQ(GridColumn(table.grid, -1), (std::vector<std::string>{"1", "3"}));

    // a coordinate system in which nothing was evaluated, then no data at all
    DataTable_FillGrid(table.grid, 4, 1);
    EXPECT_EQ(table.grid.Rows(), 0);
    LoadDataSet({});
    DataTable_FillGrid(table.grid, 2, 1);
    EXPECT_EQ(table.grid.Rows(), 0);
    EXPECT_TRUE(table.grid.Redraw());
}

// Fault pinned: five-digit IDs showed "3…" and headings and values were cut;
// in the grid's font the widest texts of every shown fixed-format column and
// every shown heading fit their columns whole.
TEST(DataTable, WidestValuesAndHeadingsFitTheirColumns) {
    TableGrid table;
    DataTable_SetColumns(table.grid);
    const char* labels[] = {"L", "F", "P", "Pj", "T", "U", "Q", "E"};
    for (int i = 1; i <= 8; ++i)
        AnisoSet.FactorLabel[i] = labels[i - 1];
    DataTable_SetHeaders(table.grid);
    AnisoSpecimen wide = Record("S1");
    wide.Re.Kmean = -876.54e-6;
    wide.Re.Dec[1] = 359.94;
    wide.Re.Inc[1] = -89.96;
    wide.Re.FTest[0] = 99999.94;
    wide.Re.EllA[2] = 179.9994;
    wide.Factor[1] = -0.9996f;
    wide.Factor[2] = 99.9994f;
    LoadDataSet({wide});
    Specimens[1].Index = 32767;
    DataTable_FillGrid(table.grid, 2, 1);
    ASSERT_EQ(table.grid.Text(0, -1), "32767");
    ASSERT_EQ(table.grid.Text(0, 4), "-876.5E-06");
    ASSERT_EQ(table.grid.Text(0, 12), " 359.9");
    ASSERT_EQ(table.grid.Text(0, 13), "-90.0");
    ASSERT_EQ(table.grid.Text(0, 18), "-1.000");
    ASSERT_EQ(table.grid.Text(0, 19), " 99.999");
    ASSERT_EQ(table.grid.Text(0, 26), " 99999.9");
    ASSERT_EQ(table.grid.Text(0, 29), " 179.999");
    for (int col = -1; col < 32; ++col) {
        if (table.grid.ColHidden(col))
            continue;
        SCOPED_TRACE(col);
        EXPECT_TRUE(table.grid.CellTextFits(-2, col)) << table.grid.Text(-2, col);
        // columns 0, 2 and 3 hold names and general number text
        if (col != 0 && col != 2 && col != 3) {
            EXPECT_TRUE(table.grid.CellTextFits(0, col)) << table.grid.Text(0, col);
        }
    }
}

// Fault guarded: the rows are written only when first read, and must then show
// the records as they stood at the fill, though the records changed or went.
TEST(DataTable, RowsReadLateShowTheRecordsAsFilled) {
    AnisoSpecimen withIm = FullRecord();
    withIm.HasIm = true;
    withIm.Im = withIm.Re;
    withIm.Im.Kmean = 2e-5;
    withIm.Im.FTest[1] = 7.0;
    withIm.Im.EllA[3] = 9.0;
    for (int16_t component : {1, 2}) {
        SCOPED_TRACE(component);
        LoadDataSet({withIm, Record("S2, a name longer than a cell holds in place"), withIm});
        TableGrid atOnce, late;
        DataTable_FillGrid(atOnce.grid, 2, component);
        std::vector<std::vector<std::string>> expected;
        for (int col = -1; col < 32; ++col)
            expected.push_back(GridColumn(atOnce.grid, col));
        DataTable_FillGrid(late.grid, 2, component);
        // the selection reads every row's ID: those are written at the fill
        EXPECT_EQ(GridColumn(late.grid, -1), expected[0]);
        ASSERT_EQ(late.grid.PendingRows(), late.grid.Rows());

        Specimens[1].Name = "edited";
        Specimens[1].Re.K[1] = 2.5;
        Specimens[1].Im.Kmean = 1.0;
        Specimens[1].Factor[2] = 1.5f;
        EXPECT_EQ(late.grid.Text(0, 0), expected[1][0]);
        LoadDataSet({}); // the records are gone
        for (int col = -1; col < 32; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(GridColumn(late.grid, col), expected[static_cast<size_t>(col + 1)]);
        }
        EXPECT_EQ(late.grid.PendingRows(), 0);
    }
}

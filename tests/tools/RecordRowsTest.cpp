/*
 * Tests the helpers that tie grid rows to data-set records. RecordOfRow reads a record number from
 * a row's fixed cell. ShownRecords picks the records that get rows. FillRecordRows builds one row
 * per shown record and copies each record's selection onto its row. SelectRecordsFromRows writes
 * the row selection back to the records. Every test first loads a fresh data set, because
 * Specimens and SpecimenCount are shared globals that the helpers read and change.
 */
#include "RecordRows.h"

#include "AnisoSpecimen.h"
#include "DataSetSupport.h"
#include "GridControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three records, all in use in the geographic system, with in-phase results only.
void LoadThree() {
    // Three default records, which the tests then reach as Specimens[1] to Specimens[3].
    std::vector<AnisoSpecimen> records(3);
    for (AnisoSpecimen& r : records) {
        r.InUse = true;
        r.ResultCoor = 2;
    }
    LoadDataSet(records);
}

// Gives one fixed column, addressed as column -1, where the record number is kept, plus `rows`
// data rows numbered from 0.
void OneColumnGrid(GridControl& grid, int rows) {
    grid.SetCols(1);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRows(rows);
}

} // namespace

TEST(RecordRows, IdCellNamesARecordOnlyAsAWholeNumberOfTheDataSet) {
    LoadThree();
    GridControl grid;
    OneColumnGrid(grid, 1);
    struct Case {
        const char* name;
        const char* id;
        int record;
    };
    // Only a text naming one of records 1 to 3 exactly maps to a record. Past the end (4 with
    // three records), zero, negative, fractional, empty and non-numeric text all give 0.
    const Case cases[] = {
        {"First", "1", 1},     {"Last", "3", 3},       {"PastTheEnd", "4", 0}, {"Zero", "0", 0},
        {"Negative", "-1", 0}, {"Fraction", "2.5", 0}, {"Empty", "", 0},       {"Text", "S1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same single row is rewritten for each case, so no case depends on the one before.
        grid.SetText(0, -1, c.id);
        EXPECT_EQ(RecordOfRow(grid, 0), c.record);
    }
}

TEST(RecordRows, RowsFollowTheRecordsAndTheSelectionGoesBack) {
    LoadThree();
    Specimens[2].ResultCoor = 1; // another system: no row
    Specimens[2].Selected = true;
    Specimens[3].Selected = true;
    // Record 2 is in system 1 rather than the one asked for, so only records 1 and 3 get rows.
    // Record 2's Selected flag stays set until SelectRecordsFromRows runs.
    EXPECT_EQ(ShownRecords(SpecimenCount, 2, 1), (std::vector<int>{1, 3}));

    GridControl grid;
    OneColumnGrid(grid, 0);
    // The lambda writes each record's Index into its row's fixed cell, so the test can see that
    // row 1 holds record 3.
    FillRecordRows(
        grid, ShownRecords(SpecimenCount, 2, 1),
        [](const GridRowCells& cells, const AnisoSpecimen& r) { cells.Set(-1, std::to_string(r.Index)); });
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Text(1, -1), "3");
    // Row selection mirrors the records: record 1 is unselected and record 3 is selected.
    EXPECT_FALSE(grid.RowSelected(0));
    EXPECT_TRUE(grid.RowSelected(1));

    // the record without a row ends unselected too
    grid.SetRowSelected(0, true);
    grid.SetRowSelected(1, false);
    // The selection moves to row 0 (record 1). Record 2 has no row, so it is cleared rather than
    // left as it was.
    SelectRecordsFromRows(grid);
    EXPECT_TRUE(Specimens[1].Selected);
    EXPECT_FALSE(Specimens[2].Selected);
    EXPECT_FALSE(Specimens[3].Selected);
}

// The caller redraws the plots only when a flag changed, so a change that is
// reported as none would leave them showing the old selection.
TEST(RecordRows, SelectingFromRowsTellsWhetherAnyFlagChanged) {
    struct Case {
        const char* name;
        std::vector<bool> before; // records 1..3; record 2 has no row
        std::vector<bool> rows;   // the rows of records 1 and 3
        bool changed;
        std::vector<bool> after;
    };
    // OnlyTheRecordWithoutARow must report a change even though both rows match their records,
    // because clearing record 2 alone is a change.
    const Case cases[] = {
        {"NothingBeforeNothingNow", {false, false, false}, {false, false}, false, {false, false, false}},
        {"TheSameRows", {true, false, true}, {true, true}, false, {true, false, true}},
        {"ARowAdded", {true, false, false}, {true, true}, true, {true, false, true}},
        {"ARowTakenAway", {true, false, true}, {false, true}, true, {false, false, true}},
        {"OnlyTheRecordWithoutARow", {true, true, false}, {true, false}, true, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadThree();
        Specimens[2].ResultCoor = 1;
        for (int i = 1; i <= 3; ++i)
            Specimens[i].Selected = c.before[static_cast<size_t>(i - 1)];
        GridControl grid;
        OneColumnGrid(grid, 2);
        grid.SetText(0, -1, "1");
        grid.SetText(1, -1, "3");
        grid.SetRowSelected(0, c.rows[0]);
        grid.SetRowSelected(1, c.rows[1]);
        EXPECT_EQ(SelectRecordsFromRows(grid), c.changed);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(Specimens[i].Selected, c.after[static_cast<size_t>(i - 1)]) << i;
    }

    // no data set: nothing to change
    LoadDataSet({});
    GridControl empty;
    OneColumnGrid(empty, 0);
    EXPECT_FALSE(SelectRecordsFromRows(empty));
}

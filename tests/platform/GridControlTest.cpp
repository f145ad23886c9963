/*
 * Tests GridControl's cell addressing, column settings, mouse selection, edit events, sorting,
 * split columns and cell editors. Fixed rows and columns take negative indexes counted back from
 * the data cells, so -1 is the one next to the data. Out-of-range addresses raise
 * SubscriptOutOfRange. Tests that need pixels or real editors use ShownGrid, which shows the grid
 * and processes events before anything is measured; the rest work on a GridControl that is never
 * shown.
 */
#include "GridControl.h"
#include "GridTestSupport.h"
#include "RaisedError.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid laid out on screen (offscreen platform) so that rows have pixels.
struct ShownGrid {
    GridControl grid;
    // Rows and columns count data cells only, with the fixed row and column added on top, as the
    // out-of-range cases of the first test show.
    ShownGrid(int rows, int cols) {
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetCols(cols);
        grid.SetRows(rows);
        grid.resize(400, 400);
        grid.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST(GridControl, NegativeIndexesAddressFixedCellsAndCellsKeepTheirAddress) {
    GridControl grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    // Row -2 of two fixed rows and column -1 of one fixed column make the top-left corner cell.
    grid.SetText(-2, -1, "corner");
    grid.SetText(-1, 2, "head");
    grid.SetText(3, 2, "last");
    grid.SetText(0, -1, "1");
    EXPECT_EQ(grid.Text(-2, -1), "corner");
    EXPECT_EQ(grid.Text(-1, 2), "head");
    EXPECT_EQ(grid.Text(3, 2), "last");
    EXPECT_EQ(grid.Text(0, -1), "1");

    // growing the counts keeps every cell at its (row, column) address
    grid.SetRows(10);
    grid.SetCols(5);
    grid.SetFixedRows(3);
    EXPECT_EQ(grid.Text(-2, -1), "corner");
    EXPECT_EQ(grid.Text(-1, 2), "head");
    EXPECT_EQ(grid.Text(3, 2), "last");
    EXPECT_EQ(grid.Text(9, 4), "");
    // Shrinking to two rows drops rows 2 and 3, including the "last" text, while row 0 keeps its
    // fixed-column text.
    grid.SetRows(2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Text(0, -1), "1");

    // Windows-1252 text survives the round trip
    grid.SetText(1, 0, "\xB5T \xB0");
    EXPECT_EQ(grid.Text(1, 0), "\xB5T \xB0");

    struct OutOfRange {
        const char* name;
        int row;
        int col;
    };
    // Each case is one step past a bound: after the changes above, data rows are 0..1, fixed rows
    // -3..-1, columns 0..4 and the fixed column is -1.
    const OutOfRange cases[] = {
        {"RowPastEnd", 2, 0}, {"RowAboveFixed", -4, 0}, {"ColPastEnd", 0, 5}, {"ColLeftOfFixed", 0, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading and writing must both raise the same error for every case.
        EXPECT_EQ(ErrorOf([&] { grid.Text(c.row, c.col); }), ErrorNumber::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { grid.SetText(c.row, c.col, "x"); }), ErrorNumber::SubscriptOutOfRange);
    }
}

TEST(GridControl, ColumnSettingsColoursAndAlignment) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(3);
    grid.SetRows(2);
    grid.SetColWidth(0, 350);
    // Column -1 is the fixed column; hiding it leaves data column 0 visible.
    grid.SetColHidden(-1, true);
    EXPECT_EQ(grid.ColWidth(0), 350);
    EXPECT_TRUE(grid.ColHidden(-1));
    EXPECT_FALSE(grid.ColHidden(0));

    // Row -1 is the header row, so this colours the header of column 1, while a data cell in that
    // column stays white.
    grid.SetCellBackColor(-1, 1, 0xFFC0FF);
    EXPECT_EQ(grid.CellBackColor(-1, 1), 0xFFC0FF);
    EXPECT_EQ(grid.CellBackColor(0, 1), 0xFFFFFF); // data cells default to white

    grid.SetColAlignment(1, Qt::AlignRight);
    grid.SetColHeaderAlignment(1, Qt::AlignHCenter);
    // Horizontal alignment comes from the column, or from its header setting for a header cell.
    // Vertical alignment comes from the row and is AlignVCenter for data rows, as the two
    // expectations below combine them.
    grid.SetRowTextAlign(-1, Qt::AlignTop);
    EXPECT_EQ(grid.TextAlignment(0, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.TextAlignment(-1, 1), Qt::AlignHCenter | Qt::AlignTop);
    // A cell's own alignment replaces only the horizontal part; the vertical AlignVCenter stays.
    grid.SetTextAlignment(0, 1, Qt::AlignLeft);
    EXPECT_EQ(grid.TextAlignment(0, 1), Qt::AlignLeft | Qt::AlignVCenter);

    grid.SetRowHidden(1, true);
    EXPECT_TRUE(grid.RowHidden(1));
    EXPECT_FALSE(grid.RowHidden(0));

    // a selected row shows the selection colour; fixed rows cannot be selected
    grid.SetBackColorSel(0x00FFFF);
    grid.SetRowSelected(0, true);
    // Selecting a fixed row is ignored rather than raised as an error.
    grid.SetRowSelected(-1, true);
    EXPECT_TRUE(grid.RowSelected(0));
    EXPECT_FALSE(grid.RowSelected(-1));
    QColor shown = grid.DataView()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(shown, QColor(255, 255, 0));
}

TEST(GridControl, ClicksSelectRowsWithShiftAndCtrlBetweenMouseDownAndMouseUp) {
    ShownGrid shown(8, 2);
    GridControl& grid = shown.grid;
    std::vector<std::string> events;
    QObject::connect(&grid, &GridControl::MouseDown, [&](int button, int shift, float, float) {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " sel " +
                         std::to_string(SelectedRows(shown.grid).size()));
    });
    QObject::connect(&grid, &GridControl::MouseUp, [&](int, int, float, float) {
        events.push_back("up sel " + std::to_string(SelectedRows(shown.grid).size()));
    });

    ClickRow(shown.grid, 1, Qt::NoModifier);
    EXPECT_EQ(SelectedRows(shown.grid), (std::vector<int>{1}));
    // MouseDown sees the state before the grid selects, MouseUp the state after
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 0 sel 0", "up sel 1"}));

    ClickRow(shown.grid, 3, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(shown.grid), (std::vector<int>{1, 3}));
    // Shift extends from the last clicked row, 3, to row 5 and keeps row 1 from before, giving 1,
    // 3, 4, 5.
    ClickRow(shown.grid, 5, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(shown.grid), (std::vector<int>{1, 3, 4, 5}));
    // Ctrl on a selected row deselects that row alone; a plain click then replaces the whole
    // selection.
    ClickRow(shown.grid, 3, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(shown.grid), (std::vector<int>{1, 4, 5}));
    ClickRow(shown.grid, 0, Qt::NoModifier);
    EXPECT_EQ(SelectedRows(shown.grid), (std::vector<int>{0}));
    // events[2] is the MouseDown of the Ctrl click: shift is 2 for Ctrl, and one row is selected
    // before that click adds row 3.
    EXPECT_EQ(events[2], "down 1 2 sel 1");
}

TEST(GridControl, EditsAskBeforeAndMayBeCancelledAfter) {
    ShownGrid shown(3, 2);
    GridControl& grid = shown.grid;
    grid.SetColEditMode(0, GridEditMode::Text);
    grid.SetColEditMode(1, GridEditMode::DropDown);
    grid.SetColDropDownList(1, {"A", "B", "C"});
    // Row 2 of column 0 is locked; fixed rows are never editable, as CellEditable(-1, 0) shows.
    grid.SetCellEditable(2, 0, false);
    grid.SetText(0, 0, "old");

    EXPECT_FALSE(grid.CellEditable(-1, 0));
    EXPECT_FALSE(grid.CellEditable(2, 0));
    EXPECT_TRUE(grid.CellEditable(1, 0));

    bool refuseBefore = false, refuseChange = false;
    std::vector<std::string> seen;
    QObject::connect(&grid, &GridControl::BeforeEdit, [&](int row, int col, bool* cancel) {
        seen.push_back("before " + std::to_string(row) + "," + std::to_string(col));
        *cancel = refuseBefore;
    });
    QObject::connect(&grid, &GridControl::CellChange, [&](int row, int col, bool* cancel) {
        // The handler reads the cell inside CellChange, so the new text is already in place here;
        // it is put back if cancel is set.
        seen.push_back("change " + grid.Text(row, col));
        *cancel = refuseChange;
    });

    // EditCell returns true only when the cell is editable and neither BeforeEdit nor CellChange
    // cancels.
    EXPECT_TRUE(grid.EditCell(0, 0, "new"));
    EXPECT_EQ(grid.Text(0, 0), "new");
    refuseChange = true;
    EXPECT_FALSE(grid.EditCell(0, 0, "rejected"));
    EXPECT_EQ(grid.Text(0, 0), "new");
    refuseChange = false;
    refuseBefore = true;
    // Cancelled in BeforeEdit, so CellChange is not raised and the last entry in seen is this lone
    // "before".
    EXPECT_FALSE(grid.EditCell(0, 0, "never"));
    EXPECT_EQ(grid.Text(0, 0), "new");
    // A locked cell is refused before any event is raised, so nothing is added to seen.
    EXPECT_FALSE(grid.EditCell(2, 0, "locked"));
    EXPECT_EQ(seen, (std::vector<std::string>{"before 0,0", "change new", "before 0,0", "change rejected",
                                              "before 0,0"}));

    // an interactive edit of a drop-down column offers the column's list
    refuseBefore = false;
    QTableView* view = grid.DataView();
    // Data-view cell (1, 1) is grid cell (1, 1) of the drop-down column; its editor is a QComboBox
    // holding the column's three items.
    view->edit(view->model()->index(1, 1));
    auto* combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "C");
}

TEST(GridControl, SortMovesWholeRowsNumericallyOrByText) {
    GridControl grid;
    grid.SetFixedCols(1);
    grid.SetCols(2);
    grid.SetRows(4);
    const char* names[] = {"d", "b", "a", "c"};
    const char* values[] = {"10", "9", "-1.5", "1E+09"};
    for (int r = 0; r < 4; ++r) {
        grid.SetText(r, -1, std::to_string(r + 1));
        grid.SetText(r, 0, names[r]);
        grid.SetText(r, 1, values[r]);
    }
    grid.SetRowSelected(1, true);

    // Sorted by number the order is -1.5, 9, 10, 1E+09, from the rows with ids 3, 2, 1 and 4;
    // sorted by text, 10 would come before 9.
    grid.Sort(1, true); // numbers, not texts: 9 before 10
    std::vector<std::string> ids;
    for (int r = 0; r < 4; ++r)
        ids.push_back(grid.Text(r, -1));
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "2", "1", "4"}));
    // The "b"/"9" row lands at index 1 again; the text check confirms it is the same row that
    // carries the selection.
    EXPECT_TRUE(grid.RowSelected(1)); // the selection went with its row
    EXPECT_EQ(grid.Text(1, 0), "b");

    // Descending by text gives d, c, b, a: the selected "b" row moves from index 1 to 2 and its
    // selection goes with it.
    grid.Sort(0, false);
    std::vector<std::string> sorted;
    for (int r = 0; r < 4; ++r)
        sorted.push_back(grid.Text(r, 0));
    EXPECT_EQ(sorted, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_TRUE(grid.RowSelected(2));
}

TEST(GridControl, SplitColumnsStayBesideTheScrollingCells) {
    ShownGrid shown(50, 6);
    GridControl& grid = shown.grid;
    // With one fixed and two split columns, grid columns 0 and 1 lie outside the scrolling view,
    // so grid column 2 is its column 0 and six data columns leave four.
    grid.SetSplitCols(2);
    grid.SetShowSplit(false);
    grid.SetColSpan(-1, 3, 2);
    // the scrolling view starts after the fixed and the two split columns
    EXPECT_EQ(grid.DataView()->model()->columnCount(), 4);
    // Text written to grid cell (10, 2) appears in the data view at (10, 0), which confirms the
    // offset of two.
    grid.SetText(10, 2, "scrolls");
    EXPECT_EQ(grid.DataView()->model()->index(10, 0).data().toString(), "scrolls");
    EXPECT_EQ(grid.DataView()->columnSpan(0, 0), 1);
    // Scrolls in code; LastRow above 20 shows that more than one row is in view after events are
    // processed.
    grid.SetFirstRow(20);
    QApplication::processEvents();
    EXPECT_EQ(grid.FirstRow(), 20);
    EXPECT_GT(grid.LastRow(), 20);
    EXPECT_GT(grid.RowHeight(0), 10);
}

// Fault pinned: the default comparison was no strict order ("1A" > "10" > "9" > "1A").
TEST(GridControl, DefaultSortPutsNumbersInOrderBeforeTextsInOrder) {
    struct SortCase {
        const char* name;
        bool ascending;
        std::vector<std::string> sorted;
    };
    const SortCase cases[] = {
        {"Ascending", true, {"-3", "2", "9", "10", "1A", "1B", "B"}},
        {"Descending", false, {"10", "9", "2", "-3", "B", "1B", "1A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridControl grid;
        grid.SetCols(1);
        const char* values[] = {"1A", "10", "9", "B", "2", "1B", "-3"};
        grid.SetRows(7);
        for (int r = 0; r < 7; ++r)
            grid.SetText(r, 0, values[r]);
        grid.Sort(0, c.ascending);
        std::vector<std::string> sorted;
        for (int r = 0; r < 7; ++r)
            sorted.push_back(grid.Text(r, 0));
        EXPECT_EQ(sorted, c.sorted);
    }
}

// The data editor's needs: a column's length limit and digits-only input, the
// selection that BeforeEdit asks for, a drop-down list rebuilt in BeforeEdit,
// and header cells joined downward as well as sideways.
TEST(GridControl, EditorsFollowColumnLimitsAndTheSelectionAskedForBeforeTheEdit) {
    ShownGrid shown(3, 3);
    GridControl& grid = shown.grid;
    grid.SetFixedRows(2);
    // Header row -2 is header-view row 0, and grid column c is header-view column c, so these
    // spans appear at (0, 0) and (0, 1).
    grid.SetRowSpan(-2, 0, 2);
    grid.SetColSpan(-2, 1, 2);
    EXPECT_EQ(grid.RowSpan(-2, 0), 2);
    EXPECT_EQ(grid.HeaderView()->rowSpan(0, 0), 2);
    EXPECT_EQ(grid.HeaderView()->columnSpan(0, 1), 2);
    // Only one header row lies at or below row -1, so a span of 5 is cut to 1.
    grid.SetRowSpan(-1, 2, 5); // a header span ends with the header rows
    EXPECT_EQ(grid.RowSpan(-1, 2), 1);

    for (int col = 0; col < 2; ++col)
        grid.SetColEditMode(col, GridEditMode::Text);
    grid.SetColEditMode(2, GridEditMode::DropDown);
    grid.SetColMaxLength(0, 3);
    grid.SetColDigitsOnly(0, true);
    grid.SetText(0, 0, "12");
    grid.SetText(0, 1, "abc");
    QObject::connect(&grid, &GridControl::BeforeEdit, [&](int row, int col, bool*) {
        if (col == 0)
            grid.SetEditSelection(0, static_cast<int>(grid.Text(row, col).size()));
        if (col == 2)
            grid.SetColDropDownList(2, {"0", "90"});
    });
    QApplication::processEvents();
    QTableView* view = grid.DataView();
    auto open = [&](int row, int col) {
        view->edit(view->model()->index(row, col));
        return view->indexWidget(view->model()->index(row, col));
    };
    auto* digits = qobject_cast<QLineEdit*>(open(0, 0));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->selectedText(), "12");
    // The 9 replaces the selected "12", "a" is refused as not a digit, 8 and 7 reach the
    // three-character limit and 6 is refused, leaving "987".
    QTest::keyClicks(digits, "9a876");
    EXPECT_EQ(digits->text(), "987");
    // Emitted by hand, commitData stores the editor's text in the cell before closeEditor closes
    // the editor.
    emit view->itemDelegate()->commitData(digits);
    emit view->itemDelegate()->closeEditor(digits);
    EXPECT_EQ(grid.Text(0, 0), "987");

    auto* text = qobject_cast<QLineEdit*>(open(0, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->hasSelectedText());
    // Nothing asked for a selection in column 1, so the cursor sits after the three characters of
    // "abc".
    EXPECT_EQ(text->cursorPosition(), 3);
    emit view->itemDelegate()->closeEditor(text);

    auto* list = qobject_cast<QComboBox*>(open(1, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "90");
}

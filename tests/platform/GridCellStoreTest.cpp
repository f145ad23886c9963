// The grid's cells without any view: no widget is made in this file.
#include "GridCellStore.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Collects one column's texts over data rows 0 to Rows()-1 only, so header rows never appear; a
// negative col reads a fixed column.
std::vector<std::string> Column(const GridCellStore& store, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < store.Rows(); ++r)
        texts.push_back(store.Text(r, col));
    return texts;
}

} // namespace

TEST(GridCellStore, CellsKeepTheirAddressWhenTheFixedCountsChange) {
    GridCellStore store;
    // Resize takes header rows, data rows, fixed columns and data columns in that order. Negative
    // addresses name the fixed cells, -1 being the one beside the data, so the header row added
    // below appears at -2 while "head" stays at -1.
    store.Resize(1, 2, 1, 2);
    store.SetText(-1, -1, "corner");
    store.SetText(-1, 1, "head");
    store.SetText(0, 0, "a");
    store.SetText(1, 1, "d");
    // StyleAt is indexed by store positions, so grid addresses go through StoreRow and StoreCol
    // first.
    store.StyleAt(store.StoreRow(1), store.StoreCol(1)).Back = 0x00FF00;
    store.SetSpan(0, 0, 2, 2);

    store.Resize(2, 2, 0, 2); // a header row more, the fixed column gone
    EXPECT_EQ(store.Text(-1, 1), "head");
    EXPECT_EQ(store.Text(-2, 1), "");
    EXPECT_EQ(store.Text(0, 0), "a");
    EXPECT_EQ(store.Text(1, 1), "d");
    EXPECT_EQ(store.StyleAt(store.StoreRow(1), store.StoreCol(1)).Back, 0x00FF00);
    EXPECT_EQ(store.ColSpan(0, 0), 1); // spans go with a change of shape

    store.Resize(2, 3, 0, 2); // data rows only: the spans stay
    store.SetSpan(0, 0, 2, 1);
    store.Resize(2, 4, 0, 2);
    EXPECT_EQ(store.RowSpan(0, 0), 2);
    EXPECT_EQ(store.Text(3, 1), "");

    // Negative counts are taken as zero, leaving no cells at all.
    store.Resize(-1, -5, -2, -3);
    EXPECT_EQ(store.TotalRows(), 0);
    EXPECT_EQ(store.TotalCols(), 0);
}

TEST(GridCellStore, AddressesOutsideTheGridRaiseErrorNine) {
    GridCellStore store;
    // One header row, two data rows, one fixed column and three data columns, so valid rows run
    // from -1 to 1 and columns from -1 to 2; each case below lies one step outside.
    store.Resize(1, 2, 1, 3);
    struct At {
        const char* name;
        int row, col;
    };
    const At outside[] = {
        {"AboveHeader", -2, 0}, {"BelowData", 2, 0}, {"LeftOfFixed", 0, -2}, {"RightOfData", 0, 3}};
    for (const auto& at : outside) {
        SCOPED_TRACE(at.name);
        EXPECT_EQ(ErrorOf([&] { store.Text(at.row, at.col); }), ErrorNumber::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { store.SetSpan(at.row, at.col, 2, 2); }), ErrorNumber::SubscriptOutOfRange);
    }
    // A writer inside FillRows is checked the same way: column 3 is one past the last data column.
    EXPECT_EQ(ErrorOf([&] { store.FillRows(2, [](int, const GridRowCells& cells) { cells.Set(3, "x"); }); }),
              ErrorNumber::SubscriptOutOfRange);
}

// Expected orders worked by hand: numbers (after trimming blanks, 0xA0 among
// them, and a leading '+') in numeric order; texts in code-point order, where
// '' < ' ' < '+' < '1' < 'a' < 'b'.
TEST(GridCellStore, SortOrdersByTheComparisonAskedFor) {
    struct SortCase {
        const char* name;
        GridSortCompare compare;
        bool ascending;
        std::vector<std::string> sorted;
    };
    // Traced from the input b, 10, " 9 ", "", +2, a, 0xA0 5: Numeric puts the numbers first and
    // leaves the non-numbers b, "", a in their input order in both directions. Auto sorts those as
    // text after the numbers and reverses them when descending. Text puts the 0xA0 byte after
    // every ASCII character.
    const SortCase cases[] = {
        {"AutoUp",
         GridSortCompare::Auto,
         true,
         {"+2",
          "\xA0"
          "5",
          " 9 ", "10", "", "a", "b"}},
        {"AutoDown",
         GridSortCompare::Auto,
         false,
         {"10", " 9 ",
          "\xA0"
          "5",
          "+2", "b", "a", ""}},
        {"NumericUp",
         GridSortCompare::Numeric,
         true,
         {"+2",
          "\xA0"
          "5",
          " 9 ", "10", "b", "", "a"}},
        {"NumericDown",
         GridSortCompare::Numeric,
         false,
         {"10", " 9 ",
          "\xA0"
          "5",
          "+2", "b", "", "a"}},
        {"TextUp",
         GridSortCompare::Text,
         true,
         {"", " 9 ", "+2", "10", "a", "b",
          "\xA0"
          "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridCellStore store;
        // Seven data rows in one column and no fixed cells, so Column reads the whole grid.
        store.Resize(0, 7, 0, 1);
        const char* values[] = {"b",
                                "10",
                                " 9 ",
                                "",
                                "+2",
                                "a",
                                "\xA0"
                                "5"};
        for (int r = 0; r < 7; ++r)
            store.SetText(r, 0, values[r]);
        store.Sort(0, c.ascending, c.compare);
        EXPECT_EQ(Column(store, 0), c.sorted);
    }
}

TEST(GridCellStore, SortCarriesStylesHiddenAndSelectedFlagsWithTheirRows) {
    GridCellStore store;
    store.Resize(1, 3, 1, 1);
    const char* keys[] = {"3", "1", "2"};
    for (int r = 0; r < 3; ++r) {
        store.SetText(r, -1, std::to_string(r));
        store.SetText(r, 0, keys[r]);
    }
    store.StyleAt(store.StoreRow(0), store.StoreCol(-1)).Fore = 0x0000FF;
    store.SetRowHidden(1, true);
    store.SetRowSelected(2, true);
    store.SetAnchorRow(2);

    // Keys 3, 1, 2 sort up to rows 1, 2, 0: the hidden row 1 lands at 0, the selected row 2 at 1
    // and the styled row 0 at 2, while the anchor is reset to -1 and the header row is not sorted.
    store.Sort(0, true, GridSortCompare::Auto);
    EXPECT_EQ(Column(store, -1), (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_TRUE(store.RowHidden(0));
    EXPECT_TRUE(store.RowSelected(1));
    EXPECT_EQ(store.StyleAt(store.StoreRow(2), store.StoreCol(-1)).Fore, 0x0000FF);
    EXPECT_EQ(store.AnchorRow(), -1);
    EXPECT_EQ(store.Text(-1, 0), ""); // the header row stays
}

// Keys 2 1 3 6 5 4 sort up to rows 1 0 2 5 4 3: two swaps and two rows that
// stay, so every row is checked whole wherever its cycle takes it.
TEST(GridCellStore, SortMovesWholeRowsAlongEveryCycle) {
    GridCellStore store;
    store.Resize(1, 6, 1, 2);
    const char* keys[] = {"2", "1", "3", "6", "5", "4"};
    for (int r = 0; r < 6; ++r) {
        store.SetText(r, -1, std::to_string(r));
        store.SetText(r, 0, keys[r]);
        // longer than a cell holds in place: kept on the heap
        store.SetText(r, 1, "row " + std::to_string(r) + " with a text longer than its cell");
        // Each row's back colour is set to its own index, so after the sort it names the row it
        // came from.
        store.StyleAt(store.StoreRow(r), store.StoreCol(1)).Back = r;
        store.SetRowSelected(r, r % 2 == 0);
        store.SetRowHidden(r, r >= 3);
    }
    store.SetText(-1, 1, "head");

    store.Sort(0, true, GridSortCompare::Numeric);
    const int from[] = {1, 0, 2, 5, 4, 3};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(store.Text(r, -1), std::to_string(from[r]));
        EXPECT_EQ(store.Text(r, 1), "row " + std::to_string(from[r]) + " with a text longer than its cell");
        EXPECT_EQ(store.StyleAt(store.StoreRow(r), store.StoreCol(1)).Back, from[r]);
        EXPECT_EQ(store.RowSelected(r), from[r] % 2 == 0);
        EXPECT_EQ(store.RowHidden(r), from[r] >= 3);
    }
    EXPECT_EQ(store.Text(-1, 1), "head");
}

TEST(GridCellStore, AlignmentFallsBackFromCellToColumnToRegion) {
    GridCellStore store;
    store.Resize(1, 2, 1, 2);
    // With nothing set, data cells are left aligned and header and fixed cells centred, all of
    // them vertically centred.
    EXPECT_EQ(store.TextAlignment(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(store.TextAlignment(-1, 0), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(store.TextAlignment(0, -1), Qt::AlignHCenter | Qt::AlignVCenter);
    store.ColumnAt(store.StoreCol(0)).Align = Qt::AlignRight;
    store.ColumnAt(store.StoreCol(0)).HeaderAlign = Qt::AlignLeft;
    store.SetRowTextAlign(1, Qt::AlignTop | Qt::AlignRight); // only the vertical part counts
    // A column's Align gives the data cells' horizontal part, HeaderAlign gives the header's, and
    // the row's setting gives only the vertical part, so row 1 reads right and top.
    EXPECT_EQ(store.TextAlignment(0, 0), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(store.TextAlignment(1, 0), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(store.TextAlignment(-1, 0), Qt::AlignLeft | Qt::AlignVCenter);
    // A cell's own Align overrides both the column and the row.
    store.StyleAt(store.StoreRow(1), store.StoreCol(0)).Align = Qt::AlignHCenter | Qt::AlignBottom;
    EXPECT_EQ(store.TextAlignment(1, 0), Qt::AlignHCenter | Qt::AlignBottom);
}

TEST(GridCellStore, SpansStayWithinTheHeaderRowsOrTheDataRows) {
    GridCellStore store;
    // Two header rows, three data rows and three data columns. The span from -1 is cut at the data
    // and, reduced to one cell, is not kept; the span from 1,1 is cut to the last row 2 and the
    // last column 2, giving 2 by 2.
    store.Resize(2, 3, 0, 3);
    store.SetSpan(-1, 0, 5, 1); // the last header row cannot reach the data
    EXPECT_EQ(store.RowSpan(-1, 0), 1);
    EXPECT_TRUE(store.Spans().empty());
    store.SetSpan(1, 1, 9, 9);
    EXPECT_EQ(store.RowSpan(1, 1), 2);
    EXPECT_EQ(store.ColSpan(1, 1), 2);
    // Setting a span of one cell removes the span there.
    store.SetSpan(1, 1, 1, 1);
    EXPECT_TRUE(store.Spans().empty());
}

TEST(GridCellStore, OnlyDataRowsAreSelectedAndAChangeIsReported) {
    GridCellStore store;
    store.Resize(1, 2, 0, 1);
    // Header rows cannot be selected; SetRowSelected returns true only when the row's state
    // changes, so the repeat returns false.
    EXPECT_FALSE(store.SetRowSelected(-1, true));
    EXPECT_FALSE(store.RowSelected(-1));
    EXPECT_TRUE(store.SetRowSelected(1, true));
    EXPECT_FALSE(store.SetRowSelected(1, true));
    EXPECT_TRUE(store.RowSelected(1));
    store.ColumnAt(store.StoreCol(0)).Edit = GridEditMode::Text;
    // A cell is editable when it is a data cell, its column has an edit mode and its style does
    // not mark it NotEditable.
    EXPECT_TRUE(store.CellEditable(0, 0));
    EXPECT_FALSE(store.CellEditable(-1, 0));
    store.StyleAt(store.StoreRow(0), store.StoreCol(0)).NotEditable = true;
    EXPECT_FALSE(store.CellEditable(0, 0));
}

TEST(GridCellStore, FillRowsStartsFromEmptyRowsWithNoneSelected) {
    GridCellStore store;
    store.Resize(1, 3, 1, 2);
    store.SetText(2, 1, "old");
    store.SetText(-1, 0, "head");
    store.SetRowSelected(0, true);
    // FillRows sets the row count to 500, empties every data row, clears the selection and calls
    // the writer once for each row with its index; the header row is kept.
    store.FillRows(500, [](int row, const GridRowCells& cells) {
        cells.Set(-1, std::to_string(row + 1));
        if (row % 2 == 0)
            cells.Set(0, "even");
    });
    ASSERT_EQ(store.Rows(), 500);
    EXPECT_EQ(store.Text(-1, 0), "head");
    EXPECT_EQ(store.Text(2, 1), "");
    EXPECT_EQ(store.Text(499, -1), "500");
    EXPECT_EQ(store.Text(498, 0), "even");
    // Odd rows skip column 0, so row 499 stays empty there.
    EXPECT_EQ(store.Text(499, 0), "");
    EXPECT_FALSE(store.RowSelected(0));

    const auto failing = [](int row, const GridRowCells&) {
        if (row == 300)
            throw std::runtime_error("row 300");
    };
    // The writer's exception passes out of FillRows unchanged.
    EXPECT_THROW(store.FillRows(400, failing), std::runtime_error);
    EXPECT_EQ(store.Rows(), 400); // the new count stands, as the views are told
}

namespace {

// Row texts that differ by row and column, some too long to sit in place;
// the fixed column and the data columns apart.
void WriteTestFixed(int row, const GridRowCells& cells) {
    cells.Set(-1, std::to_string(row + 1));
}

void WriteTestData(int row, const GridRowCells& cells) {
    cells.Set(0, row % 3 == 0 ? "" : "r" + std::to_string(row));
    // Column 1 holds 20 to 28 copies of one letter, column 2 is set only on even rows, and column
    // 0 is empty every third row.
    cells.Set(1, std::string(static_cast<size_t>(20 + row % 9), static_cast<char>('a' + row % 26)));
    if (row % 2 == 0)
        cells.Set(2, std::to_string(1000 - row * 7));
}

void WriteTestRow(int row, const GridRowCells& cells) {
    WriteTestFixed(row, cells);
    WriteTestData(row, cells);
}

// Every cell, fixed ones included, row by row.
std::vector<std::string> AllTexts(const GridCellStore& store) {
    std::vector<std::string> texts;
    for (int r = -store.FixedRows(); r < store.Rows(); ++r)
        for (int c = -store.FixedCols(); c < store.Cols(); ++c)
            texts.push_back(store.Text(r, c));
    return texts;
}

// A store with a header, old texts in its rows (which a fill must not leave)
// and one selected row; then filled with `rows` rows of WriteTestRow, eagerly
// or deferred, the deferred writer counting its calls.
struct FilledStore {
    GridCellStore store;
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    FilledStore(int rows, bool deferred) {
        // One header row, four data rows, one fixed column and three data columns before the fill.
        store.Resize(1, 4, 1, 3);
        store.SetText(-1, 0, "head");
        store.SetText(1, 1, std::string(40, 'x'));
        store.SetText(3, 2, "old");
        store.SetRowSelected(2, true);
        if (!deferred) {
            store.FillRows(rows, WriteTestRow);
            return;
        }
        // The fixed column is written at once by WriteTestFixed, and the data columns only when a
        // row is first reached; the writer holds its own share of the counter rather than a
        // pointer to this struct.
        store.FillRowsDeferred(rows, WriteTestFixed, [calls = calls](int row, const GridRowCells& cells) {
            ++*calls;
            WriteTestData(row, cells);
        });
    }
};

} // namespace

// Rows written whole keep their texts where they were when one cell of a row
// changes and when the grid's shape changes (the fixed column goes, a header
// row and a data column come); the texts expected are WriteTestRow's.
TEST(GridCellStore, RowsWrittenWholeKeepTheirTextsThroughChangesAndReshaping) {
    GridCellStore store;
    // FillRows sets the row count itself, so the store starts with none.
    store.Resize(1, 0, 1, 3);
    store.SetText(-1, 1, "head");
    store.FillRows(40, WriteTestRow);
    store.SetText(5, 2, "changed");
    store.StyleAt(store.StoreRow(7), store.StoreCol(1)).Back = 0x00FF00;
    // Two header rows, the fixed column dropped, and a fourth data column that stays empty in
    // every row.
    store.Resize(2, 40, 0, 4);
    EXPECT_EQ(store.Text(-1, 1), "head");
    EXPECT_EQ(store.StyleAt(store.StoreRow(7), store.StoreCol(1)).Back, 0x00FF00);
    for (int row = 0; row < 40; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(store.Text(row, 0), row % 3 == 0 ? "" : "r" + std::to_string(row));
        EXPECT_EQ(store.Text(row, 1),
                  std::string(static_cast<size_t>(20 + row % 9), static_cast<char>('a' + row % 26)));
        const std::string third = row % 2 == 0 ? std::to_string(1000 - row * 7) : "";
        EXPECT_EQ(store.Text(row, 2), row == 5 ? "changed" : third);
        EXPECT_EQ(store.Text(row, 3), "");
    }
}

// More text in one row than one block of 16-bit ends can hold.
TEST(GridCellStore, ARowOfVeryLongTextsKeepsThemWhole) {
    GridCellStore store;
    store.Resize(0, 0, 0, 3);
    const auto text = [](int row, int col) {
        // Each text is over 30000 characters, so one row holds more than 65535: row 0 totals 30000
        // + 30007 + 30014 = 90021.
        return std::string(static_cast<size_t>(30000 + 7 * col + row), static_cast<char>('a' + col));
    };
    store.FillRows(2, [&](int row, const GridRowCells& cells) {
        for (int col = 0; col < 3; ++col)
            cells.Set(col, text(row, col));
    });
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(store.View(row, col), text(row, col));
    // Replacing one cell with a short text leaves its neighbour's long text as it was.
    store.SetText(1, 1, "short");
    EXPECT_EQ(store.Text(1, 1), "short");
    EXPECT_EQ(store.View(1, 2), text(1, 2));
}

TEST(GridCellStore, DeferredRowsReadAsAnEagerFillAndAreWrittenOnceWhenFirstRead) {
    FilledStore eager(300, false), deferred(300, true);
    // Nothing is written at the fill, all 300 rows wait, and the fill has cleared the old
    // selection of row 2.
    EXPECT_EQ(*deferred.calls, 0);
    EXPECT_EQ(deferred.store.PendingRows(), 300);
    EXPECT_FALSE(deferred.store.RowSelected(2));

    // each way of reading writes the row it reads, once
    struct Read {
        const char* name;
        std::function<std::string(const GridCellStore&)> read;
    };
    const Read reads[] = {
        {"Text", [](const GridCellStore& s) { return s.Text(5, 1); }},
        {"View", [](const GridCellStore& s) { return std::string(s.View(6, 0)); }},
        {"TextViewAt",
         [](const GridCellStore& s) { return std::string(s.TextViewAt(s.StoreRow(7), s.StoreCol(1))); }},
        {"CellAt",
         [](const GridCellStore& s) { return s.CellAt(s.StoreRow(9), s.StoreCol(2)).toStdString(); }},
    };
    int written = 0;
    for (const Read& r : reads) {
        SCOPED_TRACE(r.name);
        // Each way reads a different row twice, and the counter grows by one, so the second read
        // finds the row already written.
        EXPECT_EQ(r.read(deferred.store), r.read(eager.store));
        EXPECT_EQ(r.read(deferred.store), r.read(eager.store));
        EXPECT_EQ(*deferred.calls, ++written);
    }
    // header rows are never pending, the fixed columns written at the fill
    EXPECT_EQ(deferred.store.Text(-1, 0), "head");
    // The fixed column of a pending row reads without calling the writer.
    EXPECT_EQ(deferred.store.Text(200, -1), "201");
    EXPECT_EQ(*deferred.calls, written);
    EXPECT_EQ(deferred.store.PendingRows(), 300 - written);

    // Reading every cell writes each remaining row, leaving none pending.
    EXPECT_EQ(AllTexts(deferred.store), AllTexts(eager.store));
    EXPECT_EQ(*deferred.calls, 300);
    EXPECT_EQ(deferred.store.PendingRows(), 0);
}

TEST(GridCellStore, ChangesOverPendingRowsGiveTheTextsOfAnEagerFill) {
    struct Change {
        const char* name;
        std::function<void(GridCellStore&)> apply;
        int writes; // rows the deferred writer writes for the change
    };
    // writes counts the writer calls that the change makes. Changing one cell writes that row only
    // and clearing a row writes nothing. Sorting, and a reshape that adds columns, write all 200
    // rows first. Resizing only the rows writes none, and an eager refill drops the pending rows
    // unwritten.
    const Change changes[] = {
        {"SetText", [](GridCellStore& s) { s.SetText(4, 0, "set"); }, 1},
        {"TextAtForWriting",
         [](GridCellStore& s) { s.TextAt(s.StoreRow(6), s.StoreCol(2)).Assign("edited"); }, 1},
        {"ClearRowNeedsNoWrite", [](GridCellStore& s) { s.ClearRow(8); }, 0},
        {"SortWritesEveryRow", [](GridCellStore& s) { s.Sort(1, false, GridSortCompare::Text); }, 200},
        {"SortNumbers", [](GridCellStore& s) { s.Sort(2, true, GridSortCompare::Auto); }, 200},
        {"FewerRowsWriteNone", [](GridCellStore& s) { s.Resize(1, 150, 1, 3); }, 0},
        {"MoreRowsComeEmpty", [](GridCellStore& s) { s.Resize(1, 260, 1, 3); }, 0},
        {"NewColumnsWriteEveryRowFirst", [](GridCellStore& s) { s.Resize(2, 200, 0, 5); }, 200},
        {"EagerRefill", [](GridCellStore& s) { s.FillRows(50, WriteTestRow); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        FilledStore eager(200, false), deferred(200, true);
        change.apply(eager.store);
        change.apply(deferred.store);
        // The count is checked before AllTexts, which then writes whatever is still pending, so no
        // rows remain.
        EXPECT_EQ(*deferred.calls, change.writes);
        EXPECT_EQ(AllTexts(deferred.store), AllTexts(eager.store));
        EXPECT_EQ(deferred.store.PendingRows(), 0);
    }
}

TEST(GridCellStore, TheDeferredWriterGoesOnceEveryRowIsWrittenOrTheRowsAreRefilled) {
    GridCellStore store;
    store.Resize(0, 0, 0, 1);
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    // The fixed writer may be null; the data writer holds the only other share of owned.
    store.FillRowsDeferred(
        3, nullptr, [owned](int row, const GridRowCells& cells) { cells.Set(0, std::to_string(row)); });
    owned.reset();
    store.Text(0, 0);
    store.Text(2, 0);
    // Rows 0 and 2 are written but row 1 is still pending, so the writer is kept.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(store.Text(1, 0), "1");
    // Writing the last pending row releases the writer, and owned with it.
    EXPECT_TRUE(watch.expired());

    owned = std::make_shared<int>(0);
    watch = owned;
    store.FillRowsDeferred(3, nullptr, [owned](int, const GridRowCells&) {});
    owned.reset();
    store.FillRowsDeferred(2, nullptr, WriteTestData);
    // A new deferred fill replaces the old writer before any of its rows are written.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(store.PendingRows(), 2);
}

TEST(GridCellStore, EachDeferredWriterReachesOnlyItsOwnColumns) {
    GridCellStore store;
    // One fixed column and two data columns, no rows.
    store.Resize(0, 0, 1, 2);
    // The fixed writer runs at the fill, so WriteTestRow's writes to the data columns raise the
    // error at once.
    EXPECT_EQ(ErrorOf([&] { store.FillRowsDeferred(1, WriteTestRow, WriteTestData); }),
              ErrorNumber::SubscriptOutOfRange);
    store.FillRowsDeferred(1, WriteTestFixed, WriteTestRow);
    // The data writer runs only when row 0 is read, and its write to the fixed column raises the
    // error then.
    EXPECT_EQ(ErrorOf([&] { store.Text(0, 0); }), ErrorNumber::SubscriptOutOfRange);
}

#include "GridControl.h"
#include "ParallelFor.h"
#include "RuntimeError.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

TEST(GridCellText, ShortTextsInPlaceLongOnesOnTheHeap) {
    // the size byte stood after the 24 bytes of text and address: 32 a cell
    EXPECT_EQ(sizeof(GridCellText), 24u);
    const std::string longText(40, 'x');
    const std::string exact(23, 'y');
    GridCellText cell;
    EXPECT_EQ(cell.View(), "");
    const std::pair<const char*, std::string> steps[] = {
        {"Short", " 1.2345"},      {"Long", longText}, {"LongerStill", longText + "z"}, {"BackToShort", "ab"},
        {"ExactlyInPlace", exact}, {"Empty", ""},      {"HighBytes", "M\xe9r\x80"},
    };
    for (const auto& [name, text] : steps) {
        SCOPED_TRACE(name);
        cell.Assign(text);
        EXPECT_EQ(cell.View(), text);
        GridCellText copy(cell);
        EXPECT_EQ(copy.View(), text);
        GridCellText moved(std::move(copy));
        EXPECT_EQ(moved.View(), text);
        EXPECT_EQ(copy.View(), ""); // NOLINT(bugprone-use-after-move): a moved-from cell is empty
        copy = moved;
        moved = std::move(cell);
        EXPECT_EQ(moved.View(), text);
        cell = moved;
        // a part of the cell's own text, in place or on the heap
        GridCellText self(longText + text);
        self.Assign(self.View().substr(longText.size()));
        EXPECT_EQ(self.View(), text);
    }
}

// Every index runs once; the exception of the lowest failing index comes out
// after all chunks have run.
TEST(ParallelFor, EveryIndexOnceAndTheFirstFailure) {
    std::vector<std::atomic<int>> runs(10007);
    ParallelFor(0, 10007, 64, [&](int i) { ++runs[static_cast<size_t>(i)]; });
    int wrong = 0;
    for (const auto& count : runs)
        wrong += count != 1;
    EXPECT_EQ(wrong, 0);

    ParallelFor(5, 5, 1, [](int) { FAIL() << "an empty range runs nothing"; });

    std::atomic<int> ran{0};
    try {
        ParallelFor(0, 5000, 7, [&](int i) {
            ++ran;
            if (i % 1000 == 999)
                throw std::runtime_error(std::to_string(i));
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "999");
    }
    EXPECT_EQ(ran, 5000);
}

// The bulk fill: rows of their own texts over many parallel chunks, the
// selection cleared, styles and hidden rows kept, one model reset.
TEST(GridControl, FillRowsWritesEveryRowAndResetsOnce) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(3);
    grid.SetRows(10);
    grid.SetText(-1, 0, "Name");
    grid.SetText(9, 2, "stale");
    grid.SetRowSelected(3, true);
    grid.SetCellBackColor(2, 1, 0x00FF00);
    grid.SetRowHidden(4, true);
    const std::string longName(30, 'n');

    int resets = 0;
    QObject::connect(grid.DataView()->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    grid.FillRows(5000, [&](int row, const GridRowCells& cells) {
        cells.Set(-1, std::to_string(row + 1));
        cells.Set(0, row % 2 == 0 ? 'r' + std::to_string(row) : longName + std::to_string(row));
        if (row % 3 == 0)
            cells.Set(1, '\x80' + std::to_string(row));
    });
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(grid.Rows(), 5000);
    int wrong = 0;
    for (int r = 0; r < 5000; ++r) {
        wrong += grid.Text(r, -1) != std::to_string(r + 1);
        wrong += grid.Text(r, 0) != (r % 2 == 0 ? 'r' + std::to_string(r) : longName + std::to_string(r));
        wrong += grid.Text(r, 1) != (r % 3 == 0 ? '\x80' + std::to_string(r) : "");
        wrong += grid.Text(r, 2) != "" || grid.RowSelected(r);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(grid.Text(-1, 0), "Name");
    EXPECT_EQ(grid.CellBackColor(2, 1), 0x00FF00);
    EXPECT_TRUE(grid.RowHidden(4));
    // the views show the Windows-1252 text as Unicode
    const QAbstractItemModel& model = *grid.DataView()->model();
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), QString::fromUtf8("\u20ac3"));

    // a column outside the grid raises error 9; the grid keeps its new row count
    try {
        grid.FillRows(300, [](int row, const GridRowCells& cells) { cells.Set(row == 200 ? 3 : 0, "x"); });
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
    EXPECT_EQ(grid.Rows(), 300);
    EXPECT_EQ(model.rowCount(), 300);
}

// Texts sort as the user reads them (Windows-1252 high letters by their Unicode
// value); numbers may carry blanks, the no-break space included.
TEST(GridControl, SortOrdersWindowsTextsAsUnicode) {
    GridControl grid;
    grid.SetCols(2);
    grid.SetRows(4);
    const char* names[] = {"\x80uro", "\xe9t\xe9", "zeta", "Alpha"};
    const char* values[] = {" 10\xa0", "9", "\t-2 ", "x"};
    for (int r = 0; r < 4; ++r) {
        grid.SetText(r, 0, names[r]);
        grid.SetText(r, 1, values[r]);
    }
    grid.Sort(0, true);
    std::vector<std::string> sorted;
    for (int r = 0; r < 4; ++r)
        sorted.push_back(grid.Text(r, 0));
    EXPECT_EQ(sorted, (std::vector<std::string>{"Alpha", "zeta", "\xe9t\xe9", "\x80uro"}));
    grid.Sort(1, true, GridSortCompare::Numeric);
    std::vector<std::string> byNumber;
    for (int r = 0; r < 4; ++r)
        byNumber.push_back(grid.Text(r, 1));
    EXPECT_EQ(byNumber, (std::vector<std::string>{"\t-2 ", "9", " 10\xa0", "x"}));
}

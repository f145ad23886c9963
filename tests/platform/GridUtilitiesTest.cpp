#include "GridUtilities.h"

#include "GridControl.h"

#include <QApplication>

#include <gtest/gtest.h>

// The first row shown is row - fit + 2 (fit = lines of the grid's height), never
// below 0; a negative row scrolls to the end.
TEST(GridUtilities, ScrollAndClear) {
    // laid out as the results grid: one fixed row and column
    GridControl grid;
    grid.SetCols(24);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRows(200);
    grid.SetScrollHBar(0);
    grid.resize(300, 20 * grid.RowHeight(-1));
    grid.show();
    QApplication::processEvents();
    const int fit = 20;
    ScrollGridToRow(grid, 3);
    EXPECT_EQ(grid.FirstRow(), 0);
    ScrollGridToRow(grid, 100);
    EXPECT_EQ(grid.FirstRow(), 100 - fit + 2);
    EnsureGridRowVisible(grid, 90); // shown already
    EXPECT_EQ(grid.FirstRow(), 100 - fit + 2);
    EnsureGridRowVisible(grid, 150);
    EXPECT_EQ(grid.FirstRow(), 150 - fit + 2);

    grid.SetText(5, 0, "x");
    grid.SetText(5, -1, "6");
    ClearGridRows(grid);
    EXPECT_EQ(grid.Rows(), 200);
    EXPECT_EQ(grid.Text(5, 0), "");
    EXPECT_EQ(grid.Text(5, -1), "");
}

#include "GridControl.h"

#include <QApplication>
#include <QImage>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The colour drawn at a data cell's right border, from a grab of the control:
// the last pixel inside the cell, beside the grid line.
QColor RightBorderColor(GridControl& grid, int row, int col) {
    QTableView* view = grid.DataView();
    QPoint inView(view->columnViewportPosition(col) + view->columnWidth(col) - 2,
                  view->rowViewportPosition(row) + view->rowHeight(row) / 2);
    QPoint at = view->viewport()->mapTo(&grid, inView);
    return grid.grab().toImage().pixelColor(at);
}

} // namespace

TEST(GridControl, ColumnLineColourIsDrawnOnTheColumnsRightSide) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetCols(3);
    grid.SetRows(2);
    for (int col = 0; col < 3; ++col)
        grid.SetColWidth(col, 50);
    grid.SetColLineColor(0, 0x0000FF); // red, red in the low byte
    grid.SetColLineColor(1, 0xFF0000); // blue
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();

    EXPECT_EQ(grid.ColLineColor(0), 0x0000FF);
    EXPECT_EQ(grid.ColLineColor(2), -1);
    EXPECT_EQ(RightBorderColor(grid, 1, 0), QColor(255, 0, 0));
    EXPECT_EQ(RightBorderColor(grid, 0, 1), QColor(0, 0, 255));
    EXPECT_NE(RightBorderColor(grid, 1, 2), QColor(255, 0, 0));
    EXPECT_NE(RightBorderColor(grid, 1, 2), QColor(0, 0, 255));
}

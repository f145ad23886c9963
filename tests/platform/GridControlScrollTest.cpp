/*
 * Builds a shown grid in two layouts, scrolls it in eight ways and checks after each one that the
 * frozen columns and the header strip still line up with the scrolling cells. Each case gets a
 * fresh ShownGrid. RowMisalignment and ColumnMisalignment compare pixel positions across the
 * separate FrozenView, HeaderView and DataView the grid exposes. The row test runs every Scroll
 * act for 60 and for 32767 rows, and when an act reaches the end it also checks that the last row
 * sits whole at the bottom; the column test drags the horizontal bar and then resizes.
 */
#include "GridControl.h"
#include "GridTestSupport.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Two layouts of the windows: frozen columns that fit (a wide table with two
// header rows, the upper one hidden) and frozen columns wider than half the
// control (the narrow results grid, whose frozen strip scrolls sideways).
struct Layout {
    const char* name;
    int fixedRows;
    int width;
    int height;
    // Width of each of the four split columns; in NarrowGrid the four take 800 pixels of a
    // 185-pixel-wide control.
    int frozenWidth;
};
const Layout Layouts[] = {
    {"WideTable", 2, 900, 400, 60},
    {"NarrowGrid", 1, 185, 500, 200},
};

struct ShownGrid {
    GridControl grid;
    // Columns 0 to 3 are the split columns at frozenWidth and columns 4 to 23 scroll at 47 pixels
    // each; processEvents lets the shown grid lay out before any pixel is measured.
    ShownGrid(const Layout& layout, int rows) {
        grid.SetCols(24);
        grid.SetFixedCols(1);
        grid.SetFixedRows(layout.fixedRows);
        grid.SetSplitCols(4);
        grid.SetShowSplit(false);
        grid.SetAdjustLast(true);
        if (layout.fixedRows > 1)
            grid.SetRowHidden(-1, true);
        for (int c = 0; c < 4; ++c)
            grid.SetColWidth(c, layout.frozenWidth);
        for (int c = 4; c < 24; ++c)
            grid.SetColWidth(c, 47);
        FillNumberedRows(grid, rows);
        grid.resize(layout.width, layout.height);
        grid.show();
        QApplication::processEvents();
    }
    QWidget* PartAt(QTableView* view, int yInViewport) {
        // Maps a point 5 pixels in from the left of the view's viewport into grid coordinates, so
        // the event goes to whichever child widget actually lies there, as a real pointer would.
        QPoint at = view->viewport()->mapTo(&grid, QPoint(5, yInViewport));
        return grid.childAt(at);
    }
};

// "" when every pixel column of the header strip names the column of the
// scrolling cells below it; else the first that differs.
std::string ColumnMisalignment(GridControl& grid) {
    QTableView* header = grid.HeaderView();
    QTableView* cells = grid.DataView();
    if (header->viewport()->mapTo(&grid, QPoint(0, 0)).x() !=
        cells->viewport()->mapTo(&grid, QPoint(0, 0)).x())
        return "left edges differ";
    // Compares the column index both views report at every x of the cells viewport; where neither
    // has a column, both give -1 and count as a match.
    for (int x = 0; x < cells->viewport()->width(); ++x)
        if (header->columnAt(x) != cells->columnAt(x))
            return "pixel " + std::to_string(x) + ": header column " + std::to_string(header->columnAt(x)) +
                   ", cell column " + std::to_string(cells->columnAt(x));
    return "";
}

struct Scroll {
    const char* name;
    std::function<void(ShownGrid&)> act;
    bool reachesEnd;
};

const Scroll Scrolls[] = {
    {"FiveNotchesOverFrozen", [](ShownGrid& s) { TurnWheel(s.PartAt(s.grid.FrozenView(), 10), 5); }, false},
    {"FiveNotchesOverCells", [](ShownGrid& s) { TurnWheel(s.PartAt(s.grid.DataView(), 10), 5); }, false},
    {"WheelOverHeader",
     [](ShownGrid& s) {
         // A point 4 pixels above the top of the cell viewport, 20 pixels in, lies in the header
         // strip, so the wheel turns over the header rather than over the cells.
         QPoint top = s.grid.DataView()->viewport()->mapTo(&s.grid, QPoint(20, 0));
         TurnWheel(s.grid.childAt(top - QPoint(0, 4)), 3);
     },
     false},
    {"WheelToEndOverFrozen",
     [](ShownGrid& s) {
         // a notch moves at most a page, however far the wheel turns
         QScrollBar* bar = s.grid.DataView()->verticalScrollBar();
         // Stops as soon as the bar reaches its maximum, with 5000 turns as a bound so the loop
         // ends even if the bar never gets there.
         for (int k = 0; k < 5000 && bar->value() < bar->maximum(); ++k)
             TurnWheel(s.PartAt(s.grid.FrozenView(), 10), 1000, false);
         QApplication::processEvents();
     },
     true},
    {"KeysInFrozen",
     [](ShownGrid& s) {
         QTableView* frozen = s.grid.FrozenView();
         // The click gives the frozen view focus and a current cell, so the keys that follow move
         // from there.
         QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
         QTest::keyClick(frozen, Qt::Key_PageDown);
         QTest::keyClick(frozen, Qt::Key_PageDown);
         QTest::keyClick(frozen, Qt::Key_Down);
         QApplication::processEvents();
     },
     false},
    {"EndKeyInFrozen",
     [](ShownGrid& s) {
         QTableView* frozen = s.grid.FrozenView();
         QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
         // Ctrl+End moves to the last cell, which must scroll the cells as well as the frozen
         // view.
         QTest::keyClick(frozen, Qt::Key_End, Qt::ControlModifier);
         QApplication::processEvents();
     },
     true},
    {"ScrollBarDraggedToEnd",
     [](ShownGrid& s) {
         QScrollBar* bar = s.grid.DataView()->verticalScrollBar();
         DragSlider(bar, bar->maximum());
     },
     true},
    {"FirstRowSetInCode",
     [](ShownGrid& s) {
         // Asking for three rows from the end leaves less than a page below, so the grid must
         // settle with the last row at the bottom, which the reachesEnd checks expect.
         s.grid.SetFirstRow(s.grid.Rows() - 3);
         QApplication::processEvents();
     },
     true},
};

} // namespace

TEST(GridControl, FrozenColumnsShowTheRowsOfTheCellsBesideThemHoweverTheGridScrolls) {
    for (const Layout& layout : Layouts)
        for (int rows : {60, 32767})
            for (const Scroll& scroll : Scrolls) {
                // Eight acts over two layouts and two row counts make 32 fresh grids; the trace
                // names the combination that fails.
                SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(rows) + " " + scroll.name);
                ShownGrid shown(layout, rows);
                // Checked before acting, so a misalignment found afterwards comes from the scroll
                // and not from the first layout.
                ASSERT_EQ(RowMisalignment(shown.grid), "");
                scroll.act(shown);
                // FirstRow above 0 proves the act scrolled at all; an unscrolled grid being
                // aligned proves nothing.
                EXPECT_GT(shown.grid.FirstRow(), 0);
                EXPECT_EQ(RowMisalignment(shown.grid), "");
                if (scroll.reachesEnd) {
                    QTableView* cells = shown.grid.DataView();
                    // the last row shows whole at the bottom, beside its own name
                    EXPECT_EQ(shown.grid.LastRow(), rows - 1);
                    // Bottom edge of the last row in viewport pixels: it must not pass the
                    // viewport's height, and 2 pixels above it still lies inside that row, where
                    // the frozen view must show the same row.
                    int last = cells->rowViewportPosition(rows - 1) + cells->rowHeight(rows - 1);
                    EXPECT_LE(last, cells->viewport()->height());
                    EXPECT_EQ(shown.grid.FrozenView()->rowAt(last - 2), rows - 1);
                }
            }
}

TEST(GridControl, HeaderColumnsStayOverTheirCellsScrolledSideways) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        ShownGrid shown(layout, 60);
        ASSERT_EQ(ColumnMisalignment(shown.grid), "");
        QScrollBar* bar = shown.grid.DataView()->horizontalScrollBar();
        // A third of the maximum and the maximum itself: one position mid-scroll and one with the
        // last column flush right.
        for (int value : {bar->maximum() / 3, bar->maximum()}) {
            DragSlider(bar, value);
            EXPECT_EQ(ColumnMisalignment(shown.grid), "");
        }
        // a resize keeps them together too
        shown.grid.resize(layout.width - 37, layout.height - 23);
        QApplication::processEvents();
        EXPECT_EQ(ColumnMisalignment(shown.grid), "");
        EXPECT_EQ(RowMisalignment(shown.grid), "");
    }
}

#include "GridControl.h"
#include "GridDelegate.h"

#include <QApplication>
#include <QFontMetrics>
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

// How the cells (0, 0) and (0, 1) of a grab of the grid differ over the
// first `width` pixels of their rows: pixels that differ, and dark pixels of
// the first cell (its ink).
struct CellComparison {
    int Differing = 0;
    int Ink = 0;
};

CellComparison CompareFirstTwoCells(GridControl& grid, int width) {
    QTableView* view = grid.DataView();
    const QImage shot = grid.grab().toImage();
    const QPoint first =
        view->viewport()->mapTo(&grid, view->visualRect(view->model()->index(0, 0)).topLeft());
    const QPoint second =
        view->viewport()->mapTo(&grid, view->visualRect(view->model()->index(0, 1)).topLeft());
    CellComparison result;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < grid.RowHeight(0) - 1; ++y) {
            const QColor a = shot.pixelColor(first + QPoint(x, y)),
                         b = shot.pixelColor(second + QPoint(x, y));
            result.Differing += a != b;
            result.Ink += a.lightness() < 128;
        }
    return result;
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

// The lines between cells take the grid's line colour, and header texts can be bold.
TEST(GridControl, GridLineColourAndBoldHeaders) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetCols(2);
    grid.SetRows(2);
    for (int col = 0; col < 2; ++col)
        grid.SetColWidth(col, 60);
    grid.SetText(-1, 0, "MMMM");
    grid.SetGridLineColor(0x00FF00); // green
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    QTableView* view = grid.DataView();
    // the last pixel column of a cell is the grid line
    const QPoint line =
        view->viewport()->mapTo(&grid, QPoint(view->columnViewportPosition(0) + view->columnWidth(0) - 1,
                                              view->rowViewportPosition(1) + 3));
    EXPECT_EQ(grid.grab().toImage().pixelColor(line), QColor(0, 255, 0));

    auto inkIn = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const int plain = inkIn(grid.grab().toImage());
    grid.SetHeaderFontBold(true);
    QApplication::processEvents();
    EXPECT_GT(inkIn(grid.grab().toImage()), plain); // the bold face lays more ink
}

// Fault pinned: a value too wide for its column was elided ("62.24…"), which
// hides digits; a text that is not a number (a number is rounded instead)
// must show its leading characters, cut at the edge.
TEST(GridControl, TooWideTextShowsItsLeadingCharactersCutAtTheCellEdge) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetCols(2);
    grid.SetRows(1);
    for (int col = 0; col < 2; ++col)
        grid.SetColWidth(col, 47);
    grid.SetColAlignment(0, Qt::AlignRight);
    grid.SetColAlignment(1, Qt::AlignLeft);
    const QString wide = "KX62.2480550022312";
    // the longest leading part that a left-aligned cell of 47 pixels shows whole
    QString lead = wide;
    QFontMetrics metrics(grid.font());
    while (metrics.horizontalAdvance(lead) > 40)
        lead.chop(1);
    ASSERT_GE(lead.size(), 5);
    grid.SetText(0, 0, wide.toStdString());
    grid.SetText(0, 1, lead.toStdString());
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    EXPECT_FALSE(grid.CellTextFits(0, 0));
    EXPECT_TRUE(grid.CellTextFits(0, 1));

    // the right-aligned wide text starts at the cell's left as the fitting lead does:
    // pixel for pixel over the lead's width, so no ellipsis replaced a character
    const CellComparison cells = CompareFirstTwoCells(grid, metrics.horizontalAdvance(lead) - 1);
    EXPECT_EQ(cells.Differing, 0);
    EXPECT_GT(cells.Ink, 20);
}

TEST(GridControl, HeaderOutlineFramesTheFixedRowsCellsOnly) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetCols(2);
    grid.SetRows(2);
    for (int col = 0; col < 2; ++col)
        grid.SetColWidth(col, 50);
    grid.SetHeaderOutlineColor(0x000000);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(grid.HeaderOutlineColor(), 0);
    QTableView* header = grid.HeaderView();
    QRect cell = header->visualRect(header->model()->index(0, 1));
    QImage shot = grid.grab().toImage();
    QPoint left = header->viewport()->mapTo(&grid, QPoint(cell.left(), cell.center().y()));
    QPoint top = header->viewport()->mapTo(&grid, QPoint(cell.center().x(), cell.top()));
    EXPECT_EQ(shot.pixelColor(left), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(top), QColor(0, 0, 0));
    // a data cell keeps its white left edge
    QTableView* cells = grid.DataView();
    QRect data = cells->visualRect(cells->model()->index(0, 1));
    EXPECT_EQ(shot.pixelColor(cells->viewport()->mapTo(&grid, QPoint(data.left(), data.center().y()))),
              QColor(255, 255, 255));
}

// Regression: a number too long for its column showed its leading characters,
// its last digit wrong ("1.007" of 1.007912); it is painted rounded to the
// places that fit, as the data table writes "1.008", and its text stays whole.
TEST(GridControl, TooLongNumberIsPaintedRoundedToThePlacesThatFit) {
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetCols(2);
    grid.SetRows(1);
    // room for "1.008" and not a digit more: the text's pixels, a pixel of
    // padding on either side and the grid line
    const int width = QFontMetrics(grid.font()).horizontalAdvance("1.008") + 3;
    for (int col = 0; col < 2; ++col) {
        grid.SetColWidth(col, width);
        grid.SetColAlignment(col, Qt::AlignRight);
    }
    grid.SetText(0, 0, "1.007912");
    grid.SetText(0, 1, "1.008");
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    ASSERT_FALSE(grid.CellTextFits(0, 0));
    ASSERT_TRUE(grid.CellTextFits(0, 1));
    EXPECT_EQ(grid.PaintedText(0, 0), "1.008");
    EXPECT_EQ(grid.Text(0, 0), "1.007912");

    // pixel for pixel what the cell holding "1.008" shows, right-aligned as its column
    const CellComparison cells = CompareFirstTwoCells(grid, width - 1);
    EXPECT_EQ(cells.Differing, 0);
    EXPECT_GT(cells.Ink, 20);
}

// Each text in the room its expected painting just fills: the longest
// rounding that fits is painted, the next longer one would not fit.
TEST(GridControl, PaintedTextRoundsNumbersOnlyAndOnlyWhenTheyDoNotFit) {
    GridControl grid;
    const QFontMetrics metrics(grid.font());
    struct Case {
        const char* name;
        const char* text;
        const char* painted;
    };
    const Case cases[] = {
        {"ThreePlaces", "1.007912", "1.008"},
        {"TwoPlaces", "1.007912", "1.01"},
        {"NoPlaces", "1.007912", "1"},
        {"FixedFormHalf", " 1.0125", " 1.013"},
        {"Negative", "-4.56789", "-4.568"},
        {"ExponentKept", "1.5E-05", "2E-05"},
        {"LongMantissa", "1.234567E+09", "1.23E+09"},
        {"Fits", "1.007912", "1.007912"},
        {"NameUnchanged", "KX1.007912", "KX1.007912"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int room = metrics.horizontalAdvance(c.painted);
        EXPECT_EQ(GridDelegate::PaintedText(c.text, metrics, room).toStdString(), c.painted);
    }
    // too narrow for even a whole number: the rounding with no places, cut when painted
    EXPECT_EQ(GridDelegate::PaintedText("1234.567", metrics, 5).toStdString(), "1235");
}

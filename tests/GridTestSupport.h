#pragma once

#include "GridControl.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// "" when every screen line of the grid's frozen view shows the data row that
// its scrolling cells show on the same line; else the first line that differs.
inline std::string RowMisalignment(GridControl& grid) {
    QTableView* frozen = grid.FrozenView();
    QTableView* cells = grid.DataView();
    QPoint frozenTop = frozen->viewport()->mapTo(&grid, QPoint(0, 0));
    QPoint cellsTop = cells->viewport()->mapTo(&grid, QPoint(0, 0));
    if (frozenTop.y() != cellsTop.y())
        return "tops " + std::to_string(frozenTop.y()) + " and " + std::to_string(cellsTop.y());
    if (frozen->isVisible() && frozen->viewport()->height() != cells->viewport()->height())
        return "heights " + std::to_string(frozen->viewport()->height()) + " and " +
               std::to_string(cells->viewport()->height());
    for (int y = 0; y < cells->viewport()->height(); ++y) {
        int left = frozen->rowAt(y), right = cells->rowAt(y);
        if (left != right)
            return "line " + std::to_string(y) + ": frozen row " + std::to_string(left) + ", cell row " +
                   std::to_string(right);
    }
    return "";
}

// Turns the mouse wheel over `target` by `notches` (positive: toward the end).
inline void TurnWheel(QWidget* target, int notches, bool settle = true) {
    QPointF at(5, 5);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    if (settle)
        QApplication::processEvents();
}

// Drags a scroll bar's slider to `value` as the user does.
inline void DragSlider(QScrollBar* bar, int value) {
    bar->setSliderDown(true);
    bar->setSliderPosition((bar->value() + value) / 2);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
    QApplication::processEvents();
}

// A left click (press and release) on data row `row` of the cell view, as
// the user makes it; the row must be in sight.
inline void ClickRow(GridControl& grid, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTableView* view = grid.DataView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      QPoint(5, view->rowViewportPosition(row) + 2));
}

// The selected data rows, in order.
inline std::vector<int> SelectedRows(const GridControl& grid) {
    std::vector<int> rows;
    for (int r = 0; r < grid.Rows(); ++r)
        if (grid.RowSelected(r))
            rows.push_back(r);
    return rows;
}

// Gives `rows` data rows: ID 1.., name "S1".., and the ID again in column 4.
inline void FillNumberedRows(GridControl& grid, int rows) {
    grid.SetRedraw(false);
    grid.SetRows(rows);
    for (int r = 0; r < rows; ++r) {
        grid.SetText(r, -1, std::to_string(r + 1));
        grid.SetText(r, 0, 'S' + std::to_string(r + 1));
        grid.SetText(r, 4, std::to_string(r + 1));
    }
    grid.SetRedraw(true);
}

// Driving a grid's cells as a user does: mouse on the cell view, keys to
// whatever has the keyboard focus (the view, or the editor it opened). The
// grid's window must be shown and active (ActivateWindow).

inline bool ActivateWindow(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The centre of data cell (row, col) in the cell view's viewport, scrolled into
// sight first. Columns count from the first scrolling column (no split columns).
inline QPoint CellCentre(GridControl& grid, int row, int col) {
    QTableView* view = grid.DataView();
    const QModelIndex index = view->model()->index(row, col);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

inline void ClickCell(GridControl& grid, int row, int col) {
    const QPoint at = CellCentre(grid, row, col);
    QTest::mouseClick(grid.DataView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The events a double-click brings: press, release, double-click, release
// (QTest::mouseDClick alone sends only the third).
inline void DoubleClickAt(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

inline void DoubleClickCell(GridControl& grid, int row, int col) {
    DoubleClickAt(grid.DataView()->viewport(), CellCentre(grid, row, col));
}

// A double-click on any cell in sight, a header cell too.
inline void DoubleClickCellInView(GridControl& grid, int row, int col) {
    const auto [view, at] = grid.CellInView(row, col);
    DoubleClickAt(view->viewport(), at);
}

// Keys to the widget with the keyboard focus, one by one, so that a key that
// opens an editor is followed by keys that reach the editor.
inline void TypeKeys(const std::string& text) {
    for (char c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(focus, c);
    }
}

// Runs the events the key posted: Enter commits an edit through a queued call.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

// The editor open in the grid's cell view, or null.
inline QWidget* OpenCellEditor(GridControl& grid) {
    QTableView* view = grid.DataView();
    return view->indexWidget(view->currentIndex());
}

// Empties a cell as the user does: F2 (its text selected), Delete, Enter.
inline void ClearCell(GridControl& grid, int row, int col) {
    ClickCell(grid, row, col);
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_Delete);
    PressKey(Qt::Key_Return);
}

// Types into a cell (the first key opens its editor, replacing a selected
// text) and leaves it with Enter.
inline void TypeIntoCell(GridControl& grid, int row, int col, const std::string& keys) {
    ClickCell(grid, row, col);
    TypeKeys(keys);
    PressKey(Qt::Key_Return);
}

#pragma once

#include "GridControl.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <string>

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

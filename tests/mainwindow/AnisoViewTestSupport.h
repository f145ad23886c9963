#pragma once

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "GridControl.h"
#include "frmFabrilo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include <vector>

// Helpers shared by the results-grid and display tests.

// The main window, loaded, with the default factor slots (L, F, P, Pj, T, U, Q, E).
inline frmFabrilo& MainWindow() {
    frmFabrilo& main = Forms::Fabrilo();
    if (!main.Loaded()) {
        AnisoSet = DefaultAnisoSettings();
        main.Form_Load();
        gMainForm = &main;
    }
    return main;
}

// Replaces the data set by the records, numbered 1..n.
inline void LoadRecords(const std::vector<AnisoSpecimen>& records) {
    ClearData();
    for (const AnisoSpecimen& r : records)
        Specimens.Append(r);
    SpecimenCount = static_cast<int16_t>(records.size());
    NumberSpecimens(Specimens, SpecimenCount);
}

// A left click on a data row of a grid on screen, as the user makes it.
inline void ClickGridRow(GridControl& grid, int row, Qt::KeyboardModifiers modifiers) {
    QTableView* view = grid.DataView();
    const QPoint at(5, view->rowViewportPosition(row) + 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(view->viewport(), &release);
}

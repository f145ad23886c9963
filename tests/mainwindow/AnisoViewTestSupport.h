#pragma once

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "GridControl.h"
#include "MainFormDouble.h"
#include "frmFabrilo.h"

#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <vector>

// Helpers shared by the results-grid and display tests.

// A mouse event at a pane point; QTest sends neither fractional points nor
// buttons held during a move, which the panes' drags need.
inline void SendMouse(QWidget& pane, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, pane.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&pane, &event);
}

// Press, one move with the button held, release.
inline void Drag(QWidget& pane, QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(pane, QEvent::MouseButtonPress, from, button, button, modifiers);
    SendMouse(pane, QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    SendMouse(pane, QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
}

// The main window, loaded, with the default factor slots (L, F, P, Pj, T, U, Q, E);
// installed as gMainForm for the rest of the run, as start-up does.
inline frmFabrilo& MainWindow() {
    frmFabrilo& main = Forms::Fabrilo();
    if (!main.Loaded()) {
        AnisoSet = DefaultAnisoSettings();
        main.Form_Load();
        static ScopedMainForm installed(main);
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

// Records taken as geographic whose tensors differ a little, each with a
// foliation code; record 3 alone has an out-of-phase block.
inline void LoadThreeRecords() {
    std::vector<AnisoSpecimen> records;
    for (int i = 1; i <= 3; ++i) {
        AnisoSpecimen s;
        s.Name = "R" + std::to_string(i);
        s.Program = "Merux";
        s.InUse = true;
        for (int c = 1; c <= 4; ++c)
            s.CoorAvail[c] = true;
        const double tensor[6] = {1 + 0.05 * i, 1.0, 0.9, 0.01 * i, 0, 0};
        for (int k = 1; k <= 6; ++k)
            s.Re.Tensor[k] = tensor[k - 1];
        s.Re.Kmean = 1e-4 * i;
        s.FoliCode[1] = "s" + std::to_string(i);
        s.FoliAz[1] = 90;
        s.FoliDip[1] = 30;
        s.LineCode[1] = "l" + std::to_string(i);
        s.LineTrend[1] = 180;
        records.push_back(s);
    }
    records[2].HasIm = true;
    records[2].Im = records[2].Re;
    LoadRecords(records);
}

// The mouse on the XY, parameter-plot and histogram panes: read-outs in data
// units, the cross-hair and the drag rectangle on the overlay, and the
// rectangle selection at the release.
#include "frmFabrilo.h"

#include "AnisoViewGrid.h"
#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "PaneOverlay.h"
#include "PlotPaneMouse.h"
#include "ViewState.h"
#include "frmDataTable.h"

#include <QLabel>

#include <utility>

void frmFabrilo::ConnectMouseHandlers() {
    for (int16_t pane : {1, 2, 3, 4}) {
        Canvas* canvas = &PlotPane(pane);
        connect(canvas, &Canvas::MouseDown, this, [this, pane](int button, int shift, float x, float y) {
            PlotPane_MouseDown(pane, button, shift, x, y);
        });
        connect(canvas, &Canvas::MouseMove, this, [this, pane](int button, int shift, float x, float y) {
            PlotPane_MouseMove(pane, button, shift, x, y);
        });
        connect(canvas, &Canvas::MouseUp, this, [this, pane](int button, int shift, float x, float y) {
            PlotPane_MouseUp(pane, button, shift, x, y);
        });
    }
}

Canvas& frmFabrilo::PlotPane(int16_t pane) {
    Canvas* panes[] = {nullptr, picPlot1, picPlot2, picXYPlot1, picXYPlot2};
    return *panes[pane];
}

// Nothing draws the parameter plots, so their limits stay zero.
PaneLimits frmFabrilo::PaneLimitsOf(int16_t pane) const {
    if (pane < 3)
        return {};
    return {PlotXMin[pane], PlotXMax[pane], PlotYMin[pane], PlotYMax[pane]};
}

void frmFabrilo::PlotPane_MouseDown(int16_t pane, int Button, int, float X, float Y) {
    Drag.SetAll(X, Y);
    if (Button == MouseButton::Middle) {
        Canvas& canvas = PlotPane(pane);
        canvas.Refresh();
        DrawCrossHair(canvas, X, Y);
    }
}

// A move with two buttons held draws neither rectangle nor cross-hair.
void frmFabrilo::PlotPane_MouseMove(int16_t pane, int Button, int, float X, float Y) {
    Canvas& canvas = PlotPane(pane);
    if (Button == MouseButton::Left) {
        canvas.Refresh();
        DrawDragRectangle(canvas, Drag.StartX, Drag.StartY, X, Y);
    } else if (Button == MouseButton::Middle) {
        canvas.Refresh();
        DrawCrossHair(canvas, X, Y);
    }
    ShowReadOut(pane, X, Y);
}

void frmFabrilo::ShowReadOut(int16_t pane, float X, float Y) {
    std::array<QLabel*, 3>* labels[] = {nullptr, &lblPlot1CursorPos, &lblPlot2CursorPos, &lblXYPlot1,
                                        &lblXYPlot2};
    QLabel& xLabel = *(*labels[pane])[1];
    QLabel& yLabel = *(*labels[pane])[2];
    const PaneLimits limits = PaneLimitsOf(pane);
    double xd = 0, yd = 0;
    PaneToData(PlotLayout.Frame(), limits, X, Y, xd, yd);
    // the parameter plots are never drawn: their read-outs stay empty
    if (pane < 3 || !ReadOutShows(limits, xd, yd)) {
        xLabel.clear();
        yLabel.clear();
        return;
    }
    const auto& lists = pane == 3 ? odclXYPlot1 : odclXYPlot2;
    auto chosenText = [](const ColorListBox& list) {
        return list.ListIndex() >= 0 ? list.ItemText(list.ListIndex()) : std::string();
    };
    xLabel.setText(FromCp1252(XReadOut(chosenText(*lists[1]), lists[1]->ListIndex(), xd)));
    yLabel.setText(FromCp1252(YReadOut(chosenText(*lists[2]), yd)));
}

void frmFabrilo::PlotPane_MouseUp(int16_t pane, int Button, int, float X, float Y) {
    PlotPane(pane).Refresh();
    if (Button != MouseButton::Left)
        return;
    Drag.EndX = X;
    Drag.EndY = Y;
    // the drag points hold data units from here on, as 32-bit floats
    const PlotFrame frame = PlotLayout.Frame();
    const PaneLimits limits = PaneLimitsOf(pane);
    auto toData = [&](float& x, float& y) {
        double xd = 0, yd = 0;
        PaneToData(frame, limits, x, y, xd, yd);
        x = static_cast<float>(xd);
        y = static_cast<float>(yd);
    };
    toData(Drag.StartX, Drag.StartY);
    toData(Drag.EndX, Drag.EndY);
    // a drag in any direction selects the same rectangle
    if (Drag.StartX > Drag.EndX)
        std::swap(Drag.StartX, Drag.EndX);
    if (Drag.StartY > Drag.EndY)
        std::swap(Drag.StartY, Drag.EndY);
    const PaneSelection selection{pane, PlotRecords[static_cast<size_t>(pane)], CoorSystem, AnisoComponent};
    SelectRecordsInRect(Specimens, SpecimenCount, selection, Drag.StartX, Drag.StartY, Drag.EndX, Drag.EndY);
    RefreshAfterSelection();
}

void frmFabrilo::RefreshAfterSelection() {
    AnisoView_SelectRows(*scgAnisoView);
    AnisoView_SelectRows(*Forms::DataTable().scgAnisoView);
    AnisoView_DisplayAllPlots();
}

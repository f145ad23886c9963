/*
 * Builds the histogram pane's picture, status strip, and option panel holding the variable list.
 * It draws the chosen grid column through AnisoView_DrawHistogram and keeps the value axis that
 * call returns. Redraw draws in Frame() at the window's font size. Draw also accepts any other
 * frame and font size.
 */
#include "HistogramPane.h"

#include "AnisoViewHistogram.h"
#include "Canvas.h"
#include "ColorListBox.h"
#include "GridCells.h"
#include "PaneOverlay.h"

#include <QFrame>
#include <QVBoxLayout>

HistogramPane::HistogramPane(QWidget* parent, const QRect& where, const GridControl& grid,
                             const PlotPaneLayout& layout, DragPoints& drag)
    : PaneBase(parent), mGrid(grid), mLayout(layout), mDrag(drag), mXAxis(UndrawnAxis()) {
    picHisto = AddPane(parent, where);
    fraBulkViewPlot2Status =
        AddStatusStrip(picHisto, lblBulkViewPlot2CursorPos, chkHisto, true, cmdHistoProperties);
    fraHistoProperties = AddPanel(picHisto);
    auto* panelLayout = new QVBoxLayout(fraHistoProperties);
    odclHisto = new ColorListBox(fraHistoProperties);
    panelLayout->addWidget(odclHisto);
    panelLayout->addStretch();

    ConnectPropertiesButton(*cmdHistoProperties, *fraHistoProperties);
    connect(odclHisto, &QComboBox::currentIndexChanged, this, &HistogramPane::odclHisto_Click);
    connect(picHisto, &Canvas::MouseDown, this, &HistogramPane::picHisto_MouseDown);
}

int HistogramPane::Column() const {
    // List entry 0 gives column 3, and no entry (index -1) gives column 2.
    return odclHisto->ListIndex() + 3;
}

PlotFrame HistogramPane::Frame() const {
    // The bottom moves 60 down and the height grows by 60, so the top edge stays at Y0 - Height.
    // For example, Y0 300 and height 200 give bottom 360 and height 260, with the top at 100
    // either way.
    return {mLayout.X0, mLayout.Y0 + 60, mLayout.Width, mLayout.Height + 60};
}

void HistogramPane::Draw(DeviceContext& hDC, const PlotFrame& frame, int16_t fontSize) {
    KeepAxis(AnisoView_DrawHistogram(hDC, GridControlCells(mGrid), Column(), frame, fontSize));
}

void HistogramPane::Redraw() {
    PaneBase::Redraw(*picHisto, [this](DeviceContext& dc) { Draw(dc, Frame(), mLayout.FontSize); });
}

void HistogramPane::odclHisto_Click() {
    // Changes are ignored until the list's tag is armed, so filling the list does not trigger a
    // redraw.
    if (!Armed(*odclHisto))
        return;
    FocusAway();
    Redraw();
}

// The histogram has no move or release handling: the cross-hair stays at the
// press point until the pane is refreshed or redrawn.
void HistogramPane::picHisto_MouseDown(int Button, int, float X, float Y) {
    // Every button press records the point. Only the middle button shows the cross-hair, and
    // Refresh first wipes any earlier one.
    mDrag.SetAll(X, Y);
    if (Button == MouseButton::Middle) {
        picHisto->Refresh();
        DrawCrossHair(*picHisto, X, Y);
    }
}

/*
 * Builds one parameter-plot pane and wires it up. The pane is a hidden picture with a status strip
 * (cursor read-outs, export check box, properties button) and a properties panel that holds the
 * connect-lines check box and the plot-type combo box. The constructor then connects those
 * controls and the picture's mouse. Draw chooses DrawPlot1 or DrawPlot2 by the slot, and Redraw
 * hands it to PaneBase::Redraw with the layout's current frame, so each control change ends in a
 * full redraw.
 */
#include "ParameterPlotPane.h"

#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "ControlTag.h"
#include "ParameterPlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

ParameterPlotPane::ParameterPlotPane(QWidget* parent, const QRect& where, int16_t number,
                                     const PlotPaneLayout& layout, DragPoints& drag)
    : PlotPane(parent, number, layout, drag) {
    picPlot = AddPane(parent, where);
    picPlot->hide();
    fraPlotStatus = AddStatusStrip(picPlot, lblPlotCursorPos, chkPlot, false, cmdPlotProperties);
    fraPlotProperties = AddPanel(picPlot);
    auto* panelLayout = new QVBoxLayout(fraPlotProperties);
    chkPlotLines = AddCheck(fraPlotProperties, "Connect Lines", false);
    panelLayout->addWidget(chkPlotLines);
    cboPlot = new QComboBox(fraPlotProperties);
    SetTag(*cboPlot, "0");
    panelLayout->addWidget(cboPlot);
    panelLayout->addStretch();

    ConnectPropertiesButton(*cmdPlotProperties, *fraPlotProperties);
    connect(cboPlot, &QComboBox::currentIndexChanged, this, &ParameterPlotPane::cboPlot_Click);
    connect(chkPlotLines, &QCheckBox::clicked, this, &ParameterPlotPane::chkPlotLines_Click);
    // PlotPane keeps the addresses of picPlot and lblPlotCursorPos, and its read-outs use elements
    // 1 and 2 of that array.
    ConnectMouse(*picPlot, lblPlotCursorPos);
}

void ParameterPlotPane::Draw(DeviceContext& hDC, const PlotFrame& frame) {
    // Any slot other than 1 draws with DrawPlot2.
    const auto draw = Slot() == 1 ? DrawPlot1 : DrawPlot2;
    draw(Specimens, SpecimenCount, hDC, frame, mLayout.SymbolCode, mLayout.SymbolSize, mLayout.FontSize);
}

void ParameterPlotPane::Redraw() {
    PaneBase::Redraw(*picPlot, [this](DeviceContext& dc) { Draw(dc, mLayout.Frame()); });
}

// The parameter plots are never drawn: no read-out shows.
void ParameterPlotPane::ShowValues(QLabel& x, QLabel& y, double, double) {
    x.clear();
    y.clear();
}

void ParameterPlotPane::cboPlot_Click() {
    // A change that Armed rejects leaves PlotType and the picture untouched.
    if (!Armed(*cboPlot))
        return;
    FocusAway();
    PlotType = static_cast<int16_t>(cboPlot->currentIndex());
    Redraw();
}

void ParameterPlotPane::chkPlotLines_Click() {
    FocusAway();
    Redraw();
}

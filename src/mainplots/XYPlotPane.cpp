/*
 * Builds an XY plot pane: its picture, status strip, and a panel with X-axis, Y-axis and
 * colour-coding lists plus Connect Points. Every change goes through Redraw, which reads the
 * controls into XYPlotOptions through Options. It hands these, with the grid's cells and the
 * specimens, to AnisoView_DisplayXYPlot, and gives the result to Keep. Limits reports mDrawn's X
 * and Y ranges, and ShowValues formats the cursor read-out from the chosen axis columns.
 */
#include "XYPlotPane.h"

#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "GridCells.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

XYPlotPane::XYPlotPane(QWidget* parent, const QRect& where, int16_t slot, const GridControl& grid,
                       const PlotPaneLayout& layout, DragPoints& drag)
    : PlotPane(parent, slot, layout, drag), mGrid(grid) {
    // All three axes start undrawn, so Limits reports undrawn ranges until the first draw.
    mDrawn.X = mDrawn.Y = mDrawn.Color = UndrawnAxis();
    picXYPlot = AddPane(parent, where);
    fraXYPlotStat = AddStatusStrip(picXYPlot, lblXYPlot, chkXYPlot, true, cmdXYPlot);
    fraXYPlot = AddPanel(picXYPlot);
    CreatePanel();

    ConnectPropertiesButton(*cmdXYPlot, *fraXYPlot);
    // k is captured by value, so each list reports its own index 1..3 to odclXYPlot_Click.
    for (int k = 1; k <= 3; ++k)
        connect(odclXYPlot[static_cast<size_t>(k)], &QComboBox::currentIndexChanged, this,
                [this, k] { odclXYPlot_Click(k); });
    connect(chkXYPlotColorCoding, &QCheckBox::clicked, this, &XYPlotPane::chkXYPlotColorCoding_Click);
    connect(chkXYPlotLines, &QCheckBox::clicked, this, &XYPlotPane::chkXYPlotLines_Click);
    ConnectMouse(*picXYPlot, lblXYPlot);
}

void XYPlotPane::CreatePanel() {
    auto* layout = new QVBoxLayout(fraXYPlot);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    const char* captions[] = {"", "X-axis", "Y-axis"};
    // Lists 1 and 2 get a caption label. List 3 gets the Color Coding box above it, so list index
    // k matches XIndex, YIndex and ColorIndex.
    for (int k = 1; k <= 3; ++k) {
        if (k == 3) {
            chkXYPlotColorCoding = AddCheck(fraXYPlot, "Color Coding", false);
            layout->addWidget(chkXYPlotColorCoding);
        } else {
            layout->addWidget(new QLabel(captions[k], fraXYPlot));
        }
        odclXYPlot[static_cast<size_t>(k)] = new ColorListBox(fraXYPlot);
        layout->addWidget(odclXYPlot[static_cast<size_t>(k)]);
    }
    // The colour list stays disabled until colour coding is checked.
    odclXYPlot[3]->setEnabled(false);
    chkXYPlotLines = AddCheck(fraXYPlot, "Connect Points", false);
    layout->addWidget(chkXYPlotLines);
    layout->addStretch();
}

XYPlotOptions XYPlotPane::Options() const {
    XYPlotOptions options;
    options.Frame = mLayout.Frame();
    options.Pane = Slot();
    // ListIndex is cast unchanged. ShowValues treats a negative index as no choice.
    options.XIndex = static_cast<int16_t>(odclXYPlot[1]->ListIndex());
    options.YIndex = static_cast<int16_t>(odclXYPlot[2]->ListIndex());
    options.ColorIndex = static_cast<int16_t>(odclXYPlot[3]->ListIndex());
    options.ColorCoding = chkXYPlotColorCoding->isChecked();
    options.ConnectPoints = chkXYPlotLines->isChecked();
    options.SymbolCode = mLayout.SymbolCode;
    options.SymbolSize = mLayout.SymbolSize;
    options.FontSize = mLayout.FontSize;
    return options;
}

void XYPlotPane::Draw(DeviceContext& hDC, const XYPlotOptions& options) {
    Keep(AnisoView_DisplayXYPlot(hDC, GridControlCells(mGrid), Specimens, options));
}

void XYPlotPane::Redraw() {
    PaneBase::Redraw(*picXYPlot, [this](DeviceContext& dc) { Draw(dc, Options()); });
}

PaneLimits XYPlotPane::Limits() const {
    return {mDrawn.X.Min, mDrawn.X.Max, mDrawn.Y.Min, mDrawn.Y.Max};
}

void XYPlotPane::ShowValues(QLabel& x, QLabel& y, double xd, double yd) {
    auto chosenText = [](const ColorListBox& list) {
        // With no choice, the read-out gets empty column text.
        return list.ListIndex() >= 0 ? list.ItemText(list.ListIndex()) : std::string();
    };
    x.setText(FromCp1252(XReadOut(chosenText(*odclXYPlot[1]), odclXYPlot[1]->ListIndex(), xd)));
    y.setText(FromCp1252(YReadOut(chosenText(*odclXYPlot[2]), yd)));
}

void XYPlotPane::odclXYPlot_Click(int index) {
    // A list change that Armed rejects neither moves focus nor redraws.
    if (!Armed(*odclXYPlot[static_cast<size_t>(index)]))
        return;
    FocusAway();
    Redraw();
}

void XYPlotPane::chkXYPlotColorCoding_Click() {
    FocusAway();
    // The colour list's enabled state follows the box, and its choice is kept while it is
    // disabled.
    odclXYPlot[3]->setEnabled(chkXYPlotColorCoding->isChecked());
    Redraw();
}

void XYPlotPane::chkXYPlotLines_Click() {
    FocusAway();
    Redraw();
}

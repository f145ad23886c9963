#pragma once

#include "PaneControls.h"
#include "PlotAxis.h"

#include <array>
#include <cstdint>

class ColorListBox;
class GridControl;

// The histogram pane: its picture of a results-grid column, status strip,
// option panel (the variable list) and mouse, and the value axis it was last
// drawn with.
class HistogramPane : public PaneBase {
    Q_OBJECT
public:
    HistogramPane(QWidget* parent, const QRect& where, const GridControl& grid, const PlotPaneLayout& layout,
                  DragPoints& drag);

    // The grid column the variable list chooses (no entry: column 2).
    int Column() const;
    // The pane's frame: the window's plot frame with 60 more pixels below.
    PlotFrame Frame() const;
    // Draws on any device in that frame and keeps the value axis.
    void Draw(DeviceContext& hDC, const PlotFrame& frame, int16_t fontSize);
    void Redraw();
    // The value axis of the last draw; all 0 before.
    const PlotAxis& XAxis() const { return mXAxis; }
    void KeepAxis(const PlotAxis& axis) { mXAxis = axis; }

    Canvas* picHisto;
    QFrame* fraBulkViewPlot2Status;
    std::array<QLabel*, 3> lblBulkViewPlot2CursorPos{}; // 1..2
    QCheckBox* chkHisto;                                // "Export Graphics"
    QToolButton* cmdHistoProperties;
    QFrame* fraHistoProperties;
    ColorListBox* odclHisto;

private:
    void odclHisto_Click();
    void picHisto_MouseDown(int Button, int Shift, float X, float Y);

    const GridControl& mGrid;
    const PlotPaneLayout& mLayout;
    DragPoints& mDrag;
    PlotAxis mXAxis;
};

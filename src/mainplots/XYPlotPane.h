#pragma once

#include "AnisoViewXYPlot.h"
#include "PlotPane.h"

#include <array>
#include <cstdint>

class ColorListBox;
class GridControl;

// One of the two XY plot panes (picXYPlot1, picXYPlot2 in the window's
// layout): its picture of two results-grid variables, status strip, option
// panel (x, y and colour variables, colour coding, connecting line) and
// mouse, and the scales and records of its last draw.
class XYPlotPane : public PlotPane {
    Q_OBJECT
public:
    // slot: 3 for the first pane, 4 for the second.
    XYPlotPane(QWidget* parent, const QRect& where, int16_t slot, const GridControl& grid,
               const PlotPaneLayout& layout, DragPoints& drag);

    // The options as the panel shows them, with the window's layout values.
    XYPlotOptions Options() const;
    // Draws on any device and keeps the scales and plotted records.
    void Draw(DeviceContext& hDC, const XYPlotOptions& options);
    void Redraw();
    // The scales and records of the last draw; axes all 0 and no record before.
    const XYPlotDrawn& Drawn() const { return mDrawn; }
    void Keep(const XYPlotDrawn& drawn) { mDrawn = drawn; }
    PaneLimits Limits() const override;
    std::vector<int16_t> PlottedRecords() const override { return mDrawn.Records; }

    Canvas* picXYPlot;
    QFrame* fraXYPlotStat;
    std::array<QLabel*, 3> lblXYPlot{}; // 1..2
    QCheckBox* chkXYPlot;               // "Export Graphics"
    QToolButton* cmdXYPlot;
    QFrame* fraXYPlot;
    std::array<ColorListBox*, 4> odclXYPlot{}; // 1 x, 2 y, 3 colour variable
    QCheckBox* chkXYPlotColorCoding;
    QCheckBox* chkXYPlotLines;

protected:
    void ShowValues(QLabel& x, QLabel& y, double xd, double yd) override;

private:
    void CreatePanel();
    void odclXYPlot_Click(int index);
    void chkXYPlotColorCoding_Click();
    void chkXYPlotLines_Click();

    const GridControl& mGrid;
    XYPlotDrawn mDrawn;
};

#pragma once

#include "PlotPane.h"

#include <array>
#include <cstdint>

class QComboBox;

// One of the two parameter-plot panes (picPlot1, picPlot2 in the window's
// layout; hidden): its picture, status strip, option panel (connecting lines,
// plot type) and mouse. Its drawing draws nothing, so its read-outs stay empty
// and its bounds 0.
class ParameterPlotPane : public PlotPane {
    Q_OBJECT
public:
    // number: 1 or 2, the pane's slot and which parameter plot it draws.
    ParameterPlotPane(QWidget* parent, const QRect& where, int16_t number, const PlotPaneLayout& layout,
                      DragPoints& drag);

    // The plot on any device in that frame, with the window's marks.
    void Draw(DeviceContext& hDC, const PlotFrame& frame);
    void Redraw();
    PaneLimits Limits() const override { return {}; }
    std::vector<int16_t> PlottedRecords() const override { return {}; }

    Canvas* picPlot;
    QFrame* fraPlotStatus;
    std::array<QLabel*, 3> lblPlotCursorPos{}; // 1..2
    QCheckBox* chkPlot;                        // "Export Graphics"
    QToolButton* cmdPlotProperties;
    QFrame* fraPlotProperties;
    QCheckBox* chkPlotLines;
    QComboBox* cboPlot;
    // The plot type chosen in cboPlot.
    int16_t PlotType = 0;

protected:
    void ShowValues(QLabel& x, QLabel& y, double xd, double yd) override;

private:
    void cboPlot_Click();
    void chkPlotLines_Click();
};

/*
 * Draws one XY plot pane from the results grid. Every row is first read on all cores into a row
 * buffer. The rows are then written in grid order into the records' PlotX / PlotY slot for the
 * pane, and sorted into lists of all, unselected and selected points. Each axis takes its title
 * and unit from its variable and is scaled over all rows. PaneDrawer then draws four layers with
 * those same scales: the frame, the optional connecting line, the unselected symbols, and the
 * selected symbols on top.
 */
#include "AnisoViewXYPlot.h"

#include "Formatting.h"
#include "GridCells.h"
#include "ParallelFor.h"
#include "PlotVariables.h"
#include "XYPlot.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr ColorRef Cyan = RGB(0, 255, 255);
using NamedColor::Yellow;

// The values of one pass: one point per chosen grid row.
struct PlotPoints {
    List1<double> X, Y, C;
};

double CellValue(const GridCells& cells, int row, int16_t index) {
    // "#" is the row's position among all rows, the same in every pass
    if (index == 0)
        return row + 1;
    // Any other index is a grid column of this row, and its text is converted by Val.
    return Val(cells.View(row, index));
}

int16_t RowRecord(const GridCells& cells, int row) {
    // Column -1 holds the ID, and CInt turns the parsed text into the int16 index used into the
    // SpecimenList.
    return CInt(Val(cells.View(row, -1)));
}

void Append(PlotPoints& points, double x, double y, double c) {
    points.X.Append(x);
    points.Y.Append(y);
    points.C.Append(c);
}

PlotAxis AxisOf(const GridCells& cells, int16_t index) {
    // The title is "#" for the running number and otherwise the header text (row -1). Unit, power
    // of ten and zero line come from the variable's rule; the bounds are set later by
    // ScaleVariableAxis.
    const VariableRule rule = RuleOfVariable(index);
    PlotAxis axis;
    axis.Title = index == 0 ? "#" : std::string(cells.View(-1, index));
    axis.Unit = rule.Unit;
    axis.Sci = rule.PowerOfTen;
    axis.ZeroLine = rule.ZeroLine;
    return axis;
}

XYPlotStyle PaneStyle(const XYPlotOptions& options) {
    // Every layer shares these fixed parts: a cyan, 1-pixel solid line and symbol outline colour
    // 0. Only the fill colour changes, and Draw sets it.
    XYPlotStyle style;
    style.SymbolCode = options.SymbolCode;
    style.SymbolSize = options.SymbolSize;
    style.SymbolLineColor = 0;
    style.LineWidth = 1;
    style.LineStyle = PenStyle::Solid;
    style.LineColor = Cyan;
    style.FontSize = options.FontSize;
    return style;
}

// Holds the device, options and scales by reference, so every layer uses the same frame and axes.
// The scales must outlive the drawer.
class PaneDrawer {
public:
    PaneDrawer(DeviceContext& dc, const XYPlotOptions& options, const XYPlotDrawn& scales)
        : mDc(dc), mOptions(options), mScales(scales), mStyle(PaneStyle(options)) {}

    void Draw(const PlotPoints& points, const XYPlotLayers& layers, ColorRef fill) {
        // The fill is stored in the shared style, so it carries over to later calls until a call
        // sets it again.
        mStyle.SymbolFillColor = fill;
        const XYPlotData data{points.X, points.Y, points.C, static_cast<int16_t>(points.X.UBound())};
        DrawXYPlot(mDc, mOptions.Frame, data, mScales.X, mScales.Y, mScales.Color, layers, mStyle);
    }

private:
    DeviceContext& mDc;
    const XYPlotOptions& mOptions;
    const XYPlotDrawn& mScales;
    XYPlotStyle mStyle;
};

} // namespace

XYPlotDrawn AnisoView_DisplayXYPlot(DeviceContext& hDC, const GridCells& cells, SpecimenList& records,
                                    const XYPlotOptions& options) {
    // A transparent background mode keeps the texts drawn by the layers from painting boxes behind
    // them.
    hDC.SetBkMode(BkMode::Transparent);
    XYPlotDrawn drawn;
    drawn.X = AxisOf(cells, options.XIndex);
    drawn.Y = AxisOf(cells, options.YIndex);
    drawn.Color = AxisOf(cells, options.ColorIndex);

    // The cells and the records' selection are read on all cores (the records are
    // large: read one after another, each waits on memory); the records and lists
    // are filled in row order.
    struct RowValues {
        int16_t Id = 0;
        double X = 0, Y = 0, C = 0;
        bool Selected = false;
    };
    // A negative row count becomes 0 rows, so all point lists stay empty.
    std::vector<RowValues> rows(static_cast<size_t>(std::max(cells.Rows(), 0)));
    const SpecimenList& shown = records;
    // Rows are handed out in chunks of 1024. Each call writes only its own element, so no locking
    // is needed. The records are read through the const reference `shown`, so this part cannot
    // change them.
    ParallelFor(0, static_cast<int>(rows.size()), 1024, [&](int r) {
        RowValues& row = rows[static_cast<size_t>(r)];
        row = {RowRecord(cells, r), CellValue(cells, r, options.XIndex), CellValue(cells, r, options.YIndex),
               CellValue(cells, r, options.ColorIndex)};
        // The brace assignment leaves Selected false; it is set here from the row's record.
        row.Selected = shown[row.Id].Selected;
    });
    PlotPoints all, unselected, selected;
    // This pass runs serially in row order. If two rows name the same ID, the later row's values
    // stay in PlotX / PlotY and the ID appears twice in drawn.Records.
    for (const auto& [id, x, y, c, isSelected] : rows) {
        AnisoSpecimen& record = records[id];
        record.PlotX[options.Pane] = x;
        record.PlotY[options.Pane] = y;
        drawn.Records.push_back(id);
        Append(all, x, y, c);
        Append(isSelected ? selected : unselected, x, y, c);
    }

    // All three axes are scaled over every row, so the selected and unselected layers share one
    // set of scales.
    ScaleVariableAxis(drawn.X, all.X, options.XIndex);
    ScaleVariableAxis(drawn.Y, all.Y, options.YIndex);
    ScaleVariableAxis(drawn.Color, all.C, options.ColorIndex);
    // With "#" as the colour variable, the last C value is the row count. For example, 37 rows
    // give a Max of 37 rather than a rounded bound.
    if (options.ColorIndex == 0)
        drawn.Color.Max = all.C.Empty() ? 0 : all.C[all.C.UBound()]; // the last row's number, unrounded

    PaneDrawer drawer(hDC, options, drawn);
    // The layer order decides what lies on top. Selected symbols come last and are never
    // colour-coded.
    drawer.Draw(all, {.Frame = true}, Cyan);
    if (options.ConnectPoints)
        drawer.Draw(all, {.Lines = true}, Cyan);
    drawer.Draw(unselected, {.Symbols = true, .ColorCoding = options.ColorCoding}, Cyan);
    drawer.Draw(selected, {.Symbols = true}, Yellow);
    return drawn;
}

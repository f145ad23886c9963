/*
 * Lays out and records the export picture. The dialog's box values choose the panes. A layout
 * places each pane on a 900 x 800 page, fixed for the clipboard and scaled for files.
 * DrawGraphicsPicture calls the window's drawers for the chosen panes, and PageMetafile puts a
 * placeable-metafile header before the recorded drawing. GraphicsMetafile joins these two steps
 * for one picture.
 */
#include "GraphicsExport.h"

#include "MetafileDeviceContext.h"

#include <cmath>

namespace {

constexpr int PageWidth = 900;
constexpr int PageHeight = 800;

bool Ticked(int value) {
    // a greyed box (2) does not count
    return value == 1;
}

} // namespace

GraphicsPanes GraphicsPanesOf(int stereoValue, int histogramValue, int xyPlot1Value, int xyPlot2Value) {
    return {Ticked(stereoValue), Ticked(histogramValue), Ticked(xyPlot1Value), Ticked(xyPlot2Value)};
}

StereoPlacement ScaledStereoPlacement(double x0, double y0, double diameter, double symbolSize,
                                      double fontSize, double scale) {
    // For example, scale 1.6 puts the net centre at (352, 320) with diameter 512; the mark and
    // text sizes go through ScaledSize.
    return {x0 * scale, y0 * scale, diameter * scale, ScaledSize(symbolSize, scale),
            ScaledSize(fontSize, scale)};
}

PlotFrame ScaledPlotFrame(double left, double bottom, double width, double height, double scale) {
    // The result is not rounded: at scale 1.6, a left edge of 530 becomes 848.0.
    return {left * scale, bottom * scale, width * scale, height * scale};
}

// The clipboard page is never scaled. It differs from the file page in two ways: net texts of 16
// instead of 14, and XY plots 200 high instead of 180.
GraphicsLayout ClipboardGraphicsLayout() {
    GraphicsLayout layout;
    layout.PageWidth = PageWidth;
    layout.PageHeight = PageHeight;
    layout.Stereo = ScaledStereoPlacement(220, 200, 320, 8, 16, 1);
    layout.Histogram = ScaledPlotFrame(530, 340, 320, 240, 1);
    layout.HistogramFontSize = 14;
    layout.XYPlot1 = ScaledPlotFrame(60, 620, 320, 200, 1);
    layout.XYPlot2 = ScaledPlotFrame(530, 620, 320, 200, 1);
    layout.XYSymbolSize = 10;
    layout.XYFontSize = 14;
    return layout;
}

GraphicsLayout FileGraphicsLayout(double scale) {
    GraphicsLayout layout;
    // The page size is rounded to the nearest integer. At the bitmap scale 1.6 the page is 1440 x
    // 1280.
    layout.PageWidth = static_cast<int>(std::nearbyint(PageWidth * scale));
    layout.PageHeight = static_cast<int>(std::nearbyint(PageHeight * scale));
    layout.Stereo = ScaledStereoPlacement(220, 200, 320, 8, 14, scale);
    layout.Histogram = ScaledPlotFrame(530, 340, 320, 240, scale);
    layout.HistogramFontSize = ScaledSize(14, scale);
    layout.XYPlot1 = ScaledPlotFrame(60, 620, 320, 180, scale);
    layout.XYPlot2 = ScaledPlotFrame(530, 620, 320, 180, scale);
    layout.XYSymbolSize = ScaledSize(10, scale);
    layout.XYFontSize = ScaledSize(14, scale);
    return layout;
}

void DrawGraphicsPicture(DeviceContext& dc, const GraphicsPanes& panes, const GraphicsLayout& layout,
                         const GraphicsPaneDrawers& drawers) {
    // Panes drawn later paint over any overlap with earlier ones. The numbers 3 and 4 passed to
    // the XY drawer choose the PlotX / PlotY slot each plot writes.
    if (panes.Stereo)
        drawers.StereoDrawer(dc, layout.Stereo);
    if (panes.Histogram)
        drawers.HistogramDrawer(dc, layout.Histogram, layout.HistogramFontSize);
    if (panes.XYPlot1)
        drawers.XYPlotDrawer(dc, 3, layout.XYPlot1, layout.XYSymbolSize, layout.XYFontSize);
    if (panes.XYPlot2)
        drawers.XYPlotDrawer(dc, 4, layout.XYPlot2, layout.XYSymbolSize, layout.XYFontSize);
}

std::string PageMetafile(int width, int height, const std::function<void(DeviceContext&)>& draw) {
    MetafileDeviceContext metafile;
    // The window extent is the whole page. Under anisotropic mapping, each axis of the page can
    // then be stretched on its own to the rectangle the metafile is played into.
    metafile.SetWindowExtEx(width, height);
    metafile.SetMapMode(MapMode::Anisotropic);
    draw(metafile);
    // The header states the page itself (9 x 8 inches for 900 x 800 units), so a
    // pasted or inserted picture keeps the page's proportions.
    return PlaceableMetafileHeader(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height),
                                   GraphicsUnitsPerInch) +
           metafile.CloseMetaFile();
}

std::string GraphicsMetafile(const GraphicsPanes& panes, const GraphicsLayout& layout,
                             const GraphicsPaneDrawers& drawers) {
    return PageMetafile(layout.PageWidth, layout.PageHeight,
                        [&](DeviceContext& dc) { DrawGraphicsPicture(dc, panes, layout, drawers); });
}

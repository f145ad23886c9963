#pragma once

#include "DeviceContext.h"
#include "PlotAxis.h"
#include "PlotGeometry.h"
#include "StereoOptions.h"

#include <cstdint>
#include <functional>
#include <string>

// Which plot panes a graphics picture holds.
struct GraphicsPanes {
    bool Stereo = false;
    bool Histogram = false;
    bool XYPlot1 = false;
    bool XYPlot2 = false;
};

// The panes of the "Export Graphics" boxes' values (0 clear, 1 ticked, 2 greyed):
// only a ticked box puts its pane into the picture.
GraphicsPanes GraphicsPanesOf(int stereoValue, int histogramValue, int xyPlot1Value, int xyPlot2Value);

// Where the panes lie on a picture's page and how big their marks and texts are,
// in the page's logical units (y grows downward). Plot frames are given by their
// lower-left corner, width and height.
struct GraphicsLayout {
    int PageWidth = 0;
    int PageHeight = 0;
    StereoPlacement Stereo;
    PlotFrame Histogram;
    int16_t HistogramFontSize = 0;
    PlotFrame XYPlot1;
    PlotFrame XYPlot2;
    int16_t XYSymbolSize = 0;
    int16_t XYFontSize = 0;
};

// Scales of the file pictures: the metafile is drawn at 1, bitmaps at 1.6.
constexpr double MetafileGraphicsScale = 1.0;
constexpr double BitmapGraphicsScale = 1.6;
// Logical units per inch of the metafile page: 900 x 800 units are 9 x 8 inches.
constexpr std::uint16_t GraphicsUnitsPerInch = 100;

// The net centred at (x0, y0) x scale with diameter x scale; marks and text
// heights scaled and rounded by ScaledSize.
StereoPlacement ScaledStereoPlacement(double x0, double y0, double diameter, double symbolSize,
                                      double fontSize, double scale);
// A plot frame with its lower-left corner, width and height times scale (not rounded).
PlotFrame ScaledPlotFrame(double left, double bottom, double width, double height, double scale);

// The clipboard's page, 900 x 800: net at (220, 200), diameter 320, marks 8,
// texts 16; histogram from (530, 340), 320 x 240, texts 14; XY plots from
// (60, 620) and (530, 620), 320 x 200, marks 10, texts 14.
GraphicsLayout ClipboardGraphicsLayout();
// The files' page at `scale`, 900 x 800 times scale: net at (220, 200),
// diameter 320, marks [8 s], texts [14 s]; histogram from (530, 340),
// 320 x 240, texts [14 s]; XY plots from (60, 620) and (530, 620), 320 x 180,
// marks [10 s], texts [14 s]; positions and lengths times scale.
GraphicsLayout FileGraphicsLayout(double scale);

// How each pane is drawn at a place of a page; the main window gives the
// procedures that draw its panes on screen. XYPlot receives pane 3 or 4.
struct GraphicsPaneDrawers {
    std::function<void(DeviceContext&, const StereoPlacement&)> StereoDrawer;
    std::function<void(DeviceContext&, const PlotFrame&, int16_t fontSize)> HistogramDrawer;
    std::function<void(DeviceContext&, int16_t pane, const PlotFrame&, int16_t symbolSize, int16_t fontSize)>
        XYPlotDrawer;
};

// Draws the chosen panes in the order stereonet, histogram, XY plot 1 (pane 3),
// XY plot 2 (pane 4) at the layout's places, and nothing else: the page's
// background stays the device's.
void DrawGraphicsPicture(DeviceContext& dc, const GraphicsPanes& panes, const GraphicsLayout& layout,
                         const GraphicsPaneDrawers& drawers);

// The drawing of a width x height page as the bytes of a placeable metafile
// file: the 22-byte header of the page at GraphicsUnitsPerInch, then a metafile
// that records the page as its window extent, the anisotropic mapping mode and
// what draw draws.
std::string PageMetafile(int width, int height, const std::function<void(DeviceContext&)>& draw);

// The picture as the bytes of a placeable metafile file: the 22-byte header of
// the page (0, 0, width, height at GraphicsUnitsPerInch), then a metafile that
// records the page as its window extent, the anisotropic mapping mode and the
// panes. Without panes it is an empty page of the same size.
std::string GraphicsMetafile(const GraphicsPanes& panes, const GraphicsLayout& layout,
                             const GraphicsPaneDrawers& drawers);

#pragma once

#include "AnisoSpecimen.h"
#include "DeviceContext.h"
#include "PlotAxis.h"

#include <cstdint>
#include <vector>

class GridCells;

// What one XY plot pane draws, read from its option panel once per draw.
// Indexes are plot variables: 0 the running number "#", k (1..23) results-grid
// column k, -1 no choice. Frame, symbol and font sizes are in device units, so
// the same pane can be drawn on screen, into a metafile or into a bitmap.
struct XYPlotOptions {
    PlotFrame Frame;  // lower-left corner (Left, Bottom), Width, Height
    int16_t Pane = 3; // 1..4: the slot of AnisoSpecimen::PlotX / PlotY written
    int16_t XIndex = -1;
    int16_t YIndex = -1;
    int16_t ColorIndex = -1;
    bool ColorCoding = false;
    bool ConnectPoints = false;
    int16_t SymbolCode = 0;
    int16_t SymbolSize = 12;
    int16_t FontSize = 14;
};

// The scales a pane was drawn with and the records it plotted.
struct XYPlotDrawn {
    PlotAxis X, Y, Color;
    // IDs of the records that had a grid row, in grid order: only these carry
    // a position of this draw in PlotX / PlotY(Pane).
    std::vector<int16_t> Records;
};

// Draws one XY plot pane from the results grid's cells: the frame with both
// axes, the cyan connecting line in grid order (ConnectPoints), the records not
// selected (filled cyan, or rainbow-coded by the colour variable with the colour
// bar), then the selected ones filled yellow on top. Each row's ID cell names
// its record in `records`, whose PlotX / PlotY(Pane) receive the row's values
// ("#" is the row's position from 1). Records without a row keep theirs.
// Axis bounds follow the variable rules; a "#" colour scale runs from 0 to the
// last row unrounded. Cell texts read with Val, an empty cell as 0.
XYPlotDrawn AnisoView_DisplayXYPlot(DeviceContext& hDC, const GridCells& cells, SpecimenList& records,
                                    const XYPlotOptions& options);

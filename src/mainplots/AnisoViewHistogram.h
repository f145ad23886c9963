#pragma once

#include "DeviceContext.h"
#include "PlotAxis.h"

#include <cstdint>

class GridCells;

// The histogram pane's picture of results-grid column `column` (3..23; the
// variable list's entry i is column i + 3, no entry gives column 2) over the
// grid's data rows (read through `cells` as the XY panes read them), each cell read as its leading number.
// The range, unit, exponent flag and bar colour follow the kind of quantity (Kmean, factor slots, directions,
// F values, angles). Returns the value axis as drawn: the caller keeps it as its shared X axis.
PlotAxis AnisoView_DrawHistogram(DeviceContext& dc, const GridCells& cells, int column,
                                 const PlotFrame& frame, int16_t fontSize);

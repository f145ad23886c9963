#pragma once

#include "AnisoSpecimen.h"
#include "DeviceContext.h"
#include "PlotAxis.h"

#include <cstdint>

// The parameter-plot panes' drawings: no pane shows them, and they draw nothing
// and change nothing, so their panes stay blank on screen and in every copy.
void DrawPlot1(const SpecimenList& records, int16_t count, DeviceContext& hDC, const PlotFrame& frame,
               int16_t symbolCode, int16_t symbolSize, int16_t fontSize);
void DrawPlot2(const SpecimenList& records, int16_t count, DeviceContext& hDC, const PlotFrame& frame,
               int16_t symbolCode, int16_t symbolSize, int16_t fontSize);

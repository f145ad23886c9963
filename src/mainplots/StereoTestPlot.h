#pragma once

#include "DeviceContext.h"
#include "Stereonet.h"
#include "WorkRecords.h"

#include <cstdint>

// 320 directions of the readings (declination from the second list,
// inclination from the third) as circles on an equal-area net, filled on the
// red-green-blue ramp by their value in the first list, from the smallest
// (red) to the largest (blue); a 320-step colour bar left of the net's lower
// part, red at the bottom. With no range of values (all equal, as when nothing
// filled the readings) nothing is drawn.
void StereoTestPlot(DeviceContext& hDC, const NetPlacement& net, int16_t SymbolSize, int16_t FontSize,
                    const TestReadingsRecord& readings);

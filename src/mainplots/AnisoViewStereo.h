#pragma once

#include "AnisoSpecimen.h"
#include "DeviceContext.h"
#include "PlotAxis.h"
#include "StereoOptions.h"

#include <cstdint>

// Draws the main window's stereonet (equal-area, lower hemisphere) of records
// 1..N on the device: net frame, caption, legends, foliations and lineations,
// bootstrap results (data sets of at most 100 records, only after a bootstrap),
// colour scale, great circles, connecting lines, specimen ellipses and
// directions (selected records on top in yellow), then the group's mean
// directions and ellipses from GroupMean. A record is shown when it is in use,
// was last evaluated in options.CoorSystem and has the component shown.
// Positions scale with Placement.Diameter; marks and texts follow only
// SymbolSize and FontSize. With colour coding on and at least one unselected
// shown record, writes the scale's range into colorAxis; otherwise leaves it.
// Leaves the background mode transparent.
void AnisoView_DisplayStereo(DeviceContext& hDC, const SpecimenList& Specimens, int16_t N,
                             const StereoOptions& options, PlotAxis& colorAxis);

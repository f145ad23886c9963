#pragma once

class GridControl;

// The results grid's column layout: 24 data columns, the hidden ID column -1
// and one header row. Sets widths, alignments, margins and header colours of
// columns -1..23 (the grid must have its columns already).
void AnisoView_SetColumns(GridControl& grid);

// Writes the header texts of row -1 for columns -1..23; the factor headings
// come from AnisoSet.FactorLabel as they stand now.
void AnisoView_SetHeaders(GridControl& grid);

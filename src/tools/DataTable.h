#pragma once

#include <cstdint>

class GridControl;

// The data table grid's column layout: 32 data columns, the fixed ID column and
// two header rows. Sets per column of -1..31 the width, alignments, upper header
// colour and span, hidden state and line colour (the grid must have its columns).
void DataTable_SetColumns(GridControl& grid);

// Writes header rows -2 (upper) and -1 (lower) for columns -1..31; the factor
// headings come from AnisoSet.FactorLabel as they stand now. Texts only.
void DataTable_SetHeaders(GridControl& grid);

// Empties the data rows and writes one row per shown record of Specimens in
// data-set order, marking the rows of selected records. component 1 takes the
// mean susceptibility, F values and confidence angles from Re, 2 from Im; the
// principal values and directions always come from Re. An undefined factor
// (UndefinedFactor) leaves its cell empty. The ID cells are written now, the
// others when first read, from the values the records hold now; so the grid
// may be read on the GUI thread only.
void DataTable_FillGrid(GridControl& grid, int16_t coorSystem, int16_t component);

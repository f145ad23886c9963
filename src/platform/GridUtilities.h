#pragma once

class GridControl;

// Scrolls so that `row` is about the last line shown; a negative row scrolls to
// the end. The first row shown never goes below 0.
void ScrollGridToRow(GridControl& grid, int row);

// ScrollGridToRow when `row` lies outside the rows shown now; otherwise nothing.
void EnsureGridRowVisible(GridControl& grid, int row);

// Empties the cells of every data row; the row count stays.
void ClearGridRows(GridControl& grid);

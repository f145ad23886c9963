/*
 * Scrolling and clearing helpers for a GridControl. Each holds off redrawing while it changes the
 * grid and refreshes once it is done.
 */
#include "GridUtilities.h"

#include "GridControl.h"
#include "Twips.h"

#include <algorithm>
#include <cmath>

void ScrollGridToRow(GridControl& grid, int row) {
    grid.SetRedraw(false);
    const double margin = grid.ScrollHBar() == 1 ? 240 : 0; // twips of the horizontal scroll bar
    const double heightTwips = static_cast<double>(grid.height()) * TwipsPerPixel;
    // the topmost fixed row; a grid without fixed rows measures its first data row
    const int topRow = grid.FixedRows() > 0 || grid.Rows() == 0 ? -grid.FixedRows() : 0;
    const int lineTwips = grid.FixedRows() + grid.Rows() > 0 ? grid.RowHeight(topRow) * TwipsPerPixel : 0;
    // Rows that fit: a 4500-twip grid with the 240-twip scroll bar margin and 300-twip rows fits
    // (4500 - 240) / 300, rounded to 14. Row 50 then makes row 38 the first one shown.
    const int fit = lineTwips > 0 ? static_cast<int>(std::nearbyint((heightTwips - margin) / lineTwips)) : 0;
    const int first = (row < 0 ? grid.Rows() : row) - fit + 2;
    grid.SetFirstRow(std::max(first, 0));
    grid.SetRedraw(true);
    grid.Refresh();
}

void EnsureGridRowVisible(GridControl& grid, int row) {
    // The rows taken as shown run from FirstRow + 1 up to LastRow + 1.
    if (row < grid.FirstRow() + 1 || row >= grid.LastRow() + 2)
        ScrollGridToRow(grid, row);
}

void ClearGridRows(GridControl& grid) {
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.ClearRow(r);
    grid.SetRedraw(true);
    grid.Refresh();
}

/*
 * Passes row counts and cell texts straight through to the wrapped grid control.
 */
#include "GridCells.h"

#include "GridControl.h"

int GridControlCells::Rows() const {
    return mGrid.Rows();
}

std::string_view GridControlCells::View(int row, int col) const {
    return mGrid.View(row, col);
}

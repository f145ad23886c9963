#include "GridCells.h"

#include "GridControl.h"

int GridControlCells::Rows() const {
    return mGrid.Rows();
}

std::string GridControlCells::Text(int row, int col) const {
    return mGrid.Text(row, col);
}

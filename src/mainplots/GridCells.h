#pragma once

#include <string_view>

class GridControl;

// Read access to the cells of the results grid, as the plot panes read them:
// data rows 0..Rows()-1, column -1 the record's ID, row -1 the headers.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int Rows() const = 0;
    // The text in place, valid while the cells do not change. Reading writes
    // nothing, so panes on several threads read at once.
    virtual std::string_view View(int row, int col) const = 0;
};

// The cells of a grid control.
class GridControlCells : public GridCells {
public:
    explicit GridControlCells(const GridControl& grid) : mGrid(grid) {}
    int Rows() const override;
    std::string_view View(int row, int col) const override;

private:
    const GridControl& mGrid;
};

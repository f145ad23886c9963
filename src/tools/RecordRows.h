#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct AnisoSpecimen;
class GridControl;
class GridRowCells;

// How the rows of a results-type grid (the main window's results grid, the
// data table) stand for records of the data set.

// The positions of the records 1..count that IsRecordShown shows, in order.
std::vector<int> ShownRecords(int count, int16_t coorSystem, int16_t component);

// Rebuilds the grid's data rows, one per record of shown (positions in
// Specimens), written by write in parallel, and marks the rows of selected
// records; redraws once at the end.
void FillRecordRows(GridControl& grid, const std::vector<int>& shown,
                    const std::function<void(const GridRowCells&, const AnisoSpecimen&)>& write);

// As FillRecordRows, but for row i (the record shown[i]) fixedCells(i, cells)
// writes the fixed columns now and dataCells(i, cells) the data columns only
// when first read (GridControl::FillRowsDeferred): dataCells must own copies of
// what it prints, since the records may change or go first.
void FillRecordRowsDeferred(GridControl& grid, const std::vector<int>& shown,
                            const std::function<void(int row, const GridRowCells&)>& fixedCells,
                            std::function<void(int row, const GridRowCells&)> dataCells);

// The record position named by the ID cell (column -1) of a data row of a
// results-type grid, or 0 when it names no record of the data set: rows reach
// records only through this number, never through their positions.
int RecordOfRow(const GridControl& grid, int row);

// Sets Selected of every record of the data set from the grid's selected rows
// (through RecordOfRow); records without a selected row end unselected. True
// when the flag of at least one record changed.
bool SelectRecordsFromRows(const GridControl& grid);

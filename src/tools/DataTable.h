#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct AnisoSpecimen;
class GridControl;
class GridRowCells;

// The positions of the records 1..count that IsRecordShown shows, in order.
std::vector<int> ShownRecords(int count, int16_t coorSystem, int16_t component);

// Rebuilds the grid's data rows, one per record of shown (positions in
// Specimens), written by write in parallel, and marks the rows of selected
// records; redraws once at the end.
void FillRecordRows(GridControl& grid, const std::vector<int>& shown,
                    const std::function<void(const GridRowCells&, const AnisoSpecimen&)>& write);

// The record position named by the ID cell (column -1) of a data row of a
// results-type grid, or 0 when it names no record of the data set: rows reach
// records only through this number, never through their positions.
int RecordOfRow(const GridControl& grid, int row);

// Sets Selected of every record of the data set from the grid's selected rows
// (through RecordOfRow); records without a selected row end unselected.
void SelectRecordsFromRows(const GridControl& grid);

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
// (UndefinedFactor) leaves its cell empty.
void DataTable_FillGrid(GridControl& grid, int16_t coorSystem, int16_t component);

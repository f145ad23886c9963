#pragma once

#include "AnisoSpecimen.h"

class GridControl;

// Column numbers of the results grid that other views read back by number.
namespace AnisoViewColumn {
constexpr int Id = -1; // the record's sequence number (hidden)
constexpr int Name = 0;
constexpr int Kmean = 3;
constexpr int FirstFactor = 4; // factor slots 1..8 in columns 4..11
constexpr int Last = 23;
} // namespace AnisoViewColumn

// Rebuilds the data rows: one row per shown record (IsRecordShown in the
// current view) of Specimens 1..SpecimenCount
// in data-set order, columns -1..23; rows of selected records marked selected.
// Numbers in general number text (an undefined factor reads "1E+09").
void AnisoView_FillGrid(GridControl& grid);

// Marks exactly the rows whose ID cell names a record with Selected set (every
// such row, also duplicates). For any grid whose column -1 holds sequence numbers.
void AnisoView_SelectRows(GridControl& grid);

// Clears the selection flag of every data row, with redrawing switched off
// until the caller switches it on again (the grid's mouse-down).
void AnisoView_ClearRowFlags(GridControl& grid);

// Sets Selected of every record 1..SpecimenCount from the grid's selected rows
// (through their ID cells); records without a row end unselected. Switches
// redrawing on and repaints.
void AnisoView_RowsToRecords(GridControl& grid);

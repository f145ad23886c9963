#pragma once

#include <cstdint>
#include <string>

class CommonDialog;
class GridControl;

// The export dialog's file types; filter index 1 comma, 2 space (print zones),
// 3 semicolon, 4 tab.
extern const char* const ExportFilter;

// The separator of an export file type; "" for the space-delimited type and
// for an index outside 1..4.
std::string ExportSeparator(int filterIndex);

// The lines of grid from firstRow to its last data row, each ended by CR LF:
// every cell from column -FixedCols() to Cols() - 1, blanks removed when
// noBlanks, each followed by " " and the separator, or, for a separator of
// blanks only, padded with blanks to the next print zone (every 14 characters,
// at least one blank). With checkedOnly only the header row -1 and the rows
// whose cell (row, 0) is checked are written.
std::string GridText(const GridControl& grid, const std::string& separator, int firstRow, bool checkedOnly,
                     bool noBlanks);

// Appends the grid's lines to fileName (created when missing); an empty file
// gets the header row -1 first when header is 1. The file is replaced whole,
// so a failed export leaves it as it was: then a message names the file and
// the reason, and the result is false.
bool ExportGridText(const GridControl& grid, const std::string& fileName, const std::string& separator,
                    int16_t header, bool checkedOnly, bool noBlanks);

// File > Export: asks for the file and its type with the save dialog, asks
// whether to append to or overwrite an existing file ("&Cancel" asks for the
// file again), then writes the results grid with its header and no blanks
// in the cells. A cancelled dialog writes nothing.
void ExportData(CommonDialog& dialog, const GridControl& grid);

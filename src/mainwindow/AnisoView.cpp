/*
 * Sets up the results grid's columns from one table that gives each column its number, header
 * text, width and header colour. AnisoView_SetColumns applies widths, header colours and
 * alignments, and AnisoView_SetHeaders writes the header texts. Both walk the table in the same
 * order. Factor columns have no fixed header, so their text is looked up in the current settings
 * each time the headers are written.
 */
#include "AnisoView.h"

#include "AnisoSettings.h"
#include "DeviceContext.h"
#include "GridControl.h"
#include "LightColors.h"

#include <string>

namespace {

// One table entry per grid column; Col is the grid's column number, with -1 for the ID column.
struct ColumnLayout {
    int Col;
    const char* Header; // nullptr: a factor heading
    int Width;
    ColorRef HeaderColor; // -1: the grid's default
};

// Header colours: Kmean light magenta, factors light cyan, Kmax/Kint/Kmin light red/green/blue.
constexpr ColorRef KmeanColor = LightMagentaColor, FactorColor = LightCyanColor;
constexpr ColorRef KmaxColor = LightKmaxColor, KintColor = LightKintColor, KminColor = LightKminColor;

// One entry for each column -1..23, in column order; only the factor columns 4..11 leave Header
// empty.
const ColumnLayout Columns[] = {
    {-1, "ID", 35, -1},
    {0, "Specimen", 350, -1},
    {1, "Field", 45, -1},
    {2, "Frequency", 45, -1},
    {3, "Kmean", 75, KmeanColor},
    {4, nullptr, 47, FactorColor},
    {5, nullptr, 47, FactorColor},
    {6, nullptr, 47, FactorColor},
    {7, nullptr, 47, FactorColor},
    {8, nullptr, 47, FactorColor},
    {9, nullptr, 47, FactorColor},
    {10, nullptr, 47, FactorColor},
    {11, nullptr, 47, FactorColor},
    {12, "Kmax_Dec", 47, KmaxColor},
    {13, "Kmax_Inc", 47, KmaxColor},
    {14, "Kint_Dec", 47, KintColor},
    {15, "Kint_Inc", 47, KintColor},
    {16, "Kmin_Dec", 47, KminColor},
    {17, "Kmin_Inc", 47, KminColor},
    {18, "FTest_F", 75, -1},
    {19, "FTest_F12", 75, -1},
    {20, "FTest_F23", 75, -1},
    {21, "E12", 50, -1},
    {22, "E23", 50, -1},
    {23, "E13", 50, -1},
};

} // namespace

void AnisoView_SetColumns(GridControl& grid) {
    for (const ColumnLayout& column : Columns) {
        grid.SetColWidth(column.Col, column.Width);
        // The colour goes to the header cell (row -1) alone; entries with -1 keep the grid's
        // default header colour.
        if (column.HeaderColor != -1)
            grid.SetCellBackColor(-1, column.Col, column.HeaderColor);
        // Column -1 holds the record ID: centred and hidden. Column 0 holds the specimen name:
        // left-aligned with a 2-unit text margin. All other columns are numbers: right-aligned
        // under centred headers.
        if (column.Col == -1) {
            grid.SetColAlignment(-1, Qt::AlignHCenter);
            grid.SetColHeaderAlignment(-1, Qt::AlignHCenter);
            grid.SetColHidden(-1, true);
        } else if (column.Col == 0) {
            grid.SetColAlignment(0, Qt::AlignLeft);
            grid.SetColHeaderAlignment(0, Qt::AlignLeft);
            grid.SetColTextMargin(0, 2);
        } else {
            grid.SetColAlignment(column.Col, Qt::AlignRight);
            grid.SetColHeaderAlignment(column.Col, Qt::AlignHCenter);
        }
    }
}

// Factor headings come from FactorLabel[Col - 3], so column 4 reads FactorLabel[1] and column 11
// reads FactorLabel[8]; only factor entries reach this lookup, so the index never drops below 1.
void AnisoView_SetHeaders(GridControl& grid) {
    for (const ColumnLayout& column : Columns)
        grid.SetText(-1, column.Col, column.Header ? column.Header : AnisoSet.FactorLabel[column.Col - 3]);
}

#include "DataTable.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Formatting.h"
#include "GridControl.h"
#include "LightColors.h"
#include "RecordRows.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int DataCols = 32;
constexpr int FirstFactorCol = 18;

struct ColumnSpec {
    const char* Upper; // empty for the factor columns, which take AnisoSet.FactorLabel
    const char* Lower;
    int Width;
    bool Hidden;
    int32_t UpperColor; // -1 none
};

// Columns -1..31 (index col + 1).
const std::array<ColumnSpec, DataCols + 1> Columns = {{
    {"ID", "ID", 30, false, -1},
    {"Specimen", "Specimen", 130, false, -1},
    {"Mode", "H", 45, true, -1},
    {"Field", "FreqName", 45, false, -1},
    {"Freq", "f", 45, false, -1},
    {"Km", "Km", 85, false, -1},
    {"KmSD", "Km_Err", 75, true, -1},
    {"K1", "Kmax", 75, true, -1},
    {"K1SD", "Kmax_Err", 75, true, -1},
    {"K2", "Kint", 75, true, -1},
    {"K2SD", "Kint_Err", 75, true, -1},
    {"K3", "Kmin", 75, true, -1},
    {"K3SD", "Kmin_Err", 75, true, -1},
    {"Kmax", "Kmax_Dec", 47, false, LightKmaxColor},
    {"Kmax", "Kmax_Inc", 47, false, LightKmaxColor},
    {"Kint", "Kint_Dec", 47, false, LightKintColor},
    {"Kint", "Kint_Inc", 47, false, LightKintColor},
    {"Kmin", "Kmin_Dec", 47, false, LightKminColor},
    {"Kmin", "Kmin_Inc", 47, false, LightKminColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"", "", 47, false, LightCyanColor},
    {"F", "F", 75, false, -1},
    {"F12", "F12", 75, false, -1},
    {"F23", "F23", 75, false, -1},
    {"E12", "E12", 50, false, -1},
    {"E23", "E23", 50, false, -1},
    {"E13", "E13", 50, false, -1},
}};

const ColumnSpec& Column(int col) {
    return Columns[static_cast<size_t>(col + 1)];
}

// Vertical lines that group the columns: black round the blocks, the colour of
// an axis beside its values.
struct LineSpec {
    int Col;
    int32_t Color;
};
constexpr LineSpec Lines[] = {{0, 0},        {3, 0},         {4, 0},         {25, 0},
                              {28, 0},       {31, 0},        {7, 0x0000FF},  {11, 0x0000FF},
                              {9, 0x00FF00}, {13, 0x00FF00}, {15, 0xFF0000}, {17, 0xFFFF00}};

const char* ModeText(int16_t mode) {
    switch (mode) {
    case -1:
        return "AMS(H)";
    case 0:
        return "3D";
    case 1:
        return "1A";
    case 2:
        return "MAN";
    default:
        return ""; // no text is defined for other modes
    }
}

// The text of data column col for a record, in buffer or the record; empty
// leaves the cell empty.
std::string_view CellText(const AnisoSpecimen& record, const AnisoResult& shown, int col,
                          NumberBuffer& buffer) {
    const AnisoResult& re = record.Re;
    switch (col) {
    case 0:
        return record.Name;
    case 1:
        return ModeText(record.MeasMode);
    case 2:
        return NumberText(record.Field, buffer);
    case 3:
        return NumberText(record.Freq, buffer);
    case 4:
        return FormatSignificant(shown.Kmean, 4, buffer);
    case 5:
        return FormatSignificant(shown.KmeanErr, 4, buffer);
    case 26:
    case 27:
    case 28:
        return FixedText(shown.FTest[col - 26], 1, buffer);
    case 29:
        return FixedText(shown.EllA[2], 3, buffer);
    case 30:
        return FixedText(shown.EllA[3], 3, buffer);
    case 31:
        return FixedText(shown.EllA[1], 3, buffer);
    default:
        break;
    }
    if (col >= 6 && col <= 11) {
        int k = (col - 4) / 2;
        return FixedText(col % 2 == 0 ? re.K[k] : re.KErr[k], 4, buffer);
    }
    if (col >= 12 && col <= 17) {
        int k = (col - 10) / 2;
        return FixedText(col % 2 == 0 ? re.Dec[k] : re.Inc[k], 1, buffer);
    }
    float factor = record.Factor[col - FirstFactorCol + 1];
    // an undefined factor shows as an empty cell here, unlike the results grid
    return factor == UndefinedFactor ? std::string_view() : FixedText(factor, 3, buffer);
}

void WriteRow(const GridRowCells& cells, const AnisoSpecimen& record, int16_t component) {
    const AnisoResult& shown = component == 2 ? record.Im : record.Re;
    NumberBuffer buffer;
    cells.Set(-1, IntegerText(record.Index, buffer));
    for (int col = 0; col < DataCols; ++col)
        cells.Set(col, CellText(record, shown, col, buffer));
}

} // namespace

void DataTable_SetColumns(GridControl& grid) {
    for (int col = -1; col < DataCols; ++col) {
        const ColumnSpec& column = Column(col);
        grid.SetColWidth(col, column.Width);
        Qt::Alignment align = col == 0                ? Qt::AlignLeft
                              : col == -1 || col == 1 ? Qt::AlignHCenter
                                                      : Qt::AlignRight;
        grid.SetColAlignment(col, align);
        grid.SetColHeaderAlignment(col, col == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        if (column.UpperColor != -1)
            grid.SetCellBackColor(-2, col, column.UpperColor);
        grid.SetColHidden(col, column.Hidden);
    }
    grid.SetColTextMargin(0, 2);
    for (int col : {12, 14, 16})
        grid.SetColSpan(-2, col, 2);
    for (const LineSpec& line : Lines)
        grid.SetColLineColor(line.Col, line.Color);
}

void DataTable_SetHeaders(GridControl& grid) {
    for (int col = -1; col < DataCols; ++col) {
        const ColumnSpec& column = Column(col);
        bool factor = col >= FirstFactorCol && col < FirstFactorCol + 8;
        std::string label = factor ? AnisoSet.FactorLabel[col - FirstFactorCol + 1] : std::string();
        grid.SetText(-2, col, factor ? label : column.Upper);
        grid.SetText(-1, col, factor ? label : column.Lower);
    }
}

void DataTable_FillGrid(GridControl& grid, int16_t coorSystem, int16_t component) {
    const int count = std::min<int>(SpecimenCount, SafeUBound(Specimens));
    FillRecordRows(grid, ShownRecords(count, coorSystem, component),
                   [component](const GridRowCells& cells, const AnisoSpecimen& record) {
                       WriteRow(cells, record, component);
                   });
}

#include "DataTable.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Formatting.h"
#include "GridControl.h"
#include "HugePages.h"
#include "LightColors.h"
#include "ParallelFor.h"
#include "RecordRows.h"

#include <algorithm>
#include <array>
#include <memory>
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

// What one row prints, copied from its record when the grid is filled: the
// grid writes a row only when it is first read, and by then the record may
// have changed or gone. Numbers keep their stored type, so the texts are
// those of the record itself.
struct RowValues {
    uint32_t NameStart = 0; // in RowSnapshot::Names
    uint32_t NameSize = 0;
    int16_t Index = 0;
    int16_t MeasMode = 0;
    float Field = 0;
    float Freq = 0;
    double Kmean = 0;                                // shown component
    double KmeanErr = 0;                             // shown component
    std::array<double, 3> K{}, KErr{}, Dec{}, Inc{}; // in-phase, 1..3 as 0..2
    std::array<double, 3> FTest{};                   // shown component, F F12 F23
    std::array<double, 3> EllA{};                    // shown component, 1..3 as 0..2
    std::array<float, 8> Factor{};                   // 1..8 as 0..7
};

struct RowSnapshot {
    std::vector<RowValues, PageAllocator<RowValues>> Rows;
    std::string Names; // every row's name, end to end
};

// The row's values; its name's place in the snapshot is set apart.
RowValues ValuesOf(const AnisoSpecimen& record, int16_t component) {
    const AnisoResult& re = record.Re;
    const AnisoResult& shown = component == 2 ? record.Im : record.Re;
    RowValues row;
    row.NameSize = static_cast<uint32_t>(record.Name.size());
    row.Index = record.Index;
    row.MeasMode = record.MeasMode;
    row.Field = record.Field;
    row.Freq = record.Freq;
    row.Kmean = shown.Kmean;
    row.KmeanErr = shown.KmeanErr;
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        row.K[i] = re.K[k];
        row.KErr[i] = re.KErr[k];
        row.Dec[i] = re.Dec[k];
        row.Inc[i] = re.Inc[k];
        row.FTest[i] = shown.FTest[k - 1];
        row.EllA[i] = shown.EllA[k];
    }
    for (int k = 1; k <= 8; ++k)
        row.Factor[static_cast<size_t>(k - 1)] = record.Factor[k];
    return row;
}

// The text of data column col for a row, in buffer or the snapshot; empty
// leaves the cell empty.
std::string_view CellText(const RowSnapshot& snapshot, const RowValues& row, int col, NumberBuffer& buffer) {
    switch (col) {
    case 0:
        return std::string_view(snapshot.Names).substr(row.NameStart, row.NameSize);
    case 1:
        return ModeText(row.MeasMode);
    case 2:
        return NumberText(row.Field, buffer);
    case 3:
        return NumberText(row.Freq, buffer);
    case 4:
        return FormatSignificant(row.Kmean, 4, buffer);
    case 5:
        return FormatSignificant(row.KmeanErr, 4, buffer);
    case 26:
    case 27:
    case 28:
        return FixedText(row.FTest[static_cast<size_t>(col - 26)], 1, buffer);
    case 29:
        return FixedText(row.EllA[1], 3, buffer);
    case 30:
        return FixedText(row.EllA[2], 3, buffer);
    case 31:
        return FixedText(row.EllA[0], 3, buffer);
    default:
        break;
    }
    if (col >= 6 && col <= 11) {
        const auto k = static_cast<size_t>((col - 6) / 2);
        return FixedText(col % 2 == 0 ? row.K[k] : row.KErr[k], 4, buffer);
    }
    if (col >= 12 && col <= 17) {
        const auto k = static_cast<size_t>((col - 12) / 2);
        return FixedText(col % 2 == 0 ? row.Dec[k] : row.Inc[k], 1, buffer);
    }
    float factor = row.Factor[static_cast<size_t>(col - FirstFactorCol)];
    // an undefined factor shows as an empty cell here, unlike the results grid
    return factor == UndefinedFactor ? std::string_view() : FixedText(factor, 3, buffer);
}

void WriteDataCells(const GridRowCells& cells, const RowSnapshot& snapshot, const RowValues& row) {
    NumberBuffer buffer;
    for (int col = 0; col < DataCols; ++col)
        cells.Set(col, CellText(snapshot, row, col, buffer));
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
    const std::vector<int> shown = ShownRecords(count, coorSystem, component);
    auto snapshot = std::make_shared<RowSnapshot>();
    auto& rows = snapshot->Rows;
    rows.resize(shown.size());
    const int rowCount = static_cast<int>(shown.size());
    // the values in parallel, the names' places in order, then the names in parallel
    ParallelFor(0, rowCount, 256, [&](int row) {
        rows[static_cast<size_t>(row)] = ValuesOf(Specimens[shown[static_cast<size_t>(row)]], component);
    });
    uint32_t nameEnd = 0;
    for (RowValues& row : rows) {
        row.NameStart = nameEnd;
        nameEnd += row.NameSize;
    }
    snapshot->Names.resize(nameEnd);
    ParallelFor(0, rowCount, 256, [&](int row) {
        const std::string& name = Specimens[shown[static_cast<size_t>(row)]].Name;
        std::copy(name.begin(), name.end(), snapshot->Names.begin() + rows[static_cast<size_t>(row)].NameStart);
    });
    const auto values = std::shared_ptr<const RowSnapshot>(std::move(snapshot));
    // The ID cells now: the selection reads them over all rows. The values
    // when the table shows or reads a row, from the snapshot.
    FillRecordRowsDeferred(
        grid, shown,
        [&values](int row, const GridRowCells& cells) {
            NumberBuffer buffer;
            cells.Set(-1, IntegerText(values->Rows[static_cast<size_t>(row)].Index, buffer));
        },
        [values](int row, const GridRowCells& cells) {
            WriteDataCells(cells, *values, values->Rows[static_cast<size_t>(row)]);
        });
}

#include "AnisoViewGrid.h"

#include "Formatting.h"
#include "GridControl.h"
#include "RecordRows.h"
#include "ViewState.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

const AnisoResult& ShownBlock(const AnisoSpecimen& record) {
    return AnisoComponent == 2 ? record.Im : record.Re;
}

// Columns -1..23 of one record. Directions always come from Re, which the
// evaluation fills for either component; Kmean, F and the angles from the
// shown block.
void WriteRow(const GridRowCells& cells, const AnisoSpecimen& record) {
    const AnisoResult& shown = ShownBlock(record);
    NumberBuffer buffer;
    cells.Set(AnisoViewColumn::Id, std::to_string(record.Index));
    cells.Set(AnisoViewColumn::Name, record.Name);
    cells.Set(1, NumberText(record.Field, buffer));
    cells.Set(2, NumberText(record.Freq, buffer));
    cells.Set(AnisoViewColumn::Kmean, NumberText(shown.Kmean, buffer));
    for (int k = 1; k <= 8; ++k)
        cells.Set(AnisoViewColumn::FirstFactor - 1 + k, NumberText(record.Factor[k], buffer));
    for (int k = 1; k <= 3; ++k) {
        cells.Set(10 + 2 * k, NumberText(record.Re.Dec[k], buffer));
        cells.Set(11 + 2 * k, NumberText(record.Re.Inc[k], buffer));
    }
    for (int k = 0; k <= 2; ++k)
        cells.Set(18 + k, NumberText(shown.FTest[k], buffer));
    cells.Set(21, NumberText(shown.EllA[2], buffer));
    cells.Set(22, NumberText(shown.EllA[3], buffer));
    cells.Set(23, NumberText(shown.EllA[1], buffer));
}

} // namespace

void AnisoView_FillGrid(GridControl& grid) {
    FillRecordRows(grid, ShownRecords(SpecimenCount, CoorSystem, AnisoComponent), WriteRow);
}

void AnisoView_SelectRows(GridControl& grid) {
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r) {
        const int i = RecordOfRow(grid, r);
        grid.SetRowSelected(r, i != 0 && Specimens[i].Selected);
    }
    grid.SetRedraw(true);
    grid.Refresh();
}

void AnisoView_ClearRowFlags(GridControl& grid) {
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowSelected(r, false);
}

void AnisoView_RowsToRecords(GridControl& grid) {
    SelectRecordsFromRows(grid);
    grid.SetRedraw(true);
    grid.Refresh();
}

#include "AnisoViewGrid.h"

#include "DataTable.h"
#include "Formatting.h"
#include "GridControl.h"
#include "ViewState.h"

#include <string>

namespace {

const AnisoResult& ShownBlock(const AnisoSpecimen& record) {
    return AnisoComponent == 2 ? record.Im : record.Re;
}

// Columns -1..23 of one record. Directions always come from Re, which the
// evaluation fills for either component; Kmean, F and the angles from the
// shown block.
void WriteRow(GridControl& grid, int row, const AnisoSpecimen& record) {
    const AnisoResult& shown = ShownBlock(record);
    grid.SetText(row, AnisoViewColumn::Id, std::to_string(record.Index));
    grid.SetText(row, AnisoViewColumn::Name, record.Name);
    grid.SetText(row, 1, NumberText(record.Field));
    grid.SetText(row, 2, NumberText(record.Freq));
    grid.SetText(row, AnisoViewColumn::Kmean, NumberText(shown.Kmean));
    for (int k = 1; k <= 8; ++k)
        grid.SetText(row, AnisoViewColumn::FirstFactor - 1 + k, NumberText(record.Factor[k]));
    for (int k = 1; k <= 3; ++k) {
        grid.SetText(row, 10 + 2 * k, NumberText(record.Re.Dec[k]));
        grid.SetText(row, 11 + 2 * k, NumberText(record.Re.Inc[k]));
    }
    for (int k = 0; k <= 2; ++k)
        grid.SetText(row, 18 + k, NumberText(shown.FTest[k]));
    grid.SetText(row, 21, NumberText(shown.EllA[2]));
    grid.SetText(row, 22, NumberText(shown.EllA[3]));
    grid.SetText(row, 23, NumberText(shown.EllA[1]));
}

} // namespace

void AnisoView_FillGrid(GridControl& grid) {
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.SetRowSelected(r, false);
        grid.ClearRow(r);
    }
    grid.SetRows(SpecimenCount);
    int rows = 0;
    for (int i = 1; i <= SpecimenCount; ++i) {
        const AnisoSpecimen& record = Specimens[i];
        if (!IsRecordShown(record, CoorSystem, AnisoComponent))
            continue;
        WriteRow(grid, rows, record);
        if (record.Selected && RecordOfRow(grid, rows) == i)
            grid.SetRowSelected(rows, true);
        ++rows;
    }
    grid.SetRows(rows);
    grid.SetRedraw(true);
    grid.Refresh();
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

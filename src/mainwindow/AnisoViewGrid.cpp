#include "AnisoViewGrid.h"

#include "Formatting.h"
#include "GridControl.h"
#include "RecordRows.h"
#include "ViewState.h"

#include <string_view>
#include <vector>

namespace {

const AnisoResult& ShownBlock(const AnisoSpecimen& record) {
    return AnisoComponent == 2 ? record.Im : record.Re;
}

// Columns -1..23 of one record. Directions always come from Re, which the
// evaluation fills for either component; Kmean, F and the angles from the
// shown block. Every number is read before any is written: the record is large
// and its fields lie apart, so the reads wait on memory together, not in turn.
void WriteRow(const GridRowCells& cells, const AnisoSpecimen& record) {
    const AnisoResult& shown = ShownBlock(record);
    const AnisoResult& re = record.Re;
    // columns 1, 2 and the factor slots, columns 4..11
    const float floats[] = {record.Field,     record.Freq,      record.Factor[1], record.Factor[2],
                            record.Factor[3], record.Factor[4], record.Factor[5], record.Factor[6],
                            record.Factor[7], record.Factor[8]};
    // Kmean, then columns 12..23
    const double doubles[] = {shown.Kmean,   re.Dec[1],     re.Inc[1],      re.Dec[2],      re.Inc[2],
                              re.Dec[3],     re.Inc[3],     shown.FTest[0], shown.FTest[1], shown.FTest[2],
                              shown.EllA[2], shown.EllA[3], shown.EllA[1]};
    NumberBuffer buffer;
    cells.Set(AnisoViewColumn::Id, IntegerText(record.Index, buffer));
    cells.Set(AnisoViewColumn::Name, record.Name);
    cells.Set(1, NumberText(floats[0], buffer));
    cells.Set(2, NumberText(floats[1], buffer));
    cells.Set(AnisoViewColumn::Kmean, NumberText(doubles[0], buffer));
    for (int k = 1; k <= 8; ++k)
        cells.Set(AnisoViewColumn::FirstFactor - 1 + k, NumberText(floats[k + 1], buffer));
    for (int col = 12; col <= AnisoViewColumn::Last; ++col)
        cells.Set(col, NumberText(doubles[col - 11], buffer));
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

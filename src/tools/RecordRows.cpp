/*
 * Links the data rows of a results-type grid with records of Specimens, in both directions.
 * ShownRecords picks the positions to show. FillRecordRows and FillRecordRowsDeferred pass the row
 * count and the cell writers to the grid inside FillAndSelect, which turns redraw off, fills the
 * rows, marks the selected records' rows and redraws once. To go back, RecordOfRow reads a record
 * position from a row's ID cell in column -1, and SelectRecordsFromRows uses it to set every
 * record's Selected flag from the grid's selected rows.
 */
#include "RecordRows.h"

#include "AnisoSpecimen.h"
#include "Formatting.h"
#include "GridControl.h"

#include <algorithm>
#include <cmath>

// Specimens is read from position 1 to count, so position 0 is never shown; a count of 0 or less
// gives an empty vector.
std::vector<int> ShownRecords(int count, int16_t coorSystem, int16_t component) {
    std::vector<int> shown;
    for (int i = 1; i <= count; ++i)
        if (IsRecordShown(Specimens[i], coorSystem, component))
            shown.push_back(i);
    return shown;
}

namespace {

// Fills the rows through fill, marks the rows of selected records and repaints once.
void FillAndSelect(GridControl& grid, const std::vector<int>& shown, const std::function<void()>& fill) {
    grid.SetRedraw(false);
    fill();
    // Row r stands for shown[r]. A record whose Index differs from its position is not marked,
    // since SelectRecordsFromRows would read that row back as another record.
    for (size_t row = 0; row < shown.size(); ++row) {
        const AnisoSpecimen& record = Specimens[shown[row]];
        // rows reach records through the ID cell, which holds Index
        if (record.Selected && record.Index == shown[row])
            grid.SetRowSelected(static_cast<int>(row), true);
    }
    grid.SetRedraw(true);
}

} // namespace

void FillRecordRows(GridControl& grid, const std::vector<int>& shown,
                    const std::function<void(const GridRowCells&, const AnisoSpecimen&)>& write) {
    FillAndSelect(grid, shown, [&] {
        grid.FillRows(static_cast<int>(shown.size()), [&](int row, const GridRowCells& cells) {
            write(cells, Specimens[shown[static_cast<size_t>(row)]]);
        });
    });
}

void FillRecordRowsDeferred(GridControl& grid, const std::vector<int>& shown,
                            const std::function<void(int row, const GridRowCells&)>& fixedCells,
                            std::function<void(int row, const GridRowCells&)> dataCells) {
    FillAndSelect(grid, shown, [&] {
        grid.FillRowsDeferred(static_cast<int>(shown.size()), fixedCells, std::move(dataCells));
    });
}

int RecordOfRow(const GridControl& grid, int row) {
    const int count = std::min<int>(SpecimenCount, SafeUBound(Specimens));
    const double id = Val(grid.Text(row, -1));
    // Zero, negatives, numbers above count and fractions such as 2.5 all give 0, so an ID cell
    // that names no record never selects one.
    if (id < 1 || id > count || id != std::floor(id))
        return 0;
    return static_cast<int>(id);
}

bool SelectRecordsFromRows(const GridControl& grid) {
    const int count = std::min<int>(SpecimenCount, SafeUBound(Specimens));
    // One flag for each position 0..count, with slot 0 unused; max keeps the size at 1 when count
    // is negative.
    std::vector<char> selected(static_cast<size_t>(std::max(count, 0)) + 1, 0);
    for (int row = 0; row < grid.Rows(); ++row)
        if (grid.RowSelected(row))
            if (const int i = RecordOfRow(grid, row); i != 0)
                selected[static_cast<size_t>(i)] = 1;
    // also records that have no row (set aside, another system, no Im) end unselected
    bool changed = false;
    // Every record 1..count is written, so a record without a row ends unselected; changed stays
    // true once any flag has differed.
    for (int i = 1; i <= count; ++i) {
        const bool now = selected[static_cast<size_t>(i)] != 0;
        changed = changed || Specimens[i].Selected != now;
        Specimens[i].Selected = now;
    }
    return changed;
}

#pragma once

#include "AnisoSpecimen.h"
#include "GridControl.h"

#include <string>
#include <vector>

// Makes the records the loaded data set, numbered 1..n.
inline void LoadDataSet(const std::vector<AnisoSpecimen>& records) {
    Specimens.ReDim(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        Specimens[static_cast<int>(i) + 1] = records[i];
    SpecimenCount = static_cast<int16_t>(records.size());
    NumberSpecimens(Specimens, SpecimenCount);
}

// The texts of one column's data rows, top to bottom.
inline std::vector<std::string> GridColumn(const GridControl& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts.push_back(grid.Text(row, col));
    return texts;
}

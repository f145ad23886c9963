#pragma once

#include "AnisoSpecimen.h"

#include <string>
#include <vector>

// The indexes (from 1) of the selected records, in order.
inline std::vector<int> SelectedRecords() {
    std::vector<int> out;
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Selected)
            out.push_back(i);
    return out;
}

// The names of the selected records, in order.
inline std::vector<std::string> SelectedRecordNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Selected)
            out.push_back(Specimens[i].Name);
    return out;
}

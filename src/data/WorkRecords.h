#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>

// The records of the GED file editor.
extern SpecimenList GedSpecimens;
extern int16_t GedSpecimenCount;

// Work records of the import procedures; empty at start.
extern AnisoSpecimen PsiSpecimen;
extern AnisoSpecimen AmdSpecimen;

// Three lists of 640 readings that nothing fills; the stereonet test plot
// reads values from the first and directions from the second and third.
struct TestReadingsRecord {
    Arr1<double, 640> Readings1;
    Arr1<double, 640> Readings2;
    Arr1<double, 640> Readings3;
};
extern TestReadingsRecord TestReadings;

/*
 * Defines the shared work records: the GED editor's list and count, import specimens, test
 * readings, instrument and correction state.
 */
#include "WorkRecords.h"

#include "InstrumentState.h"

SpecimenList GedSpecimens;
int16_t GedSpecimenCount = 0;
AnisoSpecimen PsiSpecimen;
AnisoSpecimen AmdSpecimen;
TestReadingsRecord TestReadings;

InstrumentInfo InstInfo;
MeruxStateRecord MeruxState;
CorrectionInfo CalibInfo;
CorrectionInfo HcorrInfo;

/*
 * Holds the loaded data set and the current-file state as program-wide globals, with helpers that
 * empty the set, renumber its records and tell Merux records apart.
 */
#include "AnisoSpecimen.h"

#include "Utilities.h"

SpecimenList Specimens;
int16_t SpecimenCount = 0;

std::string DataFolder;
std::string DataFile;
int16_t DataFilterIndex = 0;
std::string DataFileExt;
std::string DataFileBase;
List1<std::string> SelectedFiles;
List1<std::string> FolderFiles;
int16_t FolderFileIndex = 0;
std::string GedFile;
std::string SettingsFile;

void ClearData() {
    Specimens.Erase();
    SpecimenCount = 0;
}

void NumberSpecimens(SpecimenList& list, int16_t count) {
    for (int i = 1; i <= count; ++i)
        list[i].Index = static_cast<int16_t>(i);
}

bool IsMeruxRecord(const AnisoSpecimen& specimen) {
    return Trim(specimen.Program) == "Merux";
}

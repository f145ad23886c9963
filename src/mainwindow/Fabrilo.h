#pragma once

#include <string>

// Folders of the program's folder that start-up makes sure of.
extern std::string LogFolder;
extern std::string ServiceTestFolder;
extern std::string FieldsFolder;
extern std::string HCorrFolder;

// The program's start: folders, debug log, settings, the main window loaded
// hidden, the splash, the contour grid and the deviate table, a 2 s pause,
// then the main window shown with the start-up time in its status box 2.
// A folder or log that cannot be made is reported in a message box and the
// start goes on without it.
void Main();

// Unloads every loaded window but the document shell ("frmMain"), in loading
// order; with endRun the event loop is told to end as well.
void UnloadAllForms(bool endRun);

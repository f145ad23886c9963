#pragma once

#include <string>

class CommonDialog;
class RuntimeError;

// Sets up the main window's save dialog: the current data file's base name
// ("" when none is open), its folder, the filter and title; a cancel raises
// error 32755. A filter index beyond the filter's `types` entries (left by
// the other use of the dialog) becomes 1.
void PrepareSaveDialog(CommonDialog& dialog, const std::string& title, const std::string& filter, int types);

// Shows the save dialog; false when the user cancelled.
bool ShowSaveDialog(CommonDialog& dialog);

// The message of a write that failed: the error's description, critical,
// titled "Output error!".
void ReportOutputError(const RuntimeError& error);

// File > Save As: every record of the data set, set-aside ones too, into a
// chosen .ams (filter index 1) or RAN (2) file; an existing file is replaced
// only after "&Yes" to the overwrite question ("&No" asks for a file again).
// Nothing is redisplayed and the loaded file stays the current one. With no
// record to write, the user is told so and no file is touched; a failed
// write is reported and leaves the old file whole.
void SaveRecordsAs(CommonDialog& dialog);

// File > Save Select Record(s) As: the same for the selected records only.
void SaveSelectedRecordsAs(CommonDialog& dialog);

// File > Save: all records back into DataFile, in the format of its extension
// ("ams" or "ran", compared exactly); any other extension writes nothing.
void SaveDataFile();

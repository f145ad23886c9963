#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

class CommonDialog;

// Opening, stepping through, reloading and closing the measurement files that
// make up the loaded data set. Every operation reads into a private list and
// replaces the data set (and names the new file) only when every file was read.
// The callers redisplay.

// How the file dialog is used: "New File" (one file, which may not exist yet),
// "Open File(s)" or "Save Data" (a save dialog).
enum class DataFileMode { New, Open, Save };

// The file types in the order of the dialog's filter; the filter index picks the reader.
namespace DataFilter {
constexpr int16_t Ams = 1, Ran = 2, Are = 3, Asc = 4, Si2b = 5, Torvane = 6;
} // namespace DataFilter

// The dialog's filter: the six types above as "description|pattern" pairs.
extern const char* const DataFileFilter;

// A measurement-file reader: appends the records of one file after position
// count, grows count and returns true, or returns false after its own message
// with list and count unchanged.
using DataFileReader = bool (*)(const std::string& path, SpecimenList& list, int16_t& count);

// Runs the file dialog (the main window's, so its filter index is kept between
// uses) until a valid choice or a cancel. Open (with multi, several files of
// one type) reads every chosen file and replaces
// the data set; New and Save ask before taking an existing file, which is then
// read, and only name a file that does not exist yet. Then sets the data-file
// state and lists the folder's files of the same extension, sorted by name.
// False on a cancel or when a file could not be read: nothing has changed then.
// The caller redisplays after true.
bool OpenDataFiles(CommonDialog& dialog, DataFileMode mode, bool multi);

// Open the file before or after the current one among FolderFiles, wrapping
// round at either end; nothing happens when the list is empty. A file that
// cannot be read leaves the data set and the file it came from in place, but
// the position moves on, so the next step passes over the bad file. The caller
// redisplays afterwards.
void OpenPreviousFile();
void OpenNextFile();

// Reads the files of SelectedFiles again; the data set stays as it was when
// one cannot be read, and becomes empty when no file is chosen. The caller
// redisplays afterwards.
void ReloadFiles();

// Empties the data set, forgets the file (folder, type and folder list stay,
// so previous and next still work). Always true. The caller redisplays
// afterwards, with an empty caption.
bool CloseData();

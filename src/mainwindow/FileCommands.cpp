/*
 * Carries out the file-saving commands. SaveRecords loops over the save dialog until it writes or
 * is cancelled. Each pass checks there is something to write, asks before replacing an existing
 * file, then dispatches on the filter index to the AMS or RAN writer. PrepareSaveDialog and
 * ShowSaveDialog are shared with the data export. SaveDataFile skips the dialog and picks the
 * writer from DataFile's extension.
 */
#include "FileCommands.h"

#include "AmsFile.h"
#include "AnisoSpecimen.h"
#include "CommonDialog.h"
#include "FileSys.h"
#include "MessageBox.h"
#include "RanFileWriter.h"
#include "RuntimeError.h"

namespace {

const char* const RecordFilter = "AMS file (*.ams)|*.ams|"
                                 "RAN file (*.ran)|*.ran|";
// These type numbers equal the filter indices of RecordFilter.
constexpr int AmsType = 1, RanType = 2;

// Records are numbered from 1 to SpecimenCount.
bool AnySelected() {
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Selected)
            return true;
    return false;
}

// The writers report their own failures; what else goes wrong is shown here.
void WriteRecords(const std::string& path, int type, bool selectedOnly) {
    // A type other than 1 or 2 writes nothing.
    try {
        if (type == AmsType)
            SaveAmsFile(path, Specimens, false, selectedOnly);
        else if (type == RanType)
            SaveRanFile(path, Specimens, false, selectedOnly, "");
    } catch (const RuntimeError& e) {
        ReportOutputError(e);
    }
}

// Why nothing can be written, or "" when there is something to write.
std::string NothingToWrite(bool selectedOnly) {
    // An empty data set is checked first, so its message wins over the no-selection one.
    if (SpecimenCount == 0)
        return "There are no records to save.";
    if (selectedOnly && !AnySelected())
        return "No record is selected.";
    return "";
}

void SaveRecords(CommonDialog& dialog, const std::string& title, bool selectedOnly) {
    PrepareSaveDialog(dialog, title, RecordFilter, 2);
    for (;;) {
        if (!ShowSaveDialog(dialog))
            return;
        const std::string path = dialog.FileName;
        // the writers would write nothing and say nothing
        if (std::string why = NothingToWrite(selectedOnly); !why.empty()) {
            CustomMsgBox(why + "\r\n\r\nNothing was saved.", MsgStyle::Information, title);
            return;
        }
        // Any answer but Yes shows the dialog again instead of ending the command.
        if (FileSys().FileExists(path) &&
            CustomMsgBox(path + "\r\n\r\nThis file already exists.\r\nOverwrite existing file?",
                         MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, title, 0, "&Yes",
                         "&No") != MsgResult::Yes)
            continue;
        WriteRecords(path, dialog.FilterIndex, selectedOnly);
        return;
    }
}

} // namespace

void PrepareSaveDialog(CommonDialog& dialog, const std::string& title, const std::string& filter, int types) {
    dialog.FileName = FileSys().GetBaseName(DataFile);
    dialog.InitDir = DataFolder;
    dialog.Filter = filter;
    dialog.DialogTitle = title;
    // A cancel raises an error instead of returning an empty name; ShowSaveDialog turns this into
    // false.
    dialog.CancelError = true;
    // The dialog is shared, so an index left by a filter with more types is reset; for example, 4
    // from the export dialog becomes 1 here.
    if (dialog.FilterIndex < 1 || dialog.FilterIndex > types)
        dialog.FilterIndex = 1;
}

bool ShowSaveDialog(CommonDialog& dialog) {
    return ShowFileDialogUnlessCancelled(dialog, true);
}

void ReportOutputError(const RuntimeError& error) {
    CustomMsgBox(error.Description(), MsgStyle::Critical, "Output error!");
}

void SaveRecordsAs(CommonDialog& dialog) {
    SaveRecords(dialog, "Save Record(s) As", false);
}

void SaveSelectedRecordsAs(CommonDialog& dialog) {
    SaveRecords(dialog, "Save Selected Record(s) As", true);
}

void SaveDataFile() {
    // With no records, the command returns without a message.
    if (SpecimenCount == 0)
        return;
    // Compared exactly, so an upper-case extension such as "AMS" writes nothing.
    const std::string extension = FileSys().GetExtensionName(DataFile);
    if (extension == "ams")
        WriteRecords(DataFile, AmsType, false);
    else if (extension == "ran")
        WriteRecords(DataFile, RanType, false);
}

// The data editor's orientation assignment from GED files; its buttons stay hidden.
#include "frmEditData.h"

#include "DebugLog.h"
#include "FileSys.h"
#include "Formatting.h"
#include "GedFile.h"
#include "GridControl.h"
#include "MainFormLink.h"
#include "MessageBox.h"
#include "Utilities.h"

#include <algorithm>
#include <filesystem>

// Records are kept from index 1 to GedOrientationCount. cmdOpenGED_Click empties both before the
// dialog opens, so a cancelled choice also leaves them empty.
SpecimenList GedOrientations;
int16_t GedOrientationCount = 0;

namespace {

const char* const GedTitle = "Open File(s)";
const char* const GedFilters = "GED-file(s) (*.ged)|*.ged|"
                               "AMS-file(s) (*.ams)|*.ams|"
                               "RAN-file(s) (*.ran)|*.ran|"
                               "ARE-file(s) (*.are)|*.are|"
                               "ASC-file(s) (*.asc)|*.asc|"
                               "SI2B AMS-file(s) (*.AMS)|*.AMS|"
                               "Torvane-file(s) (*.txt)|*.txt";
// Files are read only when the first filter, GED, is the one chosen. With any other filter the
// list stays empty and the grid gets no rows.
constexpr int16_t GedFilterIndex = 1;

// Yes: go on without a file; No: choose again.
bool CreateNewFile(const std::string& fileName) {
    QWidget* owner = gMainForm ? gMainForm->FormWindow() : nullptr;
    // DefaultButton2 makes No the default, so Enter chooses again rather than going on without a
    // file.
    return CustomMsgBoxOwned(owner, fileName + "\r\n\r\nThis file does not exist.\r\nCreate new file?",
                             MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, GedTitle, 0,
                             "&Yes", "&No") == MsgResult::Yes;
}

// Reads the files in order, each appending its records; false at the first
// that fails (its reader has said why).
bool ReadGedFiles(const std::string& folder, const List1<std::string>& names) {
    // If a later file fails, the records of the earlier ones stay in GedOrientations, but
    // cmdOpenGED_Click returns without listing them or filling the grid.
    for (int i = 1; i <= names.UBound(); ++i)
        if (!ReadGedFile((std::filesystem::path(folder) / names[i]).string(), GedOrientations,
                         GedOrientationCount))
            return false;
    return true;
}

} // namespace

void frmEditData::cmdOpenGED_Click() {
    GedOrientations.Erase();
    GedOrientationCount = 0;
    dlgOpen.DialogTitle = GedTitle;
    dlgOpen.Filter = GedFilters;
    dlgOpen.Flags = DialogFlags::Explorer | DialogFlags::AllowMultiSelect;
    // This leaves room in the name buffer for a multiple choice, whose names all come back in
    // FileName.
    dlgOpen.MaxFileSize = 32767;
    dlgOpen.InitDir = DataFolder;
    for (;;) {
        // On cancel the grid is left as it was, though the GED list has already been emptied.
        if (!ShowFileDialogUnlessCancelled(dlgOpen, false))
            return;
        std::string path = dlgOpen.FileName;
        std::string folder, firstName;
        List1<std::string> names;
        SplitPath(path, folder, firstName, names);
        DebugPrint("------------------");
        // the names of a multiple choice are NUL-separated; the log is text
        std::string shown = dlgOpen.FileName;
        std::replace(shown.begin(), shown.end(), '\0', ' ');
        DebugPrint(".FileName " + shown);
        DebugPrint("FilePathNew " + folder);
        DebugPrint("FileNameNew " + firstName);
        const std::string first = (std::filesystem::path(folder) / firstName).string();
        // If the first chosen file does not exist, No opens the dialog again. Yes goes on with
        // nothing read, so the message is empty and no rows are filled.
        if (!FileSys().FileExists(first)) {
            if (!CreateNewFile(first))
                continue;
        } else if (dlgOpen.FilterIndex == GedFilterIndex && !ReadGedFiles(folder, names)) {
            return;
        }
        break;
    }
    std::string list;
    for (int i = 1; i <= GedOrientationCount; ++i)
        list += GedOrientations[i].Name + "\r\n";
    MsgBox(list);
    // This fill also becomes the text SAVE compares against, so after it the GED values count as
    // unchanged and the cells they leave as they were count as changed.
    FillDataGrid(GedOrientations, GedOrientationCount);
}

void frmEditData::cmdGEDASSign_Click() {
    GridControl& grid = *scgDataTable;
    // Redraw stays off for the whole search, and one refresh follows it.
    grid.SetRedraw(false);
    // Specimen i goes to row i - 1. The first GED record whose name matches exactly, case
    // included, wins; later duplicates are never looked at.
    for (int i = 1; i <= SpecimenCount; ++i) {
        const std::string& name = Specimens[i].Name;
        for (int j = 1; j <= GedOrientationCount; ++j) {
            const AnisoSpecimen& ged = GedOrientations[j];
            if (ged.Name != name)
                continue;
            // 0/0 is a GED record without an orientation
            if (ged.OrientAz != 0 || ged.OrientInc != 0) {
                // SAVE treats these cells as edited only where the new text differs from what the
                // last fill left.
                grid.SetText(i - 1, 1, NumberText(ged.OrientAz));
                grid.SetText(i - 1, 2, NumberText(ged.OrientInc));
            }
            break;
        }
    }
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmEditData::cmdWrite_Click() {
    // The count is capped at the list's upper bound so that the fill never asks for a record the
    // list does not have.
    FillDataGrid(Specimens, std::min<int>(SpecimenCount, SafeUBound(Specimens)));
}

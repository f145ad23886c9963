/*
 * Writes the results grid as delimited text. ExportData runs the save dialog and the
 * append/overwrite question. ExportGridText reads any existing file so that appending keeps its
 * bytes. WriteGridText puts those bytes and the new lines, built by GridText, into the file in a
 * single replacement. For the space-delimited type, fields are padded to fixed print zones instead
 * of getting a separator.
 */
#include "ExportData.h"

#include "CommonDialog.h"
#include "FileCommands.h"
#include "FileSys.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "SafeWrite.h"
#include "Utilities.h"

const char* const ExportFilter = "Comma-delimited text file (*.csv)|*.csv|"
                                 "Space-delimited text file (*.txt)|*.txt|"
                                 "Semicolon-delimited text file (*.txt)|*.txt|"
                                 "Tab-delimited text file (*.txt)|*.txt|";

namespace {

// Print zone width in characters, measured from the start of the line.
constexpr size_t PrintZoneWidth = 14;
const std::string ExportTitle = "Export Data";

// Padding counts the whole line so far, not just this field. "abc" at line length 3 gets 11 blanks
// and ends at 14; a line exactly 14 long gets 14 blanks; a 20-character line gets 8 blanks and
// ends at 28. With a separator, every field, the last one included, is followed by a blank and the
// separator.
void AppendField(std::string& line, const std::string& field, const std::string& separator, bool zones) {
    line += field;
    if (zones)
        // the next zone starts after at least one blank, so long fields stay apart
        line.append(PrintZoneWidth - line.size() % PrintZoneWidth, ' ');
    else
        line += " " + separator;
}

// The grid's lines written over `existing` (the file's bytes, "" for a new
// or replaced file) as one replacement of the file; false after a message.
bool WriteGridText(const GridControl& grid, const std::string& fileName, const std::string& existing,
                   const std::string& separator, int16_t header, bool checkedOnly, bool noBlanks) {
    // An empty existing text (new file, overwrite, or empty file) starts at row -header, so a
    // header of 1 adds row -1. When appending to a non-empty file, only data rows from row 0 are
    // written.
    const int firstRow = existing.empty() ? -header : 0;
    std::string error;
    // Old and new text are written together, so the file holds either all of it or stays as it
    // was.
    if (WriteFileAtomically(fileName, existing + GridText(grid, separator, firstRow, checkedOnly, noBlanks),
                            error))
        return true;
    CustomMsgBox(error + "\r\n\r\nNothing was exported.", MsgStyle::Critical, "Output error!");
    return false;
}

} // namespace

std::string ExportSeparator(int filterIndex) {
    switch (filterIndex) {
    case 1:
        return ",";
    case 3:
        return ";";
    case 4:
        return "\t";
    default:
        return "";
    }
}

std::string GridText(const GridControl& grid, const std::string& separator, int firstRow, bool checkedOnly,
                     bool noBlanks) {
    // a tab is a separator, not a blank
    const bool zones = Trim(separator).empty();
    std::string text;
    for (int row = firstRow; row < grid.Rows(); ++row) {
        // Row -1 is the header; it is kept even when only checked rows are written.
        if (checkedOnly && row != -1 && !grid.CellChecked(row, 0))
            continue;
        std::string line;
        // Starts at the first fixed column, so with one fixed column the hidden ID column -1 is
        // exported too.
        for (int col = -grid.FixedCols(); col < grid.Cols(); ++col) {
            std::string field = grid.Text(row, col);
            AppendField(line, noBlanks ? RemoveSpaces(field) : field, separator, zones);
        }
        text += line + "\r\n";
    }
    return text;
}

bool ExportGridText(const GridControl& grid, const std::string& fileName, const std::string& separator,
                    int16_t header, bool checkedOnly, bool noBlanks) {
    std::string existing;
    // A file that cannot be read is reported and not written, so its old contents are not lost.
    if (FileSys().FileExists(fileName)) {
        try {
            existing = ReadWholeFile(fileName);
        } catch (const RuntimeError& e) {
            CustomMsgBox(e.Description() + "\r\n\r\nNothing was exported.", MsgStyle::Critical,
                         "Output error!");
            return false;
        }
    }
    return WriteGridText(grid, fileName, existing, separator, header, checkedOnly, noBlanks);
}

void ExportData(CommonDialog& dialog, const GridControl& grid) {
    // Four file types; a filter index left outside 1..4 becomes 1.
    PrepareSaveDialog(dialog, ExportTitle, ExportFilter, 4);
    // Repeats until something is written or the dialog is cancelled; Cancel in the message box
    // shows the dialog again.
    for (;;) {
        if (!ShowSaveDialog(dialog))
            return;
        const std::string path = dialog.FileName;
        const std::string separator = ExportSeparator(dialog.FilterIndex);
        if (!FileSys().FileExists(path)) {
            ExportGridText(grid, path, separator, 1, false, true);
            return;
        }
        MsgBoxResult = CustomMsgBox(path + "\r\n\r\nThis file already exists.",
                                    MsgStyle::YesNoCancel | MsgStyle::Information, ExportTitle, 0, "&Append",
                                    "&Overwrite", "&Cancel");
        // Yes is the "&Append" button: the grid's rows are added after the file's bytes, with no
        // header.
        if (MsgBoxResult == MsgResult::Yes) {
            ExportGridText(grid, path, separator, 1, false, true);
            return;
        }
        if (MsgBoxResult == MsgResult::No) {
            // replaced in one step rather than deleted first, so a failed
            // write keeps the old rows
            WriteGridText(grid, path, "", separator, 1, false, true);
            return;
        }
    }
}

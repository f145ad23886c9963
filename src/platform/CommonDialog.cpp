/*
 * Shows the file open and save dialog for a CommonDialog and writes the choice back into its
 * properties. Show copies the properties into a ShownFileDialog, and Ask hands it either to the
 * installed ScriptedFileDialogs or to a real QFileDialog. The answer's paths and filter index then
 * become FileName and FilterIndex. A script installs itself in one global pointer and restores the
 * pointer it replaced, so scripts nest. ShowFileDialogUnlessCancelled turns the cancel error into
 * a false return.
 */
#include "CommonDialog.h"

#include "BusyCursor.h"
#include "Codepage.h"
#include "RuntimeError.h"

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

namespace {

// The innermost live ScriptedFileDialogs, or null when real dialogs are shown.
ScriptedFileDialogs* gScript = nullptr;

// "desc|pat;pat|desc|pat" as Qt's name filters "desc (pat pat)".
QStringList NameFilters(const std::string& filter) {
    QStringList parts = FromCp1252(filter).split('|');
    QStringList filters;
    // Parts are taken in pairs from the start, and a last description without patterns is dropped:
    // "Text|*.txt;*.asc|All" gives only "Text (*.txt *.asc)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        QString description = parts[i].trimmed();
        // a description that already names its patterns is shown as it is
        if (description.endsWith("(" + patterns + ")"))
            filters << description;
        else
            filters << description + " (" + patterns + ")";
    }
    return filters;
}

// The chosen names as the program expects them back.
std::string ComposeFileName(const std::vector<std::string>& paths, bool multiSelect) {
    if (paths.empty())
        return "";
    if (!multiSelect || paths.size() == 1)
        return paths.front();
    // Several files: the folder of the first path, then each file name after a NUL. "/d/a.x" and
    // "/d/b.x" give "/d", NUL, "a.x", NUL, "b.x". All paths are taken to share the first one's
    // folder.
    std::string text = std::filesystem::path(paths.front()).parent_path().string();
    for (const auto& path : paths) {
        text += '\0';
        text += std::filesystem::path(path).filename().string();
    }
    return text;
}

FileDialogAnswer RunQtDialog(const ShownFileDialog& shown) {
    QFileDialog dialog(QApplication::activeWindow(), FromCp1252(shown.DialogTitle),
                       FromCp1252(shown.InitDir));
    // the program asks its own overwrite and append questions
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters = NameFilters(shown.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex is 1-based; out of range, it leaves the filter Qt picks itself.
    if (shown.FilterIndex >= 1 && shown.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[shown.FilterIndex - 1]);
    if (!shown.FileName.empty())
        dialog.selectFile(FromCp1252(shown.FileName));
    if (shown.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (shown.Flags & DialogFlags::AllowMultiSelect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setFileMode(shown.Flags & DialogFlags::FileMustExist ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return FileDialogAnswer::Cancelled();
    FileDialogAnswer answer;
    for (const QString& file : dialog.selectedFiles())
        answer.Paths.push_back(ToCp1252(file));
    // indexOf gives -1 for a filter not in the list, so the index becomes 0, which Show treats as
    // keeping the dialog's own.
    answer.FilterIndex = static_cast<int16_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return answer;
}

FileDialogAnswer Ask(const ShownFileDialog& shown) {
    // the user is asked: the dialog must not look as if the program were still working
    const ArrowWhileAsking arrow;
    // The arrow stays until the answer returns, so a scripted answer also records the cursor that
    // showed while asking.
    return gScript ? gScript->Answer(shown) : RunQtDialog(shown);
}

void Show(CommonDialog& dialog, bool save) {
    ShownFileDialog shown{save,           dialog.DialogTitle, dialog.Flags, dialog.Filter, dialog.FilterIndex,
                          dialog.InitDir, dialog.FileName};
    FileDialogAnswer answer = Ask(shown);
    // An answer with no paths counts as a cancel. FileName is cleared before the error is raised,
    // so a caller that catches it reads an empty name.
    if (answer.Cancel || answer.Paths.empty()) {
        dialog.FileName.clear();
        if (dialog.CancelError)
            RaiseError(ErrorNumber::DialogCancelled, "CommonDialog", "Cancel was selected.");
        return;
    }
    if (answer.FilterIndex > 0)
        dialog.FilterIndex = answer.FilterIndex;
    // A save never composes the multi-file form, even with AllowMultiSelect set.
    dialog.FileName = ComposeFileName(answer.Paths, !save && (dialog.Flags & DialogFlags::AllowMultiSelect));
}

} // namespace

void CommonDialog::ShowOpen() {
    Show(*this, false);
}

void CommonDialog::ShowSave() {
    Show(*this, true);
}

bool ShowFileDialogUnlessCancelled(CommonDialog& dialog, bool save) {
    // CancelError stays set on the dialog after this returns.
    dialog.CancelError = true;
    try {
        if (save)
            dialog.ShowSave();
        else
            dialog.ShowOpen();
        return true;
    } catch (const RuntimeError& e) {
        // Any other run-time error goes on to the caller unchanged.
        if (e.Number() != ErrorNumber::DialogCancelled)
            throw;
        return false;
    }
}

ScriptedFileDialogs::ScriptedFileDialogs(std::initializer_list<FileDialogAnswer> answers)
    : mAnswers(answers), mPrevious(std::exchange(gScript, this)) {}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    gScript = mPrevious;
}

FileDialogAnswer ScriptedFileDialogs::Answer(const ShownFileDialog& dialog) {
    mShown.push_back(dialog);
    // Records whether the wait cursor showed at the moment of asking.
    mShown.back().WaitCursor = BusyCursorShown();
    // Answers are used in order; past the end, every dialog is cancelled.
    if (mNext < mAnswers.size())
        return mAnswers[mNext++];
    return FileDialogAnswer::Cancelled();
}

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Flag bits of the file dialog that the program sets.
namespace DialogFlags {
constexpr int32_t OverwritePrompt = 0x2;
constexpr int32_t AllowMultiSelect = 0x200;
constexpr int32_t FileMustExist = 0x1000;
constexpr int32_t Explorer = 0x80000;
} // namespace DialogFlags

// The file open/save dialog of a window. Set the properties, call ShowOpen or
// ShowSave, read FileName and FilterIndex. Filter is "description|pattern|..."
// (patterns separated by ";", matched without regard to letter case).
// FilterIndex (1-based) is kept between uses and preselects the filter.
// After a multiple selection of more than one file, FileName is the folder,
// NUL, name, NUL, name...; otherwise the full path. A cancel raises run-time
// error 32755 when CancelError is set, otherwise leaves FileName empty.
// MaxFileSize is kept for the callers; the dialog has no name buffer to limit.
class CommonDialog {
public:
    std::string DialogTitle;
    int32_t Flags = 0;
    int16_t MaxFileSize = 260;
    std::string Filter;
    int16_t FilterIndex = 1;
    std::string InitDir;
    std::string FileName;
    bool CancelError = false;

    void ShowOpen();
    void ShowSave();
};

// ShowOpen or ShowSave with CancelError set; false when the user cancelled.
// Other run-time errors pass on.
bool ShowFileDialogUnlessCancelled(CommonDialog& dialog, bool save);

// What a test scripts for one dialog: chosen paths (full paths, one folder)
// and the filter index chosen (0 keeps the dialog's), or a cancel.
struct FileDialogAnswer {
    std::vector<std::string> Paths;
    int16_t FilterIndex = 0;
    bool Cancel = false;

    static FileDialogAnswer Choose(std::vector<std::string> paths, int16_t filterIndex = 0) {
        return {std::move(paths), filterIndex, false};
    }
    static FileDialogAnswer Cancelled() { return {{}, 0, true}; }
};

// What a dialog looked like when it was shown, as the double records it.
struct ShownFileDialog {
    bool Save = false;
    std::string DialogTitle;
    int32_t Flags = 0;
    std::string Filter;
    int16_t FilterIndex = 0;
    std::string InitDir;
    std::string FileName;
    bool WaitCursor = false; // the dialog showed the wait cursor
};

// While alive, file dialogs are not shown: each takes the next scripted answer;
// when the script is used up, the dialog is cancelled.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs(std::initializer_list<FileDialogAnswer> answers = {});
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    const std::vector<ShownFileDialog>& Shown() const { return mShown; }
    FileDialogAnswer Answer(const ShownFileDialog& dialog);

private:
    std::vector<FileDialogAnswer> mAnswers;
    size_t mNext = 0;
    std::vector<ShownFileDialog> mShown;
    ScriptedFileDialogs* mPrevious;
};

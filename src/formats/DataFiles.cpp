#include "DataFiles.h"

#include "AmsFile.h"
#include "AnisoSettings.h"
#include "AscFile.h"
#include "BusyCursor.h"
#include "CommonDialog.h"
#include "DebugLog.h"
#include "FileSys.h"
#include "MessageBox.h"
#include "RanFile.h"
#include "ReaderSupport.h"
#include "RuntimeError.h"
#include "Si2bFile.h"
#include "TorvaneFile.h"
#include "Utilities.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

const char* const DataFileFilter = "AMS-file(s) (*.ams)|*.ams|"
                                   "RAN-file(s) (*.ran)|*.ran|"
                                   "ARE-file(s) (*.are)|*.are|"
                                   "ASC-file(s) (*.asc)|*.asc|"
                                   "SI2B AMS-file(s) (*.AMS)|*.AMS|"
                                   "Torvane-file(s) (*.txt)|*.txt";

namespace {

// A chosen name in its folder; a name that is already a full path stays.
std::string InFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// The reader of the dialog's file type; null for an index beyond the six.
DataFileReader ReaderOf(int16_t filterIndex) {
    switch (filterIndex) {
    case DataFilter::Ams:
        return ReadAmsFile;
    case DataFilter::Ran:
    case DataFilter::Are:
        return ReadRanFile;
    case DataFilter::Asc:
        return ReadAscFile;
    case DataFilter::Si2b:
        return ReadSi2bFile;
    case DataFilter::Torvane:
        return ReadTorvaneFile;
    default:
        return nullptr;
    }
}

// The chosen files, read and checked, until they replace the data set. When
// the data set has a list (records, or the room that closed ones left), .ams
// files are kept as their record bytes and made into records in that list
// once the old records are gone: a reload of 32,767 records would otherwise
// hold two lists of them at once.
class FilesRead {
public:
    // stepping: read as Open Previous, Open Next and Reload read (an .ams
    // record whose in-phase tensor is all zero stays out of use)
    FilesRead(int16_t filterIndex, bool stepping)
        : mFilterIndex(filterIndex), mStepping(stepping), mKeepBytes(Specimens.Items().capacity() != 0) {}

    // One file after those read before; false once it cannot be read (its
    // message shown). A run-time error inside the reader (a file that
    // vanished, say) is shown naming the file instead of ending the command
    // without a word. A type beyond the six reads nothing.
    bool Read(const std::string& path) {
        try {
            if (IsAms() && mKeepBytes)
                return ReadAmsRecordBytes(path, mAms, 0);
            const DataFileReader reader = ReaderOf(mFilterIndex);
            return !reader || reader(path, mList, mCount);
        } catch (const BadInput& e) {
            ShowBadInputMessage(path, "", e.what());
        } catch (const RuntimeError& e) {
            ShowBadInputMessage(path, "", e.Description() + ".");
        }
        return false;
    }

    // Every file in order; false at the first that cannot be read.
    bool ReadAll(const List1<std::string>& paths) {
        for (const std::string& path : paths)
            if (!Read(path))
                return false;
        return true;
    }

    void ReplaceDataSet() {
        ClearData();
        if (IsAms() && mKeepBytes) {
            AppendAmsRecords(mAms, Specimens, SpecimenCount);
        } else {
            Specimens = std::move(mList);
            SpecimenCount = mCount;
        }
        if (IsAms() && mStepping)
            for (AnisoSpecimen& record : Specimens)
                record.InUse = std::any_of(record.Re.Tensor.begin(), record.Re.Tensor.end(),
                                           [](double v) { return v != 0; });
        NumberSpecimens(Specimens, SpecimenCount);
    }

private:
    bool IsAms() const { return mFilterIndex == DataFilter::Ams; }

    int16_t mFilterIndex;
    bool mStepping;
    bool mKeepBytes; // .ams files as bytes, into the data set's list
    SpecimenList mList;
    int16_t mCount = 0;
    AmsRecordBytes mAms;
};

std::string TitleOf(DataFileMode mode) {
    switch (mode) {
    case DataFileMode::New:
        return "New File";
    case DataFileMode::Open:
        return "Open File(s)";
    case DataFileMode::Save:
        return "Save Data";
    }
    return "";
}

void PrepareDialog(CommonDialog& dialog, DataFileMode mode, bool multi) {
    dialog.DialogTitle = TitleOf(mode);
    if (mode == DataFileMode::Open && multi) {
        dialog.Flags = DialogFlags::Explorer | DialogFlags::AllowMultiSelect;
        dialog.MaxFileSize = 32767;
    } else {
        dialog.Flags = 0;
        dialog.MaxFileSize = 2048;
    }
    // the filter index is left alone: the dialog offers the type chosen last
    dialog.Filter = DataFileFilter;
    dialog.InitDir = DataFolder;
    dialog.CancelError = true;
}

// False when the user cancelled.
bool ShowDialog(CommonDialog& dialog, DataFileMode mode) {
    return ShowFileDialogUnlessCancelled(dialog, mode == DataFileMode::Save);
}

// What the dialog returned, split as the rest of the flow needs it.
struct DialogChoice {
    std::string folder;
    std::string firstName;
    List1<std::string> names;
    int16_t filterIndex = 0;
};

DialogChoice TakeChoice(const CommonDialog& dialog) {
    DialogChoice choice;
    std::string returned = dialog.FileName;
    SplitPath(returned, choice.folder, choice.firstName, choice.names);
    choice.filterIndex = dialog.FilterIndex;
    DebugPrint("------------------");
    DebugPrint(".FileName  " + dialog.FileName);
    DebugPrint("FilePathNew  " + choice.folder);
    DebugPrint("FileNameNew  " + choice.firstName);
    return choice;
}

void ShowMissingFile(const std::string& firstName, const std::string& title) {
    CustomMsgBoxOwned(nullptr, firstName + "\r\n\r\nThis file does not exist.", MsgStyle::Information, title,
                      0, "&Retry");
}

bool AppendToExisting(const std::string& firstName, const std::string& title) {
    const int style = MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2;
    return CustomMsgBoxOwned(nullptr,
                             firstName + "\r\n\r\nThis file already exists.\r\nAppend to existing file?",
                             style, title, 0, "&Yes", "&No") == MsgResult::Yes;
}

// The folder's files with the extension of DataFile (compared exactly, as
// ".ams" and ".AMS" are different formats), sorted by name; the position is
// that of DataFile, or 0 before the first when it is not among them.
void ListFolderFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(DataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (FileSys().GetExtensionName(name) == DataFileExt)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    ClearCollection(FolderFiles);
    // a position kept from another folder could point past this list
    FolderFileIndex = 0;
    const std::string base = FileSys().GetBaseName(DataFile);
    for (const std::string& name : names) {
        FolderFiles.Append(name);
        if (FileSys().GetBaseName(name) == base)
            FolderFileIndex = static_cast<int16_t>(FolderFiles.UBound());
    }
}

void TakeFileState(const DialogChoice& choice) {
    ClearCollection(SelectedFiles);
    CopyCollection(choice.names, SelectedFiles);
    DataFile = InFolder(choice.folder, choice.firstName);
    DataFileBase = InFolder(choice.folder, FileSys().GetBaseName(choice.firstName));
    DataFilterIndex = choice.filterIndex;
    DataFileExt = FileSys().GetExtensionName(DataFile);
    DataFolder = choice.folder;
    try {
        SaveLastFolder(LastFolderFile);
    } catch (const RuntimeError&) {
        // remembering the folder is a convenience; its failure changes nothing
    }
    ListFolderFiles();
}

// Steps FolderFileIndex by -1 or +1, wrapping, and reads that file.
void StepFolderFile(int step) {
    if (FolderFiles.Empty())
        return;
    const int n = FolderFiles.UBound();
    int index = FolderFileIndex + step;
    if (index < 1)
        index = n;
    else if (index > n)
        index = 1;
    FolderFileIndex = static_cast<int16_t>(index);
    const BusyCursor busy;
    const std::string file = InFolder(DataFolder, FolderFiles[index]);
    FilesRead read(DataFilterIndex, true);
    // DataFile must keep naming the file whose records are loaded, or the
    // next save would write them into the file that failed
    if (!read.Read(file))
        return;
    ClearCollection(SelectedFiles);
    SelectedFiles.Append(file);
    DataFile = file;
    DataFileBase = InFolder(DataFolder, FileSys().GetBaseName(file));
    read.ReplaceDataSet();
}

} // namespace

bool OpenDataFiles(CommonDialog& dialog, DataFileMode mode, bool multi) {
    PrepareDialog(dialog, mode, multi);
    DialogChoice choice;
    bool exists = false;
    for (;;) {
        if (!ShowDialog(dialog, mode))
            return false;
        choice = TakeChoice(dialog);
        exists = FileSys().FileExists(InFolder(choice.folder, choice.firstName));
        if (!exists && mode == DataFileMode::Open) {
            ShowMissingFile(choice.firstName, dialog.DialogTitle);
            continue;
        }
        if (exists && mode != DataFileMode::Open && !AppendToExisting(choice.firstName, dialog.DialogTitle))
            continue;
        break;
    }
    // a new file that does not exist yet is only named: the data set stays
    if (exists) {
        const BusyCursor busy;
        List1<std::string> paths;
        for (const std::string& name : choice.names)
            paths.Append(InFolder(choice.folder, name));
        FilesRead read(choice.filterIndex, false);
        if (!read.ReadAll(paths))
            return false;
        read.ReplaceDataSet();
    }
    TakeFileState(choice);
    return true;
}

void OpenPreviousFile() {
    StepFolderFile(-1);
}

void OpenNextFile() {
    StepFolderFile(+1);
}

void ReloadFiles() {
    const BusyCursor busy;
    List1<std::string> paths;
    for (const std::string& entry : SelectedFiles)
        paths.Append(InFolder(DataFolder, entry));
    FilesRead read(DataFilterIndex, true);
    if (read.ReadAll(paths))
        read.ReplaceDataSet();
}

bool CloseData() {
    const BusyCursor busy;
    DataFile.clear();
    DataFileBase.clear();
    ClearData();
    ClearCollection(SelectedFiles);
    return true;
}

/*
 * Tests the data-file commands: OpenDataFiles in its Open, New and Save modes, ReloadFiles,
 * OpenNextFile, OpenPreviousFile and CloseData. They share global state: the folder, the file name
 * with its base and extension, the filter index, the selected and folder file lists, the folder
 * index and Specimens. Each test writes files into a fresh folder, scripts the answers of the file
 * dialogs and message boxes, and then checks what they showed, which specimens were read and the
 * state left behind. FileState gathers that state into one comparable value, so a failed command
 * can be shown to change nothing.
 */
#include "DataFiles.h"
#include "AmsFile.h"
#include "CommonDialog.h"
#include "DebugLog.h"
#include "MainFormDouble.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One Torvane line per name, each a valid specimen.
std::string TorvaneText(std::initializer_list<const char*> names) {
    // Each name becomes one CRLF-ended line with the same fixed values after it, so files differ
    // only in their names and in how many lines they hold.
    std::string text;
    for (const char* name : names)
        text += std::string(name) + " 0.34 0.33 0.33 0.001 -0.002 0.003 1.5E-06 3.2E-04 x y 425 1.5 2.5\r\n";
    return text;
}

// A native .ams file of the named records, written by our writer. A name
// starting with "z" has an all-zero in-phase tensor; every record but the
// first has an out-of-phase tensor.
void WriteAmsFile(const fs::path& path, std::initializer_list<const char*> names) {
    SpecimenList list;
    for (const char* name : names) {
        AnisoSpecimen s;
        s.Name = name;
        const double inPhase[] = {1.01, 0.99, 1.0, 0.001, 0.002, 0.003};
        const double outOfPhase[] = {0.5, 0.25, 0.25, 0, 0, 0.125};
        for (int c = 1; c <= 6; ++c) {
            if (name[0] != 'z')
                s.Re.Tensor[c] = inPhase[c - 1];
            // The record is appended only after its tensors are set, so UBound counts the records
            // before it; it is 0 for the first record, which therefore gets no out-of-phase
            // tensor.
            if (list.UBound() > 0)
                s.Im.Tensor[c] = outOfPhase[c - 1];
        }
        list.Append(s);
    }
    // An ASSERT inside a void helper returns only from the helper; the calling test records the
    // failure and goes on.
    ASSERT_TRUE(SaveAmsFile(path.string(), list, false, false));
}

std::vector<std::string> Names(const SpecimenList& list) {
    std::vector<std::string> names;
    for (const AnisoSpecimen& s : list)
        names.push_back(s.Name);
    return names;
}

std::vector<std::string> Items(const List1<std::string>& list) {
    return list.Items();
}

std::string In(const fs::path& folder, const std::string& name) {
    return (folder / name).string();
}

// The data-file state as one value, to show that a failed command changed nothing.
struct FileState {
    std::string folder, file, base, ext;
    int16_t filterIndex, folderIndex;
    std::vector<std::string> selected, folderFiles, specimens;
    // The defaulted comparison checks every field in turn, so any changed name, index or list
    // makes two states unequal.
    bool operator==(const FileState&) const = default;
};

FileState CurrentState() {
    // The values fill FileState's fields in declaration order, so this order must follow the
    // struct.
    return {DataFolder,           DataFile,           DataFileBase,
            DataFileExt,          DataFilterIndex,    FolderFileIndex,
            Items(SelectedFiles), Items(FolderFiles), Names(Specimens)};
}

} // namespace

// Every test starts without data, with the main-window double installed.
class DataFiles : public ::testing::Test {
protected:
    // Its dialog member is passed to OpenDataFiles, and its calls record is checked empty to show
    // that the commands leave redisplay to the caller.
    FakeMainForm form;

    // Runs before each test, and is called again by hand in tests that loop over cases, so each
    // case starts with no data, empty names, zero indexes and empty file lists.
    void SetUp() override {
        ClearData();
        DataFolder = DataFile = DataFileBase = DataFileExt = "";
        DataFilterIndex = FolderFileIndex = 0;
        ClearCollection(SelectedFiles);
        ClearCollection(FolderFiles);
    }

    // Opens paths with the dialog answering filterIndex; message boxes answer by default.
    bool Open(std::vector<std::string> paths, int16_t filterIndex) {
        // The scripted dialogs and boxes are not passed to OpenDataFiles, and they live only until
        // this helper returns; the boxes give their default answers.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose(std::move(paths), filterIndex)};
        ScriptedMessageBoxes boxes;
        return OpenDataFiles(form.dialog, DataFileMode::Open, true);
    }
};

TEST_F(DataFiles, OpenReadsEveryChosenFileInTheDialogsOrderAndRecordsTheState) {
    const fs::path folder = FreshTestFolder("OpenMany");
    WriteFileBytes(folder / "t1.txt", TorvaneText({"A1", "A2"}));
    WriteFileBytes(folder / "t2.txt", TorvaneText({"B1"}));
    WriteFileBytes(folder / "t3.txt", TorvaneText({"C1"}));
    // t0.TXT differs only in the case of its extension, other.ams has another extension and
    // dir.txt is a folder; none of them may enter FolderFiles.
    WriteFileBytes(folder / "t0.TXT", TorvaneText({"X"}));
    WriteFileBytes(folder / "other.ams", "");
    fs::create_directory(folder / "dir.txt");
    DebugLog.ToFile = true;
    ASSERT_TRUE(OpenDebugLog(folder / "debug.log"));
    // The dialog is expected to start in this folder, and DataFolder to move to the chosen files'
    // folder afterwards.
    DataFolder = "/where/we/were";
    // The dialog's own filter index is offered again, while the scripted answer picks Torvane and
    // so sets DataFilterIndex.
    form.dialog.FilterIndex = 4;

    // The files are chosen out of name order, so the specimen order shows that they are read in
    // the dialog's order.
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose(
        {In(folder, "t2.txt"), In(folder, "t1.txt"), In(folder, "t3.txt")}, DataFilter::Torvane)};
    ScriptedMessageBoxes boxes;
    const bool opened = OpenDataFiles(form.dialog, DataFileMode::Open, true);
    DebugLog.ToFile = false;
    ASSERT_TRUE(opened);
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const ShownFileDialog& shown = dialogs.Shown()[0];
    EXPECT_FALSE(shown.Save);
    EXPECT_EQ(shown.DialogTitle, "Open File(s)");
    EXPECT_EQ(shown.Flags, DialogFlags::Explorer | DialogFlags::AllowMultiSelect);
    EXPECT_EQ(form.dialog.MaxFileSize, 32767);
    EXPECT_EQ(shown.Filter, "AMS-file(s) (*.ams)|*.ams|RAN-file(s) (*.ran)|*.ran|ARE-file(s) (*.are)|*.are|"
                            "ASC-file(s) (*.asc)|*.asc|SI2B AMS-file(s) (*.AMS)|*.AMS|"
                            "Torvane-file(s) (*.txt)|*.txt");
    EXPECT_EQ(shown.InitDir, "/where/we/were");
    EXPECT_EQ(shown.FilterIndex, 4); // the type chosen last is offered
    EXPECT_TRUE(form.dialog.CancelError);

    // t2 gives B1, t1 gives A1 and A2, and t3 gives C1; Index is renumbered from 1 to 4 across the
    // files.
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"B1", "A1", "A2", "C1"}));
    ASSERT_EQ(SpecimenCount, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Specimens[i].Index, i);
    EXPECT_EQ(DataFolder, folder.string());
    // The first chosen file names the data: its full path, that path without the extension, and
    // the extension without the dot.
    EXPECT_EQ(DataFile, In(folder, "t2.txt"));
    EXPECT_EQ(DataFileBase, In(folder, "t2"));
    EXPECT_EQ(DataFileExt, "txt");
    EXPECT_EQ(DataFilterIndex, DataFilter::Torvane);
    EXPECT_EQ(Items(SelectedFiles), (std::vector<std::string>{"t2.txt", "t1.txt", "t3.txt"}));
    // same extension exactly, files only, sorted by name
    EXPECT_EQ(Items(FolderFiles), (std::vector<std::string>{"t1.txt", "t2.txt", "t3.txt"}));
    // 2 is the 1-based position of t2.txt, the first chosen file, in the sorted FolderFiles.
    EXPECT_EQ(FolderFileIndex, 2);
    // the caller redisplays
    EXPECT_TRUE(form.calls.empty());

    // time stamp " HH:MM:SS ", then the text
    const List1<std::string> log = SplitLines(ReadFileBytes(folder / "debug.log"));
    ASSERT_EQ(log.UBound(), 4);
    const std::string returned = folder.string() + '\0' + "t2.txt" + '\0' + "t1.txt" + '\0' + "t3.txt";
    const std::string expected[] = {"------------------", ".FileName  " + returned,
                                    "FilePathNew  " + folder.string(), "FileNameNew  t2.txt"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(log[i].substr(10), expected[i - 1]) << i;

    // reload reads all three again, each once
    WriteFileBytes(folder / "t1.txt", TorvaneText({"A1", "A2", "A3"}));
    // t1.txt now holds A3 as well; the reload must read it where t1 stood, between B1 and C1, and
    // keep DataFile on t2.txt.
    ReloadFiles();
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"B1", "A1", "A2", "A3", "C1"}));
    EXPECT_EQ(SpecimenCount, 5);
    EXPECT_EQ(Specimens[5].Index, 5);
    EXPECT_EQ(DataFile, In(folder, "t2.txt"));
}

TEST_F(DataFiles, AFileThatCannotBeReadKeepsTheOldDataAndState) {
    struct Case {
        const char* name;
        int16_t filterIndex;
        const char* ext;
    };
    const Case cases[] = {{"Torvane", DataFilter::Torvane, ".txt"}, {"Ams", DataFilter::Ams, ".ams"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run inside one test, so the state is reset by hand before each of them.
        SetUp();
        const fs::path folder = FreshTestFolder(std::string("AllOrNothing") + c.name);
        const auto write = [&](const std::string& base, std::initializer_list<const char*> names) {
            const fs::path path = folder / (base + c.ext);
            if (c.filterIndex == DataFilter::Ams)
                WriteAmsFile(path, names);
            else
                WriteFileBytes(path, TorvaneText(names));
            return path.string();
        };
        const std::string old = write("old", {"O1", "O2"});
        const std::string first = write("x1", {"X1"});
        const std::string third = write("x3", {"X3"});
        // x2 is written empty and chosen between two valid files, so the failure comes in the
        // middle and shows that X1, read before it, is dropped as well.
        const std::string second = (folder / (std::string("x2") + c.ext)).string();
        WriteFileBytes(second, "");
        ASSERT_TRUE(Open({old}, c.filterIndex));
        const FileState before = CurrentState();

        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({first, second, third})};
        ScriptedMessageBoxes boxes;
        // The open fails as a whole: one box names the empty file, and the state and the two
        // records of old are left as they were.
        EXPECT_FALSE(OpenDataFiles(form.dialog, DataFileMode::Open, true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "File <<" + second + ">> is empty!");
        EXPECT_EQ(CurrentState(), before);
        EXPECT_EQ(SpecimenCount, 2);
    }
}

// Files that are not .ams files used to open as specimens: text of 1920 bytes
// as three garbled records, text of 2500 bytes with only the cut-record
// warning, and an all-zero file as two records with garbled codes.
TEST_F(DataFiles, AFileThatIsNotAnAmsFileIsRefusedAndTheOpenDataStays) {
    const fs::path folder = FreshTestFolder("NotAms");
    WriteAmsFile(folder / "good.ams", {"g1", "g2"});
    ASSERT_TRUE(Open({In(folder, "good.ams")}, DataFilter::Ams));
    const FileState before = CurrentState();

    std::string text;
    // Plain text lines are repeated to at least 2500 bytes and then cut to the two lengths the
    // cases use.
    while (text.size() < 2500)
        text += "Notes from the field trip, written as plain text lines.\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"Text1920", text.substr(0, 1920), "record 1 is not a specimen record: its measuring mode is "},
        {"Text2500", text.substr(0, 2500), "record 1 is not a specimen record: its measuring mode is "},
        {"Zeros1280", std::string(1280, '\0'),
         "record 1 is not a specimen record: all its bytes are zero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = In(folder, std::string(c.name) + ".ams");
        WriteFileBytes(path, c.bytes);
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path}, DataFilter::Ams)};
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(OpenDataFiles(form.dialog, DataFileMode::Open, true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // rfind at position 0 is a prefix test, because the measuring-mode message goes on past
        // the text each case gives.
        EXPECT_EQ(boxes.Shown()[0].Prompt.rfind(
                      "File <<" + path + ">> cannot be read as a .ams file: " + c.says, 0),
                  0u)
            << boxes.Shown()[0].Prompt;
        EXPECT_EQ(boxes.Shown()[0].Title, "Input error!");
        EXPECT_EQ(CurrentState(), before);
    }
}

TEST_F(DataFiles, PreviousAndNextWrapRoundTheFolder) {
    const fs::path folder = FreshTestFolder("Wrap");
    WriteAmsFile(folder / "a.ams", {"a1"});
    WriteAmsFile(folder / "b.ams", {"b1", "b2", "zb3"});
    WriteAmsFile(folder / "c.ams", {"c1"});
    // C.AMS differs from c.ams only in case, so it stays out of the .ams list and is never stepped
    // to; d.txt has another extension.
    WriteFileBytes(folder / "C.AMS", "not a native file");
    WriteFileBytes(folder / "d.txt", TorvaneText({"D"}));
    ASSERT_TRUE(Open({In(folder, "b.ams")}, DataFilter::Ams));
    // the dialog returns a single chosen file as its full path; the list keeps only its name
    EXPECT_EQ(Items(SelectedFiles), std::vector<std::string>{"b.ams"});
    EXPECT_EQ(Items(FolderFiles), (std::vector<std::string>{"a.ams", "b.ams", "c.ams"}));
    EXPECT_EQ(FolderFileIndex, 2);
    // A copy of the records as read through the dialog, to compare with the same file when a step
    // reaches it later.
    const SpecimenList opened = Specimens;

    // steps in order, with the file each one should land on
    const std::pair<void (*)(), const char*> steps[] = {{OpenNextFile, "c"},     {OpenNextFile, "a"},
                                                        {OpenPreviousFile, "c"}, {OpenPreviousFile, "b"},
                                                        {OpenPreviousFile, "a"}, {OpenPreviousFile, "c"}};
    ScriptedMessageBoxes boxes;
    // From b.ams at index 2, next goes to c and then wraps to a; previous wraps from a back to c,
    // then walks to b and a, and wraps to c again.
    for (const auto& [step, base] : steps) {
        SCOPED_TRACE(base);
        step();
        const std::string file = In(folder, std::string(base) + ".ams");
        EXPECT_EQ(DataFile, file);
        EXPECT_EQ(DataFileBase, In(folder, base));
        // After a step, SelectedFiles holds the full path of the single file, unlike after the
        // dialog, and a reload uses that path.
        EXPECT_EQ(Items(SelectedFiles), std::vector<std::string>{file});
        EXPECT_EQ(FolderFiles[FolderFileIndex], std::string(base) + ".ams");
        EXPECT_EQ(Specimens[1].Name, std::string(base) + "1");
        EXPECT_EQ(DataFolder, folder.string());
        EXPECT_EQ(DataFileExt, "ams");
        EXPECT_EQ(DataFilterIndex, DataFilter::Ams);
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // the out-of-phase block arrives as after File > Open; a record without
    // an in-phase tensor is not in use
    OpenNextFile();
    // From c, the first next gives a, checked here, and the second gives b, the three-record file
    // read at the start.
    EXPECT_EQ(DataFile, In(folder, "a.ams"));
    OpenNextFile();
    ASSERT_EQ(SpecimenCount, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Specimens[i].Index, i);
        // Record 1 of b.ams has no out-of-phase tensor while the later ones do, as WriteAmsFile
        // made them, and a step must bring them in the same way.
        EXPECT_EQ(Specimens[i].HasIm, opened[i].HasIm);
        EXPECT_EQ(Specimens[i].Im, opened[i].Im);
        EXPECT_EQ(Specimens[i].Re, opened[i].Re);
        EXPECT_EQ(Specimens[i].InUse, i != 3);
    }
    EXPECT_FALSE(Specimens[1].HasIm);
    EXPECT_TRUE(Specimens[2].HasIm);
    EXPECT_EQ(Specimens[2].Im.Tensor[6], 0.125);
    EXPECT_TRUE(opened[3].InUse);

    // reload after a step reads the stepped-to file, by its full path
    ReloadFiles();
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"b1", "b2", "zb3"}));
}

TEST_F(DataFiles, ASingleFileInTheFolderIsReopenedEitherWay) {
    const fs::path folder = FreshTestFolder("WrapOne");
    WriteFileBytes(folder / "only.txt", TorvaneText({"S1"}));
    ASSERT_TRUE(Open({In(folder, "only.txt")}, DataFilter::Torvane));
    // The file is rewritten between steps, so each count shows that the step read the file again.
    WriteFileBytes(folder / "only.txt", TorvaneText({"S1", "S2"}));
    OpenNextFile();
    EXPECT_EQ(SpecimenCount, 2);
    WriteFileBytes(folder / "only.txt", TorvaneText({"S1", "S2", "S3"}));
    OpenPreviousFile();
    EXPECT_EQ(SpecimenCount, 3);
    EXPECT_EQ(FolderFileIndex, 1);
    EXPECT_EQ(DataFile, In(folder, "only.txt"));
}

// The file state used to name the file that failed, so a save wrote the old records into it.
TEST_F(DataFiles, AFailedStepKeepsNamingTheLoadedFileAndMovesPastTheBadOne) {
    const fs::path folder = FreshTestFolder("BadStep");
    WriteFileBytes(folder / "a.txt", TorvaneText({"A"}));
    WriteFileBytes(folder / "b.txt", "");
    WriteFileBytes(folder / "c.txt", TorvaneText({"C"}));
    ASSERT_TRUE(Open({In(folder, "a.txt")}, DataFilter::Torvane));
    // This is the state with a.txt loaded; after the failed step only the folder index is expected
    // to differ.
    FileState expected = CurrentState();

    ScriptedMessageBoxes boxes;
    OpenNextFile();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "File <<" + In(folder, "b.txt") + ">> is empty!");
    // The index points at the bad b.txt, so the next step moves past it to c.txt, while DataFile
    // and the specimens still name a.txt.
    expected.folderIndex = 2;
    EXPECT_EQ(CurrentState(), expected);

    OpenNextFile();
    EXPECT_EQ(DataFile, In(folder, "c.txt"));
    EXPECT_EQ(Names(Specimens), std::vector<std::string>{"C"});
    expected = CurrentState();

    // From c.txt, previous fails on b.txt again and keeps c.txt's state with index 2; one more
    // previous then reaches a.txt.
    OpenPreviousFile();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    expected.folderIndex = 2;
    EXPECT_EQ(CurrentState(), expected);
    OpenPreviousFile();
    EXPECT_EQ(DataFile, In(folder, "a.txt"));

    // a file that failed on reload leaves the data set too
    WriteFileBytes(folder / "a.txt", "");
    // a.txt is now empty on disk; the reload shows a third box and leaves the state and a.txt's
    // records as they were.
    expected = CurrentState();
    ReloadFiles();
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(CurrentState(), expected);
}

TEST_F(DataFiles, CloseEmptiesTheDataButKeepsTheFolderSoReloadFindsNothingAndNextStillWorks) {
    const fs::path folder = FreshTestFolder("Close");
    WriteFileBytes(folder / "a.txt", TorvaneText({"A"}));
    WriteFileBytes(folder / "b.txt", TorvaneText({"B"}));
    ASSERT_TRUE(Open({In(folder, "a.txt")}, DataFilter::Torvane));

    // Close clears the records, DataFile, DataFileBase and SelectedFiles, but keeps the folder,
    // the extension, the filter and the folder listing, which are what Next needs.
    EXPECT_TRUE(CloseData());
    // the callers redisplay, as after the other commands
    EXPECT_TRUE(form.calls.empty());
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(Specimens.UBound(), 0);
    EXPECT_EQ(DataFile, "");
    EXPECT_EQ(DataFileBase, "");
    EXPECT_TRUE(SelectedFiles.Empty());
    EXPECT_EQ(DataFolder, folder.string());
    EXPECT_EQ(DataFileExt, "txt");
    EXPECT_EQ(DataFilterIndex, DataFilter::Torvane);
    EXPECT_EQ(FolderFiles.UBound(), 2);

    // With DataFile empty and no selected files, a reload reads nothing.
    ReloadFiles();
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(DataFile, "");

    // Next still lands on b.txt, the file after a.txt in the kept listing.
    OpenNextFile();
    EXPECT_EQ(DataFile, In(folder, "b.txt"));
    EXPECT_EQ(Names(Specimens), std::vector<std::string>{"B"});
}

TEST_F(DataFiles, NewAsksBeforeTakingAnExistingFileAndOnlyNamesAMissingOne) {
    const fs::path folder = FreshTestFolder("New");
    WriteFileBytes(folder / "old.txt", TorvaneText({"O"}));
    WriteFileBytes(folder / "there.txt", TorvaneText({"T1", "T2"}));
    ASSERT_TRUE(Open({In(folder, "old.txt")}, DataFilter::Torvane));

    {
        // a name that does not exist: no question, no read, only the state moves
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({In(folder, "fresh.txt")})};
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(OpenDataFiles(form.dialog, DataFileMode::New, true));
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "New File");
        EXPECT_EQ(dialogs.Shown()[0].Flags, 0);
        EXPECT_FALSE(dialogs.Shown()[0].Save);
        // New mode sets MaxFileSize to 2048, where Open mode set 32767.
        EXPECT_EQ(form.dialog.MaxFileSize, 2048);
        EXPECT_EQ(Names(Specimens), std::vector<std::string>{"O"});
        EXPECT_EQ(DataFile, In(folder, "fresh.txt"));
        EXPECT_EQ(Items(SelectedFiles), std::vector<std::string>{"fresh.txt"});
        EXPECT_EQ(Items(FolderFiles), (std::vector<std::string>{"old.txt", "there.txt"}));
        // not among the folder's files: the next step starts at the first
        EXPECT_EQ(FolderFileIndex, 0);
    }
    {
        // an existing file: No shows the dialog again, Yes reads it
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({In(folder, "there.txt")}),
                                    FileDialogAnswer::Choose({In(folder, "there.txt")})};
        // The first box answers No, which brings the dialog back to choose the same name again;
        // the second answers Yes, and only then is the file read.
        ScriptedMessageBoxes boxes{MsgResult::No, MsgResult::Yes};
        ASSERT_TRUE(OpenDataFiles(form.dialog, DataFileMode::New, false));
        EXPECT_EQ(dialogs.Shown().size(), 2u);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        const ShownMessageBox& question = boxes.Shown()[0];
        EXPECT_EQ(question.Prompt, "there.txt\r\n\r\nThis file already exists.\r\nAppend to existing file?");
        EXPECT_EQ(question.Title, "New File");
        EXPECT_EQ(question.Buttons, 292);
        EXPECT_EQ(question.Captions[0], "&Yes");
        EXPECT_EQ(question.Captions[1], "&No");
        EXPECT_EQ(question.TimeoutSeconds, 0);
        EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"T1", "T2"}));
        EXPECT_EQ(DataFile, In(folder, "there.txt"));
        // there.txt is the second file in name order, so the index becomes 2.
        EXPECT_EQ(FolderFileIndex, 2);
    }
    {
        // the save mode asks the same in a save dialog
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({In(folder, "old.txt")})};
        // The single No asks for another dialog, which finds the script used up and cancels, so
        // the command fails and DataFile stays on there.txt.
        ScriptedMessageBoxes boxes{MsgResult::No};
        EXPECT_FALSE(OpenDataFiles(form.dialog, DataFileMode::Save, false));
        ASSERT_EQ(dialogs.Shown().size(), 2u); // the second is the script running out: a cancel
        EXPECT_TRUE(dialogs.Shown()[0].Save);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "Save Data");
        EXPECT_EQ(boxes.Shown()[0].Title, "Save Data");
        EXPECT_EQ(DataFile, In(folder, "there.txt"));
    }
}

TEST_F(DataFiles, OpenRetriesAMissingFileAndACancelEndsQuietly) {
    const fs::path folder = FreshTestFolder("Retry");
    WriteFileBytes(folder / "a.txt", TorvaneText({"A"}));
    WriteFileBytes(folder / "b.txt", TorvaneText({"B"}));
    ASSERT_TRUE(Open({In(folder, "a.txt")}, DataFilter::Torvane));
    const FileState before = CurrentState();

    {
        // gone.txt is missing: a custom box with a Retry button reports it and the dialog opens
        // again, where b.txt is chosen and read.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({In(folder, "gone.txt")}),
                                    FileDialogAnswer::Choose({In(folder, "b.txt")})};
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(OpenDataFiles(form.dialog, DataFileMode::Open, true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ShownMessageBox& box = boxes.Shown()[0];
        EXPECT_EQ(box.Prompt, "gone.txt\r\n\r\nThis file does not exist.");
        EXPECT_EQ(box.Title, "Open File(s)");
        EXPECT_EQ(box.Buttons, 64);
        EXPECT_EQ(box.Captions[0], "&Retry");
        EXPECT_TRUE(box.Custom);
        EXPECT_EQ(dialogs.Shown().size(), 2u);
        EXPECT_EQ(DataFile, In(folder, "b.txt"));
        // a.txt is opened again so the state matches before once more for the loop below.
        ASSERT_TRUE(Open({In(folder, "a.txt")}, DataFilter::Torvane));
    }
    const DataFileMode modes[] = {DataFileMode::Open, DataFileMode::New, DataFileMode::Save};
    for (DataFileMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // cancelled at once, and cancelled after a retry
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled(),
                                    FileDialogAnswer::Choose({In(folder, "gone.txt")}),
                                    FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes{MsgResult::No};
        // Each mode meets the first cancel at once and shows no box; for Open only, a second call
        // takes gone.txt, shows the retry box and then ends on the scripted cancel.
        EXPECT_FALSE(OpenDataFiles(form.dialog, mode, true));
        EXPECT_TRUE(boxes.Shown().empty());
        if (mode == DataFileMode::Open) {
            EXPECT_FALSE(OpenDataFiles(form.dialog, mode, true));
            EXPECT_EQ(boxes.Shown().size(), 1u);
        }
        EXPECT_EQ(CurrentState(), before);
    }
    // No command in this test asked the main form to redisplay.
    EXPECT_TRUE(form.calls.empty());
}

// A file removed after the folder was listed used to end the step without a word.
TEST_F(DataFiles, AFileGoneFromTheFolderIsReportedAndTheLoadedFileKept) {
    const fs::path folder = FreshTestFolder("Gone");
    WriteAmsFile(folder / "a.ams", {"a1"});
    WriteAmsFile(folder / "b.ams", {"b1"});
    ASSERT_TRUE(Open({In(folder, "a.ams")}, DataFilter::Ams));
    FileState expected = CurrentState();
    // b.ams is removed after Open listed the folder, so FolderFiles still holds it when Next tries
    // to read it.
    fs::remove(folder / "b.ams");

    ScriptedMessageBoxes boxes;
    OpenNextFile();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt.rfind("Error in file: " + In(folder, "b.ams"), 0), 0u)
        << boxes.Shown()[0].Prompt;
    EXPECT_EQ(boxes.Shown()[0].Title, "Error in reading file!");
    // The index still moves onto the missing file, as with a file that fails to read.
    expected.folderIndex = 2;
    EXPECT_EQ(CurrentState(), expected);
}

// Three SI2B files chosen in one dialog are read in its order, again on
// reload, and stepped through among the folder's ".AMS" files.
TEST_F(DataFiles, Si2bFilesAreReadInDialogOrder) {
    const fs::path folder = FreshTestFolder("Si2b");
    // The name is put before the first of the block's three lines, so "S2" + block + "S3" + block
    // gives two specimens in one file.
    const std::string block = " x 90 0 90\r\nx x 100 45 45\r\nx x 110 0 0\r\n";
    WriteFileBytes(folder / "s1.AMS", "S1" + block);
    WriteFileBytes(folder / "s2.AMS", "S2" + block + "S3" + block);
    WriteFileBytes(folder / "s3.AMS", "S4" + block);
    // A native file whose extension differs only in case must stay out of the SI2B listing.
    WriteAmsFile(folder / "n.ams", {"native"});

    ASSERT_TRUE(Open({In(folder, "s3.AMS"), In(folder, "s1.AMS"), In(folder, "s2.AMS")}, DataFilter::Si2b));
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"S4", "S1", "S2", "S3"}));
    EXPECT_EQ(Specimens[4].Index, 4);
    EXPECT_EQ(Specimens[1].Instrument, "SI2B");
    EXPECT_EQ(DataFileExt, "AMS");
    EXPECT_EQ(Items(FolderFiles), (std::vector<std::string>{"s1.AMS", "s2.AMS", "s3.AMS"}));
    // 3 is the position of s3.AMS, the first file chosen, among the three .AMS files.
    EXPECT_EQ(FolderFileIndex, 3);

    WriteFileBytes(folder / "s1.AMS", "S1" + block + "S1b" + block);
    ReloadFiles();
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"S4", "S1", "S1b", "S2", "S3"}));

    // From s3.AMS, the last in the listing, next wraps to s1.AMS and reads only that file.
    OpenNextFile();
    EXPECT_EQ(DataFile, In(folder, "s1.AMS"));
    EXPECT_EQ(Names(Specimens), (std::vector<std::string>{"S1", "S1b"}));
}

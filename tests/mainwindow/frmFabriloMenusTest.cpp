/*
 * Tests the main window's File, Edit, View, Analysis and Selection commands by triggering its
 * QActions and clicking Toolbar1 buttons, with scripted file dialogs, message boxes and modal
 * dialogs standing in for the user. Results are checked in the global data set (Specimens,
 * SpecimenCount, DataFile), the window's caption and grids, the tool windows, and the bytes of
 * files written to a fresh per-test folder. One frmFabrilo lives through the whole run, so each
 * test starts from CloseAll and a newly written a.ams of three records. Tests that switch the
 * coordinate system or open tool windows switch back or close them before they end, so the next
 * test finds the window as loaded.
 */
#include "AmsFile.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "AppInfo.h"
#include "Canvas.h"
#include "ColorListBox.h"
#include "CommonDialog.h"
#include "ContourGrid.h"
#include "ExportData.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "GroupStats.h"
#include "MainFormDouble.h"
#include "MessageBox.h"
#include "ModalDialog.h"
#include "RanFile.h"
#include "TestSupport.h"
#include "ToolbarButtons.h"
#include "ToolbarControl.h"
#include "Utilities.h"
#include "ViewState.h"
#include "frmAnisoFac.h"
#include "frmContour.h"
#include "frmDataTable.h"
#include "frmEditData.h"
#include "frmFabrilo.h"
#include "frmGroupStatistics.h"
#include "frmOPAR.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds an in-use record with only the specimen system available and Kmean 1e-4. The diagonal
// k11, 1, 2 - k11 sums to 3 for any k11, so records differ only in shape: k11 = 0.91 gives 0.91,
// 1, 1.09. The off-diagonal components are the same for every record.
AnisoSpecimen Record(const std::string& name, double k11) {
    AnisoSpecimen s;
    s.Name = name;
    s.InUse = true;
    s.CoorAvail[1] = true;
    s.Re.Kmean = 1e-4;
    const double tensor[] = {k11, 1.0, 2.0 - k11, 0.01, 0.02, 0.03};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = tensor[i - 1];
    return s;
}

// A native file of the named records, written by the .ams writer.
std::string WriteAmsFixture(const fs::path& file, std::initializer_list<const char*> names) {
    // k11 is raised before each use, so the first record gets 0.91, the second 0.92 and the third
    // 0.93, and no two fixture records have the same bytes.
    SpecimenList list;
    double k11 = 0.9;
    for (const char* name : names)
        list.Append(Record(name, k11 += 0.01));
    // Any box the writer shows while saving goes to this scripted object instead of waiting for a
    // user.
    ScriptedMessageBoxes quiet;
    EXPECT_TRUE(SaveAmsFile(file.string(), list, false, false));
    // The bytes are returned so that later saves can be compared with the fixture byte for byte.
    return ReadFileBytes(file);
}

// The main window loaded once per run; each test starts with no data.
class frmFabriloMenus : public ::testing::Test {
protected:
    // Main is declared before Installed, so it is bound before Installed(Main) is built; swapping
    // the two declarations would hand Installed an unbound reference. CloseAll runs before the
    // fixture is written so that no data or file name from an earlier test is seen by this one.
    frmFabriloMenus() : Main(Window()), Installed(Main) {
        CloseAll();
        Folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        A = Folder / "a.ams";
        // "S 2" holds a space on purpose: the export test expects it written as "S2".
        ABytes = WriteAmsFixture(A, {"S1", "S 2", "S3"});
    }
    ~frmFabriloMenus() override { CloseAll(); }

    // AnisoSet is reset only when the form is not loaded yet, so the window is first built with
    // default settings; later tests reuse the same window and keep whatever settings it has.
    static frmFabrilo& Window() {
        if (!Forms::IsLoaded("frmFabrilo"))
            AnisoSet = DefaultAnisoSettings();
        frmFabrilo& main = Forms::Fabrilo();
        main.SetMousePointer(0);
        return main;
    }
    // Clears every global the File menu reads: the data set, the current file, base and folder
    // names, and the selected and folder file lists with their index, so Open Next and Open
    // Previous start over in each test.
    static void CloseAll() {
        ClearData();
        DataFile.clear();
        DataFileBase.clear();
        DataFolder.clear();
        ClearCollection(SelectedFiles);
        ClearCollection(FolderFiles);
        FolderFileIndex = 0;
    }
    // The second argument of Choose picks the dialog's filter entry; 1 is the .ams entry, as 2
    // writes a RAN file in the Save As test and 3 semicolon text in the export test.
    void OpenA() {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({A.string()}, 1)};
        Main.mnuOpen->trigger();
        ASSERT_EQ(SpecimenCount, 3);
    }
    // Assumes the .ams file is made of fixed-length records: record 3 is the AmsRecordLength bytes
    // starting at 2 * AmsRecordLength.
    std::string Chunk(int record) const {
        return ABytes.substr(static_cast<size_t>(record - 1) * AmsRecordLength, AmsRecordLength);
    }

    frmFabrilo& Main;
    ScopedMainForm Installed;
    fs::path Folder;
    fs::path A;
    std::string ABytes;
};

// The defaulted == lets whole vectors of flags be compared in one EXPECT_EQ, with the record named
// by the failing element.
struct Flags {
    bool Selected, InUse;
    bool operator==(const Flags&) const = default;
};

// Resizes the data set to the vector's length and sets only Selected and InUse; vector element i -
// 1 goes to record i, as records count from 1.
void SetFlags(const std::vector<Flags>& flags) {
    Specimens.ReDim(static_cast<int>(flags.size()));
    SpecimenCount = static_cast<int16_t>(flags.size());
    for (int i = 1; i <= SpecimenCount; ++i) {
        Specimens[i].Selected = flags[static_cast<size_t>(i - 1)].Selected;
        Specimens[i].InUse = flags[static_cast<size_t>(i - 1)].InUse;
    }
}

// Reads the flags back in record order, the form SetFlags takes, so a case's expected state can be
// written as a literal.
std::vector<Flags> GetFlags() {
    std::vector<Flags> flags;
    for (int i = 1; i <= SpecimenCount; ++i)
        flags.push_back({Specimens[i].Selected, Specimens[i].InUse});
    return flags;
}

} // namespace

// Checks each listed menu item's caption, shortcut and visibility against a table, then the
// enabled state and tool tips of some toolbar buttons.
TEST_F(frmFabriloMenus, MenuTreeCaptionsShortcutsAndInitialState) {
    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
        bool visible;
    };
    // The items hidden in a loaded window are Save, Redraw, Rotate Data, Bootstrap Statistics and
    // Calculate Field Independent Tensor; the others are visible.
    const Item items[] = {
        {Main.mnuNew, "New", {}, true},
        {Main.mnuOpen, "Open", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {Main.mnuOpenPrevious, "Open Previous", QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {Main.mnuOpenNext, "Open Next", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {Main.mnuReload, "Reload", QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {Main.mnuSave, "Save", {}, false},
        {Main.mnuSaveAs, "Save As", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {Main.mnuSaveSelectedAs, "Save Select Record(s) As", QKeySequence(Qt::CTRL | Qt::Key_A), true},
        {Main.mnuExport, "Export", QKeySequence(Qt::CTRL | Qt::Key_E), true},
        {Main.mnuClose, "Close", QKeySequence(Qt::CTRL | Qt::Key_X), true},
        {Main.mnuExit, "Exit Program", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {Main.mnuGraphicsCopy, "Copy To Clipboard", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {Main.mnuGraphicsSave, "Save To File", QKeySequence(Qt::CTRL | Qt::Key_F), true},
        {Main.mnuGraphicRedraw, "Redraw", {}, false},
        {Main.mnuEdit[1], "Edit Orientation Data", QKeySequence(Qt::Key_F2), true},
        {Main.mnuEdit[2], "Rotate Data", {}, false},
        {Main.mnuAnalysis[1], "Group Statistics", QKeySequence(Qt::Key_F9), true},
        {Main.mnuAnalysis[2], "Bootstrap Statistics", QKeySequence(Qt::Key_F11), false},
        {Main.mnuAnalysis[3], "Contour Plot", QKeySequence(Qt::Key_F12), true},
        {Main.mnuAnalysis[4], "Calculate Field Independent Tensor", QKeySequence(Qt::CTRL | Qt::Key_I),
         false},
        {Main.mnuDataTable, "Data Table", QKeySequence(Qt::Key_F1), true},
        {Main.mnuAnisoReIm[1], "Kre", QKeySequence(Qt::Key_F3), true},
        {Main.mnuAnisoReIm[2], "Kim", QKeySequence(Qt::Key_F4), true},
        {Main.mnuView[1], "Specimen", QKeySequence(Qt::Key_F5), true},
        {Main.mnuView[4], "Tectonic", QKeySequence(Qt::Key_F8), true},
        {Main.mnuSelection[1], "Invert Selection", QKeySequence(Qt::CTRL | Qt::Key_Insert), true},
        {Main.mnuSelection[2], "Disregard Selected Record(s)", QKeySequence(Qt::Key_Delete), true},
        {Main.mnuSelection[3], "Restore All Records", QKeySequence(Qt::ALT | Qt::Key_Backspace), true},
        {Main.mnuSelection[5], "Clear Selection", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12), true},
        {Main.mnuOPAR, "Orientation Parameters", {}, true},
        {Main.mnuAnisoFac, "Anisotropy Quantitative Factors", {}, true},
        {Main.mnuAbout, "About", {}, true},
    };
    // Every shortcut must be a window shortcut, so it fires only while the main window is active;
    // TextEditorsKeepCtrlADelAndCtrlX depends on this.
    for (const Item& item : items) {
        SCOPED_TRACE(item.caption);
        EXPECT_EQ(item.action->text().toStdString(), item.caption);
        EXPECT_EQ(item.action->shortcut(), item.shortcut);
        EXPECT_EQ(item.action->isVisible(), item.visible);
        EXPECT_EQ(item.action->shortcutContext(), Qt::WindowShortcut);
    }
    // every command's window or dialog exists
    for (QAction* item : {Main.mnuGraphicsCopy, Main.mnuGraphicsSave, Main.mnuOPAR, Main.mnuAnisoFac,
                          Main.mnuAnalysis[3], Main.mnuEdit[1]})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // Buttons 9, 10, 12 and 15 must be enabled in a fresh window, before any data are loaded.
    for (int button : {9, 10, 12, 15})
        EXPECT_TRUE(Main.Toolbar1->ButtonEnabled(button)) << button;
    EXPECT_EQ(Main.Toolbar1->ToolTip(1), "Open Data File(s) [Crtl+O]");
    EXPECT_EQ(Main.Toolbar1->ToolTip(32), "Restore All Records  [Alt + Bksp]");
    // Button 26 is a placeholder; it has a kind but no command of its own.
    EXPECT_EQ(Main.Toolbar1->Kind(26), ToolButtonKind::Placeholder);
}

// Fault pinned: the toolbar showed two-letter pictures about 7 pixels high.
// Every button with a tool tip shows a word at the menu's font size or a
// standard picture, and the row holds all 36 buttons in the window's width.
TEST_F(frmFabriloMenus, ToolbarButtonsReadAtAGlance) {
    // Walks all 36 buttons: those without a tool tip must also have no text, the five picture
    // buttons show an icon only, and every other button shows a word of at least three letters in
    // the menu font.
    ToolbarControl& bar = *Main.Toolbar1;
    ASSERT_EQ(bar.Count(), 36);
    // The control's own count and the QAction list must agree, as the loop below indexes
    // actions()[index - 1] for button index.
    ASSERT_EQ(bar.actions().size(), 36);
    const QFont menu = QApplication::font("QMenu");
    const std::set<int> pictures = {ToolbarButton::OpenFiles, ToolbarButton::OpenPrevious,
                                    ToolbarButton::OpenNext, ToolbarButton::Reload, ToolbarButton::SaveAs};
    int words = 0;
    for (int index = 1; index <= 36; ++index) {
        SCOPED_TRACE(index);
        QAction* action = bar.actions()[index - 1];
        // A button without a tool tip is a spacer or placeholder: it must show no text and is not
        // checked further.
        if (bar.ToolTip(index).empty()) {
            EXPECT_TRUE(action->text().isEmpty());
            continue;
        }
        if (pictures.count(index)) {
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_TRUE(action->text().isEmpty());
        } else {
            EXPECT_TRUE(action->icon().isNull());
            EXPECT_GE(action->text().size(), 3);
            ++words;
        }
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        ASSERT_NE(button, nullptr);
        // A QFont carries either a point size or a pixel size, the other being -1, so both are
        // compared to match the menu font whichever form it uses.
        EXPECT_EQ(button->font().pointSizeF(), menu.pointSizeF());
        EXPECT_EQ(button->font().pixelSize(), menu.pixelSize());
        // The 4 pixels are a margin, so the word fits the button and is not clipped.
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(action->text()) + 4);
        EXPECT_EQ(button->toolButtonStyle(),
                  pictures.count(index) ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    }
    // 20 buttons show a word; this counts only buttons with a tool tip that are not in the picture
    // set.
    EXPECT_EQ(words, 20);
    // The whole row, at its preferred width, must fit within the main window's width.
    EXPECT_LE(bar.sizeHint().width(), Main.width());
    // the named buttons are those of the tool tips
    EXPECT_EQ(bar.ToolTip(ToolbarButton::SaveSelectedAs), "Save Selected Record(s) As [Crtl+A]");
    EXPECT_EQ(bar.ToolTip(ToolbarButton::GroupStatistics), "Group Statistics [F9]");
    EXPECT_EQ(bar.ToolTip(ToolbarButton::Paleovertical), "Paleovertical");
    EXPECT_EQ(bar.ToolTip(ToolbarButton::ClearSelection), "Clear Selection [Shift + Ctrl +F12]");
    EXPECT_EQ(bar.Kind(ToolbarButton::SystemPlaceholder), ToolButtonKind::Placeholder);
}

// Drives New, Open, Open Next, Open Previous, Reload and Close from the File menu over a folder
// holding a.ams (three records) and b.ams (one record).
TEST_F(frmFabriloMenus, OpenStepReloadAndCloseThroughTheFileMenu) {
    const fs::path b = Folder / "b.ams";
    WriteAmsFixture(b, {"B1"});
    // The caption is read first because the shared window keeps the caption of whatever an earlier
    // test opened.
    const std::string captionBefore = Main.Caption(); // whatever an earlier test left
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        Main.mnuNew->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "New File");
    }
    EXPECT_EQ(Main.Caption(), captionBefore) << "a cancelled New changes nothing";
    // After the open the caption must carry the record count, here N = 3.
    OpenA();
    EXPECT_EQ(DataFile, A.string());
    EXPECT_NE(Main.Caption().find("(N = 3)"), std::string::npos);

    struct Step {
        QAction* action;
        const char* file;
        int count;
    };
    // the last file of the folder wraps round to the first, and back
    const Step steps[] = {{Main.mnuOpenNext, "b.ams", 1},
                          {Main.mnuOpenNext, "a.ams", 3},
                          {Main.mnuOpenPrevious, "b.ams", 1},
                          {Main.mnuReload, "b.ams", 1},
                          {Main.mnuOpenPrevious, "a.ams", 3}};
    // The steps run in order, each starting from the file the previous one left open: with two
    // files, Next from b.ams comes back to a.ams and Previous from a.ams goes to b.ams.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action->text().toStdString());
        step.action->trigger();
        EXPECT_EQ(DataFile, (Folder / step.file).string());
        EXPECT_EQ(SpecimenCount, step.count);
        EXPECT_NE(Main.Caption().find("(N = " + std::to_string(step.count) + ")"), std::string::npos);
    }
    // Close empties the data set and the current file name, puts back the bare title "Fabrilo5"
    // and leaves the results grid with no rows.
    Main.mnuClose->trigger();
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(DataFile, "");
    EXPECT_EQ(Main.Caption(), "Fabrilo5");
    EXPECT_EQ(Main.scgAnisoView->Rows(), 0);
}

// Regression: the cursor read-outs of the data set shown before (XY plot 2's
// "P = 1.108", "T = -0.512") stayed over the panes after another file was opened.
TEST_F(frmFabriloMenus, EveryCommandThatReplacesTheDataSetEmptiesTheReadOuts) {
    // b.ams holds two records, so a command that opens it is told apart from one that keeps
    // a.ams's three.
    const fs::path b = Folder / "b.ams";
    WriteAmsFixture(b, {"B1", "B2"});
    OpenA();
    // the fixtures' records show in the specimen system; a loaded window starts in the geographic
    struct Geographic {
        QAction* item;
        ~Geographic() { item->trigger(); }
    } restore{Main.mnuView[2]};
    // The fixture records have only the specimen system, so this view is needed for them to show
    // in the grid and panes.
    Main.mnuView[1]->trigger();
    ASSERT_EQ(Main.scgAnisoView->Rows(), 3);
    // The cursor read-out labels of the stereonet and both XY plots; labels 1 and 2 of each strip
    // are read, six texts in all.
    const std::array<std::array<QLabel*, 3>*, 3> strips{&Main.Stereo().lblStereoCursorPos,
                                                        &Main.XYPlot1().lblXYPlot, &Main.XYPlot2().lblXYPlot};
    const auto readOuts = [&strips] {
        std::vector<std::string> texts;
        for (const auto* labels : strips)
            for (int k = 1; k <= 2; ++k)
                texts.push_back((*labels)[static_cast<size_t>(k)]->text().toStdString());
        return texts;
    };
    // each command run with a file dialog that, should it open, chooses b.ams or is cancelled
    const auto withDialog = [&b](std::function<void()> command, bool chooseB) {
        return [&b, command, chooseB] {
            ScriptedFileDialogs dialogs{chooseB ? FileDialogAnswer::Choose({b.string()}, 1)
                                                : FileDialogAnswer::Cancelled()};
            command();
        };
    };
    // A menu command triggers its action; a button command below clicks a toolbar button by its
    // index.
    const auto menu = [&](QAction* item, bool chooseB) {
        return withDialog([item] { item->trigger(); }, chooseB);
    };
    const auto button = [&](int index, bool chooseB) {
        return withDialog([this, index] { Main.Toolbar1->Click(index); }, chooseB);
    };
    struct Command {
        const char* name;
        std::function<void()> run;
        bool replaces; // a cancelled open leaves the data set, and what was read off it
    };
    const Command commands[] = {
        {"Open", menu(Main.mnuOpen, true), true},
        {"OpenCancelled", menu(Main.mnuOpen, false), false},
        {"OpenNext", menu(Main.mnuOpenNext, false), true},
        {"OpenPrevious", menu(Main.mnuOpenPrevious, false), true},
        {"Reload", menu(Main.mnuReload, false), true},
        {"ButtonOpen", button(ToolbarButton::OpenFiles, true), true},
        {"ButtonOpenCancelled", button(ToolbarButton::OpenFiles, false), false},
        {"ButtonPrevious", button(ToolbarButton::OpenPrevious, false), true},
        {"ButtonNext", button(ToolbarButton::OpenNext, false), true},
        {"ButtonReload", button(ToolbarButton::Reload, false), true},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // The mouse moves fill every read-out before each command, and the ASSERT below makes sure
        // they really are filled, so an empty read-out afterwards means the command cleared it.
        SendMouse(*Main.Stereo().picStereo, QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::NoButton);
        for (XYPlotPane* pane : {&Main.XYPlot1(), &Main.XYPlot2()})
            SendMouse(*pane->picXYPlot, QEvent::MouseMove, {202.5, 142.5}, Qt::NoButton, Qt::NoButton);
        const std::vector<std::string> before = readOuts();
        for (const std::string& text : before)
            ASSERT_NE(text, "");
        command.run();
        // The panes must still show records after each command, whichever file is then open.
        ASSERT_GT(Main.scgAnisoView->Rows(), 0); // the panes show records
        // A replacing command must leave all six read-outs empty, a vector of six empty strings; a
        // cancelled open must leave them exactly as before.
        EXPECT_EQ(readOuts(), command.replaces ? std::vector<std::string>(before.size()) : before);
    }
}

// The wait cursor shows while a file command reads and redisplays, seen from the
// boxes the readers show on the way, and is gone after, a failed reload included.
TEST_F(frmFabriloMenus, FileCommandsShowTheWaitCursorWhileTheyWorkAndRestoreIt) {
    // Three whole records plus three stray bytes: the reader loads the three records and shows one
    // box about the rest.
    WriteFileBytes(A, ABytes + "cut"); // three whole records and 3 bytes left out
    {
        ScriptedMessageBoxes boxes;
        OpenA();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // Busy records whether the reading was under way with the wait cursor; WaitCursor records
        // the cursor at the moment the box was shown, which must not be the wait cursor while the
        // user is asked.
        EXPECT_TRUE(boxes.Shown()[0].Busy) << "reading showed no wait cursor";
        EXPECT_FALSE(boxes.Shown()[0].WaitCursor) << "the box asking the user showed the wait cursor";
    }
    // No override cursor may be left on the application once the command is over.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A file of a single byte cannot be read; the reload must report it and keep the three records
    // loaded before.
    WriteFileBytes(A, "x"); // the file spoilt since: the reload fails, the data stay
    {
        ScriptedMessageBoxes boxes;
        Main.mnuReload->trigger();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Title, "Input error!");
        EXPECT_TRUE(boxes.Shown()[0].Busy);
    }
    EXPECT_EQ(SpecimenCount, 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        // A cancelled open, a view change and a close must also leave no override cursor behind.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        Main.mnuOpen->trigger();
    }
    Main.mnuView[2]->trigger();
    Main.mnuClose->trigger();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Covers the Save As dialog's settings, the overwrite prompt with its No and Yes answers, and
// saving in RAN form from toolbar button 5.
TEST_F(frmFabriloMenus, SaveAsWritesEveryRecordAndAsksBeforeReplacing) {
    {
        // no file open: the dialog proposes no name
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        // With no file open there is no name to propose, so the dialog opens with an empty file
        // name.
        Main.mnuSaveAs->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].FileName, "");
    }
    OpenA();
    // a record set aside is still written
    Specimens[2].Selected = true;
    // Disregard Selected sets record 2 aside; the save below must still write it.
    Main.mnuSelection[2]->trigger();
    ASSERT_FALSE(Specimens[2].InUse);

    const fs::path c = Folder / "c.ams";
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({c.string()}, 1)};
        ScriptedMessageBoxes boxes;
        Main.mnuSaveAs->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        const ShownFileDialog& shown = dialogs.Shown()[0];
        EXPECT_TRUE(shown.Save);
        EXPECT_EQ(shown.DialogTitle, "Save Record(s) As");
        EXPECT_EQ(shown.Filter, "AMS file (*.ams)|*.ams|RAN file (*.ran)|*.ran|");
        // The proposed name is the open file's name without its extension, in the open file's
        // folder.
        EXPECT_EQ(shown.FileName, "a");
        EXPECT_EQ(shown.InitDir, Folder.string());
        EXPECT_TRUE(boxes.Shown().empty());
    }
    // The saved bytes equal the fixture's, set-aside record included: setting a record aside
    // changes nothing the .ams writer puts in the file.
    EXPECT_EQ(ReadFileBytes(c), ABytes);

    WriteFileBytes(c, "older file");
    {
        // Two dialog answers and two box answers: No to the first overwrite prompt brings the
        // dialog back, then Yes to the second lets the save replace the file.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({c.string()}, 1),
                                    FileDialogAnswer::Choose({c.string()}, 1)};
        ScriptedMessageBoxes boxes{MsgResult::No, MsgResult::Yes};
        Main.mnuSaveAs->trigger();
        // "&No" asks for the file again, showing the name chosen
        ASSERT_EQ(dialogs.Shown().size(), 2u);
        EXPECT_EQ(dialogs.Shown()[1].FileName, c.string());
        ASSERT_EQ(boxes.Shown().size(), 2u);
        const ShownMessageBox& box = boxes.Shown()[0];
        EXPECT_EQ(box.Prompt, c.string() + "\r\n\r\nThis file already exists.\r\nOverwrite existing file?");
        // DefaultButton2 makes No the default, so pressing Return at the prompt does not
        // overwrite.
        EXPECT_EQ(box.Buttons, MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2);
        EXPECT_EQ(box.Title, "Save Record(s) As");
        EXPECT_EQ(box.Captions, (std::array<std::string, 4>{"&Yes", "&No", "", ""}));
    }
    EXPECT_EQ(ReadFileBytes(c), ABytes);
    // The saved copy does not become the current file; DataFile still names a.ams.
    EXPECT_EQ(DataFile, A.string()); // the saved copy does not become the current file

    const fs::path ran = Folder / "d.ran";
    {
        // Filter entry 2 is the RAN entry; the file written must read back as three records with
        // S3 last.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({ran.string()}, 2)};
        Main.Toolbar1->Click(5);
    }
    SpecimenList back;
    int16_t count = 0;
    ASSERT_TRUE(ReadRanFile(ran.string(), back, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(back[3].Name, "S3");
}

// Saves records 1 and 3 as selected, then checks that an empty selection and a folder that does
// not exist are reported without touching any file.
TEST_F(frmFabriloMenus, SaveSelectedWritesTheSelectedRecordsOnly) {
    OpenA();
    Specimens[1].Selected = true;
    Specimens[3].Selected = true;
    const fs::path e = Folder / "e.ams";
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({e.string()}, 1)};
        Main.mnuSaveSelectedAs->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "Save Selected Record(s) As");
    }
    // Only the selected records are written, in record order, each as its own fixed-length chunk.
    EXPECT_EQ(ReadFileBytes(e), Chunk(1) + Chunk(3));

    // Regression: with nothing selected the old file was deleted and nothing written.
    Main.mnuSelection[5]->trigger();
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({e.string()}, 1)};
        ScriptedMessageBoxes boxes;
        // Button 6 is Save Selected Record(s) As; with nothing selected it must show the box and
        // leave e.ams as it was.
        Main.Toolbar1->Click(6);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "No record is selected.\r\n\r\nNothing was saved.");
        EXPECT_EQ(boxes.Shown()[0].Title, "Save Selected Record(s) As");
    }
    EXPECT_EQ(ReadFileBytes(e), Chunk(1) + Chunk(3));

    // a file that cannot be written is reported
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({(Folder / "missing" / "f.ams").string()}, 1)};
    ScriptedMessageBoxes boxes;
    Main.mnuSaveAs->trigger();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("f.ams"), std::string::npos);
    EXPECT_FALSE(fs::exists(Folder / "missing"));
}

// Exports a results grid set up by hand, so the exact text can be written out; then appends,
// cancels, and overwrites in semicolon form.
TEST_F(frmFabriloMenus, ExportWritesTheResultsGridAndAppendsOrOverwrites) {
    OpenA();
    GridControl& grid = *Main.scgAnisoView;
    // One row is enough: column -1 holds the record ID, column 0 the name and columns 1 to 23 the
    // values.
    grid.SetRows(1);
    grid.SetText(0, -1, "2");
    grid.SetText(0, 0, "S 2");
    for (int col = 1; col <= 23; ++col)
        grid.SetText(0, col, 'c' + std::to_string(col));
    // 25 headings, each followed by " ,", and the line ends with CRLF.
    std::string header =
        "ID ,Specimen ,Field ,Frequency ,Kmean ,L ,F ,P ,Pj ,T ,U ,Q ,E ,Kmax_Dec ,Kmax_Inc ,"
        "Kint_Dec ,Kint_Inc ,Kmin_Dec ,Kmin_Inc ,FTest_F ,FTest_F12 ,FTest_F23 ,E12 ,E23 ,E13 ,"
        "\r\n";
    // The name "S 2" is written as "S2": the export drops the space.
    std::string row = "2 ,S2 ,";
    for (int col = 1; col <= 23; ++col)
        row += 'c' + std::to_string(col) + " ,";
    row += "\r\n";

    const fs::path f = Folder / "f.csv";
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({f.string()}, 1)};
        Main.mnuExport->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "Export Data");
        EXPECT_EQ(dialogs.Shown()[0].Filter, ExportFilter);
        EXPECT_EQ(dialogs.Shown()[0].FileName, "a");
    }
    // The first export meets no existing file, so it writes the heading line and the row without
    // asking.
    EXPECT_EQ(ReadFileBytes(f), header + row);
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({f.string()}, 1)};
        // The captions map Yes to "&Append", No to "&Overwrite" and Cancel to "&Cancel", so Yes
        // adds a second row with no second heading line.
        ScriptedMessageBoxes boxes{MsgResult::Yes};
        Main.mnuExport->trigger();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ShownMessageBox& box = boxes.Shown()[0];
        EXPECT_EQ(box.Prompt, f.string() + "\r\n\r\nThis file already exists.");
        EXPECT_EQ(box.Buttons, MsgStyle::YesNoCancel | MsgStyle::Information);
        EXPECT_EQ(box.Title, "Export Data");
        EXPECT_EQ(box.Captions, (std::array<std::string, 4>{"&Append", "&Overwrite", "&Cancel", ""}));
    }
    EXPECT_EQ(ReadFileBytes(f), header + row + row);
    {
        // "&Cancel" asks for the file again; then "&Overwrite" as semicolon text
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({f.string()}, 1),
                                    FileDialogAnswer::Choose({f.string()}, 3)};
        // Cancel brings the file dialog back; the second answer picks filter entry 3 and No
        // overwrites, giving the same text with semicolons.
        ScriptedMessageBoxes boxes{MsgResult::Cancel, MsgResult::No};
        Main.Toolbar1->Click(7);
        EXPECT_EQ(dialogs.Shown().size(), 2u);
    }
    // Replaces every comma, so the expected text is the comma form with ';' in its place.
    auto semicolons = [](std::string text) {
        for (char& c : text)
            if (c == ',')
                c = ';';
        return text;
    };
    EXPECT_EQ(ReadFileBytes(f), semicolons(header + row));
    {
        // A cancelled dialog must show no box and leave the file as it was.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes;
        Main.mnuExport->trigger();
        EXPECT_TRUE(boxes.Shown().empty());
    }
    EXPECT_EQ(ReadFileBytes(f), semicolons(header + row));
}

// Runs each selection command once from the menu and once from its button, both times from the
// same four-record start, and compares all flags afterwards.
TEST_F(frmFabriloMenus, SelectionCommandsFromMenuAndToolbar) {
    // records: selected in use, in use, selected set aside, set aside
    const std::vector<Flags> start = {{true, true}, {false, true}, {true, false}, {false, false}};
    struct Case {
        const char* name;
        int menuIndex;
        int button;
        std::vector<Flags> after;
    };
    // Invert flips Selected on all four records and leaves InUse alone; Disregard sets the
    // selected in-use record aside and clears every selection; Restore puts all four in use, none
    // selected; Clear only deselects.
    const Case cases[] = {
        // set-aside records are selected too; they stay hidden until restored
        {"Invert", 1, 30, {{false, true}, {true, true}, {false, false}, {true, false}}},
        {"Disregard", 2, 31, {{false, false}, {false, true}, {false, false}, {false, false}}},
        {"Restore", 3, 32, {{false, true}, {false, true}, {false, true}, {false, true}}},
        {"Clear", 5, 33, {{false, true}, {false, true}, {false, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are reset before each run, so the button is checked from the same start as the
        // menu item.
        SetFlags(start);
        Main.mnuSelection[static_cast<size_t>(c.menuIndex)]->trigger();
        EXPECT_EQ(GetFlags(), c.after);
        SetFlags(start);
        Main.Toolbar1->Click(c.button);
        EXPECT_EQ(GetFlags(), c.after);
    }
    // nothing selected: nothing is set aside
    SetFlags({{false, true}});
    Main.mnuSelection[2]->trigger();
    EXPECT_EQ(GetFlags(), (std::vector<Flags>{{false, true}}));
}

// Buttons 19 and 20 set the component to 1 and 2, 22 to 24 the coordinate system to 1 to 3, and 27
// and 28 the foliation plane to 1 and 2.
TEST_F(frmFabriloMenus, ToolbarViewButtonsSetTheStateAndTheMenuChecks) {
    ToolbarControl& bar = *Main.Toolbar1;
    // the cases step from the state of a loaded window: Kre, geographic, horizontal
    bar.Click(19);
    bar.Click(23);
    bar.Click(27);
    struct Case {
        int button;
        int16_t component, system, plane;
    };
    // Each case changes one of the three values and keeps the other two from the case before, so
    // the order of the cases matters; the last one leaves the geographic system in force.
    const Case cases[] = {{20, 2, 2, 1}, {24, 2, 3, 1}, {28, 2, 3, 2}, {22, 2, 1, 2},
                          {19, 1, 1, 2}, {27, 1, 1, 1}, {23, 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        bar.Click(c.button);
        EXPECT_EQ(AnisoComponent, c.component);
        EXPECT_EQ(CoorSystem, c.system);
        EXPECT_EQ(FoliPlane, c.plane);
        // The clicked button must stay down, and the Kre/Kim and view menu checks must mark only
        // the current component and system; view item 4 is never checked here.
        EXPECT_EQ(bar.Value(c.button), 1);
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(Main.mnuAnisoReIm[static_cast<size_t>(k)]->isChecked(), k == c.component);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(Main.mnuView[static_cast<size_t>(k)]->isChecked(), k == c.system);
    }
}

// Opens Group Statistics with button 14 and closes it with its menu item, then opens the data
// table with button 17, closes it with its own close box and opens and closes it from its menu
// item.
TEST_F(frmFabriloMenus, ToolWindowsFollowTheirButtonsAndMenuChecks) {
    ToolbarControl& bar = *Main.Toolbar1;
    // The button opens the window and checks its menu item.
    bar.Click(14);
    EXPECT_FALSE(Forms::GroupStatistics().isHidden());
    EXPECT_TRUE(Main.mnuAnalysis[1]->isChecked());
    // the menu item closes what the button opened, and releases the button
    Main.mnuAnalysis[1]->trigger();
    EXPECT_FALSE(Forms::IsLoaded("frmGroupStatistics"));
    EXPECT_FALSE(Main.mnuAnalysis[1]->isChecked());
    EXPECT_EQ(bar.Value(14), 0);

    bar.Click(17);
    EXPECT_FALSE(Forms::DataTable().isHidden());
    EXPECT_TRUE(Main.mnuDataTable->isChecked());
    // Regression: closed by its own close box, the table left "Data Table" checked,
    // so that the next choice of the item only cleared the check.
    Forms::DataTable().close();
    EXPECT_FALSE(Forms::IsLoaded("frmDataTable"));
    EXPECT_EQ(bar.Value(17), 0);
    EXPECT_FALSE(Main.mnuDataTable->isChecked());
    // FlushDeletes runs after each close, before the window is opened anew or the test ends, so
    // the table just closed is gone before the item opens it again.
    FlushDeletes();
    Main.mnuDataTable->trigger();
    EXPECT_FALSE(Forms::DataTable().isHidden());
    EXPECT_EQ(bar.Value(17), 1);
    Main.mnuDataTable->trigger();
    EXPECT_FALSE(Forms::IsLoaded("frmDataTable"));
    EXPECT_FALSE(Main.mnuDataTable->isChecked());
    FlushDeletes();
}

// Button 15 and Analysis item 3 open the contour window; it is a child of the main window and its
// own CLOSE button releases the button and the check.
TEST_F(frmFabriloMenus, ContourWindowFollowsButtonFifteenAndAnalysisItemThree) {
    ToolbarControl& bar = *Main.Toolbar1;
    bar.Click(15);
    EXPECT_FALSE(Forms::Contour().isHidden());
    EXPECT_TRUE(Main.mnuAnalysis[3]->isChecked());
    EXPECT_EQ(Forms::Contour().parentWidget(), &Main);
    // closed by its own button, it releases the button and clears the check
    Forms::Contour().cmdCLOSE->click();
    EXPECT_FALSE(Forms::IsLoaded("frmContour"));
    EXPECT_EQ(bar.Value(15), 0);
    EXPECT_FALSE(Main.mnuAnalysis[3]->isChecked());
    FlushDeletes();
    Main.mnuAnalysis[3]->trigger();
    EXPECT_FALSE(Forms::Contour().isHidden());
    EXPECT_EQ(bar.Value(15), 1);
    Main.mnuAnalysis[3]->trigger();
    EXPECT_FALSE(Forms::IsLoaded("frmContour"));
    EXPECT_EQ(bar.Value(15), 0);
    FlushDeletes();
}

namespace {

// How the data editor is left in a scripted step, after an edit typed into it.
enum class EditorExit { Save, Cancel, Esc, CloseBox };

// Returns the step run when the data editor shows. It checks that the editor is a modal child of
// the main window with button EditData held down, types "Edited" into the first name cell, commits
// with Return, and then leaves by the chosen way; only Save should keep the edit.
ScriptedModalDialogs::Step EditFirstNameAndLeave(EditorExit exit, frmFabrilo& main) {
    return [exit, &main](QDialog& shown) {
        auto& form = dynamic_cast<frmEditData&>(shown);
        EXPECT_EQ(form.parentWidget(), &main);
        EXPECT_TRUE(form.isModal());
        EXPECT_EQ(main.Toolbar1->Value(ToolbarButton::EditData), 1);
        ASSERT_TRUE(ActivateWindow(form));
        GridControl& grid = *form.scgDataTable;
        ClickCell(grid, 0, 0);
        TypeKeys("Edited");
        PressKey(Qt::Key_Return);
        ASSERT_EQ(grid.Text(0, 0), "Edited");
        switch (exit) {
        case EditorExit::Save:
            form.cmdRead->click();
            break;
        case EditorExit::Cancel:
            form.cmdCancel->click();
            break;
        case EditorExit::Esc:
            PressKey(Qt::Key_Escape);
            break;
        case EditorExit::CloseBox:
            form.close();
            break;
        }
    };
}

} // namespace

// Five ways of opening and leaving the editor; only the two Save cases should change the record,
// the file and the grid.
TEST_F(frmFabriloMenus, DataEditorOpensModalFromTheMenuAndButtonTwelve) {
    struct Case {
        const char* name;
        bool menu;
        EditorExit exit;
    };
    const Case cases[] = {
        {"MenuSave", true, EditorExit::Save},         {"ButtonSave", false, EditorExit::Save},
        {"MenuCancel", true, EditorExit::Cancel},     {"ButtonEsc", false, EditorExit::Esc},
        {"MenuCloseBox", true, EditorExit::CloseBox},
    };
    // The fixture records have only the specimen system, so this view is needed for them to show
    // in the grid.
    Main.Toolbar1->Click(ToolbarButton::SpecimenSystem); // the records can be shown in the specimen system
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a.ams is written again before each case, as a Save case rewrites it.
        WriteFileBytes(A, ABytes);
        OpenA();
        {
            ScriptedModalDialogs dialogs{EditFirstNameAndLeave(c.exit, Main)};
            if (c.menu)
                Main.mnuEdit[1]->trigger();
            else
                Main.Toolbar1->Click(ToolbarButton::EditData);
            // Exactly one modal dialog, the editor, is shown and none was cancelled by the script.
            EXPECT_EQ(dialogs.Shown(), (std::vector<std::string>{"frmEditData"}));
            EXPECT_EQ(dialogs.Cancelled(), 0);
        }
        EXPECT_FALSE(Forms::IsLoaded("frmEditData"));
        FlushDeletes();
        // Once the editor is closed its button must be released.
        EXPECT_EQ(Main.Toolbar1->Value(ToolbarButton::EditData), 0);
        const bool saved = c.exit == EditorExit::Save;
        EXPECT_EQ(Specimens[1].Name, saved ? "Edited" : "S1");
        // The name field starts the record and is padded with spaces: "S1" is stored as "S1    ",
        // and "Edited" fills the six bytes.
        EXPECT_EQ(ReadFileBytes(A).substr(0, 6), saved ? "Edited" : "S1    ");
        // the main window shows the records as they are after the editor
        ASSERT_GE(Main.scgAnisoView->Rows(), 1);
        EXPECT_EQ(Main.scgAnisoView->Text(0, 0), saved ? "Edited" : "S1");
    }
    // Button 23 sets the geographic system again for the tests that follow.
    Main.Toolbar1->Click(23);
}

// Opening the editor on a file, opening and leaving every cell of its first
// row and saving rewrites the file as it was; only K1 to K3, which the
// display computes again from the tensor, may differ, in their last bit.
TEST_F(frmFabriloMenus, DataEditorOpenedAndLeftCellByCellSavesTheFileAsItWas) {
    // Three records with orientation, foliation and lineation data and long names, to exercise as
    // many fields of the format as the editor shows.
    SpecimenList list;
    for (int i = 1; i <= 3; ++i) {
        AnisoSpecimen s = Record("SITE-B-000" + std::to_string(i) + "-long", 0.9 + 0.01 * i);
        s.CoorAvail[2] = s.CoorAvail[3] = s.CoorAvail[4] = true;
        s.OrientAz = 118.85696f + static_cast<float>(i);
        s.OrientInc = 42.49951f;
        s.FoliCode[1] = "B";
        s.FoliAz[1] = 332.3338f;
        s.FoliDip[1] = 31.118f;
        s.LineCode[1] = "L";
        s.LineTrend[1] = 201.14134f;
        s.LinePlunge[1] = 12.60001f;
        const int16_t p[] = {5, 45, 6, 0};
        for (int k = 1; k <= 4; ++k)
            s.P[k] = p[k - 1];
        list.Append(s);
    }
    const fs::path file = Folder / "oriented.ams";
    auto open = [&] {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({file.string()}, 1)};
        Main.mnuOpen->trigger();
    };
    {
        // the file as Save As leaves it after a display: K1 to K3 from the tensor
        ScriptedMessageBoxes quiet;
        // The file is saved, opened and saved again from the loaded records, so the baseline
        // already holds K1 to K3 as the display computes them.
        ASSERT_TRUE(SaveAmsFile(file.string(), list, false, false));
        open();
        ASSERT_TRUE(SaveAmsFile(file.string(), Specimens, false, false));
    }
    const std::string before = ReadFileBytes(file);
    open();
    ASSERT_EQ(SpecimenCount, 3);
    ScriptedModalDialogs dialogs{[](QDialog& shown) {
        auto& form = dynamic_cast<frmEditData&>(shown);
        ASSERT_TRUE(ActivateWindow(form));
        GridControl& grid = *form.scgDataTable;
        // Each cell of the first row is opened with a double-click and left by clicking row 1,
        // which must close its editor without changing the value.
        for (int col = 0; col < grid.Cols(); ++col) {
            SCOPED_TRACE(col);
            DoubleClickCell(grid, 0, col);
            ASSERT_NE(OpenCellEditor(grid), nullptr);
            ClickCell(grid, 1, col); // the focus moves away
            ASSERT_EQ(OpenCellEditor(grid), nullptr);
        }
        form.cmdRead->click();
    }};
    Main.mnuEdit[1]->trigger();
    const std::string after = ReadFileBytes(file);
    // The file must keep its length; the loop then compares it in 4-byte words.
    ASSERT_EQ(after.size(), before.size());
    for (size_t at = 0; at < after.size(); at += 4) {
        const size_t field = at % AmsRecordLength;
        // Offsets 188 to 199 of each record hold K1 to K3, three 4-byte values; a difference of at
        // most 1 in the raw word allows for a change in the last bit.
        const bool k1to3 = field >= 188 && field < 200;
        const uint32_t was = DWordAt(before, at), now = DWordAt(after, at);
        SCOPED_TRACE("record " + std::to_string(at / AmsRecordLength + 1) + ", offset " +
                     std::to_string(field));
        if (k1to3)
            EXPECT_LE(was > now ? was - now : now - was, 1u);
        else
            EXPECT_EQ(HexBytes(after.substr(at, 4)), HexBytes(before.substr(at, 4)));
    }
}

namespace {

// What the main window shows of the data: every cell of the results grid, the
// code lists and the caption.
std::vector<std::string> ShownData(frmFabrilo& main) {
    // Gathers every visible result: the caption, each grid cell from the ID column (-1) on, and
    // the items of the foliation and lineation code lists.
    std::vector<std::string> shown{main.Caption()};
    const GridControl& grid = *main.scgAnisoView;
    for (int row = 0; row < grid.Rows(); ++row)
        for (int col = -1; col < grid.Cols(); ++col)
            shown.push_back(grid.Text(row, col));
    for (ColorListBox* list : {main.odclFoli, main.odclLine})
        for (int i = 0; i < list->ListCount(); ++i)
            shown.push_back(list->ItemText(i));
    return shown;
}

} // namespace

// Regression: after the editor's SAVE the main window went on showing what it
// had changed as before: a record whose orientation was removed stayed in the
// geographic views, a removed code in the lists, until Ctrl+R.
TEST_F(frmFabriloMenus, DataEditorSaveRedisplaysAsAReloadDoes) {
    // Three oriented records; R2 alone has the foliation code "C", so removing its orientation
    // also takes "C" out of the code lists.
    SpecimenList list;
    for (int i = 1; i <= 3; ++i) {
        AnisoSpecimen s = Record("R" + std::to_string(i), 0.9 + 0.01 * i);
        s.CoorAvail[2] = s.CoorAvail[3] = s.CoorAvail[4] = true;
        s.OrientAz = 100.25f * static_cast<float>(i);
        s.OrientInc = 30;
        s.FoliCode[1] = i == 2 ? "C" : "B";
        s.FoliAz[1] = 40;
        s.FoliDip[1] = 20;
        s.P[1] = 6;
        s.P[3] = 6;
        list.Append(s);
    }
    const fs::path file = Folder / "edited.ams";
    // Runs once with the editor opened from the menu and once from the button; the file is written
    // and opened afresh each time.
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "Menu" : "Button");
        {
            ScriptedMessageBoxes quiet;
            ASSERT_TRUE(SaveAmsFile(file.string(), list, false, false));
            ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({file.string()}, 1)};
            Main.mnuOpen->trigger();
        }
        ASSERT_EQ(Main.scgAnisoView->Rows(), 3);
        // The editor asks once before removing what the emptied cells hold; Yes lets it remove
        // them.
        ScriptedMessageBoxes answers{MsgResult::Yes}; // remove what the emptied cells remove
        ScriptedModalDialogs dialogs{[](QDialog& shown) {
            auto& form = dynamic_cast<frmEditData&>(shown);
            ASSERT_TRUE(ActivateWindow(form));
            GridControl& grid = *form.scgDataTable;
            // Column 1 of row 0 is the first record's orientation azimuth, as the check of
            // OrientAz = 56.5 below shows.
            TypeIntoCell(grid, 0, 1, "56.5");
            ClearCell(grid, 1, 2); // R2 leaves the geographic system
            ClearCell(grid, 1, 3); // and its code "C" the data set
            form.cmdRead->click();
        }};
        if (menu)
            Main.mnuEdit[1]->trigger();
        else
            Main.Toolbar1->Click(ToolbarButton::EditData);
        ASSERT_EQ(answers.Shown().size(), 1u);
        FlushDeletes();
        EXPECT_EQ(Specimens[1].OrientAz, 56.5f);
        // R2 has left the geographic system, so the grid shows two rows while the caption still
        // counts all three records.
        EXPECT_EQ(Main.scgAnisoView->Rows(), 2);
        EXPECT_NE(Main.Caption().find("(N = 3)"), std::string::npos);
        const std::vector<std::string> saved = ShownData(Main);
        // The redisplay after Save must equal what a reload of the saved file shows, cell for
        // cell.
        Main.mnuReload->trigger();
        EXPECT_EQ(saved, ShownData(Main));
    }
}

// Closed by its own close box, the group statistics window must unload and release both its button
// and its menu check.
TEST_F(frmFabriloMenus, GroupStatisticsClosedByItselfReleasesItsButtonAndMenuCheck) {
    ToolbarControl& bar = *Main.Toolbar1;
    bar.Click(ToolbarButton::GroupStatistics);
    ASSERT_TRUE(Main.mnuAnalysis[1]->isChecked());
    Forms::GroupStatistics().close();
    EXPECT_FALSE(Forms::IsLoaded("frmGroupStatistics"));
    EXPECT_EQ(bar.Value(ToolbarButton::GroupStatistics), 0);
    EXPECT_FALSE(Main.mnuAnalysis[1]->isChecked());
    FlushDeletes();
}

namespace {

// How the user opens or closes the group statistics window.
enum class Way { F9Key, MenuItem, Button, CloseBox };

// Opens or closes the group statistics window the given way; the same call toggles for the key,
// item and button.
void UseWay(frmFabrilo& main, Way way) {
    switch (way) {
    case Way::F9Key:
        // The F9 shortcut is a window shortcut, so the main window must be active and hold the
        // focus before the key is sent.
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.picFocus->setFocus();
        QTest::keyClick(main.picFocus, Qt::Key_F9);
        break;
    case Way::MenuItem:
        main.mnuAnalysis[1]->trigger();
        break;
    case Way::Button:
        main.Toolbar1->Click(ToolbarButton::GroupStatistics);
        break;
    case Way::CloseBox:
        Forms::GroupStatistics().close();
        break;
    }
}

} // namespace

// Regression: opened again from the menu (F9), the window was made anew and
// showed empty cells until the next redisplay; the toolbar button redisplayed.
TEST_F(frmFabriloMenus, GroupStatisticsShowsTheCurrentValuesAtEveryOpening) {
    // Each case opens, closes and reopens the window in three ways and then checks that the
    // reopened window shows values for the three loaded records.
    OpenA();
    Main.Toolbar1->Click(ToolbarButton::SpecimenSystem); // the fixture's records have no orientation
    // The window is shown so it can become active for the F9 key.
    Main.show();
    struct Case {
        const char* name;
        Way open, close, reopen;
    };
    const Case cases[] = {
        {"KeyKeyKey", Way::F9Key, Way::F9Key, Way::F9Key},
        {"KeyCloseBoxKey", Way::F9Key, Way::CloseBox, Way::F9Key},
        {"MenuMenuMenu", Way::MenuItem, Way::MenuItem, Way::MenuItem},
        {"ButtonCloseBoxMenu", Way::Button, Way::CloseBox, Way::MenuItem},
        {"ButtonButtonKey", Way::Button, Way::Button, Way::F9Key},
        {"KeyKeyButton", Way::F9Key, Way::F9Key, Way::Button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Way way : {c.open, c.close, c.reopen}) {
            // FlushDeletes after each step lets a closed window go before it is opened again.
            UseWay(Main, way);
            FlushDeletes();
        }
        ASSERT_TRUE(Forms::IsLoaded("frmGroupStatistics"));
        frmGroupStatistics& window = Forms::GroupStatistics();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(Main.mnuAnalysis[1]->isChecked());
        EXPECT_EQ(Main.Toolbar1->Value(ToolbarButton::GroupStatistics), 1);
        // Label 60 shows the count of records; the labels listed below must hold values, not be
        // empty.
        EXPECT_EQ(window.lblJelinek[60]->text(), "N = 3");
        for (int cell : {2, 3, 4, 8, 14, 33, 34, 42, 51})
            EXPECT_FALSE(window.lblJelinek[static_cast<size_t>(cell)]->text().isEmpty()) << cell;
        // Each case ends with the window closed, so the next case starts as the first did.
        UseWay(Main, Way::CloseBox);
        FlushDeletes();
    }
    Main.hide();
    Main.Toolbar1->Click(ToolbarButton::GeographicSystem);
}

// Regression: with "Kim" the net showed N = 3 and the contour window counted
// 5, taking in-phase directions of the records without an out-of-phase tensor.
TEST_F(frmFabriloMenus, ContourWindowCountsTheRecordsTheGridAndNetShow) {
    // Five records; those with even k, R0, R2 and R4, also have an out-of-phase tensor, so Kim
    // shows three records and Kre five.
    SpecimenList list;
    for (int k = 0; k < 5; ++k) {
        AnisoSpecimen record = Record("R" + std::to_string(k), 0.9 + 0.03 * k);
        if (k % 2 == 0) {
            record.HasIm = true;
            record.Im.Tensor = record.Re.Tensor;
            record.Im.Kmean = 1e-6;
        }
        list.Append(record);
    }
    // The records are put in place directly, with no file, and numbered so each gets an index.
    Specimens = list;
    SpecimenCount = 5;
    NumberSpecimens(Specimens, SpecimenCount);
    // The contour counting needs the node grid, which is built here as at the program's start.
    ContourNodeTotal = ContourGrid_Build(0, 300, 3); // as the program's start builds it
    ToolbarControl& bar = *Main.Toolbar1;
    bar.Click(ToolbarButton::SpecimenSystem); // the records have no orientation
    struct Case {
        const char* name;
        int button;
        int shown;
    };
    const Case cases[] = {{"InPhase", ToolbarButton::InPhase, 5},
                          {"OutOfPhase", ToolbarButton::OutOfPhase, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.Click(c.button);
        ASSERT_EQ(Main.scgAnisoView->Rows(), c.shown);
        // The grid rows and the group mean's count must agree for each component before the
        // contour window is compared with them.
        ASSERT_EQ(GroupMean.GroupN, c.shown);
        bar.Click(ToolbarButton::Contour);
        frmContour& contour = Forms::Contour();
        EXPECT_EQ(ContourDataCount, c.shown);
        contour.cmdCount->click();
        EXPECT_TRUE(contour.Counted);
        EXPECT_EQ(ContourDataCount, c.shown);
        contour.cmdCopyToClipboard->click();
        // The copied text holds one CRLF-ended line per record counted.
        EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), c.shown);
        contour.cmdCLOSE->click();
        FlushDeletes();
    }
    // Kre and the geographic system are set again for the tests that follow.
    bar.Click(ToolbarButton::InPhase);
    bar.Click(ToolbarButton::GeographicSystem);
}

// Selecting row 1 of the data table and sending a mouse release must select that record in the
// data set, mark its row in the results grid and redraw the stereonet.
TEST_F(frmFabriloMenus, RowsChosenInTheDataTableMarkTheResultsGridAndRedrawThePlots) {
    OpenA();
    Main.Toolbar1->Click(ToolbarButton::SpecimenSystem); // the fixture's records have no orientation
    Main.Toolbar1->Click(ToolbarButton::DataTable);
    GridControl& table = *Forms::DataTable().scgAnisoView;
    const QImage before = Main.Stereo().picStereo->Image();
    ASSERT_EQ(table.Rows(), 3);
    table.SetRowSelected(1, true);
    emit table.MouseUp(1, 0, 0, 0);
    // The table may be sorted differently from the data set, so the record is found by its ID in
    // column -1.
    const int record = std::stoi(table.Text(1, -1));
    for (int i = 1; i <= SpecimenCount; ++i)
        EXPECT_EQ(Specimens[i].Selected, i == record) << i;
    // Each results row is marked exactly when its ID is the record chosen in the table.
    for (int row = 0; row < Main.scgAnisoView->Rows(); ++row)
        EXPECT_EQ(Main.scgAnisoView->RowSelected(row), std::stoi(Main.scgAnisoView->Text(row, -1)) == record)
            << row;
    EXPECT_NE(Main.Stereo().picStereo->Image(), before);
    Main.Toolbar1->Click(ToolbarButton::DataTable);
    Main.Toolbar1->Click(ToolbarButton::GeographicSystem);
    FlushDeletes();
}

// A pane's picture follows only the records' Selected flags: a release in the
// data table that changes none (each of the two of a heading's double-click)
// redraws no pane, one that changes some redraws each pane once.
TEST_F(frmFabriloMenus, DataTableReleasesRedrawThePanesOnlyWhenTheSelectionChanges) {
    // Counts each pane's Refreshed signals to see which releases in the data table redraw the
    // panes.
    OpenA();
    Main.Toolbar1->Click(ToolbarButton::SpecimenSystem); // the fixture's records have no orientation
    Main.Toolbar1->Click(ToolbarButton::DataTable);
    QApplication::processEvents();
    GridControl& table = *Forms::DataTable().scgAnisoView;
    ASSERT_EQ(table.Rows(), 3);
    const std::array<Canvas*, 4> panes{Main.Stereo().picStereo, Main.Histogram().picHisto,
                                       Main.XYPlot1().picXYPlot, Main.XYPlot2().picXYPlot};
    std::array<int, 4> redrawn{};
    std::vector<QMetaObject::Connection> watches;
    // The counters are connected here and disconnected at the end, as the panes outlive the test.
    for (size_t i = 0; i < panes.size(); ++i)
        watches.push_back(QObject::connect(panes[i], &Canvas::Refreshed, [&redrawn, i] { ++redrawn[i]; }));
    const auto pictures = [&panes] {
        std::vector<QImage> images;
        for (Canvas* pane : panes)
            images.push_back(pane->Image());
        return images;
    };
    const std::vector<QImage> unselected = pictures();

    // Row -2 is a heading row; its double-click sorts the table by Km, largest first, and selects
    // no record, so no pane may redraw.
    DoubleClickCellInView(table, -2, 4); // "Km", nothing selected
    for (int row = 1; row < table.Rows(); ++row)
        EXPECT_GE(Val(table.Text(row - 1, 4)), Val(table.Text(row, 4))) << "not sorted by Km at row " << row;
    EXPECT_EQ(redrawn, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pictures(), unselected);

    // Selecting a row changes one record's flag, so each of the four panes must redraw once.
    ClickRow(table, 1);
    const int record = std::stoi(table.Text(1, -1));
    for (int i = 1; i <= SpecimenCount; ++i)
        EXPECT_EQ(Specimens[i].Selected, i == record) << i;
    EXPECT_EQ(redrawn, (std::array<int, 4>{1, 1, 1, 1}));
    const std::vector<QImage> selected = pictures();
    EXPECT_NE(selected[0], unselected[0]); // the stereonet marks the selected record
    // what the panes show is the new selection's picture
    Main.mnuGraphicRedraw->trigger();
    EXPECT_EQ(pictures(), selected);

    redrawn = {};
    // The same row again changes no flag, so no pane redraws.
    ClickRow(table, 1); // the same row again
    EXPECT_EQ(redrawn, (std::array<int, 4>{0, 0, 0, 0}));
    for (const QMetaObject::Connection& watch : watches)
        QObject::disconnect(watch);
    Main.Toolbar1->Click(ToolbarButton::DataTable);
    Main.Toolbar1->Click(ToolbarButton::GeographicSystem);
    FlushDeletes();
}

// The grid is given two rows by hand, with no data loaded.
TEST_F(frmFabriloMenus, ButtonOneCancelledLeavesTheDisplayOtherButtonsRedisplay) {
    GridControl& grid = *Main.scgAnisoView;
    grid.SetRows(2);
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        // Button 1 is Open; cancelled, it must not redisplay, so the two rows stay.
        Main.Toolbar1->Click(1);
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
    EXPECT_EQ(grid.Rows(), 2);
    // a button without a command of its own still redisplays the (empty) data
    Main.Toolbar1->Click(36);
    EXPECT_EQ(grid.Rows(), 0);
}

// Two clicks of button 35 turn the tensor two quarter turns, half a turn; each click shows a plain
// "Rotate" box with OK only.
TEST_F(frmFabriloMenus, RotateButtonTurnsEveryTensorAQuarterPerClick) {
    SpecimenList list;
    list.Append(Record("R", 1.0));
    Specimens = list;
    SpecimenCount = 1;
    const auto before = Specimens[1].Re.Tensor;
    ScriptedMessageBoxes boxes;
    Main.Toolbar1->Click(35);
    Main.Toolbar1->Click(35);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "Rotate");
    EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::OKOnly);
    EXPECT_EQ(boxes.Shown()[0].Title, "Fabrilo5");
    EXPECT_FALSE(boxes.Shown()[0].Custom);
    // half a turn about z is diag(-1, -1, 1): K13 and K23 change sign, the rest
    // stay; the rotation rounds through 32-bit floats, hence the tolerance
    const double expected[] = {before[1], before[2], before[3], before[4], -before[5], -before[6]};
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(Specimens[1].Re.Tensor[i], expected[i - 1], 1e-7) << i;
}

// Ctrl+A, Del and Ctrl+X are shortcuts of the window, but typed into a focused line edit they must
// act on its text and not on the data set.
TEST_F(frmFabriloMenus, TextEditorsKeepCtrlADelAndCtrlX) {
    Main.show();
    QApplication::setActiveWindow(&Main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    // One selected record in use, so a Delete that reaches the menu would set it aside.
    SetFlags({{true, true}});
    int saveSelected = 0, disregard = 0, close = 0;
    // Each counter counts the triggers of one menu item while the test runs.
    auto counter = [](int& n) { return [&n] { ++n; }; };
    auto c1 = QObject::connect(Main.mnuSaveSelectedAs, &QAction::triggered, counter(saveSelected));
    auto c2 = QObject::connect(Main.mnuSelection[2], &QAction::triggered, counter(disregard));
    auto c3 = QObject::connect(Main.mnuClose, &QAction::triggered, counter(close));
    ScriptedFileDialogs dialogs; // a save dialog that opens is cancelled

    // A line edit placed in the main window's central widget, so the window's shortcuts would
    // otherwise see its keys.
    auto* editor = new QLineEdit(Main.centralWidget());
    editor->setText("some text");
    editor->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    // None of the three items was triggered and the record is still loaded, so the keys stayed
    // with the editor.
    EXPECT_EQ(saveSelected + disregard + close, 0);
    EXPECT_EQ(editor->text(), ""); // select all, then delete
    EXPECT_EQ(SpecimenCount, 1);

    // With the focus back on the window's own widget, Delete sets the record aside and Ctrl+A
    // opens Save Selected, whose dialog is cancelled.
    Main.picFocus->setFocus();
    QTest::keyClick(Main.picFocus, Qt::Key_Delete);
    QTest::keyClick(Main.picFocus, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(disregard, 1);
    EXPECT_EQ(saveSelected, 1);
    EXPECT_FALSE(Specimens[1].InUse);
    // The editor belongs to the shared window, so it is deleted here and the counters are
    // disconnected before the test ends.
    delete editor;
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    Main.hide();
}

namespace {

// Points the settings file into the test's folder; afterwards the default
// settings come back, and so do the headings they name (the window lives
// through the whole run).
struct SettingsInFolder {
    // The settings path is saved, then pointed into the test's folder so the dialogs' saves go
    // there.
    SettingsInFolder(frmFabrilo& main, const fs::path& folder) : Main(main), Saved(SettingsFile) {
        SettingsFile = (folder / "MeruxAniso.sav").string();
    }
    // AnisoSet is reset first, then the factor dialog is opened and cancelled by the script so the
    // window takes its headings from the defaults; only then is the old settings path put back.
    ~SettingsInFolder() {
        AnisoSet = DefaultAnisoSettings();
        ScriptedModalDialogs cancel;
        Main.mnuAnisoFac->trigger();
        SettingsFile = Saved;
    }
    frmFabrilo& Main;
    std::string Saved;
};

} // namespace

// Renames factor slot 1 "Xa" and gives it formula 4; every grid, table, label and list that names
// the slot must follow, and the redisplay must compute the new formula.
TEST_F(frmFabriloMenus, FactorDialogRelabelsTheHeadingsAndRedisplays) {
    SettingsInFolder settings(Main, Folder);
    OpenA();
    Main.Toolbar1->Click(ToolbarButton::SpecimenSystem); // the records can be shown in the specimen system
    GridControl& grid = *Main.scgAnisoView;
    ASSERT_EQ(grid.Rows(), 3);
    // Column 6 of the grid shows slot 3, formula 4; column 4, slot 1, must start with a different
    // value.
    const std::string slot3Value = grid.Text(0, 6); // formula 4, k1/k3
    EXPECT_NE(grid.Text(0, 4), slot3Value);
    // The dialog step clicks OK, sets slot 1 to entry 3 with the name "Xa" and slot 2's name to
    // "0", then clicks OK again.
    ScriptedModalDialogs dialogs{[](QDialog& shown) {
        auto& form = dynamic_cast<frmAnisoFac&>(shown);
        form.cmdOK->click();
        form.cboFac[1]->setCurrentIndex(3); // formula 4 in slot 1 too
        form.txtFac[1]->setText("Xa");
        form.txtFac[2]->setText("0"); // names no slot
        form.cmdOK->click();
    }};
    Main.mnuAnisoFac->trigger();
    EXPECT_EQ(dialogs.Shown(), (std::vector<std::string>{"frmAnisoFac"}));
    EXPECT_EQ(dialogs.Cancelled(), 0);

    // Slot 1's heading is column 4 of the grid and column 18 of the data table's two heading rows.
    EXPECT_EQ(grid.Text(-1, 4), "Xa");
    const GridControl& table = *Forms::DataTable().scgAnisoView;
    EXPECT_EQ(table.Text(-2, 18), "Xa");
    EXPECT_EQ(table.Text(-1, 18), "Xa");
    frmGroupStatistics& group = Forms::GroupStatistics();
    // Labels 25 to 27 of group statistics name slots 1 to 3; slot 2, named "0", shows no name.
    EXPECT_EQ(group.lblJelinek[25]->text(), "Xa");
    EXPECT_EQ(group.lblJelinek[26]->text(), "");
    EXPECT_EQ(group.lblJelinek[27]->text(), "P");
    // the redisplay computed slot 1 with its new formula, the same as slot 3's
    EXPECT_EQ(grid.Text(0, 4), slot3Value);
    // Fault pinned: the plot lists kept the names they were filled with. Every
    // list names slot 1 "Xa" now and keeps its choice.
    EXPECT_EQ(Main.Histogram().odclHisto->ItemText(1), " Xa"); // entry 0 is Kmean
    // Each list entry starts with a space, and renaming the entries must keep each list's current
    // choice.
    EXPECT_EQ(Main.Histogram().odclHisto->ListIndex(), 0);
    EXPECT_EQ(Main.Stereo().odclStereoColorCoding->ItemText(4), " Xa");
    for (ColorListBox* list :
         {Main.XYPlot1().odclXYPlot[1], Main.XYPlot1().odclXYPlot[2], Main.XYPlot1().odclXYPlot[3],
          Main.XYPlot2().odclXYPlot[1], Main.XYPlot2().odclXYPlot[2], Main.XYPlot2().odclXYPlot[3]}) {
        EXPECT_EQ(list->ItemText(4), " Xa");
        EXPECT_EQ(list->ItemText(6), " P");
        // Every XY list keeps 24 entries and names slot 1 at entry 4 and P at entry 6.
        EXPECT_EQ(list->ListCount(), 24);
    }
    EXPECT_EQ(Main.XYPlot1().odclXYPlot[1]->ListIndex(), 3);
    EXPECT_EQ(Main.XYPlot2().odclXYPlot[2]->ListIndex(), 8);
    // the read-out names the variable by its new name
    Main.XYPlot1().odclXYPlot[1]->SetListIndex(4);
    QMouseEvent move(QEvent::MouseMove, QPointF(202.5, 142.5),
                     Main.XYPlot1().picXYPlot->mapToGlobal(QPointF(202.5, 142.5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Main.XYPlot1().picXYPlot, &move);
    EXPECT_EQ(Main.XYPlot1().lblXYPlot[1]->text().left(6), " Xa = ");
    // The earlier choice and the geographic system are set again for the tests that follow.
    Main.XYPlot1().odclXYPlot[1]->SetListIndex(3);
    Main.Toolbar1->Click(23);
}

// Confirming the orientation parameters unchanged keeps the data set; changing P1 shows one box
// and closes the data set.
TEST_F(frmFabriloMenus, OrientationDialogClosesTheDataSetOnlyWhenTheParametersChange) {
    SettingsInFolder settings(Main, Folder);
    OpenA();
    const std::string caption = Main.Caption();
    ASSERT_NE(caption, AppTitle());
    // Returns a dialog step that clicks OK, picks the given entry for P1 and clicks OK again.
    auto confirm = [](int p1Entry) {
        return [p1Entry](QDialog& shown) {
            auto& form = dynamic_cast<frmOPAR&>(shown);
            form.cmdOK->click();
            form.cboOP[1]->setCurrentIndex(p1Entry);
            form.cmdOK->click();
        };
    };
    ScriptedMessageBoxes boxes;
    {
        // Entry 1 is P1 = 6, the value in force, so nothing is asked and the records stay.
        ScriptedModalDialogs unchanged{confirm(1)}; // P1 stays 6
        Main.mnuOPAR->trigger();
    }
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(SpecimenCount, 3);
    EXPECT_EQ(Main.Caption(), caption);

    {
        // Entry 2 sets P1 to 9: the box titled "Anisotropy settings" is shown, the data set is
        // closed and the caption goes back to the bare title.
        ScriptedModalDialogs changed{confirm(2)}; // P1 = 9
        Main.mnuOPAR->trigger();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Title, "Anisotropy settings");
    EXPECT_EQ(AnisoSet.P[1], 9);
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(Main.scgAnisoView->Rows(), 0);
    EXPECT_EQ(Main.Caption(), AppTitle());
}

/*
 * Tests the main MDI shell window: its default placement and four tiled child windows, saving its
 * placement on close, the menu and toolbar commands, the bars, opening a file and arranging the
 * children. Each test builds a Shell, which points the settings at a file of its own before the
 * form is loaded and unloads the form when the Shell goes out of scope. Placement is kept in the
 * settings in twips, at 15 twips to a pixel. Message boxes, file dialogs and the main data window
 * are replaced by scripted doubles, so each test can check what would have been shown or called
 * without any user input.
 */
#include "frmMain.h"

#include "AnisoSpecimen.h"
#include "CommonDialog.h"
#include "DataFiles.h"
#include "FormRegistry.h"
#include "MainFormDouble.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "UserSettings.h"
#include "frmDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A shell over its own settings file; unloaded at the end.
struct Shell {
    // Declared before store on purpose: members are initialised in declaration order, so the path
    // is already built when store is constructed from it. Swapping the two fields would hand store
    // an empty string.
    std::string settings;
    ScopedSettingsFile store;
    frmMain* form = nullptr;

    // The name gives each test a settings file in a folder of its own, so a placement stored by
    // one test cannot show up as the starting placement of another.
    explicit Shell(const std::string& name)
        : settings((FreshTestFolder("DocumentShell_" + name) / "user.ini").string()), store(settings) {}
    // Unload checks whether the form is still loaded, so a test may unload the form itself and the
    // destructor can still call Unload again without harm.
    ~Shell() { Unload(); }
    frmMain& Load() {
        form = &Forms::DocumentShell();
        form->show();
        return *form;
    }
    void Unload() {
        if (Forms::IsLoaded("frmMain"))
            Forms::Unload(&Forms::DocumentShell());
        FlushDeletes();
    }
    // A key that was never written reads back as "none", which tells "not stored" apart from any
    // stored number.
    std::string Stored(const char* key) const { return GetSetting("Fabrilo5", "Settings", key, "none"); }
};

std::vector<std::string> ChildCaptions(frmMain& form) {
    std::vector<std::string> captions;
    // Creation order stays fixed whichever child is active or on top, so the captions come out in
    // the order the shell opened the children.
    for (QMdiSubWindow* window : form.mdiArea->subWindowList(QMdiArea::CreationOrder))
        captions.push_back(window->widget()->windowTitle().toStdString());
    return captions;
}

} // namespace

TEST(frmMain, WithoutStoredSettingsOpensAtTheDefaultsWithFourTiledChildren) {
    Shell shell("Defaults");
    frmMain& form = shell.Load();
    EXPECT_EQ(form.windowTitle(), "Project1");
    // 1000 and 6500 twips are 66.7 and 433.3 pixels
    EXPECT_EQ(form.pos(), QPoint(67, 67));
    EXPECT_EQ(form.size(), QSize(433, 433));
    EXPECT_EQ(ChildCaptions(form), (std::vector<std::string>{"Net1", "PLot1", "Table1", "Hystogram1"}));
    ASSERT_NE(form.Document(2, 1), nullptr);
    EXPECT_EQ(form.Document(2, 1)->windowTitle(), "PLot1");
    // Only four children exist, so this second index value finds no window and returns null.
    EXPECT_EQ(form.Document(2, 2), nullptr);
    // tiled horizontally: full width, one under the other
    const auto windows = form.mdiArea->subWindowList(QMdiArea::CreationOrder);
    EXPECT_EQ(windows[0]->width(), form.mdiArea->viewport()->width());
    // Horizontal tiling stacks the children: each one starts exactly where the one above it ends.
    EXPECT_EQ(windows[1]->y(), windows[0]->y() + windows[0]->height());
    // A frmDocument created directly, outside the shell, keeps its designed caption and not a
    // numbered one.
    EXPECT_EQ(frmDocument().windowTitle(), "frmDocument");
}

TEST(frmMain, ClosingStoresThePlacementUnlessMinimised) {
    Shell shell("Placement");
    frmMain& form = shell.Load();
    form.move(150, 120);
    form.resize(500, 400);
    form.mnuFileExit->trigger();
    EXPECT_FALSE(Forms::IsLoaded("frmMain"));
    // Stored values are pixels times 15: 150 becomes 2250, 120 becomes 1800, and below 500 and 400
    // become 7500 and 6000.
    EXPECT_EQ(shell.Stored("MainLeft"), "2250");
    EXPECT_EQ(shell.Stored("MainTop"), "1800");
    EXPECT_EQ(shell.Stored("MainWidth"), "7500");
    EXPECT_EQ(shell.Stored("MainHeight"), "6000");
    shell.Unload();

    // Loading again reads the placement back and divides by 15, so the form reopens at the pixels
    // it closed at.
    frmMain& again = shell.Load();
    EXPECT_EQ(again.pos(), QPoint(150, 120));
    EXPECT_EQ(again.size(), QSize(500, 400));
    again.move(10, 10);
    again.showMinimized();
    ASSERT_TRUE(again.isMinimized());
    again.close();
    // Had the minimised placement been stored, MainLeft would now read 150 (10 times 15); it still
    // holds 2250 from the first close.
    EXPECT_EQ(shell.Stored("MainLeft"), "2250");
}

TEST(frmMain, CommandsWithoutCodeSayWhichHandlerIsMissing) {
    Shell shell("Notices");
    frmMain& form = shell.Load();
    const std::vector<std::pair<QAction*, std::string>> items = {
        {form.mnuFileClose, "mnuFileClose"},
        {form.mnuFileSave, "mnuFileSave"},
        {form.mnuFileSaveAs, "mnuFileSaveAs"},
        {form.mnuFileSaveAll, "mnuFileSaveAll"},
        {form.mnuFileProperties, "mnuFileProperties"},
        {form.mnuFilePrintPreview, "mnuFilePrintPreview"},
        {form.mnuFileSend, "mnuFileSend"},
        {form.mnuEditUndo, "mnuEditUndo"},
        {form.mnuEditPasteSpecial, "mnuEditPasteSpecial"},
        {form.mnuViewRefresh, "mnuViewRefresh"},
        {form.mnuViewOptions, "mnuViewOptions"},
        {form.mnuViewWebBrowser, "mnuViewWebBrowser"},
    };
    // Every item gets fresh scripted boxes, so each one is checked for exactly one message of its
    // own.
    for (const auto& [item, name] : items) {
        SCOPED_TRACE(name);
        ScriptedMessageBoxes boxes;
        item->trigger();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "Add '" + name + "_Click' code.");
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::OKOnly);
    }
    // the toolbar's Save is File > Save; its clipboard and format buttons do nothing
    ScriptedMessageBoxes boxes;
    // Button 3 behaves exactly like File > Save and shows that command's message.
    form.tbToolBar->Click(3);
    // Buttons 5 to 13 show nothing, so after the loop the single message from button 3 is still
    // the only one.
    for (int button = 5; button <= 13; ++button)
        form.tbToolBar->Click(button);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "Add 'mnuFileSave_Click' code.");
    EXPECT_EQ(form.tbToolBar->ToolTip(11), "Align Left");
}

TEST(frmMain, NewWindowCommandsOpenNoWindow) {
    Shell shell("New");
    frmMain& form = shell.Load();
    form.mnuFileNew->trigger();
    form.mnuWindowNewWindow->trigger();
    form.tbToolBar->Click(1);
    // All three routes to a new window leave the four children created at startup unchanged.
    EXPECT_EQ(form.mdiArea->subWindowList().size(), 4);
}

TEST(frmMain, HelpSaysThereIsNoneAndAboutShowsTheVersion) {
    Shell shell("Help");
    frmMain& form = shell.Load();
    ScriptedMessageBoxes boxes;
    form.mnuHelpContents->trigger();
    form.mnuHelpSearchForHelpOn->trigger();
    form.mnuHelpAbout->trigger();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    // Contents and Search share the same message, title and style; only the third box, from About,
    // differs.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes.Shown()[i].Prompt,
                  "Unable to display Help Contents. There is no Help associated with this project.");
        EXPECT_EQ(boxes.Shown()[i].Title, "Project1");
        EXPECT_EQ(boxes.Shown()[i].Buttons, MsgStyle::Information);
    }
    EXPECT_EQ(boxes.Shown()[2].Prompt, "Version 5.0.0");
    // The menu caption keeps its trailing blank as designed.
    EXPECT_EQ(form.mnuHelpAbout->text(), "&About ");
}

TEST(frmMain, ViewItemsShowAndHideTheBars) {
    Shell shell("Bars");
    frmMain& form = shell.Load();
    EXPECT_TRUE(form.mnuViewToolbar->isChecked());
    // A trigger flips the checked state, and the handler shows or hides the toolbar to match that
    // state.
    form.mnuViewToolbar->trigger();
    EXPECT_FALSE(form.mnuViewToolbar->isChecked());
    EXPECT_FALSE(form.tbToolBar->isVisible());
    form.mnuViewStatusBar->trigger();
    EXPECT_FALSE(form.sbStatusBar->isVisible());
    // A second trigger turns the status bar back on and checks the item again.
    form.mnuViewStatusBar->trigger();
    EXPECT_TRUE(form.mnuViewStatusBar->isChecked());
    EXPECT_TRUE(form.sbStatusBar->isVisible());
    EXPECT_EQ(form.sbPanels[0]->text(), "Status");
}

TEST(frmMain, OpenLoadsThroughTheMainWindowAndACancelChangesNothing) {
    Shell shell("Open");
    FakeMainForm main;
    frmMain& form = shell.Load();
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        form.mnuFileOpen->trigger();
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
    // The cancelled dialog is shown once, but nothing reaches the main window: no load and no
    // caption change.
    EXPECT_TRUE(main.calls.empty());

    // one specimen of the one-line text format
    const std::filesystem::path file = FreshTestFolder("DocumentShell_OpenFile") / "t1.txt";
    // One specimen on one line ending in CR LF, in the text format chosen by the Torvane filter
    // below.
    WriteFileBytes(file, "KX1-01 0.34 0.33 0.33 0.001 -0.002 0.003 1.5E-06 3.2E-04 x y 425 1.5 2.5\r\n");
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({file.string()}, DataFilter::Torvane)};
    ScriptedMessageBoxes boxes;
    // Toolbar button 2 takes the same path as File > Open.
    form.tbToolBar->Click(2);
    EXPECT_EQ(main.calls, (std::vector<std::string>{"DisplayData(True)", "Caption " + file.string()}));
    EXPECT_EQ(SpecimenCount, 1);
    // The load fills shared data, so it is cleared here and the data file name is reset, leaving
    // later tests with no specimens.
    ClearData();
    DataFile = "";
}

TEST(frmMain, WindowItemsArrangeTheChildren) {
    Shell shell("Arrange");
    frmMain& form = shell.Load();
    const auto windows = form.mdiArea->subWindowList(QMdiArea::CreationOrder);
    const int width = form.mdiArea->viewport()->width(), height = form.mdiArea->viewport()->height();
    // Columns come from integer division, so the last one takes the remainder: for a viewport 401
    // pixels wide they start at 0, 100, 200 and 300, with widths 100, 100, 100 and 101.
    form.mnuWindowTileVertical->trigger();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windows[i]->geometry(),
                  QRect(width * i / 4, 0, width * (i + 1) / 4 - width * i / 4, height));
    }
    form.mnuWindowTileHorizontal->trigger();
    // The bottom row runs from three quarters of the height down to the full height, taking any
    // odd pixels that the division leaves over.
    EXPECT_EQ(windows[3]->geometry(), QRect(0, height * 3 / 4, width, height - height * 3 / 4));
    form.mnuWindowCascade->trigger();
    EXPECT_LT(windows[0]->x(), windows[1]->x());
    EXPECT_LT(windows[0]->y(), windows[1]->y());
    // A minimised child is an icon; Arrange Icons puts it at the left edge, with its bottom on the
    // last row of the viewport.
    windows[2]->showMinimized();
    form.mnuWindowArrangeIcons->trigger();
    EXPECT_EQ(windows[2]->x(), 0);
    EXPECT_EQ(windows[2]->geometry().bottom(), height - 1);
}

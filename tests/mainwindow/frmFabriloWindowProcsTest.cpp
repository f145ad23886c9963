/*
 * Exercises the main window's procedures: pop-up menu setup on load and menu hiding, selection
 * commands on the global specimen records, view switching, enabling the results frame, the
 * DemagFac toggle and its settings-file write, crosshair drag points, the GED editor form and the
 * stereo test plot. The two menu tests build their own window. The rest share MainWindow() and the
 * global records, so each puts back what it changes. Each toggle test holds a ScopedAnisoSettings
 * and saves and restores the settings file path itself, and FlushDeletes lets a queued form
 * deletion finish before it is checked.
 */
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "AppInfo.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "PopMenu.h"
#include "RecordingDeviceContext.h"
#include "SafeWrite.h"
#include "ScopedAnisoSettings.h"
#include "TestSupport.h"
#include "WorkRecords.h"
#include "frmFabrilo.h"
#include "frmGEDEditor.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// One pop-up menu setup as four recorded calls, in order; the menu tests expect whole repeats of
// this list.
const Calls SetupCalls = {"BooleanOption True", "IntegerOption 0", "ImageList", "Attach"};

// True only when all three menus are visible; a mix makes both this and MenusHidden false.
bool MenusShown(frmFabrilo& main) {
    return main.mnuFile->menuAction()->isVisible() && main.mnuSetting->menuAction()->isVisible() &&
           main.mnuHelp->menuAction()->isVisible();
}

bool MenusHidden(frmFabrilo& main) {
    return !main.mnuFile->menuAction()->isVisible() && !main.mnuSetting->menuAction()->isVisible() &&
           !main.mnuHelp->menuAction()->isVisible();
}

// An in-use record that every coordinate system can show.
AnisoSpecimen Shown(const std::string& name, bool selected) {
    AnisoSpecimen s;
    s.Name = name;
    s.InUse = true;
    s.Selected = selected;
    s.Program = "Merux";
    for (int c = 1; c <= 4; ++c)
        s.CoorAvail[c] = true;
    const double tensor[6] = {1.1, 1.0, 0.9, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = tensor[i - 1];
    s.Re.Kmean = 1e-4;
    return s;
}

// Selected flags of Specimens[1..SpecimenCount], in the same order as the list given to
// LoadRecords.
std::vector<bool> SelectedFlags() {
    std::vector<bool> flags;
    for (int i = 1; i <= SpecimenCount; ++i)
        flags.push_back(Specimens[i].Selected);
    return flags;
}

} // namespace

TEST(frmFabriloWindowProcs, PopMenuGetsItsFourCallsOncePerLoad) {
    frmFabrilo window;
    EXPECT_TRUE(window.PopMenu->Calls().empty());
    window.Form_Load();
    EXPECT_EQ(window.PopMenu->Calls(), SetupCalls);
    EXPECT_EQ(window.PopMenu->AttachedWindow(), &window);
    // a fresh window's menus are shown: True neither shows nor attaches again
    window.Menu_Enable(true);
    EXPECT_EQ(window.PopMenu->Calls().size(), 4u);
    EXPECT_TRUE(MenusShown(window));
    EXPECT_FALSE(window.MenusHidden);
}

TEST(frmFabriloWindowProcs, MenuEnableHidesTwiceAndShowsOnce) {
    frmFabrilo window;
    window.Form_Load();
    window.Menu_Enable(false);
    window.Menu_Enable(false);
    EXPECT_TRUE(MenusHidden(window));
    EXPECT_TRUE(window.MenusHidden);
    // the other menus stay
    EXPECT_TRUE(window.mnuGraphics->menuAction()->isVisible());
    window.Menu_Enable(true);
    EXPECT_TRUE(MenusShown(window));
    EXPECT_FALSE(window.MenusHidden);
    // One setup from Form_Load plus one for each of the three Menu_Enable calls, including the
    // repeated false, gives four runs.
    Calls expected;
    for (int run = 0; run < 4; ++run)
        expected.insert(expected.end(), SetupCalls.begin(), SetupCalls.end());
    EXPECT_EQ(window.PopMenu->Calls(), expected);
}

TEST(frmFabriloWindowProcs, SelectionApplyCommandsAndOtherIndexesOnlyRedisplay) {
    frmFabrilo& main = MainWindow();
    struct Case {
        const char* name;
        int16_t index;
        std::vector<bool> selected;
        std::vector<bool> inUse;
    };
    // start: A selected, B not, C selected and set aside
    const Case cases[] = {
        {"Invert", 0, {false, true, false}, {true, true, false}},
        {"SetAside", 1, {false, false, false}, {false, true, false}},
        {"RestoreAll", 2, {false, false, false}, {true, true, true}},
        {"Clear", 3, {false, false, false}, {true, true, false}},
        {"Four", 4, {true, false, true}, {true, true, false}},
        {"MinusOne", -1, {true, false, true}, {true, true, false}},
    };
    // Every case reloads the three records and empties the grid, so each index starts from the
    // same state and the row count comes only from the redisplay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnisoSpecimen set = Shown("C", true);
        // C starts selected and is then set aside.
        set.InUse = false;
        LoadRecords({Shown("A", true), Shown("B", false), set});
        main.scgAnisoView->SetRows(0);
        main.Selection_Apply(c.index);
        EXPECT_EQ(SelectedFlags(), c.selected);
        std::vector<bool> inUse;
        for (int i = 1; i <= SpecimenCount; ++i)
            inUse.push_back(Specimens[i].InUse);
        EXPECT_EQ(inUse, c.inUse);
        // the redisplay filled the emptied grid with the records in use
        int inUseCount = 0;
        for (bool used : c.inUse)
            inUseCount += used;
        // Worked case: SetAside leaves only B in use, so 1 row; RestoreAll leaves all three in
        // use, so 3 rows.
        EXPECT_EQ(main.scgAnisoView->Rows(), inUseCount);
    }
    // Empties the global records so later tests on MainWindow() start without these three.
    ClearData();
}

TEST(frmFabriloWindowProcs, ViewSwitchShowsTheResultsFrameOnlyInViewOne) {
    frmFabrilo& main = MainWindow();
    struct Case {
        const char* name;
        int16_t index;
        bool startHidden;
        bool hidden;
    };
    const Case cases[] = {
        {"OneShows", 1, true, false},       {"TwoHides", 2, false, true},
        {"ThreeHides", 3, false, true},     {"ZeroKeepsShown", 0, false, false},
        {"FourKeepsHidden", 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own starting visibility; indexes 0 and 4 keep the frame as it was.
        main.fraAnisoView->setHidden(c.startHidden);
        main.View_Switch(c.index);
        EXPECT_EQ(main.fraAnisoView->isHidden(), c.hidden);
    }
    // Leaves the frame shown for the later tests that share MainWindow().
    main.fraAnisoView->setHidden(false);
}

TEST(frmFabriloWindowProcs, DataViewingEnableAlwaysEnablesTheResultsFrame) {
    frmFabrilo& main = MainWindow();
    for (bool enable : {false, true}) {
        // Disabling the frame first shows that the call itself enabled it, for false as well.
        main.fraAnisoView->setEnabled(false);
        main.DataViewing_Enable(enable);
        EXPECT_TRUE(main.fraAnisoView->isEnabled());
    }
}

TEST(frmFabriloWindowProcs, ToggleDemagFacFlipsTheSwitchAndWritesTheSettings) {
    // Kept for the whole test; the settings file path is saved and put back by hand below.
    ScopedAnisoSettings keep;
    const std::string savedFile = SettingsFile;
    const auto folder = FreshTestFolder("ToggleDemagFac");
    SettingsFile = (folder / "MeruxAniso.sav").string();
    AnisoSet = DefaultAnisoSettings();

    MainWindow().ToggleDemagFac();
    EXPECT_FALSE(AnisoSet.DemagFac);
    std::string expected = DefaultSettingsFile;
    // The only change expected in the file: " 1     DemagFac" (15 characters) becomes " 0
    // DemagFac".
    expected.replace(expected.find(" 1     DemagFac"), 15, " 0     DemagFac");
    EXPECT_EQ(ReadFileBytes(SettingsFile), expected);

    MainWindow().ToggleDemagFac();
    EXPECT_TRUE(AnisoSet.DemagFac);
    // A second toggle restores the default file byte for byte.
    EXPECT_EQ(ReadFileBytes(SettingsFile), DefaultSettingsFile);

    SettingsFile = savedFile;
}

// Regression: the switch was flipped before the write, so a failed write left
// the program using a setting the file does not hold.
TEST(frmFabriloWindowProcs, ToggleDemagFacKeepsTheSwitchWhenTheWriteFails) {
    ScopedAnisoSettings keep;
    const std::string savedFile = SettingsFile;
    const auto folder = FreshTestFolder("ToggleDemagFacFails");
    SettingsFile = (folder / "MeruxAniso.sav").string();
    AnisoSet = DefaultAnisoSettings();
    // The file starts with the defaults so it can be checked as unchanged after the failure.
    WriteFileBytes(SettingsFile, DefaultSettingsFile);
    {
        // The write fails at its rename step; the scripted boxes record the message rather than
        // waiting for an answer.
        ScopedWriteFault fault(WriteStep::Rename);
        ScriptedMessageBoxes boxes;
        MainWindow().ToggleDemagFac();
        EXPECT_TRUE(AnisoSet.DemagFac);
        EXPECT_EQ(ReadFileBytes(SettingsFile), DefaultSettingsFile);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // rfind with start 0 returns 0 only when the prompt begins with this text.
        EXPECT_EQ(
            boxes.Shown()[0].Prompt.rfind("The settings file " + SettingsFile + " cannot be written.", 0), 0u)
            << boxes.Shown()[0].Prompt;
        EXPECT_NE(boxes.Shown()[0].Prompt.find("The settings were not changed."), std::string::npos);
        EXPECT_EQ(boxes.Shown()[0].Title, AppTitle());
    }
    SettingsFile = savedFile;
}

TEST(frmFabriloWindowProcs, CrosshairPressSetsAllFourDragPoints) {
    frmFabrilo& main = MainWindow();
    float x = 12.5f, y = 40.25f;
    for (int16_t button : {1, 4}) {
        // All points start at -1, so each must be written by the press, for both buttons.
        main.Drag.StartX = main.Drag.StartY = main.Drag.EndX = main.Drag.EndY = -1;
        main.Crosshair_MouseDown(button, 0, x, y);
        EXPECT_EQ(main.Drag.StartX, 12.5f);
        EXPECT_EQ(main.Drag.EndX, 12.5f);
        EXPECT_EQ(main.Drag.StartY, 40.25f);
        EXPECT_EQ(main.Drag.EndY, 40.25f);
    }
    // the clear leaves the points as they are
    main.Crosshair_Clear(4, 0, x, y);
    EXPECT_EQ(main.Drag.EndY, 40.25f);
}

TEST(frmFabriloWindowProcs, ShowGedEditorOpensOneModelessEditorWithoutOwner) {
    frmFabrilo& main = MainWindow();
    // Requires that no editor is loaded yet, or the checks below would prove nothing.
    ASSERT_FALSE(Forms::IsLoaded("frmGEDEditor"));
    main.ShowGedEditor();
    ASSERT_TRUE(Forms::IsLoaded("frmGEDEditor"));
    frmGEDEditor& editor = Forms::GEDEditor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isModal());
    // No parent: the editor is a top-level window that the main window does not own.
    EXPECT_EQ(editor.parentWidget(), nullptr);
    // a second call shows the same window
    editor.hide();
    main.ShowGedEditor();
    EXPECT_EQ(&Forms::GEDEditor(), &editor);
    EXPECT_TRUE(editor.isVisible());
    Forms::Unload(&editor);
    // Runs the deletion queued by Unload before IsLoaded is checked.
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmGEDEditor"));
}

TEST(frmFabriloWindowProcs, StereoTestPlotDrawsTheGlobalReadingsWhereItIsTold) {
    frmFabrilo& main = MainWindow();
    // Centre (100, 120) and diameter 200 give the primitive a radius of 100.
    double x0 = 100, y0 = 120, diameter = 200;
    int16_t symbolSize = 5, fontSize = 12;
    // nothing fills the readings: nothing is drawn
    RecordingDeviceContext empty;
    main.StereoTestPlot(empty, x0, y0, diameter, symbolSize, fontSize);
    EXPECT_TRUE(empty.Calls().empty());

    const TestReadingsRecord saved = TestReadings;
    for (int i = 1; i <= 320; ++i) {
        TestReadings.Readings1[i] = i;
        TestReadings.Readings3[i] = 90;
    }
    // the first direction due north on the primitive: (100, 120 - 100)
    TestReadings.Readings3[1] = 0;
    RecordingDeviceContext dc;
    main.StereoTestPlot(dc, x0, y0, diameter, symbolSize, fontSize);
    // Restored before any assertion, so an ASSERT that returns early cannot leave the global
    // readings changed.
    TestReadings = saved;
    std::vector<std::vector<int>> circles;
    // The 50-unit width limit keeps the 6-unit symbols and drops larger circles such as the
    // primitive.
    for (const DcCall& c : dc.Calls("Ellipse"))
        if (c.Args[2] - c.Args[0] < 50)
            circles.push_back(c.Args);
    ASSERT_EQ(circles.size(), 320u);
    // size 5 x 1.2 = 6: corners 3 either side
    EXPECT_EQ(circles[0], (std::vector<int>{97, 17, 103, 23}));
    // The second reading, with Readings3 at 90, is centred on the plot centre (100, 120).
    EXPECT_EQ(circles[1], (std::vector<int>{97, 117, 103, 123}));
}

/*
 * Exercises the main window's procedures: pop-up menu setup on load and menu hiding, selection
 * commands on the global specimen records, view switching, enabling the results frame, the
 * DemagFac toggle and its settings-file write, crosshair drag points, the GED editor form, the
 * stereo test plot and the instrument status strip. The two menu tests build their own window. The
 * other tests share MainWindow() and the global records, so each one puts back what it changes:
 * settings, settings file path, test readings, frame visibility or the loaded records. The
 * frmFabriloStatus fixture zeroes the four instrument records around every status test, and Look
 * gathers a box's text, tool tip and colours into one value to compare.
 */
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "AppInfo.h"
#include "Canvas.h"
#include "ColorValue.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "InstrumentState.h"
#include "MessageBox.h"
#include "PopMenu.h"
#include "RecordingDeviceContext.h"
#include "SafeWrite.h"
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

// The four calls the pop-up menu records for one setup, in order; the menu tests compare the
// recorded calls against whole repeats of this list.
const Calls SetupCalls = {"BooleanOption True", "IntegerOption 0", "ImageList", "Attach"};

// True only when the File, Setting and Help menus are all visible; a mix of shown and hidden makes
// both this and MenusHidden false.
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
    // Coordinate systems at indexes 1 to 4 are all marked available, so no coordinate choice can
    // leave the record off the grid.
    for (int c = 1; c <= 4; ++c)
        s.CoorAvail[c] = true;
    // Six components copied into Re.Tensor[1..6]: three different diagonal values and three zero
    // off-diagonal values.
    const double tensor[6] = {1.1, 1.0, 0.9, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = tensor[i - 1];
    s.Re.Kmean = 1e-4;
    return s;
}

// Reads Selected from Specimens[1] through Specimens[SpecimenCount], so the result lines up with
// the list given to LoadRecords; no records gives an empty vector.
std::vector<bool> SelectedFlags() {
    std::vector<bool> flags;
    for (int i = 1; i <= SpecimenCount; ++i)
        flags.push_back(Specimens[i].Selected);
    return flags;
}

} // namespace

TEST(frmFabriloUnreached, PopMenuGetsItsFourCallsOncePerLoad) {
    frmFabrilo window;
    // A new window has recorded no pop-up menu calls; Form_Load does exactly one setup and
    // attaches the menu to this window.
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

TEST(frmFabriloUnreached, MenuEnableHidesTwiceAndShowsOnce) {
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
    // Load gives one setup, and each of the three Menu_Enable calls adds one more, including the
    // repeated false, so four runs of SetupCalls are expected.
    Calls expected;
    for (int run = 0; run < 4; ++run)
        expected.insert(expected.end(), SetupCalls.begin(), SetupCalls.end());
    EXPECT_EQ(window.PopMenu->Calls(), expected);
}

TEST(frmFabriloUnreached, SelectionApplyCommandsAndOtherIndexesOnlyRedisplay) {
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
    // Each case reloads the same three records and empties the grid, so no case depends on the one
    // before and the row count afterward comes only from the redisplay. Index 0 ends with A and B
    // swapped and C unselected; 1 sets aside the selected A and clears every selection; 2 puts C
    // back in use; 3 only clears the selections; 4 and -1 change nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // C starts selected and is then set aside by clearing InUse.
        AnisoSpecimen set = Shown("C", true);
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
        // Worked case: after SetAside only B is in use, so the grid ends with 1 row; after
        // RestoreAll all 3 records are in use, giving 3 rows.
        EXPECT_EQ(main.scgAnisoView->Rows(), inUseCount);
    }
    // Empties the global records so later tests on MainWorkWindow() start without these three.
    ClearData();
}

TEST(frmFabriloUnreached, ViewSwitchShowsTheResultsFrameOnlyInViewOne) {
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
    // Each case sets the starting visibility itself. Indexes 0 and 4 leave the frame as it was,
    // shown or hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.fraAnisoView->setHidden(c.startHidden);
        main.View_Switch(c.index);
        EXPECT_EQ(main.fraAnisoView->isHidden(), c.hidden);
    }
    // Leaves the frame shown for the later tests that share MainWindow().
    main.fraAnisoView->setHidden(false);
}

TEST(frmFabriloUnreached, DataViewingEnableAlwaysEnablesTheResultsFrame) {
    frmFabrilo& main = MainWindow();
    for (bool enable : {false, true}) {
        // The frame is disabled before each call, so a pass shows that the call itself enabled it,
        // for false as well as true.
        main.fraAnisoView->setEnabled(false);
        main.DataViewing_Enable(enable);
        EXPECT_TRUE(main.fraAnisoView->isEnabled());
    }
}

TEST(frmFabriloUnreached, ToggleDemagFacFlipsTheSwitchAndWritesTheSettings) {
    // The settings and the settings file path are globals shared with other tests, so both are
    // saved here and restored at the end.
    const AnisoSettings savedSettings = AnisoSet;
    const std::string savedFile = SettingsFile;
    const auto folder = FreshTestFolder("ToggleDemagFac");
    // The settings are written into a fresh test folder, not to the path other tests use.
    SettingsFile = (folder / "MeruxAniso.sav").string();
    AnisoSet = DefaultAnisoSettings();

    MainWindow().ToggleDemagFac();
    EXPECT_FALSE(AnisoSet.DemagFac);
    std::string expected = DefaultSettingsFile;
    // The only change expected in the file: the 15 characters " 1     DemagFac" become " 0
    // DemagFac".
    expected.replace(expected.find(" 1     DemagFac"), 15, " 0     DemagFac");
    EXPECT_EQ(ReadFileBytes(SettingsFile), expected);

    MainWindow().ToggleDemagFac();
    EXPECT_TRUE(AnisoSet.DemagFac);
    // Toggling back writes the default file byte for byte, so two toggles leave both the setting
    // and the file where they began.
    EXPECT_EQ(ReadFileBytes(SettingsFile), DefaultSettingsFile);

    AnisoSet = savedSettings;
    SettingsFile = savedFile;
}

// Regression: the switch was flipped before the write, so a failed write left
// the program using a setting the file does not hold.
TEST(frmFabriloUnreached, ToggleDemagFacKeepsTheSwitchWhenTheWriteFails) {
    const AnisoSettings savedSettings = AnisoSet;
    const std::string savedFile = SettingsFile;
    const auto folder = FreshTestFolder("ToggleDemagFacFails");
    SettingsFile = (folder / "MeruxAniso.sav").string();
    AnisoSet = DefaultAnisoSettings();
    // The file starts with the defaults so it can be checked as unchanged after the write fails.
    WriteFileBytes(SettingsFile, DefaultSettingsFile);
    {
        // The write fails at its rename step, and the scripted boxes record the error message
        // rather than waiting for an answer.
        ScopedWriteFault fault(WriteStep::Rename);
        ScriptedMessageBoxes boxes;
        MainWindow().ToggleDemagFac();
        EXPECT_TRUE(AnisoSet.DemagFac);
        EXPECT_EQ(ReadFileBytes(SettingsFile), DefaultSettingsFile);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // rfind with start 0 returns 0 only when the prompt begins with this text, so this checks
        // the opening words and the file path.
        EXPECT_EQ(
            boxes.Shown()[0].Prompt.rfind("The settings file " + SettingsFile + " cannot be written.", 0), 0u)
            << boxes.Shown()[0].Prompt;
        EXPECT_NE(boxes.Shown()[0].Prompt.find("The settings were not changed."), std::string::npos);
        EXPECT_EQ(boxes.Shown()[0].Title, AppTitle());
    }
    // Restored after the inner scope so the fault and the scripted boxes have already ended.
    AnisoSet = savedSettings;
    SettingsFile = savedFile;
}

TEST(frmFabriloUnreached, CrosshairPressSetsAllFourDragPoints) {
    frmFabrilo& main = MainWindow();
    float x = 12.5f, y = 40.25f;
    for (int16_t button : {1, 4}) {
        // All four points are set to -1 first, so each must be written by the press, for button 1
        // and for button 4 alike.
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

TEST(frmFabriloUnreached, ShowGedEditorOpensOneModelessEditorWithoutOwner) {
    frmFabrilo& main = MainWindow();
    // Requires that no editor is loaded yet; an editor left open by an earlier test would stop
    // this test here.
    ASSERT_FALSE(Forms::IsLoaded("frmGEDEditor"));
    main.ShowGedEditor();
    ASSERT_TRUE(Forms::IsLoaded("frmGEDEditor"));
    frmGEDEditor& editor = Forms::GEDEditor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isModal());
    // No parent widget, so the editor is a top-level window that the main window does not own.
    EXPECT_EQ(editor.parentWidget(), nullptr);
    // a second call shows the same window
    editor.hide();
    main.ShowGedEditor();
    // The registry hands back the same object, so the second call created no second editor.
    EXPECT_EQ(&Forms::GEDEditor(), &editor);
    EXPECT_TRUE(editor.isVisible());
    Forms::Unload(&editor);
    // Posted deferred-delete events run here, so a deletion queued by Unload finishes before
    // IsLoaded is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded("frmGEDEditor"));
}

TEST(frmFabriloUnreached, StereoTestPlotDrawsTheGlobalReadingsWhereItIsTold) {
    frmFabrilo& main = MainWindow();
    // Centre (100, 120) and diameter 200 give the primitive circle a radius of 100.
    double x0 = 100, y0 = 120, diameter = 200;
    int16_t symbolSize = 5, fontSize = 12;
    // nothing fills the readings: nothing is drawn
    RecordingDeviceContext empty;
    main.StereoTestPlot(empty, x0, y0, diameter, symbolSize, fontSize);
    EXPECT_TRUE(empty.Calls().empty());

    const TestReadingsRecord saved = TestReadings;
    // Readings are indexed from 1: Readings1 gets 1 to 320 and Readings3 is 90 for every one.
    for (int i = 1; i <= 320; ++i) {
        TestReadings.Readings1[i] = i;
        TestReadings.Readings3[i] = 90;
    }
    // the first direction due north on the primitive: (100, 120 - 100)
    TestReadings.Readings3[1] = 0;
    RecordingDeviceContext dc;
    main.StereoTestPlot(dc, x0, y0, diameter, symbolSize, fontSize);
    // The global readings are put back before any assertion, so an ASSERT that returns early
    // cannot leave them changed for later tests.
    TestReadings = saved;
    std::vector<std::vector<int>> circles;
    // Only ellipses narrower than 50 units are kept, which separates the 6-unit symbols from
    // larger circles such as the primitive.
    for (const DcCall& c : dc.Calls("Ellipse"))
        if (c.Args[2] - c.Args[0] < 50)
            circles.push_back(c.Args);
    ASSERT_EQ(circles.size(), 320u);
    // size 5 x 1.2 = 6: corners 3 either side
    EXPECT_EQ(circles[0], (std::vector<int>{97, 17, 103, 23}));
    // The second reading has Readings3 at 90 and lands on the plot centre (100, 120): corners 97
    // to 103 and 117 to 123.
    EXPECT_EQ(circles[1], (std::vector<int>{97, 117, 103, 123}));
}

// ---- the instrument status panel ----

namespace {

// The visible state of one status box. The defaulted == lets a whole table case be compared in one
// check.
struct BoxLook {
    std::string text;
    std::string tip;
    ColorRef back;
    ColorRef fore;
    bool operator==(const BoxLook&) const = default;
};

// Lets gtest print a BoxLook in failure messages; both colours are printed in hex.
void PrintTo(const BoxLook& b, std::ostream* os) {
    *os << "{\"" << b.text << "\", \"" << b.tip << "\", " << std::hex << b.back << ", " << b.fore << "}";
}

constexpr ColorRef Grey = 0x808080, Black = 0, LightGreen = 0x80FF80, LightRed = 0xC0C0FF, Orange = 0x80C0FF,
                   Red = 0x0000FF;

// The background colour the main window's palette gives; boxes that show no state colour are
// expected to keep it.
ColorRef ParentBack(frmFabrilo& main) {
    return RgbValueFromColor(main.palette().color(QPalette::Window));
}

// Box numbers are keys of picStat, and at() throws for a number the strip does not have, so a test
// that reads a missing box fails at once.
BoxLook Look(frmFabrilo& main, int box) {
    Canvas& c = *main.picStat.at(box);
    return {main.StatusText(box), c.ToolTipText(), c.BackColor(), c.ForeColor()};
}

// Every test starts from the records' zero values.
class frmFabriloStatus : public ::testing::Test {
protected:
    // Reset runs on construction and on destruction, so each status test starts from zeroed
    // records and leaves zeroed records behind.
    frmFabriloStatus() : Main(MainWindow()) { Reset(); }
    ~frmFabriloStatus() override { Reset(); }
    static void Reset() {
        InstInfo = {};
        MeruxState = {};
        CalibInfo = {};
        HcorrInfo = {};
    }
    frmFabrilo& Main;
};

} // namespace

TEST_F(frmFabriloStatus, UpDownStatesInOrder) {
    const ColorRef parent = ParentBack(Main);
    struct Case {
        const char* name;
        bool enabled;
        int16_t available, on;
        BoxLook look;
    };
    // not enabled wins over every flag, then availability, then the switch
    const Case cases[] = {
        {"NotEnabled", false, 1, 1, {"U/D", "Up/Down Manipulator Not Activated", parent, Grey}},
        {"NotAvailable", true, 0, 1, {"U/D", "Up/Down Manipulator Not Available", parent, Grey}},
        {"On", true, 1, 1, {"U/D", "Up/Down Manipulator Enabled", LightGreen, Black}},
        {"Off", true, 1, 0, {"U/D", "Up/Down Manipulator Disabled", LightRed, Black}},
    };
    // Each case writes both flags before StatusUD, so no case relies on what the previous one
    // left; box 6 shows the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeruxState.UDAvailable = c.available;
        MeruxState.UDEnabled = c.on;
        Main.StatusUD(c.enabled);
        EXPECT_EQ(Look(Main, 6), c.look);
    }
}

TEST_F(frmFabriloStatus, RotatorAndTemperatureStates) {
    const ColorRef parent = ParentBack(Main);
    struct Case {
        const char* name;
        bool enabled;
        int16_t available, on, mode, device;
        BoxLook look;
    };
    // Worked cases: Temperature has the rotator unavailable and AuxDevice 3, and shows TEMP in
    // green. Nothing has AuxDevice 2 and shows the rotator as not available. OtherMode has the
    // rotator available and on, but mode 3 shows a greyed ROT.
    const Case cases[] = {
        {"NotEnabled", false, 1, 1, 1, 3, {"ROT/TEMP", "Rot/Temp Not Activated", parent, Grey}},
        {"Off", true, 1, 0, 1, 0, {"ROT", "Rotator Disabled", LightRed, Black}},
        {"ThreeAxis", true, 1, 1, 1, 0, {"ROT 3D", "3D Rotator Enabled", LightGreen, Black}},
        {"OneAxis", true, 1, 1, 2, 0, {"ROT 1A", "1-Axis Rotator Enabled", LightGreen, Black}},
        {"OtherMode", true, 1, 1, 3, 3, {"ROT", "Rot Not Activated", parent, Grey}},
        {"Temperature", true, 0, 1, 1, 3, {"TEMP", "Temp Sensor Connected", LightGreen, Black}},
        {"Nothing", true, 0, 0, 0, 2, {"ROT", "Rotator Not Available", parent, Grey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeruxState.RotAvailable = c.available;
        MeruxState.RotEnabled = c.on;
        MeruxState.RotMode = c.mode;
        MeruxState.AuxDevice = c.device;
        Main.StatusRot(c.enabled);
        EXPECT_EQ(Look(Main, 7), c.look);
    }
}

TEST_F(frmFabriloStatus, CalibrationAndHolderCorrectionWithTheirAges) {
    const ColorRef parent = ParentBack(Main);
    // 46000 days after 30 Dec 1899 is 9 Dec 2025 (python3: date(1899,12,30) + timedelta(46000))
    const std::string date = "09-12-2025";
    struct Case {
        const char* name;
        bool calibration;
        bool enabled;
        int16_t state;
        int32_t days;
        BoxLook look;
    };
    const Case cases[] = {
        {"CalibOff", true, false, 1, 0, {"CALIB", "Calibration", parent, Grey}},
        {"CalibToday",
         true,
         true,
         1,
         0,
         {"CALIB", "Calibration OK: " + date + " (Today)", LightGreen, Black}},
        {"CalibYesterday",
         true,
         true,
         1,
         1,
         {"CALIB", "Calibration OK: " + date + " (Yesterday)", LightGreen, Black}},
        {"CalibDays",
         true,
         true,
         1,
         2,
         {"CALIB", "Calibration OK: " + date + " (2 Days Ago)", LightGreen, Black}},
        // out of date always counts the days, even one
        {"CalibOld",
         true,
         true,
         2,
         1,
         {"CALIB", "Calibration is Out-Of-Date: " + date + " (1 Days Ago)", Orange, Black}},
        {"CalibError", true, true, 3, 5, {"CALIB", "Calibration Error!", Red, Black}},
        {"CalibNone", true, true, 4, 5, {"CALIB", "No Calibration!", Red, Black}},
        {"HcorrOff", false, false, 1, 0, {"HCORR", "Holder Correction", parent, Grey}},
        {"HcorrNA", false, true, 0, 0, {"N/A", "Holder Correction Not Applicable", parent, Grey}},
        {"HcorrOK",
         false,
         true,
         1,
         30,
         {"HCORR", "Holder Correction OK: " + date + " (30 Days Ago)", LightGreen, Black}},
        {"HcorrOld",
         false,
         true,
         2,
         0,
         {"HCORR", "Holder Correction is Out-Of-Date: " + date + " (0 Days Ago)", Orange, Black}},
        {"HcorrSuspicious",
         false,
         true,
         3,
         1,
         {"HCORR", "Holder Correction Suspicious! " + date + " (Yesterday)", LightRed, Black}},
        {"HcorrNone", false, true, 4, 0, {"HCORR", "No Holder Correction!", Red, Black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One table covers both boxes: the calibration flag picks the global record to fill, the
        // status call to make and the box to read (8 or 9).
        CorrectionInfo& info = c.calibration ? CalibInfo : HcorrInfo;
        // Filled as {state, days, 46000}; every case uses the same 46000, which the expected tips
        // show as the date above.
        info = {c.state, c.days, 46000};
        if (c.calibration)
            Main.StatusCalib(c.enabled);
        else
            Main.StatusHcorr(c.enabled);
        EXPECT_EQ(Look(Main, c.calibration ? 8 : 9), c.look);
    }
}

TEST_F(frmFabriloStatus, StatesOutsideTheTableLeaveTheBoxUnchanged) {
    // The disabled calls first give each box a known look to compare against.
    Main.StatusCalib(false);
    Main.StatusHcorr(false);
    const BoxLook calib = Look(Main, 8), hcorr = Look(Main, 9);
    // -1 and 5 lie on either side of the states the table uses (0 to 4).
    for (int16_t state : {-1, 5}) {
        SCOPED_TRACE(state);
        CalibInfo.State = state;
        HcorrInfo.State = state;
        Main.StatusCalib(true);
        Main.StatusHcorr(true);
        EXPECT_EQ(Look(Main, 8), calib);
        EXPECT_EQ(Look(Main, 9), hcorr);
    }
    // state 0 means "not applicable" only for the holder correction
    CalibInfo.State = 0;
    Main.StatusCalib(true);
    EXPECT_EQ(Look(Main, 8), calib);
}

TEST_F(frmFabriloStatus, StatusAllWritesFrequencyFieldAndTheFourBoxes) {
    const ColorRef parent = ParentBack(Main);
    // FreqIndex 2 picks FreqTable[2], so the frequency box is expected to show 3904.5 Hz.
    MeruxState.FreqIndex = 2;
    MeruxState.FreqTable[2] = 3904.5f;
    MeruxState.FieldAmplitude = 400;
    MeruxState.UDAvailable = 1;
    MeruxState.UDEnabled = 1;
    // Calibration state 3 and holder correction state 0 give the Error and Not Applicable tips
    // checked below.
    CalibInfo = {3, 0, 0};
    HcorrInfo = {0, 0, 0};

    Main.StatusAll(true);
    EXPECT_EQ(Look(Main, 5), (BoxLook{" 3904.5 Hz", "Operating Frequency = 3904.5 Hz", parent, Black}));
    EXPECT_EQ(Look(Main, 4), (BoxLook{" 400 A/m", "Field Intensity = 400 A/m (peak value)", parent, Black}));
    EXPECT_EQ(Look(Main, 6).tip, "Up/Down Manipulator Enabled");
    EXPECT_EQ(Look(Main, 7).tip, "Rotator Not Available");
    EXPECT_EQ(Look(Main, 8).tip, "Calibration Error!");
    EXPECT_EQ(Look(Main, 9).tip, "Holder Correction Not Applicable");

    Main.StatusAll(false);
    // the frequency keeps its full tool tip, greyed
    EXPECT_EQ(Look(Main, 5), (BoxLook{" 3904.5 Hz", "Operating Frequency = 3904.5 Hz", parent, Grey}));
    // Unlike the frequency box, the field box falls back to its short tip when disabled.
    EXPECT_EQ(Look(Main, 4), (BoxLook{" 400 A/m", "Field Intensity", parent, Grey}));
    // Each of the four state boxes greys its text when disabled.
    for (int box : {6, 7, 8, 9})
        EXPECT_EQ(Look(Main, box).fore, Grey) << box;
}

TEST_F(frmFabriloStatus, InstrumentReadinessInBoxesTwoAndThree) {
    const ColorRef parent = ParentBack(Main);
    struct Case {
        const char* name;
        int16_t activated, ready;
        const char* text;
        ColorRef fore;
    };
    const Case cases[] = {
        {"NotActivated", 0, 1, "INSTRUMENT IS NOT ACTIVATED", Grey},
        {"Ready", 1, 1, "INSTRUMENT IS READY", Black},
        {"NotReady", 1, 0, "INSTRUMENT IS NOT READY!", Black},
    };
    // the strip has no box 1: the lamp is written nowhere
    ASSERT_EQ(Main.picStat.count(1), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third value starts at 1 so that the check below shows InstStatus_Show sets
        // StatusShown back to 0.
        InstInfo = {c.activated, c.ready, 1};
        // Box 3 is filled in advance so the test can see InstStatus_Show clear it.
        Main.PrintStatus(3, "left over");
        Main.InstStatus_Show();
        EXPECT_EQ(InstInfo.StatusShown, 0);
        const BoxLook two = Look(Main, 2);
        EXPECT_EQ(two.text, c.text);
        EXPECT_EQ(two.fore, c.fore);
        EXPECT_EQ(two.back, parent);
        EXPECT_EQ(Main.StatusText(3), "");
        // Box 1 reads as empty because the strip has no box 1.
        EXPECT_EQ(Main.StatusText(1), "");
    }
}

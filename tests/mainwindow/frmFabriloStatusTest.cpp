// The instrument status panel: boxes written by StatusAll, StatusUD,
// StatusRot, StatusCalib, StatusHcorr and InstStatus_Show.
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "ColorValue.h"
#include "InstrumentState.h"
#include "frmFabrilo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One status box as the tests see it: its text, tool tip and back and fore colours. The defaulted
// equality lets EXPECT_EQ compare a whole box against a table row in one check.
struct BoxLook {
    std::string text;
    std::string tip;
    ColorRef back;
    ColorRef fore;
    bool operator==(const BoxLook&) const = default;
};

// gtest looks up PrintTo in the type's namespace to print a BoxLook when an expectation fails. The
// colours are written in hex so they can be read against the constants below.
void PrintTo(const BoxLook& b, std::ostream* os) {
    *os << "{\"" << b.text << "\", \"" << b.tip << "\", " << std::hex << b.back << ", " << b.fore << "}";
}

constexpr ColorRef Grey = 0x808080, Black = 0, LightGreen = 0x80FF80, LightRed = 0xC0C0FF, Orange = 0x80C0FF,
                   Red = 0x0000FF;

// Inactive or unavailable boxes are expected to take the window's own background. The tests read
// it from the palette here, so the expected value follows whatever style is in use.
ColorRef ParentBack(frmFabrilo& main) {
    return RgbValueFromColor(main.palette().color(QPalette::Window));
}

// picStat.at throws for a box number the strip does not have, so asking for a missing box fails
// the test rather than reading nothing. The text comes through the window's StatusText, while the
// tip and colours come from the box's Canvas.
BoxLook Look(frmFabrilo& main, int box) {
    Canvas& c = *main.picStat.at(box);
    return {main.StatusText(box), c.ToolTipText(), c.BackColor(), c.ForeColor()};
}

// Every test starts from the records' zero values.
class frmFabriloStatus : public ::testing::Test {
protected:
    frmFabriloStatus() : Main(MainWindow()) { Reset(); }
    ~frmFabriloStatus() override { Reset(); }
    // Runs both before and after each test, so one test's instrument records never leak into the
    // next. Assigning {} value-initialises every member to zero.
    static void Reset() {
        InstInfo = {};
        MeruxState = {};
        CalibInfo = {};
        HcorrInfo = {};
    }
    frmFabrilo& Main;
};

} // namespace

// Box 6 is the up/down manipulator. The enabled flag goes in as the argument, and the two
// MeruxState fields supply the rest.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeruxState.UDAvailable = c.available;
        MeruxState.UDEnabled = c.on;
        Main.StatusUD(c.enabled);
        EXPECT_EQ(Look(Main, 6), c.look);
    }
}

// Box 7 serves both the rotator and the temperature sensor. "Temperature" shows TEMP only because
// the rotator is unavailable. "OtherMode" has the same device 3 yet shows the rotator "Not
// Activated" look, because its rotator is available.
TEST_F(frmFabriloStatus, RotatorAndTemperatureStates) {
    const ColorRef parent = ParentBack(Main);
    struct Case {
        const char* name;
        bool enabled;
        int16_t available, on, mode, device;
        BoxLook look;
    };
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

// Both corrections share one CorrectionInfo layout. Calibration is drawn in box 8 and the holder
// correction in box 9, with the same age wording in each.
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
        // A reference picks which global record the case writes, so a single loop covers both
        // StatusCalib and StatusHcorr.
        CorrectionInfo& info = c.calibration ? CalibInfo : HcorrInfo;
        // Aggregate order is state, age in days, then the date serial that the expected tip shows
        // as date. Every case uses the same serial, so only the age wording changes.
        info = {c.state, c.days, 46000};
        if (c.calibration)
            Main.StatusCalib(c.enabled);
        else
            Main.StatusHcorr(c.enabled);
        EXPECT_EQ(Look(Main, c.calibration ? 8 : 9), c.look);
    }
}

// The disabled look is captured first as a baseline. Each unlisted state must then leave both
// boxes exactly as they were, with no blanking and no partial update.
TEST_F(frmFabriloStatus, StatesOutsideTheTableLeaveTheBoxUnchanged) {
    Main.StatusCalib(false);
    Main.StatusHcorr(false);
    const BoxLook calib = Look(Main, 8), hcorr = Look(Main, 9);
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

// StatusAll fills the frequency box 5 and the field box 4, then delegates boxes 6 to 9 to the
// per-box writers checked above.
TEST_F(frmFabriloStatus, StatusAllWritesFrequencyFieldAndTheFourBoxes) {
    const ColorRef parent = ParentBack(Main);
    // The frequency shown is FreqTable[FreqIndex], so index 2 yields 3904.5, printed with a
    // leading space and one decimal.
    MeruxState.FreqIndex = 2;
    MeruxState.FreqTable[2] = 3904.5f;
    MeruxState.FieldAmplitude = 400;
    MeruxState.UDAvailable = 1;
    MeruxState.UDEnabled = 1;
    // Calibration state 3 gives the error tip, and holder state 0 gives the not-applicable tip, as
    // in the earlier tables.
    CalibInfo = {3, 0, 0};
    HcorrInfo = {0, 0, 0};

    Main.StatusAll(true);
    EXPECT_EQ(Look(Main, 5), (BoxLook{" 3904.5 Hz", "Operating Frequency = 3904.5 Hz", parent, Black}));
    EXPECT_EQ(Look(Main, 4), (BoxLook{" 400 A/m", "Field Intensity = 400 A/m (peak value)", parent, Black}));
    EXPECT_EQ(Look(Main, 6).tip, "Up/Down Manipulator Enabled");
    EXPECT_EQ(Look(Main, 7).tip, "Rotator Not Available");
    EXPECT_EQ(Look(Main, 8).tip, "Calibration Error!");
    EXPECT_EQ(Look(Main, 9).tip, "Holder Correction Not Applicable");

    // When disabled, the field box loses its value from the tip but the frequency box keeps its
    // own. Every box turns grey either way.
    Main.StatusAll(false);
    // the frequency keeps its full tool tip, greyed
    EXPECT_EQ(Look(Main, 5), (BoxLook{" 3904.5 Hz", "Operating Frequency = 3904.5 Hz", parent, Grey}));
    EXPECT_EQ(Look(Main, 4), (BoxLook{" 400 A/m", "Field Intensity", parent, Grey}));
    for (int box : {6, 7, 8, 9})
        EXPECT_EQ(Look(Main, box).fore, Grey) << box;
}

// Box 2 carries the readiness sentence, and box 3 is expected to be blanked by the same call.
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
        // StatusShown starts at 1 so the test can see that InstStatus_Show clears it back to 0.
        InstInfo = {c.activated, c.ready, 1};
        // Text is planted in box 3 first, so an empty box 3 afterwards proves InstStatus_Show
        // cleared it rather than never writing it.
        Main.PrintStatus(3, "left over");
        Main.InstStatus_Show();
        EXPECT_EQ(InstInfo.StatusShown, 0);
        const BoxLook two = Look(Main, 2);
        EXPECT_EQ(two.text, c.text);
        EXPECT_EQ(two.fore, c.fore);
        EXPECT_EQ(two.back, parent);
        EXPECT_EQ(Main.StatusText(3), "");
        // Box 1 is absent from picStat, yet StatusText(1) is expected to return empty instead of
        // failing, unlike Look.
        EXPECT_EQ(Main.StatusText(1), "");
    }
}

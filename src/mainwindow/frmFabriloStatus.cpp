// The main window's instrument status panel. Nothing in the program fills the
// instrument state records, so these show the "nothing attached" states.
#include "frmFabrilo.h"

#include "Formatting.h"
#include "InstrumentState.h"
#include "Utilities.h"

#include <string>

namespace {

// 0 lets PrintStatus take the back colour of the box's window.
constexpr ColorRef Parent = 0;
using NamedColor::Black;
constexpr ColorRef Grey = RGB(128, 128, 128);
constexpr ColorRef LightGreen = RGB(128, 255, 128);
constexpr ColorRef LightRed = RGB(255, 192, 192);
constexpr ColorRef Orange = RGB(255, 192, 128);
using NamedColor::Green;
using NamedColor::Red;

// Box 1 is the instrument's ready lamp; InstStatus_Show colours it grey, green or red with no text
// and no tooltip.
constexpr int ReadyLampBox = 1;

// The date, then " (Today)", " (Yesterday)" or " (n Days Ago)".
std::string DateAndAge(const CorrectionInfo& info) {
    // Any other count takes the last form, negative ones too: a Days of -2 gives " (-2 Days Ago)".
    std::string text = DateToDMY(info.Date);
    if (info.Days == 0)
        return text + " (Today)";
    if (info.Days == 1)
        return text + " (Yesterday)";
    return text + " (" + std::to_string(info.Days) + " Days Ago)";
}

// Unlike DateAndAge, this never says Today or Yesterday: a Days of 1 gives " (1 Days Ago)". Both
// out-of-date states (calibration and holder correction) use it.
std::string DaysAgo(const CorrectionInfo& info) {
    return DateToDMY(info.Date) + " (" + std::to_string(info.Days) + " Days Ago)";
}

} // namespace

// Boxes 5 and 4 are painted here, then boxes 6 to 9 through the four Status procedures, all with
// the same flag. One call therefore repaints the whole instrument strip from box 4 on.
void frmFabrilo::StatusAll(bool enabled) {
    // FreqIndex must be a valid index into FreqTable; nothing here checks it.
    const std::string frequency = NumberText(MeruxState.FreqTable[MeruxState.FreqIndex]);
    const std::string field = std::to_string(MeruxState.FieldAmplitude);
    PrintStatusBox(5, Parent, enabled ? Black : Grey, " " + frequency + " Hz",
                   "Operating Frequency = " + frequency + " Hz");
    // When disabled, the field box still shows its value in grey, but its tooltip drops the value.
    // The frequency box keeps the value in both text and tooltip.
    if (enabled)
        PrintStatusBox(4, Parent, Black, " " + field + " A/m",
                       "Field Intensity = " + field + " A/m (peak value)");
    else
        PrintStatusBox(4, Parent, Grey, " " + field + " A/m", "Field Intensity");
    StatusUD(enabled);
    StatusRot(enabled);
    StatusCalib(enabled);
    StatusHcorr(enabled);
}

// The tests run in order. When disabled, availability is not consulted, and any nonzero
// UDAvailable or UDEnabled counts as true.
void frmFabrilo::StatusUD(bool enabled) {
    constexpr int Box = 6;
    if (!enabled)
        PrintStatusBox(Box, Parent, Grey, "U/D", "Up/Down Manipulator Not Activated");
    else if (MeruxState.UDAvailable == 0)
        PrintStatusBox(Box, Parent, Grey, "U/D", "Up/Down Manipulator Not Available");
    else if (MeruxState.UDEnabled != 0)
        PrintStatusBox(Box, LightGreen, Black, "U/D", "Up/Down Manipulator Enabled");
    else
        PrintStatusBox(Box, LightRed, Black, "U/D", "Up/Down Manipulator Disabled");
}

void frmFabrilo::StatusRot(bool enabled) {
    constexpr int Box = 7;
    constexpr int16_t ThreeAxis = 1, OneAxis = 2, TemperatureSensor = 3;
    // A rotator that is available takes precedence over the auxiliary device. The temperature
    // sensor shows only when RotAvailable is 0 and AuxDevice is 3.
    if (!enabled)
        PrintStatusBox(Box, Parent, Grey, "ROT/TEMP", "Rot/Temp Not Activated");
    else if (MeruxState.RotAvailable != 0) {
        // An enabled rotator whose RotMode is neither 1 nor 2 falls to the grey "Rot Not
        // Activated" state.
        if (MeruxState.RotEnabled == 0)
            PrintStatusBox(Box, LightRed, Black, "ROT", "Rotator Disabled");
        else if (MeruxState.RotMode == ThreeAxis)
            PrintStatusBox(Box, LightGreen, Black, "ROT 3D", "3D Rotator Enabled");
        else if (MeruxState.RotMode == OneAxis)
            PrintStatusBox(Box, LightGreen, Black, "ROT 1A", "1-Axis Rotator Enabled");
        else
            PrintStatusBox(Box, Parent, Grey, "ROT", "Rot Not Activated");
    } else if (MeruxState.AuxDevice == TemperatureSensor)
        PrintStatusBox(Box, LightGreen, Black, "TEMP", "Temp Sensor Connected");
    else
        PrintStatusBox(Box, Parent, Grey, "ROT", "Rotator Not Available");
}

void frmFabrilo::StatusCalib(bool enabled) {
    constexpr int Box = 8;
    if (!enabled) {
        PrintStatusBox(Box, Parent, Grey, "CALIB", "Calibration");
        return;
    }
    // Only states 1 to 4 paint. Any other value, 0 included, leaves box 8 as it was last drawn;
    // calibration has no "not applicable" state.
    switch (CalibInfo.State) {
    case 1:
        PrintStatusBox(Box, LightGreen, Black, "CALIB", "Calibration OK: " + DateAndAge(CalibInfo));
        break;
    case 2:
        PrintStatusBox(Box, Orange, Black, "CALIB", "Calibration is Out-Of-Date: " + DaysAgo(CalibInfo));
        break;
    case 3:
        PrintStatusBox(Box, Red, Black, "CALIB", "Calibration Error!");
        break;
    case 4:
        PrintStatusBox(Box, Red, Black, "CALIB", "No Calibration!");
        break;
    default:
        break;
    }
}

void frmFabrilo::StatusHcorr(bool enabled) {
    constexpr int Box = 9;
    if (!enabled) {
        PrintStatusBox(Box, Parent, Grey, "HCORR", "Holder Correction");
        return;
    }
    // State 0 here means not applicable and greys the box as "N/A". As with calibration, values
    // outside 0 to 4 leave box 9 unchanged.
    switch (HcorrInfo.State) {
    case 0:
        PrintStatusBox(Box, Parent, Grey, "N/A", "Holder Correction Not Applicable");
        break;
    case 1:
        PrintStatusBox(Box, LightGreen, Black, "HCORR", "Holder Correction OK: " + DateAndAge(HcorrInfo));
        break;
    case 2:
        PrintStatusBox(Box, Orange, Black, "HCORR",
                       "Holder Correction is Out-Of-Date: " + DaysAgo(HcorrInfo));
        break;
    case 3:
        PrintStatusBox(Box, LightRed, Black, "HCORR",
                       "Holder Correction Suspicious! " + DateAndAge(HcorrInfo));
        break;
    case 4:
        PrintStatusBox(Box, Red, Black, "HCORR", "No Holder Correction!");
        break;
    default:
        break;
    }
}

// The strip has no box 1 for the ready lamp, so PrintStatusBox skips it; the
// program has no measurement commands to disable for a not-ready instrument.
void frmFabrilo::InstStatus_Show() {
    InstInfo.StatusShown = 0;
    // Activation is checked before readiness, so a not-activated instrument shows the grey lamp
    // whatever Ready holds.
    if (InstInfo.Activated == 0) {
        PrintStatusBox(ReadyLampBox, Grey, Black, "", "");
        PrintStatusBox(2, Parent, Grey, UpperCase("Instrument is not activated"), "");
    } else if (InstInfo.Ready != 0) {
        PrintStatusBox(ReadyLampBox, Green, Black, "", "");
        PrintStatusBox(2, Parent, Black, UpperCase("Instrument is ready"), "");
    } else {
        PrintStatusBox(ReadyLampBox, Red, Black, "", "");
        PrintStatusBox(2, Parent, Black, UpperCase("Instrument is not ready!"), "");
    }
    // Box 3 is blanked, with empty text and tooltip, on every call.
    PrintStatusBox(3, Parent, Black, "", "");
}

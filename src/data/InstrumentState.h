#pragma once

#include "Arrays.h"

#include <cstdint>

// State of an attached measuring instrument. Nothing in this program fills
// these records: they keep their zero values, and the status procedures that
// read them show the "nothing attached" states.
struct InstrumentInfo {
    int16_t Activated = 0;
    int16_t Ready = 0;
    int16_t StatusShown = 0;
};

struct MeruxStateRecord {
    int16_t RotAvailable = 0;
    int16_t RotEnabled = 0;
    int16_t AuxDevice = 0; // 3: temperature sensor attached
    int16_t RotMode = 0;   // 1 three-axis, 2 one-axis rotator
    int16_t UDAvailable = 0;
    int16_t UDEnabled = 0;
    int16_t FreqIndex = 0;      // 0..10 into FreqTable
    Arr0<float, 10> FreqTable;  // Hz
    int16_t FieldAmplitude = 0; // A/m
    float ReadingScale = 0;     // divisor of the 640 readings; 0 leaves them unscaled
};

// Calibration or holder-correction state.
struct CorrectionInfo {
    int16_t State = 0;
    int32_t Days = 0; // age in days
    double Date = 0;  // days since 30 Dec 1899; 0 = none
};

extern InstrumentInfo InstInfo;
extern MeruxStateRecord MeruxState;
extern CorrectionInfo CalibInfo;
extern CorrectionInfo HcorrInfo;

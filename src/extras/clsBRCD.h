#pragma once

#include <QVariant>

#include <cstdint>
#include <string>

// One bulk susceptibility measurement of a specimen: a record of public
// members in the order below, with no checks on what is stored. Re is the
// in-phase, Im the out-of-phase part. The 32-bit numbers are single-precision
// values; their units are the measuring program's. MDate and MTime are empty
// variants until set (a QDate and a QTime when known).
class clsBRCD {
public:
    std::string SpecName;
    int16_t Index = 0;
    int16_t Freq = 0;
    float FreqVal = 0;
    float Field = 0;
    float Temp = 0;
    float Time = 0;
    float Heat = 0;
    float Water = 0;
    float Volume = 0;
    float Mass = 0;
    float Density = 0;
    float KMeasRe = 0;
    float KMeasIm = 0;
    float KRe = 0;
    float KIm = 0;
    float Phase = 0;
    float KVolRe = 0;
    float KVolIm = 0;
    float KMassRe = 0;
    float KMassIm = 0;
    float DriftRe = 0;
    float DriftIm = 0;
    float HolderRe = 0;
    float HolderIm = 0;
    float Range = 0;
    float TimeCycle = 0;
    float TimeMeas = 0;
    QVariant MDate;
    QVariant MTime;
    std::string Note;
};

#pragma once

#include "Arrays.h"

#include <cstdint>
#include <string>

// The result block of one susceptibility component. Doubles read 0 until filled.
struct AnisoResult {
    double Kmean = 0;              // mean susceptibility, SI
    double KmeanErr = 0;
    Arr1<double, 6> K;             // 1..3: k1 >= k2 >= k3 of the normalised tensor; 4..6 stay 0
    Arr1<double, 6> KErr;          // 1..3: errors of k1..k3
    Arr1<double, 6> Tensor;        // specimen frame: K11, K22, K33, K12, K23, K13
    Arr1<double, 6> TensorCur;     // the same rotated into ResultCoor
    Arr1<double, 3> Dec;           // degrees, Kmax, Kint, Kmin in ResultCoor
    Arr1<double, 3> Inc;
    Arr2<double, 3, 3> Vec;        // column k is principal direction k, specimen frame as stored
    Arr2<double, 3, 3> VecCur;     // the evaluation's: column k is direction k in ResultCoor
    Arr1<double, 3> EllA;          // confidence semi-angles, degrees
    Arr1<double, 3> EllB;
    Arr1<double, 3> EllC;          // ellipse orientation, degrees (group result only)
    Arr0<double, 3> FTest;         // 0 F, 1 F12, 2 F23, 3 F13
    bool operator==(const AnisoResult&) const = default;
};

// A factor value that means "undefined": grids show an empty cell and the
// group statistics leave it out.
constexpr float UndefinedFactor = 1e9f;

// One oriented rock specimen; fields in declaration order of the record.
struct AnisoSpecimen {
    std::string Name;
    int16_t Index = 0;             // 1..N in the data set
    bool InUse = false;
    int16_t MeasMode = 0;          // -1 AMS(H), 0 3D, 1 1A, 2 MAN
    std::string AmsText;
    int16_t GroupN = 0;            // group records: group size
    float Field = 0;               // A/m
    float AmsValue1 = 0;
    int16_t FreqIdx = 0;
    std::string FreqName;
    float Freq = 0;                // Hz
    std::string Instrument;
    std::string Program;           // "Merux": tensors taken as geographic
    double AmsValue2 = 0;
    float AscValue1 = 0;
    float AscValue2 = 0;
    bool AscFlag = false;
    float AscValue3 = 0;
    float AmsValue3 = 0;
    std::string Site;
    Arr1<float, 3> SiteCoord;      // longitude, latitude, third value
    std::string Rock;
    std::string Strat;
    std::string Litho;
    std::string Region;
    Arr1<int16_t, 4> P;            // orientation parameters P1..P4
    int16_t ResultCoor = 0;        // 0 none, 1 specimen, 2 geographic, 3 paleogeographic, 4 tectonic
    Arr0<bool, 4> CoorAvail;       // indexed by coordinate system; element 0 unused
    float OrientAz = 0;
    float OrientInc = 0;
    Arr1<std::string, 4> FoliCode;
    Arr1<float, 4> FoliAz;
    Arr1<float, 4> FoliDip;
    Arr1<double, 4> FoliAzCur;
    Arr1<double, 4> FoliDipCur;
    Arr1<std::string, 4> LineCode;
    Arr1<float, 4> LineTrend;
    Arr1<float, 4> LinePlunge;
    Arr1<double, 4> LineTrendCur;
    Arr1<double, 4> LinePlungeCur;
    AnisoResult Re;                // in-phase component
    bool HasIm = false;
    AnisoResult Im;                // out-of-phase component, .ams files only
    Arr1<float, 8> Factor;         // the eight chosen factors; UndefinedFactor when undefined
    Arr0<float, 8> FactorMean;     // group records: 0 Kmean, 1..8 factors
    Arr0<float, 8> FactorSD;
    Arr1<double, 4> PlotX;         // plotted point in panes 1..4
    Arr1<double, 4> PlotY;
    bool Selected = false;
    bool operator==(const AnisoSpecimen&) const = default;
};

// The one rule for a record shown in the grids, panes, group statistics and
// contour window: in use, evaluated in coorSystem, and holding the component
// shown (1 in-phase: every record; 2 out-of-phase: only one with an
// out-of-phase tensor). Any other component shows no record.
inline bool IsRecordShown(const AnisoSpecimen& record, int16_t coorSystem, int16_t component) {
    return record.InUse && record.ResultCoor == coorSystem &&
           (component == 1 || (component == 2 && record.HasIm));
}

using SpecimenList = List1<AnisoSpecimen>;

// The loaded data set: elements 1..SpecimenCount, Index of element i is i.
extern SpecimenList Specimens;
extern int16_t SpecimenCount;

// The most records a data set holds (its count is 16-bit).
constexpr int MaxSpecimens = 32767;

// State of the current data file, set by the open flow.
extern std::string DataFolder;       // no trailing separator
extern std::string DataFile;         // "" when no file is open
extern int16_t DataFilterIndex;      // 1 .ams, 2 RAN, 3 ARE, 4 ASC, 5 SI2B, 6 Torvane
extern std::string DataFileExt;      // without the dot
extern std::string DataFileBase;     // folder and base name, no extension
extern List1<std::string> SelectedFiles;
extern List1<std::string> FolderFiles;
extern int16_t FolderFileIndex;
extern std::string GedFile;
extern std::string SettingsFile;

// True when the record's program, blanks trimmed, is "Merux": its tensors are
// geographic. Trimmed because a fixed-width file field pads the name.
bool IsMeruxRecord(const AnisoSpecimen& specimen);

// Empties the data set; the file state is not touched.
void ClearData();

// Sets list[i].Index = i for i = 1..count; a count below 1 changes nothing.
void NumberSpecimens(SpecimenList& list, int16_t count);

// Upper bound of a 1-based list, 0 when it has no elements.
template <class T> int32_t SafeUBound(const List1<T>& list) { return list.UBound(); }

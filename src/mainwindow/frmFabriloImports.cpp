// The main window's import and save procedures that no command reaches.
#include "frmFabrilo.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AppInfo.h"
#include "ArrayStats.h"
#include "File640.h"
#include "FileCommands.h"
#include "FileSys.h"
#include "MessageBox.h"
#include "RanFile.h"
#include "RanFileWriter.h"
#include "RuntimeError.h"
#include "TensorFit640.h"
#include "WorkRecords.h"

#include <cmath>
#include <filesystem>

namespace {

const char* const NoFitText = "No record was written: a fit needs at least three different values "
                              "between 10 and 200.";

// The pairs of one straight-line fit; only x in 10..200, bounds included, take part.
class LineFit {
public:
    void Add(double x, double y) {
        if (x >= 10 && x <= 200) {
            mX.Append(x);
            mY.Append(y);
        }
    }
    // y = a + b x; false for fewer than three pairs or all x equal.
    bool Fit(double& a, double& b) const {
        double sa = 0, sb = 0;
        return LinearRegression(mX, mY, a, b, sa, sb);
    }

private:
    List1<double> mX, mY;
};

// The open step of both imports: the chosen file becomes DataFile and its
// folder DataFolder. False, nothing changed, when the user cancels.
bool ChooseImportFile(CommonDialog& dialog, const std::string& filter) {
    dialog.Filter = filter;
    dialog.FileName.clear();
    dialog.InitDir = DataFolder;
    dialog.DialogTitle = "Open data file";
    dialog.CancelError = true;
    // one file is read; the open command may have left multiple selection on
    dialog.Flags &= ~DialogFlags::AllowMultiSelect;
    if (!ShowFileDialogUnlessCancelled(dialog, false))
        return false;
    DataFile = dialog.FileName;
    DataFolder = FileSys().GetParentFolderName(DataFile);
    try {
        SaveLastFolder(LastFolderFile);
    } catch (const RuntimeError&) {
        // no folder file is ever named, so there is nowhere to keep the folder
    }
    return true;
}

// Fits the readings into the record's results; false for a degenerate fit,
// whose results are not finite and must not reach a file.
bool FitRecord(const Arr1<double, Positions640>& readings, AnisoSpecimen& record) {
    AnisoResult& re = record.Re;
    return FitTensorFromReadings(readings, 0, 0, AnisoSet, re.Kmean, re.KmeanErr, re.Tensor, re.K, re.KErr,
                                 re.EllA, re.EllB, re.EllC, re.FTest);
}

// False, with the failure reported, when the file cannot be written.
bool AppendRecord(const std::string& path, AnisoSpecimen& record) {
    try {
        AppendRanRecord(path, record, "");
        return true;
    } catch (const RuntimeError& e) {
        ReportOutputError(e);
        return false;
    }
}

void ReportNoFit() {
    MsgBox(NoFitText, MsgStyle::OKOnly, AppTitle());
}

// Fits the record from readings and appends it to output. A failed fit is
// reported, naming the record and the file, and the next record may still be
// written; false only when the write failed (reported as well).
bool WriteFittedRecord(const Arr1<double, Positions640>& readings, AnisoSpecimen& record,
                       const std::string& output) {
    if (!FitRecord(readings, record)) {
        MsgBox("The tensor fit of the record " + record.Name + " failed: it was not written to " + output +
                   ".",
               MsgStyle::OKOnly, AppTitle());
        return true;
    }
    return AppendRecord(output, record);
}

} // namespace

void frmFabrilo::Import640File() {
    if (!ChooseImportFile(dlgOpen(), "Data files (*.640)|*.640|All files (*.*)|*.*"))
        return;
    List1<Spin640Record> records;
    int16_t count = 0;
    // the reader tells why a file cannot be read
    if (!Read640File(DataFile, records, count))
        return;
    Arr1<double, Positions640> A, B;
    for (int p = 1; p <= Positions640; ++p) {
        LineFit line;
        for (int j = 1; j <= count; ++j)
            line.Add(records[j].Value, records[j].Readings[p]);
        double a = 0, b = 0;
        // without a line at every position there is no tensor to fit
        if (!line.Fit(a, b)) {
            ReportNoFit();
            return;
        }
        A[p] = a;
        // a falling line has no square root: the position keeps 0
        B[p] = b >= 0 ? std::sqrt(b) : 0;
    }
    const std::string output =
        (std::filesystem::path(DataFolder) / (FileSys().GetBaseName(DataFile) + "_AMSH.ran")).string();
    PsiSpecimen.Name = "DSMPSI";
    if (!WriteFittedRecord(A, PsiSpecimen, output))
        return;
    AmdSpecimen.Name = "DSMAmd";
    WriteFittedRecord(B, AmdSpecimen, output);
}

void frmFabrilo::ImportRanToResults() {
    if (!ChooseImportFile(dlgOpen(), "Data files (*.ran)|*.ran|All files (*.*)|*.*"))
        return;
    // added to the data set as it stands; the reader tells why a file cannot be
    // read, and such a file gets no records fitted from the others
    if (!ReadRanFile(DataFile, Specimens, SpecimenCount))
        return;
    NumberSpecimens(Specimens, SpecimenCount);
    for (int c = 1; c <= 6; ++c) {
        LineFit line;
        for (int i = 1; i <= SpecimenCount; ++i) {
            const AnisoSpecimen& s = Specimens[i];
            line.Add(s.Field, s.Re.Kmean * s.Re.Tensor[c]);
        }
        double a = 0, b = 0;
        // a component without a line would write another component's coefficients
        if (!line.Fit(a, b)) {
            ReportNoFit();
            return;
        }
        PsiSpecimen.Re.Tensor[c] = a;
        AmdSpecimen.Re.Tensor[c] = b;
    }
    PsiSpecimen.Name = "TEMPSI";
    PsiSpecimen.Re.Kmean = 1;
    if (!AppendRecord(DataFile, PsiSpecimen))
        return;
    AmdSpecimen.Name = "TEMAmd";
    AmdSpecimen.Re.Kmean = 1;
    AppendRecord(DataFile, AmdSpecimen);
}

void frmFabrilo::SaveCorrectedRan() {
    // The records in memory keep their coordinate flags: the copy alone is
    // marked as having no geographic tensor, so the writer stores specimen
    // coordinates.
    SpecimenList corrected = Specimens;
    for (int i = 1; i <= SpecimenCount; ++i)
        corrected[i].CoorAvail[2] = false;
    // a failed write has been reported by the writer, naming the file and why
    if (!SaveRanFile(DataFileBase + "_corr.ran", corrected, false, false, ""))
        MsgBox("Error in SaveRAN!", MsgStyle::OKOnly, AppTitle());
}

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "AppInfo.h"
#include "CommonDialog.h"
#include "File640.h"
#include "MatrixMath.h"
#include "MessageBox.h"
#include "RanFile.h"
#include "RanFileWriter.h"
#include "TensorFit640.h"
#include "TestSupport.h"
#include "WorkRecords.h"
#include "frmFabrilo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Fixed6(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

double Round3(double v) {
    return std::round(v * 1000) / 1000;
}

// Readings of the tensor t at the 640 positions, rounded to 3 decimals: the
// rounding keeps the fit from being perfect.
Arr1<double, Positions640> RoundedReadings(const double (&t)[6]) {
    Matrix M(Positions640, 6);
    Build640DesignMatrix(-4.3, 0, M);
    Arr1<double, Positions640> r;
    for (int p = 1; p <= Positions640; ++p) {
        double sum = 0;
        for (int k = 1; k <= 6; ++k)
            sum += M(p, k) * t[k - 1];
        r[p] = Round3(sum);
    }
    return r;
}

struct Fitted {
    double Kmean = 0, KmeanErr = 0;
    TensorVector Tensor;
    Arr1<double, 6> K, KErr;
    Arr1<double, 3> EllA, EllB, EllC;
    Arr0<double, 3> FTest;
};

Fitted Fit(const Arr1<double, Positions640>& readings) {
    Fitted f;
    EXPECT_TRUE(FitTensorFromReadings(readings, 0, 0, AnisoSet, f.Kmean, f.KmeanErr, f.Tensor, f.K, f.KErr,
                                      f.EllA, f.EllB, f.EllC, f.FTest));
    return f;
}

void ExpectTensorNear(const Arr1<double, 6>& actual, const Arr1<double, 6>& expected) {
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(actual[c], expected[c], 1e-9) << "component " << c;
}

class frmFabriloImports : public ::testing::Test {
protected:
    frmFabriloImports() : Main(MainWindow()) {
        Folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Reset();
    }
    ~frmFabriloImports() override { Reset(); }
    static void Reset() {
        ClearData();
        DataFile.clear();
        DataFileBase.clear();
        DataFolder.clear();
        PsiSpecimen = {};
        AmdSpecimen = {};
    }
    frmFabrilo& Main;
    fs::path Folder;
};

// Per position p the readings lie on the line a(p) + s(p)² x; a and s are
// readings of two tensors, rounded to 3 decimals, so every line is exact in
// the file's 6 decimals.
class Import640 : public frmFabriloImports {
protected:
    Import640()
        : A(RoundedReadings({1.1, 1.0, 0.9, 0.02, 0.01, 0.03})),
          S(RoundedReadings({0.5, 0.6, 0.4, 0, 0.05, 0})) {}

    std::string Line(double value, bool onLine) const {
        std::string line = Fixed6(value);
        for (int p = 1; p <= Positions640; ++p)
            line += ' ' + Fixed6(onLine ? A[p] + S[p] * S[p] * value : 50.0 + p);
        return line + "\r\n";
    }
    std::string Write(const std::vector<std::pair<double, bool>>& lines) {
        std::string text;
        for (const auto& [value, onLine] : lines)
            text += Line(value, onLine);
        const fs::path path = Folder / "readings.640";
        WriteFileBytes(path, text);
        return path.string();
    }
    Arr1<double, Positions640> A, S;
};

} // namespace

TEST_F(Import640, BoundsTakePartAndValuesOutsideDoNot) {
    // 10 and 200 take part; 9.99 and 200.01 lie off the lines and would spoil them
    const std::string input = Write({{9.99, false}, {10, true}, {100, true}, {200.01, false}, {200, true}});
    const fs::path output = Folder / "readings_AMSH.ran";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({input})};
        ScriptedMessageBoxes boxes;
        Main.Import640File();
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        const ShownFileDialog& shown = dialogs.Shown()[0];
        EXPECT_EQ(shown.Filter, "Data files (*.640)|*.640|All files (*.*)|*.*");
        EXPECT_EQ(shown.DialogTitle, "Open data file");
        EXPECT_EQ(shown.FileName, "");
        EXPECT_EQ(DataFile, input);
        EXPECT_EQ(DataFolder, Folder.string());
        // the data set is not touched
        EXPECT_EQ(SpecimenCount, 0);

        SpecimenList written;
        int16_t count = 0;
        ASSERT_TRUE(ReadRanFile(output.string(), written, count));
        ASSERT_EQ(count, 2 * run);
        EXPECT_EQ(written[count - 1].Name, "DSMPSI");
        EXPECT_EQ(written[count].Name, "DSMAmd");
    }
    ExpectTensorNear(PsiSpecimen.Re.Tensor, Fit(A).Tensor);
    // the second record is fitted from the square roots of the slopes
    ExpectTensorNear(AmdSpecimen.Re.Tensor, Fit(S).Tensor);
    EXPECT_NEAR(PsiSpecimen.Re.Kmean, Fit(A).Kmean, 1e-9);
}

TEST_F(Import640, TooFewValuesInRangeWriteNoRecord) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> lines;
    };
    const Case cases[] = {
        {"AllOutside", {{9.99, true}, {200.01, true}, {300, true}, {0, true}}},
        {"TwoInside", {{10, true}, {200, true}, {5, true}}},
        {"SameValue", {{50, true}, {50, true}, {50, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Write(c.lines);
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({input})};
        ScriptedMessageBoxes boxes;
        Main.Import640File();
        EXPECT_FALSE(fs::exists(Folder / "readings_AMSH.ran"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt,
                  "No record was written: a fit needs at least three different values between 10 and 200.");
        EXPECT_EQ(boxes.Shown()[0].Title, AppTitle());
    }
}

// Regression: a fit that failed wrote no record and said nothing. Every value's
// readings are 50 + p, the same at each position: the slopes are 0, so the
// second record's tensor is zero and has no fit; the first is fitted.
TEST_F(Import640, FailedFitIsReportedNamingTheRecordAndTheFile) {
    const std::string input = Write({{10, false}, {100, false}, {200, false}});
    const fs::path output = Folder / "readings_AMSH.ran";
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({input})};
    ScriptedMessageBoxes boxes;
    Main.Import640File();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt,
              "The tensor fit of the record DSMAmd failed: it was not written to " + output.string() + ".");
    EXPECT_EQ(boxes.Shown()[0].Title, AppTitle());
    SpecimenList written;
    int16_t count = 0;
    ASSERT_TRUE(ReadRanFile(output.string(), written, count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(written[1].Name, "DSMPSI");
}

TEST_F(frmFabriloImports, CancelledOpenChangesNothing) {
    DataFile = "/some/where/kept.ams";
    DataFolder = "/some/where";
    for (bool ranImport : {false, true}) {
        SCOPED_TRACE(ranImport);
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes;
        if (ranImport)
            Main.ImportRanToResults();
        else
            Main.Import640File();
        EXPECT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(DataFile, "/some/where/kept.ams");
        EXPECT_EQ(DataFolder, "/some/where");
        EXPECT_EQ(SpecimenCount, 0);
        EXPECT_EQ(PsiSpecimen.Name, "");
    }
}

namespace {

// A record at field `field` A/m whose tensor components vary with it.
AnisoSpecimen FieldRecord(const std::string& name, float field) {
    AnisoSpecimen s;
    s.Name = name;
    s.InUse = true;
    s.FreqIdx = 1;
    s.Field = field;
    s.Re.Kmean = 1e-4;
    const double t[6] = {1.0 + field / 2000, 1.0, 1.0 - field / 2000, 0.01, field / 10000, -0.02};
    for (int c = 1; c <= 6; ++c)
        s.Re.Tensor[c] = t[c - 1];
    return s;
}

// Least squares by the centred formula b = Sxy / Sxx, a = mean y - b mean x,
// over the records with field 10..200.
void ExpectedLine(int c, double& a, double& b) {
    std::vector<double> x, y;
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Field >= 10 && Specimens[i].Field <= 200) {
            x.push_back(Specimens[i].Field);
            y.push_back(Specimens[i].Re.Kmean * Specimens[i].Re.Tensor[c]);
        }
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / x.size();
        my += y[i] / y.size();
    }
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    b = sxy / sxx;
    a = my - b * mx;
}

} // namespace

TEST_F(frmFabriloImports, RanFieldFitAppendsToTheDataSetAndTheFile) {
    SpecimenList file;
    for (auto [name, field] : std::vector<std::pair<const char*, float>>{
             {"F5", 5}, {"F10", 10}, {"F50", 50}, {"F200", 200}, {"F250", 250}})
        file.Append(FieldRecord(name, field));
    const std::string path = (Folder / "field.ran").string();
    ASSERT_TRUE(SaveRanFile(path, file, false, false, ""));
    // a loaded record at 100 A/m takes part too
    LoadRecords({FieldRecord("Loaded", 100)});

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path})};
        ScriptedMessageBoxes boxes;
        Main.ImportRanToResults();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(dialogs.Shown()[0].Filter, "Data files (*.ran)|*.ran|All files (*.*)|*.*");
        // run 1 adds the five records, run 2 also the two that run 1 appended
        const int expectedCount = run == 1 ? 6 : 13;
        ASSERT_EQ(SpecimenCount, expectedCount);
        for (int i = 1; i <= SpecimenCount; ++i)
            EXPECT_EQ(Specimens[i].Index, i);
        EXPECT_EQ(Specimens[2].Name, "F5");
        EXPECT_EQ(Specimens[3].Field, 10);

        for (int c = 1; c <= 6; ++c) {
            double a = 0, b = 0;
            ExpectedLine(c, a, b);
            EXPECT_NEAR(PsiSpecimen.Re.Tensor[c], a, 1e-15) << c;
            EXPECT_NEAR(AmdSpecimen.Re.Tensor[c], b, 1e-17) << c;
        }
        EXPECT_EQ(PsiSpecimen.Re.Kmean, 1);
        EXPECT_EQ(AmdSpecimen.Re.Kmean, 1);

        SpecimenList back;
        int16_t count = 0;
        ASSERT_TRUE(ReadRanFile(path, back, count));
        ASSERT_EQ(count, 5 + 2 * run);
        EXPECT_EQ(back[count - 1].Name, "TEMPSI");
        EXPECT_EQ(back[count].Name, "TEMAmd");
    }
}

// Regression: a RAN file that could not be read got the two fitted records
// appended all the same, fitted from the records already loaded (and a missing
// file was created for them).
TEST_F(frmFabriloImports, RanFieldFitWritesNothingWhenTheReadFails) {
    SpecimenList file;
    for (float field : {20.0f, 60.0f, 120.0f})
        file.Append(FieldRecord("F", field));
    const fs::path cut = Folder / "cut.ran";
    ASSERT_TRUE(SaveRanFile(cut.string(), file, false, false, ""));
    std::string bytes = ReadFileBytes(cut);
    bytes.resize(bytes.size() - 10);
    WriteFileBytes(cut, bytes);
    struct Case {
        const char* name;
        fs::path path;
        const char* says;
    };
    const Case cases[] = {
        {"CutShort", cut, "cut.ran"},
        {"Missing", Folder / "missing.ran", "missing.ran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // enough loaded records at 10..200 A/m for a fit
        LoadRecords({FieldRecord("L1", 30), FieldRecord("L2", 90), FieldRecord("L3", 150)});
        PsiSpecimen = {};
        AmdSpecimen = {};
        const bool existed = fs::exists(c.path);
        const std::string before = existed ? ReadFileBytes(c.path) : "";
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({c.path.string()})};
        ScriptedMessageBoxes boxes;
        Main.ImportRanToResults();
        // the reader's message, naming the file; no other
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].Prompt.find(c.says), std::string::npos) << boxes.Shown()[0].Prompt;
        EXPECT_EQ(fs::exists(c.path), existed);
        EXPECT_EQ(existed ? ReadFileBytes(c.path) : "", before);
        EXPECT_EQ(SpecimenCount, 3);
        EXPECT_EQ(PsiSpecimen.Name, "");
        EXPECT_EQ(AmdSpecimen.Name, "");
    }
}

TEST_F(frmFabriloImports, SaveCorrectedWritesSpecimenCoordinatesAndKeepsMemory) {
    AnisoSpecimen geo = FieldRecord("G1", 100);
    geo.CoorAvail[1] = true;
    geo.CoorAvail[2] = true;
    geo.OrientAz = 30;
    geo.OrientInc = 60;
    LoadRecords({geo, FieldRecord("S2", 50)});
    DataFileBase = (Folder / "data").string();
    ScriptedMessageBoxes boxes;
    Main.SaveCorrectedRan();
    EXPECT_TRUE(boxes.Shown().empty());
    // memory keeps the geographic flag
    EXPECT_TRUE(Specimens[1].CoorAvail[2]);

    SpecimenList back;
    int16_t count = 0;
    ASSERT_TRUE(ReadRanFile((Folder / "data_corr.ran").string(), back, count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(back[1].Name, "G1");
    EXPECT_FALSE(back[1].CoorAvail[2]);
    EXPECT_FALSE(back[2].CoorAvail[2]);
}

TEST_F(frmFabriloImports, SaveCorrectedReportsFailures) {
    // no records: the writer gives False
    DataFileBase = (Folder / "empty").string();
    {
        ScriptedMessageBoxes boxes;
        Main.SaveCorrectedRan();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "Error in SaveRAN!");
        EXPECT_EQ(boxes.Shown()[0].Title, AppTitle());
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::OKOnly);
    }
    // a folder that does not exist: the writer says why, then the False result is reported
    LoadRecords({FieldRecord("S1", 50)});
    DataFileBase = (Folder / "missing" / "data").string();
    ScriptedMessageBoxes boxes;
    Main.SaveCorrectedRan();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("data_corr.ran"), std::string::npos);
    EXPECT_EQ(boxes.Shown()[1].Prompt, "Error in SaveRAN!");
    EXPECT_FALSE(fs::exists(Folder / "missing"));
}

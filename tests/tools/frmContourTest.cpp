/*
 * Tests the contour window. It plots directions from the loaded data set on a net, counts
 * densities over the shared contour grid when cmdCount (CALCULATE) is pressed, and draws bands or
 * lines from the stored densities. The suite builds the grid once. Each test loads 60 clustered
 * records and opens the form over ToolWindowOwner, which unloads the tool windows when the test
 * ends. ContourK, ContourDataCount, ContourData and the grid are globals that the form fills, so
 * the tests read them directly. Pixel counts on the canvas tell the data markers apart from the
 * contour colours.
 */
#include "frmContour.h"
#include "Canvas.h"
#include "ColorValue.h"
#include "ContourDensity.h"
#include "ContourDirections.h"
#include "ContourGrid.h"
#include "DataSetSupport.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "ProgressBar.h"
#include "TestSupport.h"
#include "ToolWindowOwner.h"
#include "UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Kmax directions about (40, 35), in use and evaluated in the geographic system.
std::vector<AnisoSpecimen> Cluster(int count) {
    // A fixed seed gives every run the same directions, so the density checks repeat exactly.
    std::mt19937 generator(5);
    std::normal_distribution<double> spread(0, 10);
    std::vector<AnisoSpecimen> records(static_cast<size_t>(count));
    for (AnisoSpecimen& s : records) {
        s.InUse = true;
        s.ResultCoor = 2;
        // Kmax is spread with a standard deviation of 10 in declination and 5 in inclination. Kmin
        // and the S1 foliation are the same for every record.
        s.Re.Dec[1] = 40 + spread(generator);
        s.Re.Inc[1] = 35 + spread(generator) / 2;
        s.Re.Dec[2] = 130;
        s.Re.Inc[2] = 10;
        // Foliation S1 at 220/50 supplies the directions that display mode 4 plots in
        // AnotherKindOfDirectionDropsTheCount.
        s.FoliCode[1] = "S1";
        s.FoliAzCur[1] = 220;
        s.FoliDipCur[1] = 50;
    }
    return records;
}

// Pixels of the picture that are neither white nor black.
int ColouredPixels(const Canvas& canvas) {
    int count = 0;
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off, so only the colour decides whether a pixel counts.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            count += pixel != 0xFFFFFF && pixel != 0;
        }
    return count;
}

// Pixels of a contour colour: red blended towards white (the markers are pure red).
int ContourPixels(const Canvas& canvas) {
    int count = 0;
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The test is red at 255 and green equal to blue strictly between 0 and 255, which is
            // red blended with white. Pure red markers (green 0) and white (green 255) are
            // excluded.
            count += pixel.red() == 255 && pixel.green() == pixel.blue() && pixel.green() > 0 &&
                     pixel.green() < 255;
        }
    return count;
}

class frmContourTest : public ::testing::Test {
protected:
    // Runs once for the whole suite: ContourGrid_Build fills the shared grid, and its return value
    // becomes ContourNodeTotal.
    static void SetUpTestSuite() { ContourNodeTotal = ContourGrid_Build(0, 300, 3); }
    // Every test starts from the same 60-record cluster.
    void SetUp() override { LoadDataSet(Cluster(60)); }

    // Installs the main-window double that the form is placed over, and unloads the forms when the
    // test ends.
    ToolWindowOwner Main;
    ScopedViewState View;
};

} // namespace

TEST_F(frmContourTest, OpensWithKmaxOnTheEmptyNet) {
    frmContour& form = Forms::Contour();
    EXPECT_EQ(form.windowTitle(), "Countour Plot");
    EXPECT_TRUE(form.optDisplay[1]->isChecked());
    EXPECT_TRUE(form.optDiscrete[0]->isChecked());
    EXPECT_FALSE(form.chkDataPoint->isChecked());
    EXPECT_FALSE(form.chkShowContours->isChecked());
    EXPECT_TRUE(form.chkProgressBar->isChecked());
    for (QWidget* hidden : std::vector<QWidget*>{form.chkShowGridPoints, form.chkProgressBar,
                                                 form.cmdPendaroExport, form.lblLevels})
        EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
    EXPECT_EQ(form.txtSmooth->text(), "64");
    // The bar runs from 0 to 10000.
    EXPECT_EQ(form.vbalProgressBar1->maximum(), 10000);
    EXPECT_TRUE(form.cmdCount->isDefault());
    // ContourK follows the 64 in the smoothing box as soon as the form opens.
    EXPECT_EQ(ContourK, 64);
    EXPECT_EQ(ContourDataCount, 60);
    EXPECT_FALSE(form.Counted);
    EXPECT_EQ(form.DisplayMode, 1);
    // the red squares of the data on the net
    EXPECT_GT(ColouredPixels(*form.picContour), 100);
    // One step of the up-down raises the box by exactly one.
    form.udSmooth->Step(1);
    EXPECT_EQ(form.txtSmooth->text(), "65");
}

TEST_F(frmContourTest, CalculateCountsWithTheBarRunningAndDraws) {
    frmContour& form = Forms::Contour();
    std::vector<int> bar;
    // Records every value the bar takes during the count.
    QObject::connect(form.vbalProgressBar1, &QProgressBar::valueChanged,
                     [&](int value) { bar.push_back(value); });
    form.cmdCount->click();
    ASSERT_TRUE(form.Counted);
    EXPECT_EQ(ContourNodeCount, 7845);
    ASSERT_GE(bar.size(), 2u);
    // The bar climbs in order to 10000, then drops to 0 when the count ends. is_sorted leaves out
    // that final reset.
    EXPECT_EQ(bar.back(), 0);
    EXPECT_EQ(bar[bar.size() - 2], 10000);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end() - 1));
    EXPECT_FALSE(form.lblContour->text().isEmpty());
    EXPECT_GE(Val(form.lblContour->text().toStdString()), 0.0);
    EXPECT_EQ(form.lblLevels->text().left(3), " 1 ");
    EXPECT_GT(form.MaxDensity, 10);
    EXPECT_GT(form.MeanDensity, 0);
    EXPECT_GT(ContourPixels(*form.picContour), 1000);

    // discrete bands and lines redraw from the stored densities
    const ContourNode before = ContourGrid(150, 150);
    form.optDiscrete[1]->click();
    form.chkShowContours->click();
    EXPECT_TRUE(form.ShowContours);
    EXPECT_EQ(ContourGrid(150, 150).Density, before.Density);
    EXPECT_GT(ColouredPixels(*form.picContour), 1000);
}

// Regression: "Refresh" and a count without directions left the old count in
// force, so ticking a box showed old contours beside new points.
TEST_F(frmContourTest, RefreshAndACountWithoutDirectionsDropTheCount) {
    frmContour& form = Forms::Contour();
    form.cmdCount->click();
    ASSERT_TRUE(form.Counted);
    form.cmdRedraw->click();
    EXPECT_FALSE(form.Counted);
    // After Refresh, no contour colour is left, but the red data squares are.
    EXPECT_EQ(ContourPixels(*form.picContour), 0);
    EXPECT_GT(ColouredPixels(*form.picContour), 100); // the data points
    form.chkShowContours->click();
    // With contours ticked but no count, nothing coloured is drawn, not even the data points.
    EXPECT_EQ(ColouredPixels(*form.picContour), 0);

    form.cmdCount->click();
    ASSERT_TRUE(form.Counted);
    // With an empty data set, the count finds no directions, drops the earlier count, and leaves
    // only the black net.
    LoadDataSet({});
    form.cmdCount->click();
    EXPECT_FALSE(form.Counted);
    EXPECT_EQ(ContourDataCount, 0);
    EXPECT_EQ(ColouredPixels(*form.picContour), 0);
    // Pixel (180, 30) lies on the net's circle, which is drawn black.
    EXPECT_EQ(form.picContour->Image().pixel(180, 30) & 0xFFFFFF, 0u); // the net's circle
}

TEST_F(frmContourTest, EnterCalculatesAndEscRefreshes) {
    frmContour& form = Forms::Contour();
    form.show();
    form.txtSmooth->setFocus();
    // Keys are sent to the form rather than to the box, which tests the form's own Return and
    // Escape handling.
    auto press = [&form](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    };
    press(Qt::Key_Return);
    EXPECT_TRUE(form.Counted);
    press(Qt::Key_Escape);
    // Escape refreshes and drops the count. It does not close the window.
    EXPECT_FALSE(form.Counted);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(frmContourTest, RefusedSmoothingsKeepTheLastGoodValue) {
    frmContour& form = Forms::Contour();
    form.txtSmooth->setText("30");
    form.cmdCount->click();
    ASSERT_TRUE(form.Counted);
    struct Case {
        const char* name;
        const char* text;
        const char* start;
        bool counted;
    };
    // Out-of-range or exponent texts are refused as not whole numbers and leave the earlier count
    // in force. Whole numbers that the count cannot handle are refused later, after the count has
    // been dropped.
    const Case cases[] = {
        {"BeyondSixteenBits", "40000", "The smoothing must be a whole number", true},
        {"JustAbove", "32768", "The smoothing must be a whole number", true},
        {"JustBelow", "-32769", "The smoothing must be a whole number", true},
        {"Exponent", "1e10", "The smoothing must be a whole number", true},
        // 60 directions near one node: e^89 is beyond the float range
        {"KernelOverflows", "89", "The smoothing 89 is too large", false},
        // the top of the range is a whole number, but the count cannot hold it
        {"Highest", "32767", "The smoothing 32767 is too large", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        form.txtSmooth->setText(c.text);
        form.cmdCount->click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt.rfind(c.start, 0), 0u) << boxes.Shown()[0].Prompt;
        EXPECT_EQ(boxes.Shown()[0].Title, "Countour Plot");
        // Every refusal puts the last good value, 30, back in the box and in ContourK.
        EXPECT_EQ(form.txtSmooth->text(), "30");
        EXPECT_EQ(ContourK, 30);
        EXPECT_EQ(form.Counted, c.counted);
    }
}

namespace {

// What the user does: select the box's text, type over it, then press CALCULATE
// with the mouse (the focus leaves the box) or Enter in the box.
void TypeAndCalculate(frmContour& form, const QString& text, bool enter) {
    QTest::mouseClick(form.txtSmooth, Qt::LeftButton);
    QTest::keyClick(form.txtSmooth, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A then Delete clears the box, so an empty text leaves it empty.
    QTest::keyClick(form.txtSmooth, Qt::Key_Delete);
    QTest::keyClicks(form.txtSmooth, text);
    if (enter)
        QTest::keyClick(form.txtSmooth, Qt::Key_Return);
    else
        QTest::mouseClick(form.cmdCount, Qt::LeftButton);
}

} // namespace

// Regression: a text that is not wholly a number counted with its leading
// number ("64abc" as 64, "3,5" as 3) or with 0 ("abc", an empty box).
// Regression: the message asks for a whole number, yet "6.5" counted (as 6)
// and " 64 " was refused for its trailing blank.
TEST_F(frmContourTest, SmoothingTextThatIsNotWhollyANumberIsRefused) {
    frmContour& form = Forms::Contour();
    form.show();
    // The test waits until the window is shown, so clicks reach the widgets and move the focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TypeAndCalculate(form, "30", false);
    ASSERT_TRUE(form.Counted);
    ASSERT_EQ(ContourK, 30);
    const float maxDensity = form.MaxDensity;
    // Each text is tried both with the mouse and with Enter, and both ways must refuse it
    // identically.
    for (const char* text : {"abc", "", "64abc", "3,5", "1e", " ", "6.5", "-2.5", "0.1", "64 x"}) {
        for (bool enter : {false, true}) {
            SCOPED_TRACE(std::string("'") + text + "'" + (enter ? " Enter" : " CALCULATE"));
            ScriptedMessageBoxes boxes;
            TypeAndCalculate(form, text, enter);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Prompt, "The smoothing must be a whole number from -32768 to 32767.");
            EXPECT_EQ(boxes.Shown()[0].Title, "Countour Plot");
            EXPECT_EQ(form.txtSmooth->text(), "30");
            EXPECT_EQ(ContourK, 30);
            // the count of the last good value stands
            EXPECT_TRUE(form.Counted);
            // An unchanged MaxDensity shows that no recount took place.
            EXPECT_EQ(form.MaxDensity, maxDensity);
        }
    }
    // 0 and negative values are counted: 0 gives the same density at every node
    struct Case {
        const char* name;
        const char* text;
        int16_t k;
    };
    // Surrounding blanks, a sign and a ".0" fraction are accepted. The low end, -32768, is
    // counted, while 32767 was refused above as too large.
    const Case counted[] = {{"Zero", "0", 0},
                            {"Negative", "-3", -3},
                            {"Signed", "+7", 7},
                            {"BlanksAround", " 64 ", 64},
                            {"TrailingBlanks", "12  ", 12},
                            {"WholeWithPoint", "64.0", 64},
                            {"Lowest", " -32768 ", -32768}};
    for (const Case& c : counted) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        TypeAndCalculate(form, c.text, false);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(ContourK, c.k);
        EXPECT_TRUE(form.Counted);
    }
    TypeAndCalculate(form, "0", true);
    // With smoothing 0, every node has the same density, so the maximum comes out at exactly 1.0.
    EXPECT_EQ(form.MaxDensity, 1.0f);
}

TEST_F(frmContourTest, AnotherKindOfDirectionDropsTheCount) {
    frmContour& form = Forms::Contour();
    form.cmdCount->click();
    FoliName = "S1";
    // Mode 4 plots directions of the foliation named in FoliName. Changing the kind drops the
    // count, but all 60 directions are still loaded.
    form.optDisplay[4]->click();
    EXPECT_EQ(form.DisplayMode, 4);
    EXPECT_FALSE(form.Counted);
    EXPECT_EQ(ContourDataCount, 60);
    // Foliation 220/50 gives 40/40, which matches 220 - 180 for the declination and 90 - 50 for
    // the inclination.
    EXPECT_EQ(ContourData[1].Dec, 40.0f);
    EXPECT_EQ(ContourData[1].Inc, 40.0f);
    // The bar's highlight colour changes with the display mode.
    EXPECT_EQ(RgbValueFromColor(form.vbalProgressBar1->palette().color(QPalette::Highlight)), 0xC0C000);
}

TEST_F(frmContourTest, ClipboardButtonsCopyTheDirectionsAndThePicture) {
    frmContour& form = Forms::Contour();
    QClipboard* clipboard = QApplication::clipboard();
    form.cmdCopyToClipboard->click();
    const std::string text = clipboard->text().toStdString();
    // The copied text must equal what ContourDataText builds, and holds one line for each of the
    // 60 directions.
    EXPECT_EQ(text, ContourDataText(1, 2, 1, "", ""));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 60);
    form.Command1->click();
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32),
              form.picContour->Image().convertToFormat(QImage::Format_RGB32));
    // nothing shown: the clipboard is emptied
    CoorSystem = 4;
    form.cmdCopyToClipboard->click();
    EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST_F(frmContourTest, ExportWritesIntoAnExistingExamplesFolderOnly) {
    const std::filesystem::path folder = FreshTestFolder("ContourExport");
    // The program folder points at a fresh folder, so the examples folder is absent at first and
    // then created.
    ScopedProgramFolder program(folder, folder);
    frmContour& form = Forms::Contour();
    {
        ScriptedMessageBoxes boxes;
        form.cmdPendaroExport->click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // A missing examples folder is reported, and the export does not create it.
        EXPECT_NE(boxes.Shown()[0].Prompt.find("does not exist"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder / "examples"));
    }
    std::filesystem::create_directory(folder / "examples");
    form.cmdPendaroExport->click();
    // Once the folder exists, the export writes pendarodata.txt with exactly the text
    // PendaroExportText gives.
    EXPECT_EQ(ReadFileBytes(folder / "examples" / "pendarodata.txt"), PendaroExportText(2, 1));
}

TEST_F(frmContourTest, ClosingAnnouncesItselfOnce) {
    // The spy is attached before the form is shown. The CLOSE button must emit Closed exactly once
    // and unload the form.
    QSignalSpy closed(&Forms::Contour(), &frmContour::Closed);
    Forms::Contour().show();
    Forms::Contour().cmdCLOSE->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Forms::IsLoaded("frmContour"));
    // The form is deleted here, before ToolWindowOwner unloads the remaining windows.
    FlushDeletes();
}

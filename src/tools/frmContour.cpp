/*
 * Runs the contour plot window. Its controls sit at fixed twip positions. The directions of the
 * kind chosen by DisplayMode are loaded into ContourData and drawn as points on a net in
 * picContour. CALCULATE reads the smoothing, reloads the directions and counts densities over
 * ContourGrid; when the count succeeds, it draws the contours. Counted records whether a count
 * stands for the directions shown: check boxes and level options redraw from it, while the display
 * options and Refresh reload the directions and drop it. mGoodSmoothing holds the last smoothing
 * that counted, and a refused smoothing falls back to it.
 */
#include "frmContour.h"

#include "Canvas.h"
#include "Clock.h"
#include "ContourDensity.h"
#include "ContourDirections.h"
#include "ContourDrawing.h"
#include "ContourGrid.h"
#include "ControlColors.h"
#include "DebugLog.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "MainFormLink.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "ProgressBar.h"
#include "RuntimeError.h"
#include "SafeWrite.h"
#include "Twips.h"
#include "UpDown.h"
#include "ViewState.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <filesystem>

namespace {

// The progress bar runs from 0 to this value; CountDensity scales the nodes done to it, so 2000 of
// 8000 nodes put the bar at 2500.
constexpr int ProgressMaximum = 10000;
constexpr const char* Caption = "Countour Plot";
// the up-down steps within the smoothings whose single term stays in float range
constexpr int SmoothingMin = 0, SmoothingMax = 88;

// All four values are twips, each converted to pixels.
QRect TwipsRect(int x, int y, int width, int height) {
    return {TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont ControlFont(bool bold) {
    // "Liberation Sans" has Arial's metrics; it stands for Arial and MS Sans Serif alike
    QFont font("Liberation Sans");
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// Frame captions are bold, 9.75 pt and blue, larger than the 8.25 pt of the controls inside them.
QGroupBox* Frame(QWidget* parent, const char* caption, QRect place) {
    auto* frame = new QGroupBox(caption, parent);
    QFont font = ControlFont(true);
    font.setPointSizeF(9.75);
    frame->setFont(font);
    frame->setStyleSheet("QGroupBox { color: #0000FF; }");
    frame->setGeometry(place);
    return frame;
}

// T needs a constructor taking a caption and a parent, as every widget type used with it here has.
template <class T> T* Control(QWidget* parent, const char* caption, QRect place, bool bold = false) {
    auto* control = new T(caption, parent);
    control->setGeometry(place);
    control->setFont(ControlFont(bold));
    return control;
}

QPushButton* Button(QWidget* parent, const char* caption, QRect place, bool bold) {
    auto* button = Control<QPushButton>(parent, caption, place, bold);
    // Without auto-default, a focused button does not become the default; CreateButtons makes
    // CALCULATE the one default button.
    button->setAutoDefault(false);
    return button;
}

// The whole number the text is, within 16 bits. Junk would count with its
// leading number ("64abc" as 64) or, with none, as 0; a fraction ("6.5") would
// count rounded, which the message does not promise.
bool ReadSmoothing(const std::string& text, int16_t& smoothing) {
    if (!IsNumberText(text))
        return false;
    double value = 0;
    try {
        // A RuntimeError from Val counts as a refused text rather than ending the click.
        value = Val(text);
    } catch (const RuntimeError&) {
        return false;
    }
    // 6.5 fails the whole-number test and 40000 fails the range test; -5 passes, since this range
    // is all of int16_t rather than the up-down's 0..88.
    if (value != std::trunc(value) || value < -32768 || value > 32767)
        return false;
    smoothing = static_cast<int16_t>(value);
    return true;
}

} // namespace

frmContour::frmContour() {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmContour::CreateControls() {
    setWindowTitle(Caption);
    setFixedSize(TwipsToPixels(7695), TwipsToPixels(7455));
    picContour = new Canvas(this);
    const QRect picture = TwipsRect(120, 120, 5430, 5775);
    picContour->move(picture.topLeft());
    picContour->SetSizePixels(picture.width(), picture.height());
    picContour->SetBackColor(0xFFFFFF);
    picContour->Cls();
    vbalProgressBar1 = new ProgressBar(this);
    vbalProgressBar1->setGeometry(TwipsRect(120, 5880, 5430, 255));
    vbalProgressBar1->setRange(0, ProgressMaximum);
    vbalProgressBar1->SetBarColor(255);
    CreateInputFrame();
    CreateShowFrames();
    CreateButtons();
    // The label is hidden, but DrawContours still writes the levels' text into it.
    lblLevels = Control<QLabel>(this, "", TwipsRect(360, 1440, 4575, 255));
    lblLevels->hide();
    // Shows the seconds the last successful count took; raise keeps it above picContour, which it
    // overlaps at the lower right.
    lblContour = Control<QLabel>(this, "", TwipsRect(3960, 4920, 1335, 375));
    SetFaceColor(*lblContour, 0x80FFFF);
    lblContour->raise();
}

void frmContour::CreateInputFrame() {
    Frame1 = Frame(this, "Input", TwipsRect(5640, 0, 1935, 2775));
    const char* captions[] = {"Kmax", "Kint", "Kmin", "Foliation Pole", "Lineation"};
    const int ys[] = {360, 720, 1080, 1560, 1920};
    // optDisplay is used at 1..5, the same numbers as DisplayMode.
    for (int k = 1; k <= 5; ++k)
        optDisplay[static_cast<size_t>(k)] =
            Control<QRadioButton>(Frame1, captions[k - 1], TwipsRect(120, ys[k - 1], 1695, 315));
    // Kmax starts checked, matching the DisplayMode 1 that Form_Load sets.
    optDisplay[1]->setChecked(true);
    cmdRedraw = Button(Frame1, "Refresh", TwipsRect(120, 2280, 1695, 375), false);
}

void frmContour::CreateShowFrames() {
    fraContours = Frame(this, "Levels", TwipsRect(5640, 2880, 1935, 1095));
    optDiscrete[0] = Control<QRadioButton>(fraContours, "Continuous", TwipsRect(120, 360, 1695, 315));
    optDiscrete[1] = Control<QRadioButton>(fraContours, "Discrete", TwipsRect(120, 720, 1695, 315));
    // Continuous starts checked, matching the DiscreteMode 0 that Form_Load sets.
    optDiscrete[0]->setChecked(true);

    Frame3 = Frame(this, "Show", TwipsRect(5640, 4080, 1935, 1095));
    chkDataPoint = Control<QCheckBox>(Frame3, "Data Points", TwipsRect(120, 240, 1695, 315));
    chkShowContours = Control<QCheckBox>(Frame3, "Contours", TwipsRect(120, 600, 1695, 315));
    // Both boxes are hidden; Progress Bar stays checked, so CountDensity keeps moving the bar.
    chkShowGridPoints = Control<QCheckBox>(Frame3, "Grid Points", TwipsRect(240, 1320, 1575, 315));
    chkShowGridPoints->hide();
    chkProgressBar = Control<QCheckBox>(Frame3, "Progress Bar", TwipsRect(240, 1680, 1575, 315));
    chkProgressBar->setChecked(true);
    chkProgressBar->hide();

    fraSmooth = Frame(this, "Smoothing", TwipsRect(5640, 5280, 1935, 855));
    // The box starts at 64, the ContourK that Form_Load sets.
    txtSmooth = Control<QLineEdit>(fraSmooth, "64", TwipsRect(120, 360, 615, 375));
    txtSmooth->setAlignment(Qt::AlignCenter);
    udSmooth = new UpDown(fraSmooth);
    udSmooth->setGeometry(TwipsRect(735, 360, 240, 375));
    udSmooth->SetBuddy(txtSmooth);
    // The arrows step only within 0..88; typed values are checked later by ReadSmoothing against
    // the wider 16-bit range.
    udSmooth->SetRange(SmoothingMin, SmoothingMax);
}

void frmContour::CreateButtons() {
    cmdCount = Button(this, "CALCULATE", TwipsRect(120, 6240, 7455, 495), true);
    SetFaceColor(*cmdCount, 0xFF00);
    // As the default button, CALCULATE is what Enter presses.
    cmdCount->setAutoDefault(true);
    cmdCount->setDefault(true);
    cmdCopyToClipboard = Button(this, "DATA TO CLIPBOARD", TwipsRect(120, 6840, 2655, 495), true);
    Command1 = Button(this, "GRAPHICS TO CLIPBOARD", TwipsRect(2880, 6840, 2655, 495), true);
    cmdCLOSE = Button(this, "CLOSE", TwipsRect(5640, 6840, 1935, 495), true);
    cmdPendaroExport = Button(this, "Pendaro Export", TwipsRect(480, 7080, 1815, 375), false);
    cmdPendaroExport->hide();
}

void frmContour::ConnectHandlers() {
    // Each option passes its own index, so the handlers receive 1..5 as DisplayMode and 0..1 as
    // DiscreteMode.
    for (int k = 1; k <= 5; ++k)
        connect(optDisplay[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { optDisplay_Click(k); });
    for (int k = 0; k <= 1; ++k)
        connect(optDiscrete[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { optDiscrete_Click(k); });
    connect(chkDataPoint, &QCheckBox::clicked, this, &frmContour::chkDataPoint_Click);
    connect(chkShowContours, &QCheckBox::clicked, this, &frmContour::chkShowContours_Click);
    connect(chkShowGridPoints, &QCheckBox::clicked, this, &frmContour::chkShowGridPoints_Click);
    connect(cmdCount, &QPushButton::clicked, this, &frmContour::cmdCount_Click);
    connect(cmdRedraw, &QPushButton::clicked, this, &frmContour::cmdRedraw_Click);
    connect(Command1, &QPushButton::clicked, this, &frmContour::Command1_Click);
    connect(cmdCopyToClipboard, &QPushButton::clicked, this, &frmContour::cmdCopyToClipboard_Click);
    connect(cmdPendaroExport, &QPushButton::clicked, this, &frmContour::cmdPendaroExport_Click);
    connect(cmdCLOSE, &QPushButton::clicked, this, &frmContour::cmdCLOSE_Click);
}

void frmContour::Form_Load() {
    // Without a main form, the window stays top-level at its default place.
    if (QWidget* owner = gMainForm ? gMainForm->FormWindow() : nullptr) {
        // owned, so it stays above the main window and goes with it
        setParent(owner, windowFlags() | Qt::Window);
        const QRect main = owner->frameGeometry();
        // Placed 5000 twips right of and 1200 twips below the main window's frame corner.
        move(main.left() + TwipsToPixels(5000), main.top() + TwipsToPixels(1200));
    }
    // One face colour per display option, in the order Kmax, Kint, Kmin, Foliation Pole,
    // Lineation.
    const int32_t backColors[] = {0xC0C0FF, 0xC0FFC0, 0xFFC0C0, 0xFFFFC0, 0xFFC0FF};
    for (int k = 1; k <= 5; ++k)
        SetFaceColor(*optDisplay[static_cast<size_t>(k)], backColors[k - 1]);
    DiscreteMode = 0;
    DisplayMode = 1;
    ContourK = 64;
    // The order matters: load the directions, draw the empty net, then draw the points on top of
    // it.
    LoadContourData();
    DrawBlankNet();
    PlotDataPoints();
    picContour->Refresh();
    PumpEvents();
}

void frmContour::Form_Unload() {
    emit Closed();
}

// The leading :: calls the free function of the same name; without it, this member would call
// itself.
void frmContour::LoadContourData() {
    ::LoadContourData(DisplayMode, CoorSystem, AnisoComponent, FoliName, LineName);
}

void frmContour::DrawBlankNet() {
    DrawContourNet(picContour->hDC(), CoorSystem);
}

void frmContour::PlotDataPoints() {
    PlotContourData(picContour->hDC(), ContourData, ContourDataCount, DisplayMode);
}

void frmContour::DrawContours() {
    ContourPicture picture;
    picture.MaxDensity = MaxDensity;
    picture.DisplayMode = DisplayMode;
    picture.DiscreteMode = DiscreteMode;
    picture.ShowContours = ShowContours;
    picture.DataCount = ContourDataCount;
    picture.CoorSystem = CoorSystem;
    // The picture takes MaxDensity from the last count, so this runs only while Counted holds; the
    // returned levels' text goes to the hidden label.
    lblLevels->setText(QString::fromStdString(::DrawContours(picContour->hDC(), ContourGrid, picture)));
}

void frmContour::DrawGridPoints() {
    DrawContourGridPoints(picContour->hDC(), ContourGrid);
    // Refreshes on its own because cmdCount_Click draws grid points after its own refresh.
    picContour->Refresh();
}

void frmContour::optDisplay_Click(int Index) {
    DisplayMode = static_cast<int16_t>(Index);
    // The bar takes the colour of the chosen direction kind.
    vbalProgressBar1->SetBarColor(ContourDisplayColor(DisplayMode));
    LoadContourData();
    // New directions void the count, so contours stay off until the next CALCULATE.
    Counted = false;
    picContour->Cls();
    DrawBlankNet();
    PlotDataPoints();
    picContour->Refresh();
}

void frmContour::optDiscrete_Click(int Index) {
    DiscreteMode = static_cast<int16_t>(Index);
    // Only the drawing changes, so the standing count is reused and no density is recounted.
    RedrawFromCount(true, true);
}

// Redraws from the held state without reloading or recounting: contours only when a count stands,
// grid points and data points only when the caller asks for them and the matching check box is on.
void frmContour::RedrawFromCount(bool gridPoints, bool dataPoints) {
    picContour->Cls();
    if (Counted)
        DrawContours();
    if (gridPoints && ShowGrid)
        DrawGridPoints();
    if (dataPoints && ShowData)
        PlotDataPoints();
    picContour->Refresh();
}

void frmContour::chkDataPoint_Click() {
    ShowData = chkDataPoint->isChecked();
    RedrawFromCount(false, true);
}

void frmContour::chkShowContours_Click() {
    ShowContours = chkShowContours->isChecked();
    RedrawFromCount(false, true);
}

void frmContour::chkShowGridPoints_Click() {
    ShowGrid = chkShowGridPoints->isChecked();
    RedrawFromCount(true, false);
}

// Shows the message, then puts ContourK and the box back to the last smoothing that counted.
void frmContour::RefuseSmoothing(const std::string& message) {
    MsgBox(message, MsgStyle::Exclamation, Caption);
    ContourK = mGoodSmoothing;
    txtSmooth->setText(QString::number(mGoodSmoothing));
}

void frmContour::cmdCount_Click() {
    int16_t smoothing = 0;
    // Blanks around the number are trimmed before the check.
    if (!ReadSmoothing(txtSmooth->text().trimmed().toStdString(), smoothing)) {
        RefuseSmoothing("The smoothing must be a whole number from -32768 to 32767.");
        return;
    }
    ContourK = smoothing;
    LoadContourData();
    // With no directions, no count is attempted and Counted is false.
    Counted = ContourDataCount > 0 && CountDensity();
    picContour->Cls();
    if (Counted) {
        DrawContours();
        if (ShowData)
            PlotDataPoints();
    } else {
        // no count: the old contours must not stand beside the new points
        DrawBlankNet();
        PlotDataPoints();
    }
    picContour->Refresh();
    // The grid points come after the refresh; DrawGridPoints refreshes again.
    if (ShowGrid)
        DrawGridPoints();
}

bool frmContour::CountDensity() {
    const double start = SecondsSinceMidnight();
    // Reset first, so a refused count leaves no mean density from before.
    ContourNodeCount = 0;
    MeanDensity = 0;
    auto progress = [this](int32_t done) {
        // The total is checked above zero so that the scaling never divides by zero.
        if (chkProgressBar->isChecked() && ContourNodeTotal > 0)
            vbalProgressBar1->SetBarValue(
                CLng(static_cast<double>(done) / ContourNodeTotal * ProgressMaximum));
    };
    const ContourCountResult result =
        ContourDensity_Count(ContourGrid, ContourData, ContourDataCount, ContourK, progress);
    ContourNodeCount = result.NodesCounted;
    // The bar returns to zero whatever the result.
    vbalProgressBar1->SetBarValue(0);
    const std::string smoothing = std::to_string(ContourK);
    // On either refusal, MaxDensity and mGoodSmoothing keep their old values.
    if (result.Status == ContourCountStatus::OutOfRange) {
        RefuseSmoothing("The smoothing " + smoothing +
                        " is too large for these directions: the densities leave the number range.\r\n"
                        "Please use a smaller smoothing.");
        return false;
    }
    if (result.Status == ContourCountStatus::Vanished) {
        RefuseSmoothing("The smoothing " + smoothing +
                        " is too small: the density vanishes everywhere.\r\nPlease use a larger smoothing.");
        return false;
    }
    // Only a count that succeeded becomes the smoothing to fall back on.
    mGoodSmoothing = ContourK;
    MeanDensity = result.MeanDensity;
    MaxDensity = result.MaxDensity;
    lblContour->setText(QString::fromStdString(NumberText(ElapsedSeconds(start))));
    return true;
}

void frmContour::cmdRedraw_Click() {
    // the directions may have changed since the count
    Counted = false;
    picContour->Cls();
    LoadContourData();
    DrawBlankNet();
    PlotDataPoints();
    picContour->Refresh();
}

void frmContour::Command1_Click() {
    // The picture goes to the clipboard as an image, replacing what it held.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picContour->Image());
}

void frmContour::cmdCopyToClipboard_Click() {
    CopyContourData();
}

void frmContour::CopyContourData() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    const std::string text = ContourDataText(DisplayMode, CoorSystem, AnisoComponent, FoliName, LineName);
    // An empty text leaves the clipboard cleared; the text is built anew from the current
    // settings, not from ContourData.
    if (!text.empty())
        clipboard->setText(QString::fromLatin1(text));
}

void frmContour::cmdPendaroExport_Click() {
    ExportPendaroData();
}

void frmContour::ExportPendaroData() {
    const std::filesystem::path folder = ProgramFolder() / "examples";
    std::error_code error;
    // The error_code overload reports a folder that cannot be examined as missing, rather than
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        MsgBox("The folder " + folder.string() + " does not exist.\r\nNothing was exported.",
               MsgStyle::Exclamation, Caption);
        return;
    }
    std::string reason;
    // A failed write is reported with the reason that WriteFileAtomically fills in.
    if (!WriteFileAtomically(folder / "pendarodata.txt", PendaroExportText(CoorSystem, AnisoComponent),
                             reason))
        MsgBox(reason, MsgStyle::Exclamation, Caption);
}

void frmContour::cmdCLOSE_Click() {
    close();
}

// Both the close box and CLOSE arrive here: Closed is emitted before the form is unloaded.
void frmContour::closeEvent(QCloseEvent* event) {
    Form_Unload();
    Forms::Unload(this);
    event->accept();
}

// Esc reaches reject, which redraws as Refresh does instead of closing the window.
void frmContour::reject() {
    cmdRedraw_Click();
}

namespace Forms {

frmContour& Contour() {
    // A function-local static, so the slot is built once, on the first call.
    static FormSlot<frmContour> slot("frmContour");
    return slot.Get();
}

} // namespace Forms

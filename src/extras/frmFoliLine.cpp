/*
 * Calculates one structural direction from two: in mode 1 the plane holding two lineations, in
 * mode 2 the line where two foliation planes meet, each with the angle between the inputs. The
 * constructor builds the controls, connects the four buttons and sets mode 1 to match the checked
 * option. The option buttons go through SetMode, which stores mMode and relabels the boxes;
 * Calculate reads the four boxes, runs the direction functions and writes declination, inclination
 * and the angle pair, each to one decimal. Clear and a mode change empty every box and the
 * picture.
 */
#include "frmFoliLine.h"

#include "Canvas.h"
#include "Codepage.h"
#include "Directions.h"
#include "FormRegistry.h"
#include "Formatting.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <string>
#include <utility>

namespace {

// Degrees; below what the single-precision inputs resolve.
constexpr double HorizontalInclination = 1e-4;

// Reads a box through the single-byte code page and Val, narrowed to float like the rest of the
// input.
float Number(const QLineEdit& box) {
    return static_cast<float>(Val(ToCp1252(box.text())));
}

// A declination turned half round, kept in 0..360.
float Opposite(float dec) {
    // Example: 30 gives -150, then 210; 200 gives 20. An input in 0..360 stays in 0..360.
    float turned = dec - 180;
    return turned < 0 ? turned + 360 : turned;
}

} // namespace

frmFoliLine::frmFoliLine() {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmFoliLine::CreateControls() {
    setWindowTitle("Plane from Lineations       ");
    auto* layout = new QGridLayout(this);
    Frame1 = new QGroupBox("Input", this);
    auto* input = new QGridLayout(Frame1);
    optLine = new QRadioButton("2 Lineations", Frame1);
    optFoli = new QRadioButton("2 Foliations", Frame1);
    // Mode 1 is checked at start, matching mMode and the captions set below.
    optLine->setChecked(true);
    lblInput1 = new QLabel("Lineation 1", Frame1);
    lblInput2 = new QLabel("Lineation 2", Frame1);
    lblDec1 = new QLabel("Dec", Frame1);
    lblInc1 = new QLabel("Inc", Frame1);
    lblDec2 = new QLabel("Dec", Frame1);
    lblInc2 = new QLabel("Inc", Frame1);
    txtDec1 = new QLineEdit(Frame1);
    txtInc1 = new QLineEdit(Frame1);
    txtDec2 = new QLineEdit(Frame1);
    txtInc2 = new QLineEdit(Frame1);
    input->addWidget(optLine, 0, 0, 1, 2);
    input->addWidget(optFoli, 0, 2, 1, 2);
    input->addWidget(lblInput1, 1, 0, 1, 2);
    input->addWidget(lblInput2, 1, 2, 1, 2);
    input->addWidget(lblDec1, 2, 0);
    input->addWidget(lblInc1, 2, 1);
    input->addWidget(lblDec2, 2, 2);
    input->addWidget(lblInc2, 2, 3);
    input->addWidget(txtDec1, 3, 0);
    input->addWidget(txtInc1, 3, 1);
    input->addWidget(txtDec2, 3, 2);
    input->addWidget(txtInc2, 3, 3);
    Frame2 = new QGroupBox("Output", this);
    auto* output = new QGridLayout(Frame2);
    lblOutput = new QLabel("Foliation", Frame2);
    lblDec3 = new QLabel("Dec", Frame2);
    lblInc3 = new QLabel("Inc", Frame2);
    lblAngle1 = new QLabel("Angle", Frame2);
    lblDec = new QLabel(Frame2);
    lblInc = new QLabel(Frame2);
    lblAngle = new QLabel(Frame2);
    for (QLabel* result : {lblDec, lblInc, lblAngle})
        result->setFrameShape(QFrame::Box);
    output->addWidget(lblOutput, 0, 0, 1, 3);
    output->addWidget(lblDec3, 1, 0);
    output->addWidget(lblInc3, 1, 1);
    output->addWidget(lblAngle1, 1, 2);
    output->addWidget(lblDec, 2, 0);
    output->addWidget(lblInc, 2, 1);
    output->addWidget(lblAngle, 2, 2);
    // A 120-pixel square beside both frames; the handlers here only clear and refresh it.
    Picture1 = new Canvas(this);
    Picture1->SetSizePixels(120, 120);
    Picture1->setFixedSize(120, 120);
    Command1 = new QPushButton("Calculate", this);
    cmdClear = new QPushButton("Clear", this);
    layout->addWidget(Frame1, 0, 0, 1, 2);
    layout->addWidget(Frame2, 1, 0, 1, 2);
    layout->addWidget(Picture1, 0, 2, 2, 1);
    layout->addWidget(Command1, 2, 0);
    layout->addWidget(cmdClear, 2, 1);
}

void frmFoliLine::ConnectHandlers() {
    connect(optLine, &QRadioButton::clicked, this, &frmFoliLine::optLine_Click);
    connect(optFoli, &QRadioButton::clicked, this, &frmFoliLine::optFoli_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFoliLine::Command1_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmFoliLine::cmdClear_Click);
}

void frmFoliLine::Form_Load() {
    // mMode 1 agrees with the option checked in CreateControls; clearing then leaves inputs and
    // results empty.
    mMode = 1;
    ClearFoliLine();
}

void frmFoliLine::ClearFoliLine() {
    for (QLineEdit* box : {txtDec1, txtInc1, txtDec2, txtInc2})
        box->clear();
    for (QLabel* result : {lblDec, lblInc, lblAngle})
        result->clear();
    Picture1->Cls();
    Picture1->Refresh();
}

void frmFoliLine::SetMode(int16_t mode, const char* input1, const char* input2, const char* output) {
    mMode = mode;
    lblInput1->setText(input1);
    lblInput2->setText(input2);
    lblOutput->setText(output);
    ClearFoliLine();
    // Focus goes to the first declination so typing can start at once.
    txtDec1->setFocus();
}

void frmFoliLine::optLine_Click() {
    SetMode(1, "Lineation 1", "Lineation 2", "Foliation");
}

void frmFoliLine::optFoli_Click() {
    SetMode(2, "Foliation 1", "Foliation 2", "Lineation");
}

void frmFoliLine::cmdClear_Click() {
    ClearFoliLine();
    txtDec1->setFocus();
}

void frmFoliLine::Command1_Click() {
    // All four boxes are read before the branch, as both modes use them: declination and
    // inclination of each lineation, or of each foliation.
    const float dec1 = Number(*txtDec1), inc1 = Number(*txtInc1);
    const float dec2 = Number(*txtDec2), inc2 = Number(*txtInc2);
    double poleD = 0, poleI = 0, angle = 0;
    float dec = 0, inc = 0;
    if (mMode == 1) {
        // equal or opposite lineations give the zero vector: pole (0, 0), angle 0 or 180
        PlaneFromLineations(dec1, inc1, dec2, inc2, poleD, poleI, angle);
        double planeD = 0, planeI = 0;
        // The pole becomes the plane's declination and inclination through PoleToPlane, narrowed
        // to float like the inputs.
        PoleToPlane(static_cast<float>(poleD), static_cast<float>(poleI), planeD, planeI);
        dec = static_cast<float>(planeD);
        inc = static_cast<float>(planeI);
        if (inc > 90) {
            // the pole pointed up: the plane's dip direction turns round
            inc = 180 - inc;
            dec = Opposite(dec);
        }
    } else {
        // Mode 2: each foliation goes through PoleToPlane, and the plane through the two resulting
        // directions has the intersection line as its pole.
        double pole1D = 0, pole1I = 0, pole2D = 0, pole2I = 0;
        PoleToPlane(dec1, inc1, pole1D, pole1I);
        PoleToPlane(dec2, inc2, pole2D, pole2I);
        PlaneFromLineations(static_cast<float>(pole1D), static_cast<float>(pole1I),
                            static_cast<float>(pole2D), static_cast<float>(pole2I), poleD, poleI, angle);
        // the line points down; a horizontal one keeps its trend, for rounding
        // alone would decide the sign of its inclination
        if (std::fabs(poleI) < HorizontalInclination)
            poleI = 0;
        double lineD = 0, lineI = 0;
        ToLowerHemisphere(static_cast<float>(poleD), static_cast<float>(poleI), lineD, lineI);
        dec = static_cast<float>(lineD);
        inc = static_cast<float>(lineI);
    }
    // The angle and its supplement are shown smaller first: 130 gives "50.0 (130.0)", 40 gives
    // "40.0 (140.0)".
    float smaller = static_cast<float>(angle), larger = 180 - smaller;
    if (larger < smaller)
        std::swap(smaller, larger);
    // Results are formatted to one decimal and shown through the single-byte code page, like the
    // inputs.
    lblDec->setText(FromCp1252(FormatNum(dec, "0.0")));
    lblInc->setText(FromCp1252(FormatNum(inc, "0.0")));
    lblAngle->setText(FromCp1252(FormatNum(smaller, "0.0") + " (" + FormatNum(larger, "0.0") + ")"));
    Picture1->Cls();
    Picture1->Refresh();
}

void frmFoliLine::closeEvent(QCloseEvent* event) {
    Forms::Unload(this);
    event->accept();
}

namespace Forms {

frmFoliLine& FoliLine() {
    // The slot is a function-local static, built on the first call; every later call reaches the
    // same slot.
    static FormSlot<frmFoliLine> slot("frmFoliLine");
    return slot.Get();
}

} // namespace Forms

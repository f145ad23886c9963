/*
 * Builds the stereonet pane's widgets and turns user actions into redraws and selections. The
 * constructor creates the picture, status strip and option panel, then wires every option control
 * to a handler that moves focus away and redraws. Each draw reads all the controls fresh through
 * Options into one StereoOptions record. It passes that record, with the specimen list and the
 * pane's colour axis, to AnisoView_DisplayStereo. The mouse handlers share the DragPoints record:
 * a press stores the start, a left-button move draws the rubber rectangle, a move with no button
 * updates the Dec/Inc read-out, and the release reselects records and emits SelectionMade.
 */
#include "StereoPane.h"

#include "AnisoSpecimen.h"
#include "AnisoViewStereo.h"
#include "BusyCursor.h"
#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "ControlColors.h"
#include "LightColors.h"
#include "PaneOverlay.h"
#include "PlotGeometry.h"
#include "StereoMouse.h"
#include "ViewState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

// Light red, green and blue of Kmax, Kint and Kmin; the foliation and lineation colours.
constexpr int32_t FoliBack = LightCyanColor, LineBack = LightMagentaColor;

// Entries keep list order, because an entry's position picks its line style or symbol. Text is
// converted to code page 1252 for the drawing.
std::vector<StereoCodeEntry> CodeEntries(const QListWidget& list) {
    std::vector<StereoCodeEntry> entries;
    for (int i = 0; i < list.count(); ++i)
        entries.push_back({ToCp1252(list.item(i)->text()), list.item(i)->isSelected()});
    return entries;
}

} // namespace

// The colour axis starts undrawn, so ColorAxis has no range until a colour-coded draw keeps one.
StereoPane::StereoPane(QWidget* parent, const QRect& where, DragPoints& drag)
    : PaneBase(parent), mDrag(drag), mColorAxis(UndrawnAxis()) {
    picStereo = AddPane(parent, where);
    picStereo->SetToolTipText("Hold CTRL-Kmax, ALT-Kint, SHIFT-Kmin");
    fraStereoStatus = AddStatusStrip(picStereo, lblStereoCursorPos, chkStereo, true, cmdStereoProperties);
    fraStereoProperties = AddPanel(picStereo);
    // CreatePanel has to run before ConnectOptions, which connects the controls it creates.
    CreatePanel();

    ConnectPropertiesButton(*cmdStereoProperties, *fraStereoProperties);
    ConnectOptions();
    connect(picStereo, &Canvas::MouseDown, this, &StereoPane::picStereo_MouseDown);
    connect(picStereo, &Canvas::MouseMove, this, &StereoPane::picStereo_MouseMove);
    connect(picStereo, &Canvas::MouseUp, this, &StereoPane::picStereo_MouseUp);
}

void StereoPane::CreatePanel() {
    QFrame* panel = fraStereoProperties;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    // Index 0 is blank so that k 1..3 indexes captions directly.
    const char* axis[] = {"", "Kmax", "Kint", "Kmin"};
    const char* axisName[] = {"", "Maximum", "Intermediate", "Minimum"};
    for (int k = 1; k <= 3; ++k) {
        std::string tip = std::string("Show ") + axisName[k] + " Direction";
        std::string circleTip =
            std::string("Show Great Circle Perpendicular To ") + axisName[k] + " Direction";
        chkK[static_cast<size_t>(k)] = AddCheck(panel, axis[k], true, tip.c_str());
        chkGC[static_cast<size_t>(k)] =
            AddCheck(panel, (std::string(axis[k]) + " GC").c_str(), false, circleTip.c_str());
        // Rows 0..2 hold each direction's check box in column 0 and its great-circle check box in
        // column 1.
        grid->addWidget(chkK[static_cast<size_t>(k)], k - 1, 0);
        grid->addWidget(chkGC[static_cast<size_t>(k)], k - 1, 1);
    }
    chkStereoColorCoding = AddCheck(panel, "Color Coding", false);
    grid->addWidget(chkStereoColorCoding, 3, 0, 1, 2);
    odclStereoColorCoding = new ColorListBox(panel);
    // The colour list and the ramp options stay disabled until the Color Coding box is checked;
    // chkStereoColorCoding_Click switches them.
    odclStereoColorCoding->setEnabled(false);
    grid->addWidget(odclStereoColorCoding, 4, 0, 2, 1);
    optStereoColorCoding[0] = new QRadioButton("Default", panel);
    optStereoColorCoding[1] = new QRadioButton("Rainrow", panel);
    // With "Default" checked at start, Options reports Rainbow as false.
    optStereoColorCoding[0]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        optStereoColorCoding[static_cast<size_t>(k)]->setEnabled(false);
        grid->addWidget(optStereoColorCoding[static_cast<size_t>(k)], 4 + k, 1);
    }
    // Rows 0..5 are taken by the directions, Color Coding, and the list with its two ramp options.
    // addRow then places each box on the next row.
    int row = 6;
    auto addRow = [&](QCheckBox*& box, const char* caption, bool checked, bool indented) {
        box = AddCheck(panel, caption, checked);
        if (indented)
            box->setStyleSheet("QCheckBox { margin-left: 14px; }");
        grid->addWidget(box, row++, 0, 1, 2);
    };
    addRow(chkData, "Data", true, false);
    addRow(chkDataEllipses, "Conf. Ellips.", false, true);
    addRow(chkDataLines, "Connect Points", false, true);
    addRow(chkMean, "Mean Tensor", false, false);
    addRow(chkMeanEllipses, "Conf. Ellips.", false, true);
    addRow(chkBootStrap, "Bootstrap", false, false);
    addRow(chkBootstrapEllips, "Conf. Ellips.", false, true);
    // Foli[0] "Foli" and Foli[4] "Line" head the two code lists. Elements 1..3 are added below the
    // lists.
    chkFoli[0] = AddCheck(panel, "Foli", true);
    chkFoli[4] = AddCheck(panel, "Line", true);
    grid->addWidget(chkFoli[0], row, 0);
    grid->addWidget(chkFoli[4], row++, 1);
    lstFoli = new QListWidget(panel);
    lstLine = new QListWidget(panel);
    for (QListWidget* list : {lstFoli, lstLine}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        // With multi-selection each click toggles an entry, so several codes can be drawn at once.
        list->setMaximumHeight(40);
    }
    grid->addWidget(lstFoli, row, 0);
    grid->addWidget(lstLine, row++, 1);
    const char* foliCaptions[] = {"", "Plane", "Pole", "Strike"};
    for (int k = 1; k <= 3; ++k) {
        chkFoli[static_cast<size_t>(k)] = AddCheck(panel, foliCaptions[k], true);
        grid->addWidget(chkFoli[static_cast<size_t>(k)], row++, 0, 1, 2);
    }
    chkCaption[0] = AddCheck(panel, "Caption", true);
    chkCaption[1] = AddCheck(panel, "Legend", true);
    grid->addWidget(chkCaption[0], row, 0);
    grid->addWidget(chkCaption[1], row, 1);
}

void StereoPane::ConnectOptions() {
    // These boxes only need a redraw when clicked, so all share StereoOption_Click.
    std::vector<QCheckBox*> boxes = {chkMean, chkMeanEllipses, chkBootStrap, chkBootstrapEllips,
                                     chkData, chkDataEllipses, chkDataLines};
    for (int k = 1; k <= 3; ++k) {
        boxes.push_back(chkK[static_cast<size_t>(k)]);
        boxes.push_back(chkGC[static_cast<size_t>(k)]);
    }
    boxes.insert(boxes.end(), chkCaption.begin(), chkCaption.end());
    // All five Foli boxes join, including the "Foli" and "Line" headers.
    boxes.insert(boxes.end(), chkFoli.begin(), chkFoli.end());
    for (QCheckBox* box : boxes)
        connect(box, &QCheckBox::clicked, this, &StereoPane::StereoOption_Click);
    for (QRadioButton* option : optStereoColorCoding)
        connect(option, &QRadioButton::clicked, this, &StereoPane::StereoOption_Click);
    // not armed: it acts also while the window loads
    connect(odclStereoColorCoding, &QComboBox::currentIndexChanged, this, &StereoPane::StereoOption_Click);
    // Color Coding gets its own handler because it also enables or disables the list and ramp
    // options.
    connect(chkStereoColorCoding, &QCheckBox::clicked, this, &StereoPane::chkStereoColorCoding_Click);
    for (QListWidget* list : {lstFoli, lstLine})
        connect(list, &QListWidget::itemClicked, this, [this, list] { FoliLineList_Click(*list); });
}

void StereoPane::SetOptionColours() {
    // Element 0 is unused so that k 1..3 indexes the light axis colours.
    const int32_t axisBack[] = {0, LightKmaxColor, LightKintColor, LightKminColor};
    for (int k = 1; k <= 3; ++k) {
        SetBackColor(*chkK[static_cast<size_t>(k)], axisBack[k]);
        SetBackColor(*chkGC[static_cast<size_t>(k)], axisBack[k]);
    }
    // Foli[0..3] take the foliation colour; Foli[4] ("Line") takes the lineation colour below.
    for (int k = 0; k <= 3; ++k)
        SetBackColor(*chkFoli[static_cast<size_t>(k)], FoliBack);
    SetBackColor(*chkFoli[4], LineBack);
    SetBackColor(*lstFoli, FoliBack);
    SetBackColor(*lstLine, LineBack);
}

StereoOptions StereoPane::Options(const StereoPlacement& placement, int16_t component) const {
    StereoOptions o;
    o.Placement = placement;
    o.Component = component;
    o.CoorSystem = CoorSystem;
    o.Caption = chkCaption[0]->isChecked();
    o.Legend = chkCaption[1]->isChecked();
    for (size_t k = 1; k <= 3; ++k) {
        o.K[k] = chkK[k]->isChecked();
        o.GC[k] = chkGC[k]->isChecked();
    }
    o.Data = chkData->isChecked();
    o.DataEllipses = chkDataEllipses->isChecked();
    o.DataLines = chkDataLines->isChecked();
    // a partly checked box does not count for these three
    o.ColorCoding = chkStereoColorCoding->checkState() == Qt::Checked;
    o.Bootstrap = chkBootStrap->checkState() == Qt::Checked;
    o.BootstrapEllipses = chkBootstrapEllips->checkState() == Qt::Checked;
    // The two radio buttons are exclusive, so Rainbow is true exactly when "Rainrow" is checked.
    o.Rainbow = !optStereoColorCoding[0]->isChecked();
    o.ColorEntry = static_cast<int16_t>(odclStereoColorCoding->ListIndex());
    o.Mean = chkMean->isChecked();
    o.MeanEllipses = chkMeanEllipses->isChecked();
    for (size_t k = 0; k < o.Foli.size(); ++k)
        o.Foli[k] = chkFoli[k]->isChecked();
    o.FoliCodes = CodeEntries(*lstFoli);
    o.LineCodes = CodeEntries(*lstLine);
    return o;
}

void StereoPane::Draw(DeviceContext& hDC, const StereoPlacement& placement, int16_t component) {
    // Options are read at every draw, so each device gets the controls' current state.
    AnisoView_DisplayStereo(hDC, Specimens, SpecimenCount, Options(placement, component), mColorAxis);
}

// Every option and list of the panel redraws through here; with every layer
// on, the largest data set takes long enough to want the wait cursor.
void StereoPane::Redraw() {
    // The busy cursor lasts for the whole redraw and is released when the function returns.
    const BusyCursor busy;
    // The pane redraws with its own Placement and the current AnisoComponent. Other devices call
    // Draw with their own placement.
    PaneBase::Redraw(*picStereo, [this](DeviceContext& dc) { Draw(dc, Placement, AnisoComponent); });
}

void StereoPane::StereoOption_Click() {
    FocusAway();
    Redraw();
}

// The list and the options keep their choices while disabled.
void StereoPane::chkStereoColorCoding_Click() {
    FocusAway();
    // Only the enabled state changes; the list index and ramp choice are kept.
    const bool on = chkStereoColorCoding->isChecked();
    odclStereoColorCoding->setEnabled(on);
    for (QRadioButton* option : optStereoColorCoding)
        option->setEnabled(on);
    Redraw();
}

// The codes drawn are the selected entries; no entry stays current.
void StereoPane::FoliLineList_Click(QListWidget& list) {
    FocusAway();
    // NoUpdate clears the current index without touching the selection, which alone decides the
    // codes drawn.
    list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    Redraw();
}

// Every button starts a drag; only the left one shows its rectangle.
void StereoPane::picStereo_MouseDown(int, int, float X, float Y) {
    mDrag.StartX = X;
    mDrag.StartY = Y;
}

void StereoPane::picStereo_MouseMove(int Button, int, float X, float Y) {
    // Refresh clears the previous rectangle, so only the one from the start point to the cursor
    // stays visible.
    if (Button == MouseButton::Left) {
        picStereo->Refresh();
        DrawDragRectangle(*picStereo, mDrag.StartX, mDrag.StartY, X, Y);
        return;
    }
    // With another button held, the read-out stays as it was.
    if (Button != 0)
        return;
    double xn = 0;
    double yn = 0;
    StereoNetCoordinates(Placement, X, Y, xn, yn);
    const StereoReadout readout = StereoReadoutAt(xn, yn);
    // Outside the net's circle both strings are empty, which clears the read-out labels.
    lblStereoCursorPos[1]->setText(FromCp1252(readout.Dec));
    lblStereoCursorPos[2]->setText(FromCp1252(readout.Inc));
}

// The modifiers held at the release choose the axes tested. The drag points
// end as ordered net coordinates, 32-bit floats as the window keeps them.
void StereoPane::picStereo_MouseUp(int, int Shift, float X, float Y) {
    mDrag.EndX = X;
    mDrag.EndY = Y;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Both corners go through the pane's own Placement, the same one the screen draw uses.
    StereoNetCoordinates(Placement, mDrag.StartX, mDrag.StartY, x1, y1);
    StereoNetCoordinates(Placement, mDrag.EndX, mDrag.EndY, x2, y2);
    // After this, mDrag holds net coordinates rather than pixels.
    OrderRectCorners(x1, y1, x2, y2);
    mDrag.StartX = static_cast<float>(x1);
    mDrag.StartY = static_cast<float>(y1);
    mDrag.EndX = static_cast<float>(x2);
    mDrag.EndY = static_cast<float>(y2);
    // The stored float values are passed on, so the test uses the same rounded corners that mDrag
    // keeps. Shift picks the axes: 0 all three, 1 Kmin, 2 Kmax, 4 Kint, and any other sum none.
    // SelectionMade is emitted even when Data is off and nothing changed.
    SelectStereoRecords(Specimens, SpecimenCount, Options(Placement, AnisoComponent), Shift, mDrag.StartX,
                        mDrag.StartY, mDrag.EndX, mDrag.EndY);
    emit SelectionMade();
}

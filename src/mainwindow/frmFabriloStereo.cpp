// The main window's stereonet: its option controls read into one record for
// the drawing, which any device (pane, metafile, bitmap) shares, and its mouse.
#include "frmFabrilo.h"

#include "AnisoSpecimen.h"
#include "AnisoViewGrid.h"
#include "AnisoViewStereo.h"
#include "Canvas.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "DrawPrimitives.h"
#include "GridControl.h"
#include "PaneOverlay.h"
#include "PlotGeometry.h"
#include "StereoMouse.h"
#include "ViewState.h"
#include "frmDataTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// One entry per list row, in row order, holding the row text converted to code page 1252 and
// whether the row is selected. An empty list gives an empty vector.
std::vector<StereoCodeEntry> CodeEntries(const QListWidget& list) {
    std::vector<StereoCodeEntry> entries;
    for (int i = 0; i < list.count(); ++i)
        entries.push_back({ToCp1252(list.item(i)->text()), list.item(i)->isSelected()});
    return entries;
}

} // namespace

// The on-screen pane's net position and sizes. The mouse handlers map pointer positions through
// this placement, so their coordinates match the pane's net and not a bitmap or printed one.
StereoPlacement frmFabrilo::StereoPanePlacement() const {
    return {StereoX0, StereoY0, StereoDiameter, StereoSymbolSize, StereoFontSize};
}

// Every drawing of the net and the stereonet selection read the controls through this one record,
// so a drawing and the selection made on it use the same options.
StereoOptions frmFabrilo::StereoOptionsFromControls(const StereoPlacement& placement,
                                                    int16_t component) const {
    StereoOptions o;
    o.Placement = placement;
    o.Component = component;
    o.CoorSystem = CoorSystem;
    o.Caption = chkCaption[0]->isChecked();
    o.Legend = chkCaption[1]->isChecked();
    // The K and GC control arrays are used from index 1 to 3. Element 0 of o.K and o.GC keeps
    // whatever StereoOptions starts it with.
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
    // Any state of the option buttons other than the first being checked selects the rainbow
    // scale.
    o.Rainbow = !optStereoColorCoding[0]->isChecked();
    o.ColorEntry = static_cast<int16_t>(odclStereoColorCoding->ListIndex());
    o.Mean = chkMean->isChecked();
    o.MeanEllipses = chkMeanEllipses->isChecked();
    // The count comes from o.Foli, so chkFoli must hold at least that many boxes.
    for (size_t k = 0; k < o.Foli.size(); ++k)
        o.Foli[k] = chkFoli[k]->isChecked();
    o.FoliCodes = CodeEntries(*lstFoli);
    o.LineCodes = CodeEntries(*lstLine);
    return o;
}

// The colour axis makes a round trip: the window's five fields are read into a PlotAxis, the
// display may change it, and the result is written back. The next drawing, on whatever device,
// then starts from the last axis.
void frmFabrilo::DrawStereo(DeviceContext& hDC, const StereoPlacement& placement, int16_t component) {
    PlotAxis axis = StereoColorAxisKept();
    AnisoView_DisplayStereo(hDC, Specimens, SpecimenCount, StereoOptionsFromControls(placement, component),
                            axis);
    KeepStereoColorAxis(axis);
}

PlotAxis frmFabrilo::StereoColorAxisKept() const {
    PlotAxis axis;
    axis.Min = ColorAxisMin;
    axis.Max = ColorAxisMax;
    axis.MinTick = ColorAxisStart;
    axis.Major = ColorAxisStep;
    axis.Minor = ColorAxisMinor;
    return axis;
}

void frmFabrilo::KeepStereoColorAxis(const PlotAxis& axis) {
    ColorAxisMin = axis.Min;
    ColorAxisMax = axis.Max;
    ColorAxisStart = axis.MinTick;
    ColorAxisStep = axis.Major;
    ColorAxisMinor = axis.Minor;
}

void frmFabrilo::ConnectStereoHandlers() {
    connect(picStereo, &Canvas::MouseDown, this, &frmFabrilo::picStereo_MouseDown);
    connect(picStereo, &Canvas::MouseMove, this, &frmFabrilo::picStereo_MouseMove);
    connect(picStereo, &Canvas::MouseUp, this, &frmFabrilo::picStereo_MouseUp);
}

// Every button starts a drag; only the left one shows its rectangle.
void frmFabrilo::picStereo_MouseDown(int, int, float X, float Y) {
    Drag.StartX = X;
    Drag.StartY = Y;
}

// Button is the sum of held buttons, so left with right held does not equal Left and is ignored
// along with any other nonzero code. Only a move with nothing held updates the readout.
void frmFabrilo::picStereo_MouseMove(int Button, int, float X, float Y) {
    if (Button == MouseButton::Left) {
        // Refresh empties the canvas's overlay list and repaints before the rectangle from the
        // drag start to the pointer is drawn.
        picStereo->Refresh();
        DrawDragRectangle(*picStereo, Drag.StartX, Drag.StartY, X, Y);
        return;
    }
    if (Button != 0)
        return;
    double xn = 0;
    double yn = 0;
    // The pixel position is mapped to net coordinates through the pane's placement before the
    // declination and inclination are looked up.
    StereoNetCoordinates(StereoPanePlacement(), X, Y, xn, yn);
    const StereoReadout readout = StereoReadoutAt(xn, yn);
    lblStereoCursorPos[1]->setText(FromCp1252(readout.Dec));
    lblStereoCursorPos[2]->setText(FromCp1252(readout.Inc));
}

// The modifiers held at the release choose the axes tested. The drag points
// end as ordered net coordinates, 32-bit floats as the window keeps them.
void frmFabrilo::picStereo_MouseUp(int, int Shift, float X, float Y) {
    Drag.EndX = X;
    Drag.EndY = Y;
    const StereoPlacement placement = StereoPanePlacement();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Both ends are still pane pixels at this point: the start from MouseDown, the end from this
    // release.
    StereoNetCoordinates(placement, Drag.StartX, Drag.StartY, x1, y1);
    StereoNetCoordinates(placement, Drag.EndX, Drag.EndY, x2, y2);
    OrderRectCorners(x1, y1, x2, y2);
    // From here on the Drag fields hold net coordinates, not pixels, until the next MouseDown
    // overwrites the start.
    Drag.StartX = static_cast<float>(x1);
    Drag.StartY = static_cast<float>(y1);
    Drag.EndX = static_cast<float>(x2);
    Drag.EndY = static_cast<float>(y2);
    // The selection uses the pane placement and the current AnisoComponent, so it tests the
    // records against the same options the pane was drawn with.
    SelectStereoRecords(Specimens, SpecimenCount, StereoOptionsFromControls(placement, AnisoComponent), Shift,
                        Drag.StartX, Drag.StartY, Drag.EndX, Drag.EndY);
    RefreshAfterSelection();
}

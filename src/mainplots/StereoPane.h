#pragma once

#include "PaneControls.h"
#include "PlotAxis.h"
#include "StereoOptions.h"

#include <array>
#include <cstdint>

class ColorListBox;
class QListWidget;
class QRadioButton;

// The stereonet pane: its picture, status strip, option panel (directions,
// great circles, colour coding, data, mean and bootstrap layers, foliation
// and lineation codes, caption and legend) and mouse, and the colour scale it
// was last drawn with. Its option controls are read into one StereoOptions
// record for each drawing, which any device (pane, metafile, bitmap) shares.
class StereoPane : public PaneBase {
    Q_OBJECT
public:
    StereoPane(QWidget* parent, const QRect& where, DragPoints& drag);

    // The option controls and the view shown, as the drawing reads them.
    StereoOptions Options(const StereoPlacement& placement, int16_t component) const;
    // The stereonet of the records 1..SpecimenCount on any device, placed and
    // sized as given, with the option controls read now; keeps the colour
    // scale's range when colour coding chose one.
    void Draw(DeviceContext& hDC, const StereoPlacement& placement, int16_t component);
    void Redraw();
    // The colour scale's range as the drawing starts from it, and as it keeps it; all 0 before.
    const PlotAxis& ColorAxis() const { return mColorAxis; }
    void KeepColorAxis(const PlotAxis& axis) { mColorAxis = axis; }
    // The light colours of the direction, foliation and lineation controls.
    void SetOptionColours();

    // The pane's layout values; the window's load sets them.
    StereoPlacement Placement{0, 0, 0, 0, 0};

    Canvas* picStereo;
    QFrame* fraStereoStatus;
    std::array<QLabel*, 3> lblStereoCursorPos{}; // 1..2
    QCheckBox* chkStereo;                        // "Export Graphics"
    QToolButton* cmdStereoProperties;
    QFrame* fraStereoProperties;
    std::array<QCheckBox*, 4> chkK{};  // 1..3
    std::array<QCheckBox*, 4> chkGC{}; // 1..3
    std::array<QCheckBox*, 5> chkFoli{};
    std::array<QCheckBox*, 2> chkCaption{};
    QCheckBox* chkMean;
    QCheckBox* chkMeanEllipses;
    QCheckBox* chkBootStrap;
    QCheckBox* chkBootstrapEllips;
    QCheckBox* chkData;
    QCheckBox* chkDataEllipses;
    QCheckBox* chkDataLines;
    QCheckBox* chkStereoColorCoding;
    ColorListBox* odclStereoColorCoding;
    std::array<QRadioButton*, 2> optStereoColorCoding{};
    QListWidget* lstFoli;
    QListWidget* lstLine;

private:
    void CreatePanel();
    void ConnectOptions();
    void StereoOption_Click();
    void chkStereoColorCoding_Click();
    void FoliLineList_Click(QListWidget& list);
    void picStereo_MouseDown(int Button, int Shift, float X, float Y);
    void picStereo_MouseMove(int Button, int Shift, float X, float Y);
    void picStereo_MouseUp(int Button, int Shift, float X, float Y);

    DragPoints& mDrag;
    PlotAxis mColorAxis;
};

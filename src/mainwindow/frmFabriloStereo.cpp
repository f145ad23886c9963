// The main window's stereonet: its option controls read into one record for
// the drawing, which any device (pane, metafile, bitmap) shares.
#include "frmFabrilo.h"

#include "AnisoSpecimen.h"
#include "AnisoViewStereo.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "ViewState.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

std::vector<StereoCodeEntry> CodeEntries(const QListWidget& list) {
    std::vector<StereoCodeEntry> entries;
    for (int i = 0; i < list.count(); ++i)
        entries.push_back({ToCp1252(list.item(i)->text()), list.item(i)->isSelected()});
    return entries;
}

} // namespace

StereoPlacement frmFabrilo::StereoPanePlacement() const {
    return {StereoX0, StereoY0, StereoDiameter, StereoSymbolSize, StereoFontSize};
}

StereoOptions frmFabrilo::StereoOptionsFromControls(const StereoPlacement& placement,
                                                    int16_t component) const {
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

void frmFabrilo::DrawStereo(DeviceContext& hDC, const StereoPlacement& placement, int16_t component) {
    StereoColorAxis axis{ColorAxisMin, ColorAxisMax, ColorAxisStart, ColorAxisStep, ColorAxisMinor};
    AnisoView_DisplayStereo(hDC, Specimens, SpecimenCount, StereoOptionsFromControls(placement, component),
                            axis);
    ColorAxisMin = axis.Min;
    ColorAxisMax = axis.Max;
    ColorAxisStart = axis.Start;
    ColorAxisStep = axis.Step;
    ColorAxisMinor = axis.Minor;
}

// The stereonet and the two parameter plots composed into one picture, on a
// bitmap or a printed page; no command reaches these procedures.
#include "frmFabrilo.h"

#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "Clipboard.h"
#include "GraphicsExport.h"
#include "PlotAxis.h"
#include "QPainterDeviceContext.h"
#include "RuntimeError.h"
#include "StereoOptions.h"
#include "ViewState.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace {

// Logical units: the stereonet by its centre, a plot by its frame origin.
struct PlotsLayout {
    double StereoX = 0, StereoY = 0;
    double Plot1X = 0, Plot1Y = 0;
    double Plot2X = 0, Plot2Y = 0;
    double Width = 0, Height = 0;
};

PlotsLayout LayoutFor(int code) {
    switch (code) {
    case 1:
        return {0, 0, 0, 0, 50, 200, 400, 250};
    case 10:
        return {0, 0, 50, 200, 0, 0, 400, 250};
    case 11:
        return {0, 0, 50, 200, 50, 430, 420, 480};
    case 100:
        return {190, 190, 0, 0, 0, 0, 380, 380};
    case 101:
        return {210, 200, 0, 0, 60, 580, 420, 620};
    case 110:
        return {210, 200, 60, 580, 0, 0, 420, 620};
    case 111:
        return {200, 200, 480, 215, 480, 450, 900, 500};
    default:
        return {};
    }
}

// Only a box whose value is exactly 1 counts.
bool Ticked(const QCheckBox& box) {
    return frmFabrilo::CheckBoxValue(box) == 1;
}

// The page in bitmap pixels: 24 twips per unit at 15 twips per pixel.
int BitmapPixels(double units) {
    return static_cast<int>(std::nearbyint(units * BitmapGraphicsScale));
}

} // namespace

int frmFabrilo::PlotsLayoutCode() const {
    return (Ticked(*Stereo().chkStereo) ? 100 : 0) + (Ticked(*Plot1().chkPlot) ? 10 : 0) +
           (Ticked(*Plot2().chkPlot) ? 1 : 0);
}

void frmFabrilo::DrawPlotsPicture(DeviceContext& hDC, double s) {
    const PlotsLayout layout = LayoutFor(PlotsLayoutCode());
    if (Ticked(*Stereo().chkStereo))
        Stereo().Draw(hDC, ScaledStereoPlacement(layout.StereoX, layout.StereoY, 320, 9, 16, s),
                      AnisoComponent);
    if (Ticked(*Plot1().chkPlot))
        Plot1().Draw(hDC, ScaledPlotFrame(layout.Plot1X, layout.Plot1Y, 320, 180, s));
    if (Ticked(*Plot2().chkPlot))
        Plot2().Draw(hDC, ScaledPlotFrame(layout.Plot2X, layout.Plot2Y, 320, 180, s));
}

void frmFabrilo::RenderPlotsPicture() {
    // the page of no pane has no size: picClip keeps no picture, not the last one
    if (PlotsLayoutCode() == 0) {
        picClip->SetPicture(QImage());
        picClip->Cls();
        picClip->Refresh();
        return;
    }
    const PlotsLayout layout = LayoutFor(PlotsLayoutCode());
    RenderClipPicture(BitmapPixels(layout.Width), BitmapPixels(layout.Height),
                      [this](DeviceContext& dc) { DrawPlotsPicture(dc, BitmapGraphicsScale); });
}

// The clipboard gets the picture twice: the page as a placeable metafile at one
// unit per unit, and picClip's bitmap of it.
void frmFabrilo::CopyPlotsPicture() {
    // with no pane ticked picClip would still hold the last picture
    if (PlotsLayoutCode() == 0)
        return;
    const PlotsLayout layout = LayoutFor(PlotsLayoutCode());
    const std::string metafile = PageMetafile(static_cast<int>(layout.Width), static_cast<int>(layout.Height),
                                              [this](DeviceContext& dc) { DrawPlotsPicture(dc, 1); });
    RenderPlotsPicture();
    SetClipboardPicture(metafile, picClip->Picture());
}

void frmFabrilo::PrintPlots() {
    const PlotsLayout layout = LayoutFor(PlotsLayoutCode());
    dlgPrint.PrinterDefault = false;
    dlgPrint.CancelError = true;
    dlgPrint.Flags = PrintFlags::NoSelection | PrintFlags::NoPageNums | PrintFlags::ReturnDC |
                     PrintFlags::DisablePrintToFile | PrintFlags::HidePrintToFile;
    try {
        dlgPrint.ShowPrinter();
    } catch (const RuntimeError& e) {
        if (e.Number() != ErrorNumber::DialogCancelled)
            throw;
        return;
    }
    QPrinter& printer = *dlgPrint.Printer();
    printer.setDocName("Lomb6W");
    QPainter painter;
    // a printer that cannot start a page prints nothing
    if (!painter.begin(&printer))
        return;
    QPainterDeviceContext hDC(painter);
    const int printableWidth = printer.width();
    const int printableHeight = printer.height();
    hDC.SetMapMode(MapMode::Isotropic);
    hDC.SetWindowExtEx(static_cast<int>(layout.Width), static_cast<int>(layout.Height));
    hDC.SetViewportOrgEx(static_cast<int>(std::nearbyint(printableWidth / 10.0)),
                         static_cast<int>(std::nearbyint(printableHeight / 20.0)));
    hDC.SetViewportExtEx(static_cast<int>(std::nearbyint(printableWidth * 0.8)),
                         static_cast<int>(std::nearbyint(printableHeight * 0.8)));
    DrawPlotsPicture(hDC, 1);
    painter.end();
}

// The main window's graphics pictures: the ticked plot panes on the clipboard
// and in picture files, drawn by the panes' own procedures.
#include "frmFabrilo.h"

#include "AnisoSpecimen.h"
#include "AnisoViewXYPlot.h"
#include "Canvas.h"
#include "Clipboard.h"
#include "Codepage.h"
#include "FileCommands.h"
#include "FileSys.h"
#include "HistogramPane.h"
#include "ImageExport.h"
#include "MessageBox.h"
#include "SafeWrite.h"
#include "ViewState.h"

#include <QCheckBox>

#include <filesystem>

namespace {

const char* const GraphicsFilter = "Windows metafile (*.wmf)|*.wmf|"
                                   "Bitmap Files (*.bmp)|*.bmp|"
                                   "Graphics Interchange Format (*.gif)|*.gif|"
                                   "Tagged Image Format (*.tif)|*.tif|"
                                   "Portable Network Graphics (*.png)|*.png|"
                                   "Joint Photographic Experts Group (*.jpg)|*.jpg|";
const std::string SaveTitle = "Save graphics";
constexpr int MetafileFilter = 1;

// A chosen name (Windows-1252 text) as the file system spells it, as the
// bitmap writer does, so that both kinds of picture land under the same name.
std::string FileSystemName(const std::string& fileName) {
    // Converts from Windows-1252 to the file system's spelling, so that a name with accented
    // letters is checked and written under the same path in both branches of ExportGraphics.
    return FromCp1252(fileName).toStdString();
}

void ReportNotSaved(const std::string& fileName) {
    CustomMsgBox(fileName + "\r\nFile was not saved!", MsgStyle::Exclamation, "Export graphics", 0, "&OK");
}

} // namespace

// Maps the tick state to a number: ticked gives 1, partly ticked gives 2, and unticked gives 0.
int frmFabrilo::CheckBoxValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Passes the ticks in a fixed order: stereo, histogram, first XY plot, second XY plot.
GraphicsPanes frmFabrilo::ExportedPanes() const {
    return GraphicsPanesOf(CheckBoxValue(*Stereo().chkStereo), CheckBoxValue(*Histogram().chkHisto),
                           CheckBoxValue(*XYPlot1().chkXYPlot), CheckBoxValue(*XYPlot2().chkXYPlot));
}

// The clipboard path and the file path both draw through these lambdas. Each lambda captures this,
// so it must not outlive the window.
GraphicsPaneDrawers frmFabrilo::PaneDrawers() {
    GraphicsPaneDrawers drawers;
    drawers.StereoDrawer = [this](DeviceContext& dc, const StereoPlacement& placement) {
        Stereo().Draw(dc, placement, AnisoComponent);
    };
    drawers.HistogramDrawer = [this](DeviceContext& dc, const PlotFrame& frame, int16_t fontSize) {
        Histogram().Draw(dc, frame, fontSize);
    };
    drawers.XYPlotDrawer = [this](DeviceContext& dc, int16_t pane, const PlotFrame& frame, int16_t symbolSize,
                                  int16_t fontSize) {
        XYPlotPane& xy = XYPlot(pane);
        // Works on a copy of the pane's options, so the export's frame, symbol size and font size
        // never change what the pane shows on screen.
        XYPlotOptions options = xy.Options();
        options.Frame = frame;
        options.SymbolSize = symbolSize;
        options.FontSize = fontSize;
        xy.Draw(dc, options);
    };
    return drawers;
}

void frmFabrilo::RenderClipPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) {
    // picDelete is resized to match, so the blit below wipes the whole of picClip.
    picClip->SetSizePixels(width, height);
    picDelete->SetSizePixels(width, height);
    picClip->Cls();
    // Cls paints the last picture back; the blank canvas wipes it
    picClip->hDC().BitBlt(0, 0, width, height, picDelete->hDC(), 0, 0, SrcCopy);
    picClip->Refresh();
    // Draws only after the wipe and refresh, so nothing from the last picture shows through.
    draw(picClip->hDC());
    // Freezes the drawing as the picture, so that picClip->Picture() returns it to the caller.
    picClip->SetPicture(picClip->Image());
}

void frmFabrilo::mnuGraphicsCopy_Click() {
    CopyGraphicsToClipboard();
}

void frmFabrilo::mnuGraphicsSave_Click() {
    SaveGraphics();
}

void frmFabrilo::CopyGraphicsToClipboard() {
    const GraphicsPanes panes = ExportedPanes();
    const GraphicsLayout layout = ClipboardGraphicsLayout();
    const GraphicsPaneDrawers drawers = PaneDrawers();
    // The metafile and the bitmap come from the same panes, layout and drawers, so the clipboard
    // holds both forms of one picture.
    const std::string metafile = GraphicsMetafile(panes, layout, drawers);
    RenderClipPicture(layout.PageWidth, layout.PageHeight,
                      [&](DeviceContext& dc) { DrawGraphicsPicture(dc, panes, layout, drawers); });
    SetClipboardPicture(metafile, picClip->Picture());
}

// Filter index, folder and flags stay as the dialog's last use left them.
void frmFabrilo::SaveGraphics() {
    dlgExport.FileName = FileSys().GetBaseName(DataFile);
    dlgExport.Filter = GraphicsFilter;
    dlgExport.DialogTitle = SaveTitle;
    dlgExport.CancelError = true;
    // Answering No to the overwrite question reopens the dialog. A cancel returns with nothing
    // written.
    for (;;) {
        if (!ShowSaveDialog(dlgExport))
            return;
        const std::string fileName = dlgExport.FileName;
        if (FileSys().FileExists(FileSystemName(fileName)) &&
            CustomMsgBoxOwned(this,
                              fileName + "\r\n\r\nThis file already exists.\r\nOverwrite existing file?",
                              MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, SaveTitle, 0,
                              "&Yes", "&No") != MsgResult::Yes)
            continue;
        // Only filter index 1 (wmf) writes a metafile. Every other entry, such as 5 (png), goes
        // down the bitmap path.
        ExportGraphics(fileName, dlgExport.FilterIndex != MetafileFilter);
        return;
    }
}

void frmFabrilo::ExportGraphics(const std::string& FileName, bool AsBitmap) {
    const GraphicsPanes panes = ExportedPanes();
    const GraphicsPaneDrawers drawers = PaneDrawers();
    if (AsBitmap) {
        // Bitmaps use BitmapGraphicsScale and metafiles use MetafileGraphicsScale, so the two file
        // types get different page sizes.
        const GraphicsLayout layout = FileGraphicsLayout(BitmapGraphicsScale);
        RenderClipPicture(layout.PageWidth, layout.PageHeight,
                          [&](DeviceContext& dc) { DrawGraphicsPicture(dc, panes, layout, drawers); });
        // without encoders nothing is written and nothing is said
        if (!StartGdiPlus(1))
            return;
        if (!SavePictureAs(*picClip, FileName))
            ReportNotSaved(FileName);
        // Runs whether or not the save worked, pairing with the StartGdiPlus call above.
        StopGdiPlus();
        return;
    }
    // The metafile is built in memory first, then written in one call, so a failure is reported
    // with the same message as a failed bitmap.
    const std::string bytes = GraphicsMetafile(panes, FileGraphicsLayout(MetafileGraphicsScale), drawers);
    std::string error;
    // a metafile that cannot be written is reported as a bitmap is
    if (!WriteFileAtomically(std::filesystem::path(FileSystemName(FileName)), bytes, error))
        ReportNotSaved(FileName);
}

// The display pipeline of the main window: code lists, evaluation, group
// statistics, results grid, tool-window grids and plot panes, and the view
// choices and grid selections that lead into it.
#include "frmFabrilo.h"

#include "AnisoFactors.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoViewGrid.h"
#include "AnisoViewHistogram.h"
#include "AnisoViewStereo.h"
#include "AnisoViewXYPlot.h"
#include "BusyCursor.h"
#include "Canvas.h"
#include "Clock.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "ControlTag.h"
#include "DataTable.h"
#include "FormLook.h"
#include "Formatting.h"
#include "GridCells.h"
#include "GridControl.h"
#include "GroupStats.h"
#include "Menus.h"
#include "ParallelFor.h"
#include "ParameterPlots.h"
#include "SpecimenResults.h"
#include "ToolbarButtons.h"
#include "ViewState.h"
#include "frmDataTable.h"
#include "frmGroupStatistics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <array>
#include <future>
#include <set>
#include <string>
#include <vector>

namespace {

std::string CurrentText(const QComboBox& list) {
    return ToCp1252(list.currentText());
}

// Items 1 .. N-1 of a menu array: the check mark on item `index` only.
template <size_t N> void CheckOnly(const std::array<QAction*, N>& items, int index) {
    for (size_t k = 1; k < N; ++k)
        SetMenuChecked(*items[k], static_cast<int>(k) == index);
}

// The factors each record position was last evaluated with, kept between
// redisplays; a record that changed since is computed again.
std::vector<FactorMemo>& FactorMemos() {
    static std::vector<FactorMemo> memos;
    return memos;
}

} // namespace

void frmFabrilo::ConnectDisplayHandlers() {
    for (int k = 1; k <= 3; ++k)
        connect(cboCoor[static_cast<size_t>(k)], &QComboBox::currentIndexChanged, this,
                [this, k] { cboCoor_Click(k); });
    connect(cboFoli, &QComboBox::currentIndexChanged, this, &frmFabrilo::cboFoli_Click);
    connect(cboLine, &QComboBox::currentIndexChanged, this, &frmFabrilo::cboLine_Click);
    // a user's choice only: building the lists chooses entries too
    connect(odclFoli, &QComboBox::activated, this, &frmFabrilo::odclFoli_Click);
    connect(odclLine, &QComboBox::activated, this, &frmFabrilo::odclLine_Click);
    for (int k = 1; k <= 4; ++k)
        connect(mnuView[static_cast<size_t>(k)], &QAction::triggered, this, [this, k] { mnuView_Click(k); });
    for (int k = 1; k <= 2; ++k)
        connect(mnuAnisoReIm[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuAnisoReIm_Click(k); });
    connect(scgAnisoView, &GridControl::MouseDown, this, &frmFabrilo::scgAnisoView_MouseDown);
    connect(scgAnisoView, &GridControl::MouseUp, this, &frmFabrilo::scgAnisoView_MouseUp);
}

FoliLineLists frmFabrilo::CodeLists() {
    return {*lstFoli, *lstLine, *odclFoli, *cboFoli, *odclLine};
}

void frmFabrilo::DisplayData(bool resetLists) {
    const BusyCursor busy;
    if (resetLists) {
        RemoveFoliLineItems(CodeLists(), 1);
        RemoveFoliLineCodes(CodeLists(), 1);
    }
    // A record whose codes an earlier record of this pass had adds nothing to
    // the lists: only the first of each set of codes is passed.
    std::set<std::array<std::string, 4>> seen;
    const AnisoSpecimen* previous = nullptr;
    const int16_t count = SpecimenCount;
    for (int i = 1; i <= count; ++i) {
        const AnisoSpecimen& record = Specimens[i];
        if (previous && record.FoliCode == previous->FoliCode && record.LineCode == previous->LineCode)
            continue;
        previous = &record;
        if (!seen.insert({record.FoliCode[1], record.FoliCode[2], record.LineCode[1], record.LineCode[2]})
                 .second)
            continue;
        AddFoliLineNames(CodeLists(), record, 1);
        AddFoliLineCodes(CodeLists(), record, 1);
    }
    EvaluateSpecimens(true, CurrentText(*odclFoli), CurrentText(*odclLine));
    ComputeGroupStatistics(Specimens, SpecimenCount, CoorSystem, AnisoComponent);
    AnisoView_RefreshAll();
}

void frmFabrilo::EvaluateSpecimens(bool inUseOnly, const std::string& foliCode, const std::string& lineCode) {
    std::vector<FactorMemo>& memos = FactorMemos();
    if (memos.size() < static_cast<size_t>(SpecimenCount) + 1)
        memos.resize(static_cast<size_t>(SpecimenCount) + 1);
    // each record's evaluation reads the settings and writes that record and its memo only
    ParallelFor(1, SpecimenCount + 1, 256, [&](int i) {
        AnisoSpecimen& record = Specimens[i];
        if (!record.CoorAvail[CoorSystem] || (inUseOnly && !record.InUse))
            return;
        ComputeAnisoFactors(record, AnisoSet.FactorIndex, AnisoComponent, memos[static_cast<size_t>(i)]);
        ComputeSpecimenResults(record, CoorSystem, AnisoComponent, foliCode, lineCode, FoliPlane, LineDirBoth,
                               LineDirEast);
    });
}

// Factors and group results are computed again too, so that no view keeps
// those of another coordinate system or code.
void frmFabrilo::ReEvaluate(const std::string& foliCode, const std::string& lineCode) {
    const BusyCursor busy;
    EvaluateSpecimens(false, foliCode, lineCode);
    ComputeGroupStatistics(Specimens, SpecimenCount, CoorSystem, AnisoComponent);
    AnisoView_RefreshAll();
}

// The plots read their values from the results grid: the grid comes first.
void frmFabrilo::AnisoView_RefreshAll() {
    AnisoView_FillGrid(*scgAnisoView);
    DataTable_FillGrid(*Forms::DataTable().scgAnisoView, CoorSystem, AnisoComponent);
    Forms::GroupStatistics().AnisoView_DisplayGroupStatistics();
    AnisoView_DisplayAllPlots();
}

// Each pane draws on a picture of its own through a context of its own, so the
// panes are drawn at the same time. The window's controls are read before, and
// the scales the panes keep are stored after, in the panes' order, as if drawn
// one after another (the XY panes' scales come last).
void frmFabrilo::AnisoView_DisplayAllPlots() {
    for (Canvas* pane : {picStereo, picHisto, picXYPlot1, picXYPlot2, picClip})
        pane->Cls();
    const StereoOptions stereo = StereoOptionsFromControls(StereoPanePlacement(), AnisoComponent);
    StereoColorAxis stereoAxis = StereoColorAxisKept();
    const int histogramColumn = odclHisto->ListIndex() + 3;
    const PlotFrame histogramFrame{PlotX0, PlotY0 + 60, PlotWidth, PlotHeight + 60};
    const XYPlotOptions first = XYPlotOptionsOf(3);
    const XYPlotOptions second = XYPlotOptionsOf(4);
    const GridControlCells cells(*scgAnisoView);
    DeviceContext& histogramDc = picHisto->hDC();
    DeviceContext& firstDc = picXYPlot1->hDC();
    DeviceContext& secondDc = picXYPlot2->hDC();
    auto histogram = std::async(std::launch::async, [&] {
        return AnisoView_DrawHistogram(histogramDc, *scgAnisoView, histogramColumn, histogramFrame,
                                       PlotFontSize);
    });
    auto firstDrawn = std::async(std::launch::async,
                                 [&] { return AnisoView_DisplayXYPlot(firstDc, cells, Specimens, first); });
    auto secondDrawn = std::async(
        std::launch::async, [&] { return AnisoView_DisplayXYPlot(secondDc, cells, Specimens, second); });
    AnisoView_DisplayStereo(picStereo->hDC(), Specimens, SpecimenCount, stereo, stereoAxis);
    KeepStereoColorAxis(stereoAxis);
    KeepHistogramAxis(histogram.get());
    KeepXYPlot(firstDrawn.get(), first.Pane);
    KeepXYPlot(secondDrawn.get(), second.Pane);
    for (Canvas* pane : {picStereo, picHisto, picXYPlot1, picXYPlot2})
        pane->Refresh();
    ClearReadOutsWithoutData();
}

// A read-out names a place on a drawn plot; over panes with nothing shown
// (no data set, or no record in this view) it would name a stale one.
void frmFabrilo::ClearReadOutsWithoutData() {
    if (scgAnisoView->Rows() == 0)
        ClearReadOuts({&lblStereoCursorPos, &lblXYPlot1, &lblXYPlot2});
}

void frmFabrilo::ClearReadOuts(std::initializer_list<std::array<QLabel*, 3>*> strips) {
    for (std::array<QLabel*, 3>* labels : strips)
        for (int k = 1; k <= 2; ++k)
            (*labels)[static_cast<size_t>(k)]->clear();
}

void frmFabrilo::SelectResultsGridRows() {
    AnisoView_SelectRows(*scgAnisoView);
}

void frmFabrilo::AnisoView_DisplayHistogram(DeviceContext& hDC, double X0, double Y0, double Width,
                                            double Height, int16_t FontSize) {
    KeepHistogramAxis(AnisoView_DrawHistogram(hDC, *scgAnisoView, odclHisto->ListIndex() + 3,
                                              {X0, Y0, Width, Height}, FontSize));
}

void frmFabrilo::KeepHistogramAxis(const PlotAxis& axis) {
    XAxisMin = axis.Min;
    XAxisMax = axis.Max;
    XAxisStart = axis.MinTick;
    XAxisStep = axis.Major;
    XAxisMinor = axis.Minor;
}

void frmFabrilo::RedrawPane(Canvas& pane, const std::function<void(DeviceContext&)>& draw) {
    pane.Cls();
    if (draw)
        draw(pane.hDC());
    pane.Refresh();
    ClearReadOutsWithoutData();
}

void frmFabrilo::RedrawStereo(int16_t) {
    RedrawPane(*picStereo,
               [this](DeviceContext& dc) { DrawStereo(dc, StereoPanePlacement(), AnisoComponent); });
}

void frmFabrilo::RedrawHistogram() {
    RedrawPane(*picHisto, [this](DeviceContext& dc) {
        AnisoView_DisplayHistogram(dc, PlotX0, PlotY0 + 60, PlotWidth, PlotHeight + 60, PlotFontSize);
    });
}

XYPlotOptions frmFabrilo::XYPlotOptionsOf(int16_t pane) const {
    const bool first = pane == 3;
    const auto& lists = first ? odclXYPlot1 : odclXYPlot2;
    XYPlotOptions options;
    options.Frame = {PlotX0, PlotY0, PlotWidth, PlotHeight};
    options.Pane = pane;
    options.XIndex = static_cast<int16_t>(lists[1]->ListIndex());
    options.YIndex = static_cast<int16_t>(lists[2]->ListIndex());
    options.ColorIndex = static_cast<int16_t>(lists[3]->ListIndex());
    options.ColorCoding = (first ? chkXYPlot1ColorCoding : chkXYPlot2ColorCoding)->isChecked();
    options.ConnectPoints = (first ? chkXYPLot1Lines : chkXYPlot2Lines)->isChecked();
    options.SymbolCode = PlotSymbolCode;
    options.SymbolSize = PlotSymbolSize;
    options.FontSize = PlotFontSize;
    return options;
}

void frmFabrilo::DisplayXYPlot(DeviceContext& hDC, const XYPlotOptions& options) {
    KeepXYPlot(AnisoView_DisplayXYPlot(hDC, GridControlCells(*scgAnisoView), Specimens, options),
               options.Pane);
}

void frmFabrilo::KeepXYPlot(const XYPlotDrawn& drawn, int16_t p) {
    auto keep = [](const PlotAxis& axis, double& min, double& max, double& start, double& step,
                   double& minor) {
        min = axis.Min;
        max = axis.Max;
        start = axis.MinTick;
        step = axis.Major;
        minor = axis.Minor;
    };
    keep(drawn.X, XAxisMin, XAxisMax, XAxisStart, XAxisStep, XAxisMinor);
    keep(drawn.Y, YAxisMin, YAxisMax, YAxisStart, YAxisStep, YAxisMinor);
    keep(drawn.Color, ColorAxisMin, ColorAxisMax, ColorAxisStart, ColorAxisStep, ColorAxisMinor);
    PlotXMin[p] = drawn.X.Min;
    PlotXMax[p] = drawn.X.Max;
    PlotYMin[p] = drawn.Y.Min;
    PlotYMax[p] = drawn.Y.Max;
    PlotRecords[static_cast<size_t>(p)] = drawn.Records;
}

void frmFabrilo::RedrawXYPlot1() {
    RedrawPane(*picXYPlot1, [this](DeviceContext& dc) { DisplayXYPlot(dc, XYPlotOptionsOf(3)); });
}

void frmFabrilo::RedrawXYPlot2() {
    RedrawPane(*picXYPlot2, [this](DeviceContext& dc) { DisplayXYPlot(dc, XYPlotOptionsOf(4)); });
}

void frmFabrilo::RedrawPlot1(int16_t) {
    RedrawPane(*picPlot1, [this](DeviceContext& dc) {
        DrawPlot1(Specimens, SpecimenCount, dc, {PlotX0, PlotY0, PlotWidth, PlotHeight}, PlotSymbolCode,
                  PlotSymbolSize, PlotFontSize);
    });
}

void frmFabrilo::RedrawPlot2(int16_t) {
    RedrawPane(*picPlot2, [this](DeviceContext& dc) {
        DrawPlot2(Specimens, SpecimenCount, dc, {PlotX0, PlotY0, PlotWidth, PlotHeight}, PlotSymbolCode,
                  PlotSymbolSize, PlotFontSize);
    });
}

void frmFabrilo::cboCoor_Click(int Index) {
    QComboBox& list = *cboCoor[static_cast<size_t>(Index)];
    if (!Armed(list))
        return;
    picFocus->setFocus();
    const int chosen = list.currentIndex();
    if (Index == 1) {
        CoorSystem = static_cast<int16_t>(chosen + 1);
    } else if (Index == 2) {
        FoliPlane = static_cast<int16_t>(chosen + 1);
    } else {
        // North, North-South, East, East-West
        LineDirBoth = chosen == 1 || chosen == 3;
        LineDirEast = chosen == 2 || chosen == 3;
    }
    ShowViewState();
    ReEvaluate(CurrentText(*odclFoli), CurrentText(*odclLine));
}

// The lists, the View menu checks and the toolbar buttons show the system,
// component and foliation plane that the panes show, whichever of them chose
// it last; no handler runs while they are set.
void frmFabrilo::ShowViewState() {
    const auto showIndex = [](QComboBox& list, int index) {
        const QSignalBlocker quiet(list);
        list.setCurrentIndex(index);
    };
    showIndex(*cboCoor[1], CoorSystem - 1);
    showIndex(*cboCoor[2], FoliPlane - 1);
    CheckOnly(mnuView, CoorSystem);
    CheckOnly(mnuAnisoReIm, AnisoComponent);
    // each a group: pressing one releases the others
    Toolbar1->SetValue(ToolbarButton::SpecimenSystem + CoorSystem - 1, 1);
    Toolbar1->SetValue(ToolbarButton::InPhase + AnisoComponent - 1, 1);
    Toolbar1->SetValue(ToolbarButton::Paleohorizontal + FoliPlane - 1, 1);
}

// The other kind's code is the current one of its owner-drawn list: cboLine
// holds no entries, so its empty text would drop the lineation silently.
void frmFabrilo::cboFoli_Click() {
    if (ChooseCodeByName(*cboFoli, FoliName))
        ReEvaluate(FoliName, CurrentText(*odclLine));
}

void frmFabrilo::cboLine_Click() {
    if (ChooseCodeByName(*cboLine, LineName))
        ReEvaluate(CurrentText(*odclFoli), LineName);
}

bool frmFabrilo::ChooseCodeByName(QComboBox& list, std::string& name) {
    if (!Armed(list)) {
        SetTag(list, "1"); // the first event only arms the list
        return false;
    }
    name = CurrentText(list);
    picFocus->setFocus();
    return true;
}

void frmFabrilo::odclFoli_Click() {
    FoliName = odclFoli->ListIndex() >= 0 ? odclFoli->ItemText(odclFoli->ListIndex()) : "";
    ReEvaluate(CurrentText(*odclFoli), CurrentText(*odclLine));
}

void frmFabrilo::odclLine_Click() {
    LineName = odclLine->ListIndex() >= 0 ? odclLine->ItemText(odclLine->ListIndex()) : "";
    ReEvaluate(CurrentText(*odclFoli), CurrentText(*odclLine));
}

void frmFabrilo::mnuView_Click(int Index) {
    CoorSystem = static_cast<int16_t>(Index);
    ShowViewState();
    DisplayData(false);
}

void frmFabrilo::mnuAnisoReIm_Click(int Index) {
    AnisoComponent = static_cast<int16_t>(Index);
    ShowViewState();
    DisplayData(false);
}

void frmFabrilo::scgAnisoView_MouseDown(int, int Shift, float, float) {
    if (Shift != 0)
        return; // a click with Shift or Ctrl adds to the selection
    AnisoView_ClearRowFlags(*scgAnisoView);
    PumpEvents();
}

void frmFabrilo::scgAnisoView_MouseUp(int, int, float, float) {
    AnisoView_RowsToRecords(*scgAnisoView);
    AnisoView_SelectRows(*Forms::DataTable().scgAnisoView);
    AnisoView_DisplayAllPlots();
    PumpEvents();
}

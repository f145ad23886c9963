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
#include "Formatting.h"
#include "GridCells.h"
#include "GridControl.h"
#include "GroupStats.h"
#include "HistogramPane.h"
#include "HugePages.h"
#include "Menus.h"
#include "PaneControls.h"
#include "ParallelFor.h"
#include "SpecimenResults.h"
#include "ToolbarButtons.h"
#include "ViewState.h"
#include "frmDataTable.h"
#include "frmGroupStatistics.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <array>
#include <atomic>
#include <exception>
#include <functional>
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
std::vector<FactorMemo, PageAllocator<FactorMemo>>& FactorMemos() {
    static std::vector<FactorMemo, PageAllocator<FactorMemo>> memos;
    return memos;
}

} // namespace

void frmFabrilo::ConnectDisplayHandlers() {
    for (PaneBase* pane :
         std::initializer_list<PaneBase*>{mStereo, mHistogram, mXYPlot1, mXYPlot2, mPlot1, mPlot2})
        connect(pane, &PaneBase::Redrawn, this, &frmFabrilo::ClearReadOutsWithoutData);
    for (PaneBase* pane : std::initializer_list<PaneBase*>{mStereo, mXYPlot1, mXYPlot2, mPlot1, mPlot2})
        connect(pane, &PaneBase::SelectionMade, this, &frmFabrilo::RefreshAfterSelection);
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
    return {*Stereo().lstFoli, *Stereo().lstLine, *odclFoli, *cboFoli, *odclLine};
}

void frmFabrilo::DisplayData(bool resetLists) {
    const BusyCursor busy;
    if (resetLists) {
        // a read-out names a place on the plots of the records before
        ClearCursorReadOuts();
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
    auto& memos = FactorMemos();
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
// each pane keeps the scales it was drawn with after all are drawn. Graphics >
// Redraw and a selection in a grid redraw through here; the stereonet with
// every layer on and the largest data set takes a while.
void frmFabrilo::AnisoView_DisplayAllPlots() {
    const BusyCursor busy;
    for (Canvas* pane :
         {Stereo().picStereo, Histogram().picHisto, XYPlot1().picXYPlot, XYPlot2().picXYPlot, picClip})
        pane->Cls();
    const StereoOptions stereo = Stereo().Options(Stereo().Placement, AnisoComponent);
    PlotAxis stereoAxis = Stereo().ColorAxis();
    const int histogramColumn = Histogram().Column();
    const PlotFrame histogramFrame = Histogram().Frame();
    const XYPlotOptions first = XYPlot1().Options();
    const XYPlotOptions second = XYPlot2().Options();
    const GridControlCells cells(*scgAnisoView);
    DeviceContext& stereoDc = Stereo().picStereo->hDC();
    DeviceContext& histogramDc = Histogram().picHisto->hDC();
    DeviceContext& firstDc = XYPlot1().picXYPlot->hDC();
    DeviceContext& secondDc = XYPlot2().picXYPlot->hDC();
    PlotAxis histogramAxis;
    XYPlotDrawn firstDrawn, secondDrawn;
    // The panes are drawn on the program's threads, the longest first; a pane's
    // own parallel loops take the threads still free. A fault of a pane is raised
    // once all have ended, the panes before it kept.
    enum { StereoPane, HistogramPane, FirstPane, SecondPane, PaneCount };
    const std::array<std::function<void()>, PaneCount> draw{
        [&] { AnisoView_DisplayStereo(stereoDc, Specimens, SpecimenCount, stereo, stereoAxis); },
        [&] {
            histogramAxis =
                AnisoView_DrawHistogram(histogramDc, cells, histogramColumn, histogramFrame, PlotLayout.FontSize);
        },
        [&] { firstDrawn = AnisoView_DisplayXYPlot(firstDc, cells, Specimens, first); },
        [&] { secondDrawn = AnisoView_DisplayXYPlot(secondDc, cells, Specimens, second); }};
    constexpr std::array<int, PaneCount> longestFirst{StereoPane, FirstPane, SecondPane, HistogramPane};
    std::array<std::exception_ptr, PaneCount> failures;
    std::atomic<int> next{0};
    RunOnWorkers(PaneCount - 1, [&] {
        for (int taken = next++; taken < PaneCount; taken = next++) {
            const auto pane = static_cast<size_t>(longestFirst[static_cast<size_t>(taken)]);
            try {
                draw[pane]();
            } catch (...) {
                failures[pane] = std::current_exception();
            }
        }
    });
    const auto raise = [&failures](int pane) {
        if (failures[static_cast<size_t>(pane)])
            std::rethrow_exception(failures[static_cast<size_t>(pane)]);
    };
    raise(StereoPane);
    Stereo().KeepColorAxis(stereoAxis);
    raise(HistogramPane);
    Histogram().KeepAxis(histogramAxis);
    raise(FirstPane);
    XYPlot1().Keep(firstDrawn);
    raise(SecondPane);
    XYPlot2().Keep(secondDrawn);
    for (Canvas* pane : {Stereo().picStereo, Histogram().picHisto, XYPlot1().picXYPlot, XYPlot2().picXYPlot})
        pane->Refresh();
    ClearReadOutsWithoutData();
}

// A read-out names a place on a drawn plot; over panes with nothing shown
// (no data set, or no record in this view) it would name a stale one.
void frmFabrilo::ClearReadOutsWithoutData() {
    if (scgAnisoView->Rows() == 0)
        ClearCursorReadOuts();
}

// The histogram and the parameter plots never write theirs.
void frmFabrilo::ClearCursorReadOuts() {
    ClearReadOuts({&Stereo().lblStereoCursorPos, &XYPlot1().lblXYPlot, &XYPlot2().lblXYPlot});
}

void frmFabrilo::ClearReadOuts(std::initializer_list<std::array<QLabel*, 3>*> strips) {
    for (std::array<QLabel*, 3>* labels : strips)
        ::ClearReadOuts(*labels);
}

void frmFabrilo::DataTable_SelectionChanged(bool recordsChanged) {
    AnisoView_SelectRows(*scgAnisoView);
    if (recordsChanged)
        AnisoView_DisplayAllPlots();
}

void frmFabrilo::RefreshAfterSelection() {
    AnisoView_SelectRows(*scgAnisoView);
    AnisoView_SelectRows(*Forms::DataTable().scgAnisoView);
    AnisoView_DisplayAllPlots();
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

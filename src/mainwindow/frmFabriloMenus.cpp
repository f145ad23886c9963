// The main window's menu and toolbar commands.
#include "frmFabrilo.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AnisoView.h"
#include "AppInfo.h"
#include "Canvas.h"
#include "DataFiles.h"
#include "DataTable.h"
#include "ExportData.h"
#include "FileCommands.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "ModalDialog.h"
#include "SpecimenResults.h"
#include "ToolbarButtons.h"
#include "ToolbarControl.h"
#include "ViewState.h"
#include "frmAnisoFac.h"
#include "frmContour.h"
#include "frmDataTable.h"
#include "frmEditData.h"
#include "frmGroupStatistics.h"
#include "frmOPAR.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

// Modeless over the main window, which owns it from its load on.
void ShowToolWindow(QWidget& window) {
    window.show();
    window.raise();
}

// The selection commands by their View menu index.
namespace Selection {
constexpr int Invert = 1, Disregard = 2, RestoreAll = 3, Clear = 5;
} // namespace Selection

// Over every record, shown or not; the caller redisplays.
void ApplySelection(int command) {
    for (int i = 1; i <= SpecimenCount; ++i) {
        AnisoSpecimen& record = Specimens[i];
        switch (command) {
        case Selection::Invert:
            record.Selected = !record.Selected;
            break;
        case Selection::Disregard:
            if (record.Selected) {
                record.Selected = false;
                record.InUse = false;
            }
            break;
        case Selection::RestoreAll:
            record.Selected = false;
            record.InUse = true;
            break;
        case Selection::Clear:
            record.Selected = false;
            break;
        default:
            return;
        }
    }
}

void RotateAllTensors() {
    MsgBox("Rotate", MsgStyle::OKOnly, AppTitle());
    for (int i = 1; i <= SpecimenCount; ++i)
        RotateSpecimenTensor(Specimens[i]);
}

// The selection commands of the toolbar buttons from InvertSelection on, in order.
constexpr int SelectionOfButton[] = {Selection::Invert, Selection::Disregard, Selection::RestoreAll,
                                     Selection::Clear};

} // namespace

void frmFabrilo::ConnectCommands() {
    // A text editor keeps its own keys (Ctrl+C, Del, Ctrl+A...): it claims them
    // before a window shortcut runs, so the commands run everywhere else.
    for (QAction* menu : menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            item->setShortcutContext(Qt::WindowShortcut);

    connect(mnuNew, &QAction::triggered, this, &frmFabrilo::mnuNew_Click);
    connect(mnuOpen, &QAction::triggered, this, &frmFabrilo::mnuOpen_Click);
    connect(mnuOpenPrevious, &QAction::triggered, this, &frmFabrilo::mnuOpenPrevious_Click);
    connect(mnuOpenNext, &QAction::triggered, this, &frmFabrilo::mnuOpenNext_Click);
    connect(mnuReload, &QAction::triggered, this, &frmFabrilo::mnuReload_Click);
    connect(mnuSave, &QAction::triggered, this, &frmFabrilo::mnuSave_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &frmFabrilo::mnuSaveAs_Click);
    connect(mnuSaveSelectedAs, &QAction::triggered, this, &frmFabrilo::mnuSaveSelectedAs_Click);
    connect(mnuExport, &QAction::triggered, this, &frmFabrilo::mnuExport_Click);
    connect(mnuClose, &QAction::triggered, this, &frmFabrilo::mnuClose_Click);
    connect(mnuGraphicsCopy, &QAction::triggered, this, &frmFabrilo::mnuGraphicsCopy_Click);
    connect(mnuGraphicsSave, &QAction::triggered, this, &frmFabrilo::mnuGraphicsSave_Click);
    connect(mnuGraphicRedraw, &QAction::triggered, this, &frmFabrilo::AnisoView_DisplayAllPlots);
    for (int k : {1, 2, 3, 4})
        connect(mnuAnalysis[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuAnalysis_Click(k); });
    connect(mnuDataTable, &QAction::triggered, this, &frmFabrilo::mnuDataTable_Click);
    for (int k : {1, 2})
        connect(mnuEdit[static_cast<size_t>(k)], &QAction::triggered, this, [this, k] { mnuEdit_Click(k); });
    for (int k : {1, 2, 3, 5})
        connect(mnuSelection[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuSelection_Click(k); });
    connect(Toolbar1, &ToolbarControl::ButtonClick, this, &frmFabrilo::Toolbar1_ButtonClick);
    connect(mnuOPAR, &QAction::triggered, this, &frmFabrilo::mnuOPAR_Click);
    connect(mnuAnisoFac, &QAction::triggered, this, &frmFabrilo::mnuAnisoFac_Click);
}

void frmFabrilo::mnuNew_Click() {
    if (OpenDataFiles(mDlgOpen, DataFileMode::New, true)) {
        DisplayData(true);
        DisplayFormCaption(DataFile);
    }
}

void frmFabrilo::mnuOpen_Click() {
    if (OpenDataFiles(mDlgOpen, DataFileMode::Open, true)) {
        DisplayData(true);
        DisplayFormCaption(DataFile);
    }
}

// Stepping and reloading leave the data set as it was when nothing can be
// read, so the redisplay then shows the same data again.
void frmFabrilo::mnuOpenPrevious_Click() {
    OpenPreviousFile();
    DisplayData(true);
    DisplayFormCaption(DataFile);
}

void frmFabrilo::mnuOpenNext_Click() {
    OpenNextFile();
    DisplayData(true);
    DisplayFormCaption(DataFile);
}

void frmFabrilo::mnuReload_Click() {
    ReloadFiles();
    DisplayData(true);
    DisplayFormCaption(DataFile);
}

void frmFabrilo::mnuSave_Click() {
    SaveDataFile();
}

void frmFabrilo::mnuSaveAs_Click() {
    SaveRecordsAs();
}

void frmFabrilo::mnuSaveSelectedAs_Click() {
    SaveSelectedRecordsAs();
}

void frmFabrilo::mnuExport_Click() {
    ExportData();
}

void frmFabrilo::mnuClose_Click() {
    CloseData();
    DataSet_Closed();
}

void frmFabrilo::DataSet_Closed() {
    DisplayFormCaption("");
    DisplayData(true);
}

// The item has flipped its own check mark already; items 2 and 4 do no more.
void frmFabrilo::mnuAnalysis_Click(int index) {
    if (index == 1)
        SetGroupStatisticsOpen(mnuAnalysis[1]->isChecked());
    else if (index == 3)
        SetContourOpen(mnuAnalysis[3]->isChecked());
}

// Both items press their toolbar button, show the editor modal and redisplay
// once it has closed.
void frmFabrilo::mnuEdit_Click(int Index) {
    // item 2's twin, button 13, is a separator: nothing to press
    if (Index == 1)
        Toolbar1->SetValue(ToolbarButton::EditData, 1);
    EditOrientationData();
}

// The tool windows are made on first use, so each is connected as it is shown;
// a unique connection stays single when the same window is shown again. SAVE
// may have taken records out of a system and changed their codes: the display
// starts from the records again, so that no view keeps what the editor removed.
void frmFabrilo::EditOrientationData() {
    frmEditData& editor = Forms::EditData();
    connect(&editor, &frmEditData::Closed, this, &frmFabrilo::EditData_Closed, Qt::UniqueConnection);
    bool saved = false;
    const QMetaObject::Connection savedNow =
        connect(&editor, &frmEditData::Saved, this, [&saved] { saved = true; });
    ShowModal(editor, this);
    disconnect(savedNow);
    DisplayData(saved);
    if (saved)
        DisplayFormCaption(DataFile);
}

void frmFabrilo::mnuDataTable_Click() {
    SetDataTableOpen(mnuDataTable->isChecked());
}

void frmFabrilo::SetGroupStatisticsOpen(bool open) {
    mnuAnalysis[1]->setChecked(open);
    Toolbar1->SetValue(ToolbarButton::GroupStatistics, open ? 1 : 0);
    if (open) {
        frmGroupStatistics& window = Forms::GroupStatistics();
        connect(&window, &frmGroupStatistics::Closed, this, &frmFabrilo::GroupStatistics_Closed,
                Qt::UniqueConnection);
        ShowToolWindow(window);
    } else if (Forms::IsLoaded("frmGroupStatistics"))
        Forms::Unload(&Forms::GroupStatistics());
}

void frmFabrilo::SetContourOpen(bool open) {
    mnuAnalysis[3]->setChecked(open);
    Toolbar1->SetValue(ToolbarButton::Contour, open ? 1 : 0);
    if (open) {
        frmContour& window = Forms::Contour();
        connect(&window, &frmContour::Closed, this, &frmFabrilo::Contour_Closed, Qt::UniqueConnection);
        ShowToolWindow(window);
    } else if (Forms::IsLoaded("frmContour"))
        Forms::Unload(&Forms::Contour());
}

void frmFabrilo::SetDataTableOpen(bool open) {
    mnuDataTable->setChecked(open);
    Toolbar1->SetValue(ToolbarButton::DataTable, open ? 1 : 0);
    if (open) {
        frmDataTable& window = Forms::DataTable();
        connect(&window, &frmDataTable::Closed, this, &frmFabrilo::DataTable_Closed, Qt::UniqueConnection);
        connect(&window, &frmDataTable::SelectionChanged, this, &frmFabrilo::DataTable_SelectionChanged,
                Qt::UniqueConnection);
        ShowToolWindow(window);
    } else if (Forms::IsLoaded("frmDataTable"))
        Forms::Unload(&Forms::DataTable());
}

// A tool window closed by itself: its button released (no click handler runs)
// and its menu check cleared, so that one choice of the item opens it again.
void frmFabrilo::EditData_Closed() {
    Toolbar1->SetValue(ToolbarButton::EditData, 0);
}

void frmFabrilo::GroupStatistics_Closed() {
    Toolbar1->SetValue(ToolbarButton::GroupStatistics, 0);
    mnuAnalysis[1]->setChecked(false);
}

void frmFabrilo::Contour_Closed() {
    Toolbar1->SetValue(ToolbarButton::Contour, 0);
    mnuAnalysis[3]->setChecked(false);
}

void frmFabrilo::DataTable_Closed() {
    Toolbar1->SetValue(ToolbarButton::DataTable, 0);
    mnuDataTable->setChecked(false);
}

void frmFabrilo::mnuSelection_Click(int index) {
    ApplySelection(index);
    DisplayData(false);
}

void frmFabrilo::Selection_Apply(int16_t Index) {
    // numbered from 0 in the order of the menu's selection commands
    constexpr int Commands[] = {Selection::Invert, Selection::Disregard, Selection::RestoreAll,
                                Selection::Clear};
    if (Index >= 0 && Index <= 3)
        ApplySelection(Commands[Index]);
    DisplayData(false);
}

void frmFabrilo::mnuOPAR_Click() {
    frmOPAR& dialog = Forms::OPAR();
    connect(&dialog, &frmOPAR::DataClosed, this, &frmFabrilo::DataSet_Closed, Qt::UniqueConnection);
    ShowModal(dialog, this);
}

void frmFabrilo::mnuAnisoFac_Click() {
    const AnisoSettings before = AnisoSet;
    ShowModal(Forms::AnisoFac(), this);
    Forms::GroupStatistics().AnisoFacName_Show();
    AnisoView_SetHeaders(*scgAnisoView);
    DataTable_SetHeaders(*Forms::DataTable().scgAnisoView);
    RenameVariableLists();
    if (AnisoSet.FactorIndex == before.FactorIndex && AnisoSet.FactorLabel == before.FactorLabel)
        return;
    // a read-out names its variable: the old name would be stale
    ClearReadOuts({&XYPlot1().lblXYPlot, &XYPlot2().lblXYPlot});
    DisplayData(false);
}

void frmFabrilo::SaveRecordsAs() {
    ::SaveRecordsAs(dlgExport);
}

void frmFabrilo::SaveSelectedRecordsAs() {
    ::SaveSelectedRecordsAs(dlgExport);
}

void frmFabrilo::ExportData() {
    ::ExportData(dlgExport, *scgAnisoView);
}

void frmFabrilo::Toolbar1_ButtonClick(int index) {
    using B = ToolbarButton::Index;
    picFocus->setFocus();
    switch (index) {
    case B::OpenFiles:
        // a cancelled or failed open leaves the display as it is
        if (!OpenDataFiles(mDlgOpen, DataFileMode::Open, true))
            return;
        DisplayData(true);
        DisplayFormCaption(DataFile);
        break;
    case B::OpenPrevious:
        mnuOpenPrevious_Click();
        break;
    case B::OpenNext:
        mnuOpenNext_Click();
        break;
    case B::Reload:
        mnuReload_Click();
        break;
    case B::SaveAs:
        SaveRecordsAs();
        break;
    case B::SaveSelectedAs:
        SaveSelectedRecordsAs();
        break;
    case B::Export:
        ExportData();
        break;
    case B::EditData:
        // the editor's own redisplay is the click's
        if (Toolbar1->Value(index) == 1) {
            EditOrientationData();
            return;
        }
        if (Forms::IsLoaded("frmEditData"))
            Forms::Unload(&Forms::EditData());
        break;
    case B::CopyGraphics:
        CopyGraphicsToClipboard();
        break;
    case B::SaveGraphics:
        SaveGraphics();
        break;
    case B::GroupStatistics:
        SetGroupStatisticsOpen(Toolbar1->Value(index) == 1);
        break;
    case B::Contour:
        SetContourOpen(Toolbar1->Value(index) == 1);
        break;
    case B::DataTable:
        SetDataTableOpen(Toolbar1->Value(index) == 1);
        break;
    case B::InPhase:
    case B::OutOfPhase:
        AnisoComponent = static_cast<int16_t>(index - B::InPhase + 1);
        ShowViewState();
        break;
    case B::SpecimenSystem:
    case B::GeographicSystem:
    case B::PaleogeographicSystem:
    case B::TectonicSystem:
        CoorSystem = static_cast<int16_t>(index - B::SpecimenSystem + 1);
        ShowViewState();
        break;
    case B::Paleohorizontal:
    case B::Paleovertical:
        FoliPlane = static_cast<int16_t>(index - B::Paleohorizontal + 1);
        ShowViewState();
        break;
    case B::InvertSelection:
    case B::DisregardSelected:
    case B::RestoreAll:
    case B::ClearSelection:
        ApplySelection(SelectionOfButton[index - B::InvertSelection]);
        break;
    case B::RotateTensors:
        RotateAllTensors();
        break;
    default:
        break;
    }
    // every click ends in a full redisplay, also after commands that change no data
    DisplayData(false);
}

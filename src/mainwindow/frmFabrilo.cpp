/*
 * Sets up and runs the program's main window. The constructor builds the controls and connects the
 * exit, about, command and display handlers. Form_Load runs on the first SetMousePointer call: it
 * sizes the window, sets the pane layouts, and fills the plot lists and coordinate lists from
 * fixed entries and the variable lists from the results grid's headers. It then sets the default
 * view state and empties the data. Texts printed into status boxes are kept for StatusText.
 * Closing asks the exit question; after a Yes, every later close event is accepted without asking.
 */
#include "frmFabrilo.h"

#include "AnisoSpecimen.h"
#include "AnisoView.h"
#include "AppInfo.h"
#include "Canvas.h"
#include "Clock.h"
#include "Codepage.h"
#include "ColorListBox.h"
#include "CompactPath.h"
#include "ControlColors.h"
#include "ControlTag.h"
#include "DebugLog.h"
#include "DrawPrimitives.h"
#include "Fabrilo.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "HistogramPane.h"
#include "Menus.h"
#include "MessageBox.h"
#include "PopMenu.h"
#include "Twips.h"
#include "Utilities.h"
#include "ViewState.h"
#include "frmAbout.h"
#include "frmGroupStatistics.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>

#include <cmath>

namespace {

// Colour of the running-number entry of the variable lists.
constexpr int32_t RunningNumberColor = 0xC0FFFF;

void FillCombo(QComboBox& box, std::initializer_list<const char*> entries, int initial) {
    for (const char* entry : entries)
        box.addItem(entry);
    // Entries keep the given order, so initial indexes them as listed; e.g. 1 in the system list
    // chooses "GEO". The tag "1" is written after the initial choice.
    box.setCurrentIndex(initial);
    SetTag(box, "1");
}

} // namespace

frmFabrilo::frmFabrilo() : QMainWindow(nullptr) {
    CreateControls();
    ConnectHandlers();
}

frmFabrilo::~frmFabrilo() {
    // the end of the run, also when start-up never loaded the window
    DebugPrint(">> frmFabrilo_Terminate", false, false);
    // The global pointer is cleared only while it still names this window.
    if (gMainForm == this)
        gMainForm = nullptr;
}

void frmFabrilo::ConnectHandlers() {
    connect(mnuExit, &QAction::triggered, this, &frmFabrilo::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmFabrilo::mnuAbout_Click);
    ConnectCommands();
    ConnectDisplayHandlers();
}

void frmFabrilo::SetMousePointer(int pointer) {
    // The first pointer change loads the window, so whichever caller comes first triggers
    // Form_Load.
    if (!mLoaded)
        Form_Load();
    // Pointer 0 restores the default cursor; any other value shows the wait cursor.
    if (pointer == 0)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
}

std::string frmFabrilo::Caption() const {
    return ToCp1252(windowTitle());
}

void frmFabrilo::Form_Load() {
    mLoaded = true;
    DisplayFormCaption("");
    // the row of view choices below the toolbar comes on top of the designed height
    resize(TwipsToPixels(15360), TwipsToPixels(11115) + mViewChoicesRow->sizeHint().height());
    SetBackColor(*fraAnisoView, ButtonFaceColor());

    Stereo().Placement = {180, 190, 310, 9, 14};
    PlotLayout = {60, 245, 285, 205, 0, 12, 14};

    FillCombo(*Plot1().cboPlot,
              {"Km-P", "Km-Pj", "Km-T", "Km-U", "LogKm-P", "LogKm-Pj", "LogKm-T", "H-Km", "H-P", "H-T"}, 0);
    FillCombo(*Plot2().cboPlot, {"P-T", "Pj-T", "F-L", "P-U", "Pj-U", "lnF-lnL"}, 0);
    SetUpResultsGrid();
    // the first use creates the group statistics window, hidden
    Forms::GroupStatistics().AnisoFacName_Show();
    FillVariableLists();
    FillCoordinateLists();

    CoorSystem = 2;
    FoliPlane = 1;
    LineDirBoth = false;
    LineDirEast = false;
    AnisoComponent = 1;
    Plot1().PlotType = 0;
    Plot2().PlotType = 0;
    Stereo().SetOptionColours();

    ClearData();
    DataFile.clear();
    DataFileBase.clear();
    ClearCollection(SelectedFiles);
    DisplayFormCaption("");
    PopMenu_Setup();
}

void frmFabrilo::SetUpResultsGrid() {
    GridControl& grid = *scgAnisoView;
    // Redraw stays off while columns and headers are set and is turned on before the single
    // refresh.
    grid.SetRedraw(false);
    grid.SetBackColor(255);
    grid.SetRows(0);
    // The grid has 24 columns, with column 0 and row 0 fixed. Its header texts and colours are
    // read later by FillVariableLists.
    grid.SetCols(24);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRowTextAlign(-1, Qt::AlignTop);
    grid.SetBackColorSel(65535);
    grid.SetAdjustLast(true);
    grid.SetSplitCols(4);
    grid.SetShowSplit(false);
    AnisoView_SetColumns(grid);
    AnisoView_SetHeaders(grid);
    grid.SetRedraw(true);
    grid.Refresh();
}

// Each variable list: its first grid column and whether "#" comes first.
std::vector<frmFabrilo::VariableList> frmFabrilo::VariableLists() const {
    const auto& first = mXYPlot1->odclXYPlot;
    const auto& second = mXYPlot2->odclXYPlot;
    // The histogram list starts at grid column 3 without a "#" entry; every other list starts at
    // column 1 after "#".
    return {{Stereo().odclStereoColorCoding, 1, true},
            {Histogram().odclHisto, 3, false},
            {first[1], 1, true},
            {first[2], 1, true},
            {first[3], 1, true},
            {second[1], 1, true},
            {second[2], 1, true},
            {second[3], 1, true}};
}

// Entry text: a blank and the header of the grid column; colour: the header cell's.
void frmFabrilo::FillVariableLists() {
    const GridControl& grid = *scgAnisoView;
    // The initial choices follow the order of VariableLists. With "#" at entry 0, a choice of 3 in
    // the first XY list picks the header of grid column 3.
    const int initial[] = {0, 0, 3, 6, 0, 6, 8, 0};
    int n = 0;
    for (const VariableList& v : VariableLists()) {
        if (v.RunningNumber)
            v.List->AddItem(" #", RunningNumberColor);
        // Every column from FirstCol to the last is listed, with its header cell's background as
        // the entry colour.
        for (int c = v.FirstCol; c < grid.Cols(); ++c)
            v.List->AddItem(' ' + grid.Text(-1, c), grid.CellBackColor(-1, c));
        v.List->SetListIndex(initial[n++]);
        SetTag(*v.List, "1");
    }
}

// The entries take the grid's headers as they stand now (the factor names);
// what each list has chosen stays.
void frmFabrilo::RenameVariableLists() {
    const GridControl& grid = *scgAnisoView;
    for (const VariableList& v : VariableLists()) {
        const int first = v.RunningNumber ? 1 : 0;
        // The entry index is the column offset plus one for "#"; e.g. FirstCol 1 with "#" renames
        // entry 4 from column 4. The loop stops at the list's last entry, so extra grid columns
        // rename nothing.
        for (int c = v.FirstCol; c < grid.Cols() && first + c - v.FirstCol < v.List->ListCount(); ++c)
            v.List->SetItemText(first + c - v.FirstCol, ' ' + grid.Text(-1, c));
    }
}

void frmFabrilo::FillCoordinateLists() {
    FillCombo(*cboCoor[1], {"SPEC", "GEO", "PALEO", "TECTO"}, 1);
    FillCombo(*cboCoor[2], {"Horizontal", "Vertical"}, 0);
    FillCombo(*cboCoor[3], {"North", "North-South", "East", "East-West"}, 0);
}

void frmFabrilo::PopMenu_Setup() {
    PopMenu->SetBooleanOption(true);
    PopMenu->SetIntegerOption(0);
    PopMenu->SetImageList(&ImageList1);
    PopMenu->Attach(this);
}

void frmFabrilo::DisplayFormCaption(const std::string& filePath) {
    std::string caption = AppTitle();
    if (!filePath.empty()) {
        // The room is 30% of the window width in pixels, rounded; e.g. a 1000-pixel-wide window
        // gives 300 for the compacted path.
        int room = static_cast<int>(std::nearbyint(0.3 * width()));
        caption += " - [" + CompactPath(filePath, room, font()) +
                   "]     (N = " + std::to_string(SpecimenCount) + ")";
    }
    setWindowTitle(FromCp1252(caption));
}

void frmFabrilo::PrintStatus(int index, const std::string& text) {
    PrintStatusBox(index, 0, 0, text, "");
}

void frmFabrilo::PrintStatusBox(int index, ColorRef back, ColorRef fore, const std::string& text,
                                const std::string& toolTip) {
    auto found = picStat.find(index);
    // An unknown index stores nothing either, so StatusText keeps returning "" for it.
    if (found == picStat.end())
        return;
    mStatusText[index] = text;
    ::PrintStatus(*found->second, back, fore, text, toolTip);
}

std::string frmFabrilo::StatusText(int index) const {
    auto found = mStatusText.find(index);
    return found == mStatusText.end() ? "" : found->second;
}

void frmFabrilo::Form_QueryUnload(bool& cancel, int) {
    // The second button, No, is the default, so Enter declines.
    int answer = CustomMsgBoxOwned(this, UpperCase("Exit program?"),
                                   MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2,
                                   AppTitle(), 0, "&Yes", "&No", "", "");
    if (answer != MsgResult::Yes) {
        cancel = true;
        return;
    }
    // There is a half-second pause and pending events are handled before all forms are unloaded.
    SleepMilliseconds(500);
    PumpEvents();
    // Set before the unload, so any later close event of this window is accepted without the
    // question.
    mExiting = true;
    UnloadAllForms(false);
}

void frmFabrilo::closeEvent(QCloseEvent* event) {
    if (mExiting) {
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel, 0);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

bool frmFabrilo::event(QEvent* event) {
    // Every activation is passed on, but Form_Activate acts only on the first.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(event);
}

void frmFabrilo::Form_Activate() {
    if (mActivated)
        return;
    mActivated = true;
    EmptyFormHook();
}

void frmFabrilo::EmptyFormHook() {}

void frmFabrilo::mnuExit_Click() {
    close();
}

void frmFabrilo::mnuAbout_Click() {
    frmAbout& about = Forms::About();
    // Passing the dialog's own flags keeps it a separate dialog window over the main window;
    // without them setParent would embed it as a child widget.
    about.setParent(this, about.windowFlags());
    about.exec();
}

namespace Forms {
frmFabrilo& Fabrilo() {
    // A function-local static, so the slot is built on the first call and reused afterwards.
    static FormSlot<frmFabrilo> slot("frmFabrilo");
    return slot.Get();
}
} // namespace Forms

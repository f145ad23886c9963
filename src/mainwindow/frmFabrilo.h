#pragma once

#include "CommonDialog.h"
#include "DeviceContext.h"
#include "FoliLineLists.h"
#include "GraphicsExport.h"
#include "HistogramPane.h"
#include "MainFormLink.h"
#include "PaneControls.h"
#include "ParameterPlotPane.h"
#include "PrintDialog.h"
#include "StereoPane.h"
#include "ToolbarControl.h"
#include "XYPlotPane.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class Canvas;
class ColorListBox;
class DeviceContext;
class GridControl;
class PopMenu;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

// The program's main window: menus, toolbar, view choices, the results grid,
// the six plot panes (each a class of its own with its controls and handlers)
// and the status boxes. It keeps the view state and the display pipeline's
// order. Created by start-up, loaded (Form_Load) on its first use, shown when
// start-up ends.
class frmFabrilo : public QMainWindow, public MainFormLink {
    Q_OBJECT
public:
    frmFabrilo();
    ~frmFabrilo() override;

    CommonDialog& dlgOpen() override { return mDlgOpen; }
    // The display pipeline: when resetLists (another data set was read or
    // closed, or the editor saved), first the code lists and the panes'
    // read-outs are emptied; then the code lists from every record, factors
    // and results of the records in use that the current system can show, the
    // group statistics, then the results grid, the tool windows and the plot
    // panes, in that order.
    void DisplayData(bool resetLists) override;
    // Clears the stereonet, histogram and XY panes and draws them anew from
    // the results grid and the records' selection flags.
    void AnisoView_DisplayAllPlots();
    // After a selection made in a plot pane: both results grids marked from
    // the records' Selected flags, then every plot redrawn.
    void RefreshAfterSelection();
    // After a selection made in the data table: the results grid marked from
    // the records' Selected flags, then, when a flag changed, every plot redrawn
    // (a release that changes none leaves the plots as they are).
    void DataTable_SelectionChanged(bool recordsChanged);
    // The title alone for an empty path; else title, " - [", the path compacted
    // to 0.3 of the window's width, "]", five blanks and "(N = count)".
    void DisplayFormCaption(const std::string& filePath) override;
    // Prints into picStat(index); an index without a box prints nothing.
    void PrintStatus(int index, const std::string& text) override;
    // The text last printed into picStat(index); "" before any.
    std::string StatusText(int index) const;

    // The first use of the window loads it: start-up sets the pointer.
    void SetMousePointer(int pointer);
    bool Loaded() const { return mLoaded; }
    std::string Caption() const;

    // The load sequence; runs once.
    void Form_Load();
    // The exit question; cancel stays set when the user answers No.
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void mnuExit_Click();
    void mnuAbout_Click();
    // The toolbar's click: the command of button `index`, then a redisplay.
    void Toolbar1_ButtonClick(int index);
    QWidget* FormWindow() override { return this; }

    // Graphics pictures (frmFabriloGraphics.cpp).
    // A check box's value: 0 clear, 1 ticked, 2 greyed (partly checked).
    static int CheckBoxValue(const QCheckBox& box);
    // The panes whose "Export Graphics" box is ticked.
    GraphicsPanes ExportedPanes() const;
    // The screen panes' drawing procedures with the option controls read at the
    // draw; like the screen's, each keeps the scales of its pane.
    GraphicsPaneDrawers PaneDrawers();
    // Sizes picClip and picDelete to width x height pixels, wipes picClip with
    // the blank picDelete, draws on picClip and makes its image its Picture.
    void RenderClipPicture(int width, int height, const std::function<void(DeviceContext&)>& draw);

    // Drawing layout values of the histogram, XY and parameter-plot panes.
    PlotPaneLayout PlotLayout;
    DragPoints Drag;
    bool MenusHidden = false;

    // The panes, each with its controls. They are the window's parts: a const
    // window still hands out its controls.
    // (frmFabriloControls.cpp, where they are built)
    StereoPane& Stereo() const;
    HistogramPane& Histogram() const;
    XYPlotPane& XYPlot1() const;
    XYPlotPane& XYPlot2() const;
    // The XY plot pane of slot 3 or 4.
    XYPlotPane& XYPlot(int16_t slot) const;
    ParameterPlotPane& Plot1() const;
    ParameterPlotPane& Plot2() const;

    // The window's own controls (frmFabriloControls.cpp): the results grid, the
    // view choices, the status boxes and the hidden pictures of the graphics
    // copies, then the toolbar and the menus.
    QFrame* fraAnisoView;
    GridControl* scgAnisoView;
    std::array<QComboBox*, 4> cboCoor{}; // 1 system, 2 foliation plane, 3 lineation direction
    QComboBox* cboFoli;
    ColorListBox* odclFoli;
    QComboBox* cboLine;
    ColorListBox* odclLine;
    std::map<int, Canvas*> picStat; // 0 and 2..15
    Canvas* picFocus;
    Canvas* picClip;
    Canvas* picDelete;
    ToolbarControl* Toolbar1;
    ImageList ImageList1;
    ::PopMenu* PopMenu;
    CommonDialog dlgExport;
    PrintDialog dlgPrint;

    QMenu* mnuFile;
    QMenu* mnuGraphics;
    QMenu* mnuEditt;
    QMenu* mnuStatistics;
    QMenu* mnuViewMain;
    QMenu* mnuSetting;
    QMenu* mnuHelp;
    QAction* mnuNew;
    QAction* mnuOpen;
    QAction* mnuOpenPrevious;
    QAction* mnuOpenNext;
    QAction* mnuReload;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    QAction* mnuSaveSelectedAs;
    QAction* mnuExport;
    QAction* mnuFileLine3;
    QAction* mnuClose;
    QAction* mnuExit;
    QAction* mnuGraphicsCopy;
    QAction* mnuGraphicsSave;
    QAction* mnuGraphicRedraw;
    std::array<QAction*, 3> mnuEdit{};     // 1..2
    std::array<QAction*, 5> mnuAnalysis{}; // 1..4
    QAction* mnuDataTable;
    QAction* mnuViewLine1;
    std::array<QAction*, 3> mnuAnisoReIm{}; // 1..2
    QAction* mnuViewLine2;
    std::array<QAction*, 5> mnuView{}; // 1..4
    QAction* mnuViewLine4;
    std::array<QAction*, 6> mnuSelection{}; // 1, 2, 3, 5
    QAction* mnuOPAR;
    QAction* mnuAnisoFac;
    QAction* mnuAbout;

    // Procedures that no menu, button or event of the program reaches; they
    // are kept callable for the tests.

    // The instrument status panel (frmFabriloStatus.cpp), from the instrument
    // state records. StatusAll writes boxes 5 and 4, then the four below.
    void StatusAll(bool enabled);
    void StatusUD(bool enabled);    // box 6
    void StatusRot(bool enabled);   // box 7
    void StatusCalib(bool enabled); // box 8
    void StatusHcorr(bool enabled); // box 9
    // Boxes 2 and 3: the instrument's readiness.
    void InstStatus_Show();

    // Window procedures (frmFabriloWindowProcs.cpp).
    void DataViewing_Enable(bool Enable);
    // False hides the File, Settings and Help menus; True shows them again
    // once they were hidden. Both attach the pop-up menu anew.
    void Menu_Enable(bool Enable);
    // The selection commands 0 invert, 1 set aside, 2 restore all, 3 clear;
    // any index redisplays.
    void Selection_Apply(int16_t Index);
    // 1 shows the results frame, 2 and 3 hide it; other indexes do nothing.
    void View_Switch(int16_t Index);
    void PanelToggle1();
    void PanelToggle2();
    void SidePanel_Toggle();
    void Highlight_Set();
    void OptionCheck_Toggle();
    void ToolWindow_Toggle();
    // Writes the settings file with the demagnetizing-factor switch flipped, and
    // flips it only once the file is written; a failed write is reported.
    void ToggleDemagFac();
    void Dialog_ShowModal();
    void CustomerForm_Show();
    void ModalDialog_Run();
    // The GED file editor, created on first use, shown modeless without an owner.
    void ShowGedEditor();
    // Sets the four drag points to (X, Y).
    void Crosshair_MouseDown(int16_t Button, int16_t Shift, float& X, float& Y);
    void Crosshair_Clear(int16_t Button, int16_t Shift, float& X, float& Y);

    // The readings' test plot on the net at (X0, Y0) of that diameter; then
    // picStereo is refreshed.
    void StereoTestPlot(DeviceContext& hDC, double& X0, double& Y0, double& Diameter, int16_t& SymbolSize,
                        int16_t& FontSize);

    // The stereonet and the parameter plots whose "Export Graphics" boxes are
    // ticked, composed on one page (frmFabriloPlotsPicture.cpp): into picClip
    // at 1.6 pixels per unit, its picture afterwards; or printed through the
    // printer dialog, scaled to 0.8 of the printable area. With no box ticked
    // picClip is blank and has no picture.
    void RenderPlotsPicture();
    // RenderPlotsPicture, then the picture on the clipboard as a placeable
    // metafile and as picClip's bitmap.
    void CopyPlotsPicture();
    void PrintPlots();

    // Imports and save (frmFabriloImports.cpp).
    // Two records fitted from a .640 file's readings against their values
    // 10..200, appended to <folder>/<name>_AMSH.ran; a record whose fit fails
    // is reported and not written.
    void Import640File();
    // The chosen RAN file's records appended to the data set; two records
    // fitted from their tensors against the field 10..200, appended to it.
    // A file the reader refuses gets nothing written.
    void ImportRanToResults();
    // All records in specimen coordinates to <data file base>_corr.ran.
    void SaveCorrectedRan();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Building the window (frmFabriloControls.cpp).
    void CreateControls();
    void CreateMenus();
    void CreateToolbar();
    void CreateViewChoices(QWidget* strip);
    void CreatePanes();
    void OrderPaneTabs();
    void CreateStatusBoxes(QWidget* strip);
    // frmFabrilo.cpp
    void ConnectHandlers();
    // The menu and toolbar commands (frmFabriloMenus.cpp).
    void ConnectCommands();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuOpenPrevious_Click();
    void mnuOpenNext_Click();
    void mnuReload_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuSaveSelectedAs_Click();
    void mnuExport_Click();
    void mnuClose_Click();
    // After the data set was closed: the title alone and the empty display.
    void DataSet_Closed();
    // The graphics commands (frmFabriloGraphics.cpp).
    void mnuGraphicsCopy_Click();
    void mnuGraphicsSave_Click();
    // The ticked panes on the clipboard's page, as a placeable metafile and a
    // bitmap of the same drawing.
    void CopyGraphicsToClipboard();
    // Asks for a picture file (the overwrite question's "&No" asks again) and
    // writes it: filter 1 a placeable metafile, filters 2 to 6 a bitmap of the
    // name's type.
    void SaveGraphics();
    // Writes the ticked panes to FileName; a file that cannot be written is
    // reported and leaves an old file whole.
    void ExportGraphics(const std::string& FileName, bool AsBitmap);
    // frmFabriloMenus.cpp
    void mnuAnalysis_Click(int index);
    void mnuEdit_Click(int Index);
    // Shows the data editor modal, then redisplays: after its SAVE from the
    // records anew, as after Reload (code lists, caption); otherwise as after
    // any command.
    void EditOrientationData();
    void mnuDataTable_Click();
    // Opens (button pressed, menu item checked, window shown over this one)
    // or closes (released, unchecked, unloaded) a tool window.
    void SetGroupStatisticsOpen(bool open);
    void SetContourOpen(bool open);
    void SetDataTableOpen(bool open);
    void EditData_Closed();
    void GroupStatistics_Closed();
    void Contour_Closed();
    void DataTable_Closed();
    void mnuSelection_Click(int index);
    void mnuOPAR_Click();
    // After the factor dialog: the new names in the factor headings of the
    // results grid, the data table and the group statistics; a redisplay when
    // the slots changed, so that no heading stands over another formula's values.
    void mnuAnisoFac_Click();
    void SaveRecordsAs();
    void SaveSelectedRecordsAs();
    void ExportData();
    // The load sequence's parts and the window's events (frmFabrilo.cpp).
    void SetUpResultsGrid();
    struct VariableList {
        ColorListBox* List;
        int FirstCol;
        bool RunningNumber;
    };
    std::vector<VariableList> VariableLists() const;
    void FillVariableLists();
    void RenameVariableLists();
    void FillCoordinateLists();
    void PopMenu_Setup();
    void Form_Activate();
    void EmptyFormHook();

    // The display pipeline (frmFabriloDisplay.cpp).
    void ConnectDisplayHandlers();
    FoliLineLists CodeLists();
    void EvaluateSpecimens(bool inUseOnly, const std::string& foliCode, const std::string& lineCode);
    void ReEvaluate(const std::string& foliCode, const std::string& lineCode);
    void AnisoView_RefreshAll();
    // Empties the read-outs of the panes that show one: the stereonet and the XY plots.
    void ClearCursorReadOuts();
    // The same when the grid shows no record.
    void ClearReadOutsWithoutData();
    // Empties read-outs 1 and 2 of each strip.
    void ClearReadOuts(std::initializer_list<std::array<QLabel*, 3>*> strips);

    // The view choices and the results grid's mouse (frmFabriloDisplay.cpp).
    void cboCoor_Click(int Index);
    void ShowViewState();
    void cboFoli_Click();
    void cboLine_Click();
    // Arms the list on its first event; later takes its text as the code name. True when chosen.
    bool ChooseCodeByName(QComboBox& list, std::string& name);
    void odclFoli_Click();
    void odclLine_Click();
    void mnuView_Click(int Index);
    void mnuAnisoReIm_Click(int Index);
    void scgAnisoView_MouseDown(int Button, int Shift, float X, float Y);
    void scgAnisoView_MouseUp(int Button, int Shift, float X, float Y);

    // The combined picture (frmFabriloPlotsPicture.cpp).
    // 100 for the stereonet, 10 for plot 1 and 1 for plot 2 when ticked.
    int PlotsLayoutCode() const;
    // The ticked panes of the combined picture, positions scaled by s.
    void DrawPlotsPicture(DeviceContext& hDC, double s);
    // Prints into picStat(index) and keeps the text; no box, nothing printed (frmFabrilo.cpp).
    void PrintStatusBox(int index, ColorRef back, ColorRef fore, const std::string& text,
                        const std::string& toolTip);

    CommonDialog mDlgOpen;
    // The panes, owned by the window as their Qt parent.
    StereoPane* mStereo = nullptr;
    HistogramPane* mHistogram = nullptr;
    XYPlotPane* mXYPlot1 = nullptr;
    XYPlotPane* mXYPlot2 = nullptr;
    ParameterPlotPane* mPlot1 = nullptr;
    ParameterPlotPane* mPlot2 = nullptr;
    QWidget* mViewChoicesRow = nullptr; // the row of the view choice lists below the toolbar
    std::map<int, std::string> mStatusText;
    bool mLoaded = false;
    bool mActivated = false;
    bool mExiting = false;
};

namespace Forms {
frmFabrilo& Fabrilo();
} // namespace Forms

#pragma once

#include "CommonDialog.h"
#include "FoliLineLists.h"
#include "MainFormLink.h"
#include "ToolbarControl.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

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
class QListWidget;
class QMenu;
class QRadioButton;
class QToolButton;

// The program's main window: menus, toolbar, view choices, the results grid,
// the plot panes with their option panels and the status boxes. Created by
// start-up, loaded (Form_Load) on its first use, shown when start-up ends.
class frmFabrilo : public QMainWindow, public MainFormLink {
    Q_OBJECT
public:
    frmFabrilo();
    ~frmFabrilo() override;

    CommonDialog& dlgOpen() override { return mDlgOpen; }
    // The display pipeline: (after emptying the code lists when resetLists)
    // the code lists from every record, factors and results of the records in
    // use that the current system can show, the group statistics, then the
    // results grid, the tool windows and the plot panes, in that order.
    void DisplayData(bool resetLists) override;
    // Clears the stereonet, histogram and XY panes and draws them anew from
    // the results grid and the records' selection flags.
    void AnisoView_DisplayAllPlots() override;
    // Marks the results grid's rows from the records' Selected flags.
    void SelectResultsGridRows() override;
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
    // Releasing button 17 (the data table closed) also clears "Data Table".
    // Buttons and items outside the toolbar's and the menu's range are ignored.
    void SetToolbarButtonValue(int index, int value) override;
    void SetAnalysisMenuChecked(int index, bool checked) override;
    void SetDataTableMenuChecked(bool checked) override;

    // Drawing layout values of the panes, in pixels.
    double StereoX0 = 0, StereoY0 = 0, StereoDiameter = 0;
    int16_t StereoSymbolSize = 0, StereoFontSize = 0;
    float PlotX0 = 0, PlotY0 = 0, PlotWidth = 0, PlotHeight = 0;
    int16_t PlotSymbolCode = 0, PlotSymbolSize = 0, PlotFontSize = 0;
    // The scale of the plot drawn last (histogram or XY plot), x axis.
    double XAxisMin = 0, XAxisMax = 0, XAxisStart = 0, XAxisStep = 0, XAxisMinor = 0;
    // Plot types of the two parameter-plot panes.
    int16_t Plot1Type = 0, Plot2Type = 0;
    bool MenusHidden = false;

    // Controls, reached by the other windows through Forms::Fabrilo().
    QFrame* fraAnisoView;
    GridControl* scgAnisoView;
    Canvas* picStereo;
    Canvas* picHisto;
    Canvas* picXYPlot1;
    Canvas* picXYPlot2;
    Canvas* picPlot1;
    Canvas* picPlot2;
    QFrame* fraStereoProperties;
    QFrame* fraHistoProperties;
    QFrame* fraXYPlot1;
    QFrame* fraXYPlot2;
    QFrame* fraPlot1Properties;
    QFrame* fraPlot2Properties;
    QToolButton* cmdStereoProperties;
    QToolButton* cmdHistoProperties;
    QToolButton* cmdXYPlot1;
    QToolButton* cmdXYPlot2;
    QToolButton* cmdPlot1Properties;
    QToolButton* cmdPlot2Properties;
    QFrame* fraStereoStatus;
    QFrame* fraBulkViewPlot2Status;
    QFrame* fraXYPlot1Stat;
    QFrame* fraXYPlot2Stat;
    QFrame* fraPlot1Status;
    QFrame* fraPlot2Status;
    std::array<QLabel*, 3> lblStereoCursorPos{};        // 1..2
    std::array<QLabel*, 3> lblBulkViewPlot2CursorPos{}; // 1..2
    std::array<QLabel*, 3> lblPlot1CursorPos{};         // 1..2
    std::array<QLabel*, 3> lblPlot2CursorPos{};         // 1..2
    std::array<QLabel*, 3> lblXYPlot1{};                // 1..2
    std::array<QLabel*, 3> lblXYPlot2{};                // 1..2
    QCheckBox* chkStereo;
    QCheckBox* chkHisto;
    QCheckBox* chkXYPLot1;
    QCheckBox* chkXYPlot2;
    QCheckBox* chkPlot1;
    QCheckBox* chkPlot2;
    ColorListBox* odclHisto;
    std::array<ColorListBox*, 4> odclXYPlot1{}; // 1 x, 2 y, 3 colour variable
    std::array<ColorListBox*, 4> odclXYPlot2{};
    ColorListBox* odclStereoColorCoding;
    QComboBox* cboPlot1;
    QComboBox* cboPlot2;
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
    std::array<QRadioButton*, 2> optStereoColorCoding{};
    QListWidget* lstFoli;
    QListWidget* lstLine;
    QCheckBox* chkXYPLot1Lines;
    QCheckBox* chkXYPlot2Lines;
    QCheckBox* chkXYPlot1ColorCoding;
    QCheckBox* chkXYPlot2ColorCoding;
    QCheckBox* chkPlot1Lines;
    QCheckBox* chkPlot2Lines;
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

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void CreateToolbar();
    void CreateViewChoices(QWidget* strip);
    void CreatePanes();
    void CreateStereoPanel();
    void CreateXYPanel(int pane);
    void CreatePlotPanel(int pane);
    void CreateStatusBoxes(QWidget* strip);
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
    void mnuAnalysis_Click(int index);
    void mnuEdit_Click(int Index);
    void ShowDataEditor();
    void mnuDataTable_Click();
    // Opens (button pressed, menu item checked, window shown over this one)
    // or closes (released, unchecked, unloaded) a tool window.
    void SetGroupStatisticsOpen(bool open);
    void SetDataTableOpen(bool open);
    void mnuSelection_Click(int index);
    void SaveRecordsAs();
    void SaveSelectedRecordsAs();
    void ExportData();
    void SetUpResultsGrid();
    void FillVariableLists();
    void FillCoordinateLists();
    void SetOptionColours();
    void PopMenu_Setup();
    void Form_Activate();
    void EmptyFormHook();

    // The display pipeline (frmFabriloDisplay.cpp).
    void ConnectDisplayHandlers();
    FoliLineLists CodeLists();
    void EvaluateSpecimens(bool inUseOnly, const std::string& foliCode, const std::string& lineCode);
    void ReEvaluate(const std::string& foliCode, const std::string& lineCode);
    void AnisoView_RefreshAll();
    void AnisoView_DisplayHistogram(DeviceContext& hDC, double X0, double Y0, double Width, double Height,
                                    int16_t FontSize);
    void RedrawPane(Canvas& pane, const std::function<void(DeviceContext&)>& draw);
    void RedrawStereo(int16_t component);
    void RedrawHistogram();
    void RedrawXYPlot1();
    void RedrawXYPlot2();
    void RedrawPlot1(int16_t component);
    void RedrawPlot2(int16_t component);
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

    CommonDialog mDlgOpen;
    QWidget* mViewChoicesRow = nullptr; // the row of the view choice lists below the toolbar
    std::map<int, std::string> mStatusText;
    bool mLoaded = false;
    bool mActivated = false;
    bool mExiting = false;
};

namespace Forms {
frmFabrilo& Fabrilo();
} // namespace Forms

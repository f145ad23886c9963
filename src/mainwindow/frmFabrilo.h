#pragma once

#include "Arrays.h"
#include "CommonDialog.h"
#include "DeviceContext.h"
#include "FoliLineLists.h"
#include "GraphicsExport.h"
#include "MainFormLink.h"
#include "PrintDialog.h"
#include "StereoOptions.h"
#include "ToolbarControl.h"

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
class QListWidget;
class QMenu;
class QRadioButton;
class QToolButton;
struct PaneLimits;
struct PlotAxis;
struct XYPlotDrawn;
struct XYPlotOptions;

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
    // After a selection made in a plot pane: both results grids marked from
    // the records' Selected flags, then every plot redrawn.
    void RefreshAfterSelection();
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
    void ReleaseToolbarButton(ToolWindow window) override;
    // Items outside the menu's range are ignored.
    void SetAnalysisMenuChecked(int index, bool checked) override;
    int16_t ShownCoorSystem() override;
    std::string ChosenFoliName() override;
    std::string ChosenLineName() override;

    // The stereonet of the records 1..SpecimenCount on any device, placed and
    // sized as given, with the option controls read now; stores the colour
    // scale's range when colour coding chose one.
    void DrawStereo(DeviceContext& hDC, const StereoPlacement& placement, int16_t component);
    // The colour scale's range as the stereonet drawing starts from it, and as it keeps it.
    StereoColorAxis StereoColorAxisKept() const;
    void KeepStereoColorAxis(const StereoColorAxis& axis);
    // The stereonet option controls and the view shown, as the drawing reads them.
    StereoOptions StereoOptionsFromControls(const StereoPlacement& placement, int16_t component) const;
    // The stereonet pane's layout values.
    StereoPlacement StereoPanePlacement() const;
    void SetDataTableMenuChecked(bool checked) override;

    // Graphics pictures (frmFabriloGraphics.cpp).
    // A check box's value: 0 clear, 1 ticked, 2 greyed (partly checked).
    static int CheckBoxValue(const QCheckBox& box);
    // The panes whose "Export Graphics" box is ticked.
    GraphicsPanes ExportedPanes() const;
    // The screen panes' drawing procedures with the option controls read at the
    // draw; like the screen's, they keep the shared scales of the pane drawn last.
    GraphicsPaneDrawers PaneDrawers();
    // Sizes picClip and picDelete to width x height pixels, wipes picClip with
    // the blank picDelete, draws on picClip and makes its image its Picture.
    void RenderClipPicture(int width, int height, const std::function<void(DeviceContext&)>& draw);

    // Drawing layout values of the panes, in pixels.
    double StereoX0 = 0, StereoY0 = 0, StereoDiameter = 0;
    int16_t StereoSymbolSize = 0, StereoFontSize = 0;
    float PlotX0 = 0, PlotY0 = 0, PlotWidth = 0, PlotHeight = 0;
    int16_t PlotSymbolCode = 0, PlotSymbolSize = 0, PlotFontSize = 0;
    // The scale of the plot drawn last (histogram or XY plot), x axis.
    double XAxisMin = 0, XAxisMax = 0, XAxisStart = 0, XAxisStep = 0, XAxisMinor = 0;
    // The scales of the XY plot drawn last: y axis and colour scale.
    double YAxisMin = 0, YAxisMax = 0, YAxisStart = 0, YAxisStep = 0, YAxisMinor = 0;
    double ColorAxisMin = 0, ColorAxisMax = 0, ColorAxisStart = 0, ColorAxisStep = 0, ColorAxisMinor = 0;
    // Axis bounds with which plot pane p (1..4) was last drawn; 0 before.
    Arr1<double, 4> PlotXMin{}, PlotXMax{}, PlotYMin{}, PlotYMax{};
    // IDs of the records plotted in pane p's last draw; no other record holds
    // a position of that pane that a selection may use.
    std::array<std::vector<int16_t>, 5> PlotRecords{};
    // Drag points of the plot panes' mouse handling: pane pixels at a press,
    // data units (ordered corners) after a left release in an XY pane, net
    // coordinates after a release on the stereonet.
    float DragStartX = 0, DragStartY = 0, DragEndX = 0, DragEndY = 0;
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
    void mnuAnalysis_Click(int index);
    void mnuEdit_Click(int Index);
    void ShowDataEditor();
    void mnuDataTable_Click();
    // Opens (button pressed, menu item checked, window shown over this one)
    // or closes (released, unchecked, unloaded) a tool window.
    void SetGroupStatisticsOpen(bool open);
    void SetContourOpen(bool open);
    void SetDataTableOpen(bool open);
    void mnuSelection_Click(int index);
    void mnuOPAR_Click();
    // After the factor dialog: the new names in the factor headings of the
    // results grid, the data table and the group statistics; a redisplay when
    // the slots changed, so that no heading stands over another formula's values.
    void mnuAnisoFac_Click();
    void SaveRecordsAs();
    void SaveSelectedRecordsAs();
    void ExportData();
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
    void KeepHistogramAxis(const PlotAxis& axis);
    void RedrawPane(Canvas& pane, const std::function<void(DeviceContext&)>& draw);
    // Empties the stereonet's and XY panes' read-outs when the grid shows no record.
    void ClearReadOutsWithoutData();
    // Empties read-outs 1 and 2 of each strip.
    void ClearReadOuts(std::initializer_list<std::array<QLabel*, 3>*> strips);
    void RedrawStereo(int16_t component);
    void RedrawHistogram();
    void RedrawXYPlot1();
    void RedrawXYPlot2();
    void RedrawPlot1(int16_t component);
    void RedrawPlot2(int16_t component);
    // The options of XY plot pane 3 or 4 as its panel shows them, with the
    // window's layout values.
    XYPlotOptions XYPlotOptionsOf(int16_t pane) const;
    // Draws an XY plot pane and keeps its scales and plotted records.
    void DisplayXYPlot(DeviceContext& hDC, const XYPlotOptions& options);
    void KeepXYPlot(const XYPlotDrawn& drawn, int16_t pane);

    // The option panels (frmFabriloOptions.cpp).
    void ConnectOptionHandlers();
    void PropertiesButton_Click(QToolButton& button, QFrame& panel);
    void StereoOption_Click();
    void chkStereoColorCoding_Click();
    void FoliLineList_Click(QListWidget& list);
    void odclHisto_Click();
    void odclXYPlot_Click(int16_t pane, int index);
    void chkXYPlotColorCoding_Click(int16_t pane);
    void chkXYPlotLines_Click(int16_t pane);
    void cboPlot_Click(int16_t pane);
    void chkPlotLines_Click(int16_t pane);

    // The plot panes' mouse handling (frmFabriloMouse.cpp); pane numbers 1..4.
    void ConnectMouseHandlers();
    Canvas& PlotPane(int16_t pane);
    PaneLimits PaneLimitsOf(int16_t pane) const;
    void PlotPane_MouseDown(int16_t pane, int Button, int Shift, float X, float Y);
    void PlotPane_MouseMove(int16_t pane, int Button, int Shift, float X, float Y);
    void PlotPane_MouseUp(int16_t pane, int Button, int Shift, float X, float Y);
    void ShowReadOut(int16_t pane, float X, float Y);
    void picHisto_MouseDown(int Button, int Shift, float X, float Y);
    // The stereonet's mouse (frmFabriloStereo.cpp).
    void ConnectStereoHandlers();
    void picStereo_MouseDown(int Button, int Shift, float X, float Y);
    void picStereo_MouseMove(int Button, int Shift, float X, float Y);
    void picStereo_MouseUp(int Button, int Shift, float X, float Y);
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
    // 100 for the stereonet, 10 for plot 1 and 1 for plot 2 when ticked.
    int PlotsLayoutCode() const;
    // The ticked panes of the combined picture, positions scaled by s.
    void DrawPlotsPicture(DeviceContext& hDC, double s);
    // Prints into picStat(index) and keeps the text; no box, nothing printed.
    void PrintStatusBox(int index, ColorRef back, ColorRef fore, const std::string& text,
                        const std::string& toolTip);

    QWidget* mViewChoicesRow = nullptr; // the row of the view choice lists below the toolbar
    std::map<int, std::string> mStatusText;
    bool mLoaded = false;
    bool mActivated = false;
    bool mExiting = false;
};

namespace Forms {
frmFabrilo& Fabrilo();
} // namespace Forms

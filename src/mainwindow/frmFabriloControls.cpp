// The main window's controls: where each sits and how it looks at start.
#include "frmFabrilo.h"

#include "Canvas.h"
#include "ColorListBox.h"
#include "ControlColors.h"
#include "ControlTag.h"
#include "GridControl.h"
#include "HistogramPane.h"
#include "Menus.h"
#include "ParameterPlotPane.h"
#include "PopMenu.h"
#include "StereoPane.h"
#include "ToolbarButtons.h"
#include "Twips.h"
#include "XYPlotPane.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Each of the four twip values is converted on its own, so a rectangle from here matches one built
// from separate TwipsToPixels calls on its parts.
QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace

// Builds the window top to bottom in one vertical layout. The order matters: CreatePanes needs
// fraAnisoView, and CreateStatusBoxes hands picFocus to the six panes, so the panes must exist
// before the status strip is made.
void frmFabrilo::CreateControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    // With no margins or spacing the four rows meet edge to edge, and the aniso frame gets all the
    // height the fixed rows leave.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar has a row of its own and the view choices the row below it:
    // beside the 36 buttons the lists had no room to show their choices whole.
    auto* top = new QWidget(central);
    top->setFixedHeight(TwipsToPixels(480));
    layout->addWidget(top);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 4, 0);
    topLayout->setSpacing(1);
    // CreateToolbar parents Toolbar1 to the window itself; moving it into the top row lets the
    // row's layout place and size it.
    CreateToolbar();
    Toolbar1->setParent(top);
    topLayout->addWidget(Toolbar1, 1);
    // The row and its layout must exist before CreateViewChoices runs, because it adds each list
    // through strip->layout().
    mViewChoicesRow = new QWidget(central);
    layout->addWidget(mViewChoicesRow);
    auto* choicesLayout = new QHBoxLayout(mViewChoicesRow);
    choicesLayout->setContentsMargins(2, 0, 4, 2);
    choicesLayout->setSpacing(2);
    CreateViewChoices(mViewChoicesRow);
    // The trailing stretch keeps the lists packed to the left at their own widths instead of
    // spread across the row.
    choicesLayout->addStretch(1);

    fraAnisoView = new QFrame(central);
    // The minimum keeps the designed twip area for the panes, whose rectangles CreatePanes gives
    // in fixed twips. Stretch factor 1 on the next line hands it any extra height.
    fraAnisoView->setMinimumSize(TwipsToPixels(15255), TwipsToPixels(10050) - 30);
    layout->addWidget(fraAnisoView, 1);
    CreatePanes();

    auto* strip = new QWidget(central);
    // Same height as the boxes CreateStatusBoxes puts in this strip, so each box fills it exactly.
    strip->setFixedHeight(TwipsToPixels(300));
    layout->addWidget(strip);
    CreateStatusBoxes(strip);

    // Both canvases stay hidden and are never laid out; AnisoView_DisplayAllPlots clears picClip
    // along with the visible plot pictures.
    picClip = new Canvas(this);
    picClip->hide();
    picDelete = new Canvas(this);
    picDelete->hide();
    // The member PopMenu hides the type of the same name, so the type is named from the global
    // namespace.
    PopMenu = new ::PopMenu(this);
    CreateMenus();
}

// The menu arrays are filled from index 1, and the "-" items are separators. Save, Redraw, Rotate
// Data, Bootstrap Statistics and the field independent tensor item are created but hidden, so
// their members still point at live actions.
void frmFabrilo::CreateMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu("&File");
    mnuNew = AddMenuItem(*mnuFile, "New");
    AddMenuItem(*mnuFile, "-");
    mnuOpen = AddMenuItem(*mnuFile, "Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuOpenPrevious = AddMenuItem(*mnuFile, "Open Previous", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuOpenNext = AddMenuItem(*mnuFile, "Open Next", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuReload = AddMenuItem(*mnuFile, "Reload", QKeySequence(Qt::CTRL | Qt::Key_R));
    AddMenuItem(*mnuFile, "-");
    mnuSave = AddMenuItem(*mnuFile, "Save");
    mnuSave->setVisible(false);
    mnuSaveAs = AddMenuItem(*mnuFile, "Save As", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveSelectedAs = AddMenuItem(*mnuFile, "Save Select Record(s) As", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuExport = AddMenuItem(*mnuFile, "Export", QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuFileLine3 = AddMenuItem(*mnuFile, "-");
    mnuClose = AddMenuItem(*mnuFile, "Close", QKeySequence(Qt::CTRL | Qt::Key_X));
    AddMenuItem(*mnuFile, "-");
    mnuExit = AddMenuItem(*mnuFile, "Exit Program", QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuGraphics = bar->addMenu("&Graphics");
    mnuGraphicsCopy = AddMenuItem(*mnuGraphics, "Copy To Clipboard", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuGraphicsSave = AddMenuItem(*mnuGraphics, "Save To File", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuGraphicRedraw = AddMenuItem(*mnuGraphics, "Redraw");
    mnuGraphicRedraw->setVisible(false);

    mnuEditt = bar->addMenu("&Edit");
    mnuEdit[1] = AddMenuItem(*mnuEditt, "Edit Orientation Data", QKeySequence(Qt::Key_F2));
    mnuEdit[2] = AddMenuItem(*mnuEditt, "Rotate Data");
    mnuEdit[2]->setVisible(false);

    mnuStatistics = bar->addMenu("&Analysis");
    mnuAnalysis[1] = AddMenuItem(*mnuStatistics, "Group Statistics", QKeySequence(Qt::Key_F9));
    mnuAnalysis[2] = AddMenuItem(*mnuStatistics, "Bootstrap Statistics", QKeySequence(Qt::Key_F11));
    mnuAnalysis[3] = AddMenuItem(*mnuStatistics, "Contour Plot", QKeySequence(Qt::Key_F12));
    mnuAnalysis[4] =
        AddMenuItem(*mnuStatistics, "Calculate Field Independent Tensor", QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuAnalysis[2]->setVisible(false);
    mnuAnalysis[4]->setVisible(false);

    mnuViewMain = bar->addMenu("&View");
    mnuDataTable = AddMenuItem(*mnuViewMain, "Data Table", QKeySequence(Qt::Key_F1));
    mnuViewLine1 = AddMenuItem(*mnuViewMain, "-");
    mnuAnisoReIm[1] = AddMenuItem(*mnuViewMain, "Kre", QKeySequence(Qt::Key_F3));
    mnuAnisoReIm[2] = AddMenuItem(*mnuViewMain, "Kim", QKeySequence(Qt::Key_F4));
    mnuViewLine2 = AddMenuItem(*mnuViewMain, "-");
    mnuView[1] = AddMenuItem(*mnuViewMain, "Specimen", QKeySequence(Qt::Key_F5));
    mnuView[2] = AddMenuItem(*mnuViewMain, "Geographic", QKeySequence(Qt::Key_F6));
    mnuView[3] = AddMenuItem(*mnuViewMain, "Paleogeographic", QKeySequence(Qt::Key_F7));
    mnuView[4] = AddMenuItem(*mnuViewMain, "Tectonic", QKeySequence(Qt::Key_F8));
    mnuViewLine4 = AddMenuItem(*mnuViewMain, "-");
    mnuSelection[1] = AddMenuItem(*mnuViewMain, "Invert Selection", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnuSelection[2] = AddMenuItem(*mnuViewMain, "Disregard Selected Record(s)", QKeySequence(Qt::Key_Delete));
    mnuSelection[3] =
        AddMenuItem(*mnuViewMain, "Restore All Records", QKeySequence(Qt::ALT | Qt::Key_Backspace));
    // Index 4 of mnuSelection is not filled here, so whatever the array held before stays there.
    mnuSelection[5] =
        AddMenuItem(*mnuViewMain, "Clear Selection", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12));
    for (QAction* item : {mnuAnalysis[1], mnuAnalysis[2], mnuAnalysis[3], mnuAnalysis[4], mnuDataTable})
        SetMenuChecked(*item, false);
    // Kre (index 1) starts checked, matching the InPhase button CreateToolbar presses.
    // ShowViewState later moves the mark with CheckOnly from AnisoComponent.
    for (int k = 1; k <= 2; ++k)
        SetMenuChecked(*mnuAnisoReIm[static_cast<size_t>(k)], k == 1);
    // Geographic (index 2) starts checked, the same system as the GeographicSystem button pressed
    // at the end of CreateToolbar.
    for (int k = 1; k <= 4; ++k)
        SetMenuChecked(*mnuView[static_cast<size_t>(k)], k == 2);

    mnuSetting = bar->addMenu("&Settings");
    mnuOPAR = AddMenuItem(*mnuSetting, "Orientation Parameters");
    mnuAnisoFac = AddMenuItem(*mnuSetting, "Anisotropy Quantitative Factors");

    mnuHelp = bar->addMenu("A&bout");
    mnuAbout = AddMenuItem(*mnuHelp, "About");
}

void frmFabrilo::CreateToolbar() {
    Toolbar1 = new ToolbarControl(this);
    // Words at the menu's size read at a glance, where letters 7 pixels high
    // did not; the program's narrow face lets the one row hold them all.
    QFont font = QApplication::font("QMenu");
    // Only the family changes; the size and other attributes stay those of the application's menu
    // font.
    font.setFamily("Liberation Sans");
    Toolbar1->setFont(font);
    QStyle* style = QApplication::style();
    using K = ToolButtonKind;
    using B = ToolbarButton::Index;
    // One row per toolbar entry. Text is shown beside the icon when Standard names one, or alone
    // when it does not.
    struct ButtonSpec {
        B Button;
        K Kind;
        const char* ToolTip;
        const char* Text; // beside the standard icon, or alone without one
        QStyle::StandardPixmap Standard;
    };
    // SP_CustomBase marks a row with no standard icon; no row asks for it as a real pixmap.
    const auto none = QStyle::SP_CustomBase;
    // The rows must follow ToolbarButton::Index exactly: AddButton hands out indexes in call
    // order, and the assertion below compares each index with the row's Button. Separators and the
    // placeholder take an index too.
    const ButtonSpec buttons[] = {
        {B::OpenFiles, K::Plain, "Open Data File(s) [Crtl+O]", "", QStyle::SP_DialogOpenButton},
        {B::OpenPrevious, K::Plain, "Open Previous Data File [Crtl+P]", "", QStyle::SP_ArrowBack},
        {B::OpenNext, K::Plain, "Open Next Data File [Crtl+N]", "", QStyle::SP_ArrowForward},
        {B::Reload, K::Plain, "Reload Current Data File [Crtl+R]", "", QStyle::SP_BrowserReload},
        {B::SaveAs, K::Plain, "Save Current Data File As [Crtl+S]", "", QStyle::SP_DialogSaveButton},
        {B::SaveSelectedAs, K::Plain, "Save Selected Record(s) As [Crtl+A]", "Save Sel.", none},
        {B::Export, K::Plain, "Export Data [Crtl+E]", "Export", none},
        {B::FileSeparator, K::Separator, "", "", none},
        {B::CopyGraphics, K::Plain, "Copy Graphics To Clipboard [Crtl+C]", "Copy", none},
        {B::SaveGraphics, K::Plain, "Save Graphics To File [Crtl+F]", "Save Pic.", none},
        {B::GraphicsSeparator, K::Separator, "", "", none},
        {B::EditData, K::Check, "Edit Orientation Data [F2]", "Edit", none},
        {B::EditSeparator, K::Separator, "", "", none},
        {B::GroupStatistics, K::Check, "Group Statistics [F9]", "Stats", none},
        {B::Contour, K::Check, "Contour Plot [F12]", "Contour", none},
        {B::AnalysisSeparator, K::Separator, "", "", none},
        {B::DataTable, K::Check, "View Data Table [F1]", "Table", none},
        {B::TableSeparator, K::Separator, "", "", none},
        {B::InPhase, K::Group, "Show In-Phase AMS [F3]", "Kre", none},
        {B::OutOfPhase, K::Group, "Show Out-Of-Phase AMS [F4]", "Kim", none},
        {B::ComponentSeparator, K::Separator, "", "", none},
        {B::SpecimenSystem, K::Group, "Specimen Coordinate System [F5]", "Spec", none},
        {B::GeographicSystem, K::Group, "Geographic Coordinate System [F6]", "Geo", none},
        {B::PaleogeographicSystem, K::Group, "Paleogeographic Coordinate System [F7]", "Paleo", none},
        {B::TectonicSystem, K::Group, "Tectonic Coordinate System [F8]", "Tecto", none},
        {B::SystemPlaceholder, K::Placeholder, "", "", none},
        {B::Paleohorizontal, K::Group, "Paleohorizontal", "Hor.", none},
        {B::Paleovertical, K::Group, "Paleovertical", "Vert.", none},
        {B::PlaneSeparator, K::Separator, "", "", none},
        {B::InvertSelection, K::Plain, "Invert Selection [Ctrl + Ins]", "Invert", none},
        {B::DisregardSelected, K::Plain, "Disregard Selected Record(s) [Del]", "Disregard", none},
        {B::RestoreAll, K::Plain, "Restore All Records  [Alt + Bksp]", "All", none},
        {B::ClearSelection, K::Plain, "Clear Selection [Shift + Ctrl +F12]", "Clear", none},
        {B::SelectionSeparator, K::Separator, "", "", none},
        {B::RotateTensors, K::Plain, "", "", none},
        {B::Spare, K::Plain, "", "", none},
    };
    for (const ButtonSpec& spec : buttons) {
        QIcon icon;
        // Only rows with a standard icon add to ImageList1, so an image's position there is not
        // the button's index. For example, SaveAs is image 4 but button 4 while Export, button 6,
        // has no image.
        if (spec.Standard != none) {
            icon = style->standardIcon(spec.Standard);
            ImageList1.Add(icon);
        }
        const int index = Toolbar1->AddButton(spec.Kind, spec.ToolTip, icon, spec.Text);
        // Q_ASSERT is compiled out in release builds, so a misordered table is caught only in a
        // debug build.
        Q_ASSERT(index == spec.Button);
    }
    // Pressing one Group button releases the others in its group. These three set the start state:
    // in-phase component, geographic system and paleohorizontal plane, matching the menu checks.
    for (int pressed : {B::InPhase, B::GeographicSystem, B::Paleohorizontal})
        Toolbar1->SetValue(pressed, 1);
}

void frmFabrilo::CreateViewChoices(QWidget* strip) {
    QLayout* layout = strip->layout();
    // at least the designed width, and as wide as the longest entry needs
    auto addCombo = [&](QComboBox* box, const char* toolTip, int width) {
        box->setToolTip(toolTip);
        box->setMinimumWidth(width);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        layout->addWidget(box);
    };
    for (int k = 1; k <= 3; ++k) {
        cboCoor[static_cast<size_t>(k)] = new QComboBox(strip);
        // Tag "0" leaves a list unarmed; cboCoor_Click returns at once while Armed reports false.
        // ChooseCodeByName turns a first event on cboFoli or cboLine into "1" and ignores it.
        SetTag(*cboCoor[static_cast<size_t>(k)], "0");
    }
    addCombo(cboCoor[1], "Select coordinate system", 58);
    addCombo(cboCoor[2], "Plane to which the Foliation is rotated", 90);
    addCombo(cboCoor[3], "Direction to which the Lineation is rotated", 88);
    // ColorListBox goes through the same addCombo, so it is a QComboBox. It gets no tag, and its
    // handlers connect to activated, which fires only on a user's choice.
    odclFoli = new ColorListBox(strip);
    addCombo(odclFoli, "Foliation Code", 40);
    cboFoli = new QComboBox(strip);
    SetTag(*cboFoli, "0");
    addCombo(cboFoli, "Foliation Name", 38);
    odclLine = new ColorListBox(strip);
    addCombo(odclLine, "Lineation Code", 40);
    cboLine = new QComboBox(strip);
    SetTag(*cboLine, "0");
    addCombo(cboLine, "Lineation Name", 38);
}

void frmFabrilo::CreatePanes() {
    // The grid must exist before the histogram and XY panes, which take a reference to it to read
    // their values.
    scgAnisoView = new GridControl(fraAnisoView);
    scgAnisoView->setGeometry(TwipsRect(0, 120, 2775, 9810));
    mStereo = new StereoPane(fraAnisoView, TwipsRect(2800, 120, 6200, 5430), Drag);
    mHistogram =
        new HistogramPane(fraAnisoView, TwipsRect(9050, 120, 6200, 5430), *scgAnisoView, PlotLayout, Drag);
    mXYPlot1 =
        new XYPlotPane(fraAnisoView, TwipsRect(2800, 5600, 6200, 4330), 3, *scgAnisoView, PlotLayout, Drag);
    mXYPlot2 =
        new XYPlotPane(fraAnisoView, TwipsRect(9050, 5600, 6200, 4330), 4, *scgAnisoView, PlotLayout, Drag);
    // The parameter plots lie almost on the XY plots' rectangles, offset a little inward; both
    // pairs are children of the same frame.
    mPlot1 = new ParameterPlotPane(fraAnisoView, TwipsRect(3000, 5640, 6030, 4290), 1, PlotLayout, Drag);
    mPlot2 = new ParameterPlotPane(fraAnisoView, TwipsRect(9120, 5640, 6030, 4290), 2, PlotLayout, Drag);
    // Tab order can only be chained once all six panes and their child controls exist.
    OrderPaneTabs();
}

// Each pane is built whole, which would put its panel's controls before the
// next pane's strip: Tab goes through the six strips first, then the panels.
void frmFabrilo::OrderPaneTabs() {
    const QWidget* boxes[] = {
        mStereo->fraStereoStatus,     mHistogram->fraBulkViewPlot2Status,
        mXYPlot1->fraXYPlotStat,      mXYPlot2->fraXYPlotStat,
        mPlot1->fraPlotStatus,        mPlot2->fraPlotStatus,
        mStereo->fraStereoProperties, mHistogram->fraHistoProperties,
        mXYPlot1->fraXYPlot,          mXYPlot2->fraXYPlot,
        mPlot1->fraPlotProperties,    mPlot2->fraPlotProperties,
    };
    QWidget* previous = nullptr;
    for (const QWidget* box : boxes) {
        // Only direct children are chained, taken in the order Qt lists them; controls nested
        // deeper keep their default order. If the stereo strip has a and b and the histogram strip
        // c, Tab goes a, b, c.
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // StrongFocus and TabFocus both carry the TabFocus bit; controls with NoFocus or
            // ClickFocus are skipped, not linked.
            if (!(control->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

// The pane getters dereference the pointers CreatePanes sets, so they are only usable after it has
// run.
StereoPane& frmFabrilo::Stereo() const {
    return *mStereo;
}

HistogramPane& frmFabrilo::Histogram() const {
    return *mHistogram;
}

XYPlotPane& frmFabrilo::XYPlot1() const {
    return *mXYPlot1;
}

XYPlotPane& frmFabrilo::XYPlot2() const {
    return *mXYPlot2;
}

XYPlotPane& frmFabrilo::XYPlot(int16_t slot) const {
    // Slot 3 is the first XY plot; any other value, not only 4, gives the second, which matches
    // the slots passed in CreatePanes.
    return slot == 3 ? *mXYPlot1 : *mXYPlot2;
}

ParameterPlotPane& frmFabrilo::Plot1() const {
    return *mPlot1;
}

ParameterPlotPane& frmFabrilo::Plot2() const {
    return *mPlot2;
}

void frmFabrilo::CreateStatusBoxes(QWidget* strip) {
    // Boxes are placed in pixels, so the twip widths are converted before each call, and every box
    // takes the strip's full height.
    int height = TwipsToPixels(300);
    auto addBox = [&](int index, int left, int width) {
        Canvas* box = AddPane(strip, {left, 0, width, height});
        box->SetBackColor(ButtonFaceColor());
        box->Cls();
        picStat[index] = box;
    };
    // Box 2 starts at the left edge and box 3 directly after it, 3800 twips in. Index 1 of picStat
    // is not filled here.
    addBox(2, 0, TwipsToPixels(3800));
    addBox(3, TwipsToPixels(3800), TwipsToPixels(3000));
    picStat[2]->SetToolTipText("Current Action or Instrument Status");
    picStat[3]->SetToolTipText("Instrument Response");
    // The instrument panel's boxes: nothing prints into them in this program.
    int left = TwipsToPixels(6800);
    // Thirteen boxes 40 pixels wide follow from 6800 twips, each starting where the last ended.
    // With the row starting at pixel L, the last box starts at L + 480 and left ends at L + 520.
    for (int index : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        addBox(index, left, 40);
        left += 40;
    }
    // A 4 by 4 pixel box two pixels past the last one. The list handlers move focus here after a
    // choice, and each pane is given it as its focus target, so the panes must already exist.
    picFocus = AddPane(strip, {left + 2, 0, 4, 4});
    picFocus->setFocusPolicy(Qt::StrongFocus);
    for (PaneBase* pane :
         std::initializer_list<PaneBase*>{mStereo, mHistogram, mXYPlot1, mXYPlot2, mPlot1, mPlot2})
        pane->SetFocusTarget(*picFocus);
}

/*
 * Builds a multiple-document frame with an MDI area, menus, a toolbar of painted letter icons and
 * a status bar with a live clock. It then restores its position and size from per-user settings
 * and opens one child window for each of the four kinds. Tiling waits until the frame is first
 * shown, because the area cannot size its children before then. Closing saves the placement,
 * unless the frame is minimised, and unloads the form through the registry. Most document commands
 * only show a notice naming their missing handler. File > Open passes through the main-window link
 * to open data files there.
 */
#include "frmMain.h"

#include "AnisoSpecimen.h"
#include "Codepage.h"
#include "DataFiles.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "MainFormLink.h"
#include "Menus.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "Twips.h"
#include "UserSettings.h"
#include "frmDocument.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// Settings section for the placement keys; AppName supplies the application part of each key.
const char* const Section = "Settings";
// Settings key and default in twips, for left, top, width and height.
constexpr std::pair<const char*, int> Placement[] = {
    {"MainLeft", 1000}, {"MainTop", 1000}, {"MainWidth", 6500}, {"MainHeight", 6500}};

// Toolbar buttons: key (also the tool tip) and the glyph of its icon.
constexpr std::pair<const char*, const char*> Buttons[] = {
    {"New", "N"},        {"Open", "O"},   {"Save", "S"},       {"Print", "P"},  {"Cut", "X"},
    {"Copy", "C"},       {"Paste", "V"},  {"Bold", "B"},       {"Italic", "I"}, {"Underline", "U"},
    {"Align Left", "["}, {"Center", "="}, {"Align Right", "]"}};

// Caption prefixes indexed by kind, with index 0 empty so kinds 1..4 index directly; kind 1 with
// document number 1 is titled "Net1".
const char* const KindNames[] = {"", "Net", "PLot", "Table", "Hystogram"};

// The application name in code page 1252, used as the application key of every saved setting.
std::string AppName() {
    return ToCp1252(QCoreApplication::applicationName());
}

// Draws the glyph centred in bold 12-pixel text on a transparent 15x15 pixmap, so each toolbar
// icon is a letter or sign and no image file is needed.
QIcon GlyphIcon(const char* glyph) {
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// Names the handler that would be needed: "mnuFileSave" shows "Add 'mnuFileSave_Click' code."
void ShowNotice(const std::string& itemName) {
    MsgBox("Add '" + itemName + "_Click' code.");
}

// The windows of the area that arrange in tiles: shown and not minimised.
std::vector<QMdiSubWindow*> TiledWindows(QMdiArea& area) {
    // Creation order keeps tiling stable: the first child created always gets the top or left
    // tile.
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    return windows;
}

} // namespace

// Handlers can only connect to controls that already exist, and the children open only once the
// menus and area are built.
frmMain::frmMain() {
    CreateControls();
    ConnectHandlers();
    MDIForm_Load();
}

void frmMain::CreateControls() {
    setWindowTitle("Project1");
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    CreateMenus();
    CreateToolbar();
    CreateStatusBar();
}

QAction* frmMain::AddNoticeItem(QMenu& menu, const std::string& caption, const std::string& name) {
    QAction* item = AddMenuItem(menu, caption);
    // The name is captured by value, so the lambda keeps its own copy after this call returns.
    connect(item, &QAction::triggered, this, [name] { ShowNotice(name); });
    return item;
}

void frmMain::CreateMenus() {
    mnuFile = menuBar()->addMenu("&File");
    mnuFileNew = AddMenuItem(*mnuFile, "&New");
    mnuFileOpen = AddMenuItem(*mnuFile, "&Open...");
    mnuFileClose = AddNoticeItem(*mnuFile, "&Close", "mnuFileClose");
    AddMenuItem(*mnuFile, "-");
    // the documents have no text to save: these say so instead
    mnuFileSave = AddNoticeItem(*mnuFile, "&Save", "mnuFileSave");
    mnuFileSaveAs = AddNoticeItem(*mnuFile, "Save &As...", "mnuFileSaveAs");
    mnuFileSaveAll = AddNoticeItem(*mnuFile, "Save A&ll", "mnuFileSaveAll");
    AddMenuItem(*mnuFile, "-");
    mnuFileProperties = AddNoticeItem(*mnuFile, "Propert&ies", "mnuFileProperties");
    AddMenuItem(*mnuFile, "-");
    mnuFilePageSetup = AddMenuItem(*mnuFile, "Page Set&up...");
    mnuFilePrintPreview = AddNoticeItem(*mnuFile, "Print Pre&view", "mnuFilePrintPreview");
    mnuFilePrint = AddMenuItem(*mnuFile, "&Print...");
    AddMenuItem(*mnuFile, "-");
    mnuFileSend = AddNoticeItem(*mnuFile, "Sen&d...", "mnuFileSend");
    AddMenuItem(*mnuFile, "-");
    // Recent-file slots 1..3 start hidden with empty captions, and index 0 stays unused; nothing
    // in this file fills or shows them.
    for (int k = 1; k <= 3; ++k) {
        mnuFileMRU[k] = AddMenuItem(*mnuFile, "");
        mnuFileMRU[k]->setVisible(false);
    }
    mnuFileExit = AddMenuItem(*mnuFile, "E&xit");

    mnuEdit = menuBar()->addMenu("&Edit");
    mnuEditUndo = AddNoticeItem(*mnuEdit, "&Undo", "mnuEditUndo");
    AddMenuItem(*mnuEdit, "-");
    mnuEditCut = AddMenuItem(*mnuEdit, "Cu&t");
    mnuEditCopy = AddMenuItem(*mnuEdit, "&Copy");
    mnuEditPaste = AddMenuItem(*mnuEdit, "&Paste");
    mnuEditPasteSpecial = AddNoticeItem(*mnuEdit, "Paste &Special...", "mnuEditPasteSpecial");

    mnuView = menuBar()->addMenu("&View");
    mnuViewToolbar = AddMenuItem(*mnuView, "&Toolbar");
    // Both bars start visible, so their items start checked; the click handlers copy the check
    // state into visibility.
    SetMenuChecked(*mnuViewToolbar, true);
    mnuViewStatusBar = AddMenuItem(*mnuView, "Status &Bar");
    SetMenuChecked(*mnuViewStatusBar, true);
    AddMenuItem(*mnuView, "-");
    mnuViewRefresh = AddNoticeItem(*mnuView, "&Refresh", "mnuViewRefresh");
    mnuViewOptions = AddNoticeItem(*mnuView, "&Options...", "mnuViewOptions");
    mnuViewWebBrowser = AddNoticeItem(*mnuView, "&Web Browser", "mnuViewWebBrowser");

    mnuWindow = menuBar()->addMenu("&Window");
    mnuWindowNewWindow = AddMenuItem(*mnuWindow, "&New Window");
    AddMenuItem(*mnuWindow, "-");
    mnuWindowCascade = AddMenuItem(*mnuWindow, "&Cascade");
    mnuWindowTileHorizontal = AddMenuItem(*mnuWindow, "Tile &Horizontal");
    mnuWindowTileVertical = AddMenuItem(*mnuWindow, "Tile &Vertical");
    mnuWindowArrangeIcons = AddMenuItem(*mnuWindow, "&Arrange Icons");

    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelpContents = AddMenuItem(*mnuHelp, "&Contents");
    mnuHelpSearchForHelpOn = AddMenuItem(*mnuHelp, "&Search For Help On...");
    AddMenuItem(*mnuHelp, "-");
    mnuHelpAbout = AddMenuItem(*mnuHelp, "&About ");
}

void frmMain::CreateToolbar() {
    tbToolBar = new ToolbarControl(this);
    addToolBar(tbToolBar);
    // Each key is also the button's tool tip, which tbToolBar_ButtonClick reads back to decide
    // what the button does.
    for (const auto& [key, glyph] : Buttons) {
        imlToolbarIcons.Add(GlyphIcon(glyph));
        tbToolBar->AddButton(ToolButtonKind::Plain, key, imlToolbarIcons.Icon(imlToolbarIcons.Count()));
    }
}

void frmMain::CreateStatusBar() {
    sbStatusBar = statusBar();
    sbPanels[0] = new QLabel("Status", sbStatusBar);
    sbPanels[1] = new QLabel(sbStatusBar);
    sbPanels[2] = new QLabel(sbStatusBar);
    // Stretch factor 1 lets the "Status" panel take the free width, while date and time sit as
    // permanent widgets on the right.
    sbStatusBar->addWidget(sbPanels[0], 1);
    sbStatusBar->addPermanentWidget(sbPanels[1]);
    sbStatusBar->addPermanentWidget(sbPanels[2]);
    // Filled at once so the panels are not blank during the second before the first tick.
    ShowDateAndTime();
    mClock = new QTimer(this);
    // Ticks every second, so the minute shown lags the clock by at most one second.
    mClock->start(1000);
}

void frmMain::ConnectHandlers() {
    connect(tbToolBar, &ToolbarControl::ButtonClick, this, &frmMain::tbToolBar_ButtonClick);
    // New and New Window name no kind of window: they open none
    connect(mnuFileNew, &QAction::triggered, this, [this] { NewDocWindow(0); });
    connect(mnuWindowNewWindow, &QAction::triggered, this, [this] { NewDocWindow(0); });
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuViewToolbar, &QAction::triggered, this, &frmMain::mnuViewToolbar_Click);
    connect(mnuViewStatusBar, &QAction::triggered, this, &frmMain::mnuViewStatusBar_Click);
    connect(mnuWindowCascade, &QAction::triggered, this, [this] { Arrange(0); });
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, [this] { Arrange(1); });
    connect(mnuWindowTileVertical, &QAction::triggered, this, [this] { Arrange(2); });
    connect(mnuWindowArrangeIcons, &QAction::triggered, this, [this] { Arrange(3); });
    connect(mnuHelpContents, &QAction::triggered, this, &frmMain::mnuHelpContents_Click);
    // Search For Help On reuses the Contents handler and shows the same no-help message.
    connect(mnuHelpSearchForHelpOn, &QAction::triggered, this, &frmMain::mnuHelpContents_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mClock, &QTimer::timeout, this, &frmMain::ShowDateAndTime);
}

void frmMain::MDIForm_Load() {
    std::array<int, 4> twips{};
    for (size_t i = 0; i < twips.size(); ++i) {
        const auto& [key, fallback] = Placement[i];
        // Each value is stored as text and read back through Val; when no MainWidth is saved, the
        // default "6500" gives 6500 twips before conversion to pixels.
        twips[i] = static_cast<int>(Val(GetSetting(AppName(), Section, key, std::to_string(fallback))));
    }
    move(TwipsToPixels(twips[0]), TwipsToPixels(twips[1]));
    resize(TwipsToPixels(twips[2]), TwipsToPixels(twips[3]));
    // All four children share document number 1, so their titles end in 1 and each one sits at
    // element 1 of its kind, where Document(kind, 1) finds it.
    mDocumentCount = 1;
    for (int16_t kind = 1; kind <= Kinds; ++kind)
        NewDocWindow(kind);
    // the area places children as they first show: tile them once the frame shows
    mTileOnShow = true;
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // exchange reads the flag and clears it in one step, so only the first show tiles; later
    // shows, such as a restore from minimised, keep the user's arrangement.
    if (std::exchange(mTileOnShow, false))
        Arrange(1);
}

void frmMain::MDIForm_Unload() {
    // A minimised frame has no normal geometry worth saving, so the previously saved placement
    // stays in effect.
    if (isMinimized())
        return;
    // Multiplying by TwipsPerPixel reverses the TwipsToPixels conversion that MDIForm_Load applies
    // when reading these same keys.
    const int twips[] = {x() * TwipsPerPixel, y() * TwipsPerPixel, width() * TwipsPerPixel,
                         height() * TwipsPerPixel};
    for (size_t i = 0; i < std::size(Placement); ++i)
        SaveSetting(AppName(), Section, Placement[i].first, std::to_string(twips[i]));
}

void frmMain::closeEvent(QCloseEvent* event) {
    MDIForm_Unload();
    // Placement is saved before the registry unloads the form; accepting the event lets the window
    // close.
    Forms::Unload(this);
    event->accept();
}

void frmMain::NewDocWindow(int16_t kind) {
    // Rejects kind 0, which the New commands pass, along with any out-of-range kind.
    if (kind < 1 || kind > Kinds)
        return;
    auto* document = new frmDocument();
    document->setWindowTitle(QString::fromLatin1(KindNames[kind]) + QString::number(mDocumentCount));
    // The child is stored at [kind][mDocumentCount]; being a QPointer, the entry becomes null if
    // the child is destroyed, so Document can return null even in range.
    mDocuments[static_cast<size_t>(kind)][static_cast<size_t>(mDocumentCount)] = document;
    // Shown explicitly so the child appears even when the frame is already visible.
    mdiArea->addSubWindow(document)->show();
}

QPointer<frmDocument> frmMain::Document(int kind, int element) const {
    // Out-of-range requests return null instead of indexing past the arrays; index 0 of both
    // dimensions is never filled.
    if (kind < 1 || kind > Kinds || element < 1 || element > 4)
        return nullptr;
    return mDocuments[static_cast<size_t>(kind)][static_cast<size_t>(element)];
}

void frmMain::Arrange(int arrangement) {
    if (arrangement == 0) {
        mdiArea->cascadeSubWindows();
        return;
    }
    // the frame may not be shown yet: its layout places the area now
    layout()->activate();
    // Uses the area's own coordinates from the origin, because sub-window geometry is relative to
    // the area's viewport.
    const QRect area(QPoint(0, 0), mdiArea->contentsRect().size());
    if (arrangement == 3) {
        // Minimised windows are laid left to right along the bottom edge: with an area 400 high,
        // bottom() is 399, so a 30-pixel window goes to y 370 and its last row lands on 399.
        int left = 0;
        for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (window->isMinimized()) {
                window->move(left, area.bottom() - window->height() + 1);
                left += window->width();
            }
        return;
    }
    // Only shown, non-minimised windows share the space; with none, the loop never runs and
    // nothing is divided by zero.
    const std::vector<QMdiSubWindow*> windows = TiledWindows(*mdiArea);
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        // horizontal tiles lie one under the other, vertical ones side by side
        QRect tile = arrangement == 1
                         ? QRect(0, area.height() * i / count, area.width(),
                                 area.height() * (i + 1) / count - area.height() * i / count)
                         : QRect(area.width() * i / count, 0,
                                 area.width() * (i + 1) / count - area.width() * i / count, area.height());
        windows[static_cast<size_t>(i)]->setGeometry(tile);
    }
}

void frmMain::tbToolBar_ButtonClick(int index) {
    // Keys double as tool tips, so the tip of the clicked button identifies its command.
    const std::string key = tbToolBar->ToolTip(index);
    try {
        if (key == "New")
            NewDocWindow(0);
        else if (key == "Open")
            mnuFileOpen_Click();
        else if (key == "Save")
            mnuFileSave->trigger();
        // Print, the clipboard and the format buttons act on a document text
        // that the children do not have: nothing happens
    } catch (const RuntimeError&) {
        // the toolbar's commands ignore their errors
    }
}

void frmMain::mnuFileOpen_Click() {
    // Without the main-window link, or when opening the files does not succeed, nothing is shown.
    if (!gMainForm || !OpenDataFiles(gMainForm->dlgOpen(), DataFileMode::Open, true))
        return;
    // Redraws the main window's data, then puts the opened DataFile in its caption.
    gMainForm->DisplayData(true);
    gMainForm->DisplayFormCaption(DataFile);
}

void frmMain::mnuViewToolbar_Click() {
    // The toolbar's visibility follows the item's check state.
    tbToolBar->setVisible(mnuViewToolbar->isChecked());
}

void frmMain::mnuViewStatusBar_Click() {
    sbStatusBar->setVisible(mnuViewStatusBar->isChecked());
}

void frmMain::mnuHelpContents_Click() {
    // the program has no help file
    MsgBox("Unable to display Help Contents. There is no Help associated with this project.",
           MsgStyle::OKOnly | MsgStyle::Information, ToCp1252(windowTitle()));
}

void frmMain::mnuHelpAbout_Click() {
    // The version comes from the build's major, minor and patch macros, for example "Version
    // 1.2.3".
    MsgBox("Version " + std::to_string(FABRILO_VERSION_MAJOR) + "." + std::to_string(FABRILO_VERSION_MINOR) +
           "." + std::to_string(FABRILO_VERSION_PATCH));
}

void frmMain::ShowDateAndTime() {
    const QDateTime now = QDateTime::currentDateTime();
    // Day.month.year and 24-hour time, so the time panel only changes once a minute.
    sbPanels[1]->setText(now.toString("dd.MM.yyyy"));
    sbPanels[2]->setText(now.toString("HH:mm"));
}

namespace Forms {

frmMain& DocumentShell() {
    // The slot is a function-local static, created on the first call; every caller gets the same
    // frame.
    static FormSlot<frmMain> slot("frmMain");
    return slot.Get();
}

} // namespace Forms

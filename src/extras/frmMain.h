#pragma once

#include "ToolbarControl.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

class frmDocument;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;

// A multiple-document frame ("Project1") with four child windows named after
// the program's views. It keeps its place and size in the per-user settings
// (twips, as text) unless it is closed minimised. Only File > Open reaches the
// program (through the main window); the other document commands are not
// built and say so, or do nothing.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();

    // Children, kinds 1 net, 2 plot, 3 table, 4 histogram; elements 1..4.
    static constexpr int Kinds = 4;
    QPointer<frmDocument> Document(int kind, int element) const;
    // Arranges the children: 0 cascade, 1 tile horizontally (one under the
    // other), 2 tile vertically (side by side), 3 minimised ones along the bottom.
    void Arrange(int arrangement);

    QMdiArea* mdiArea;
    ToolbarControl* tbToolBar;
    ImageList imlToolbarIcons;
    QStatusBar* sbStatusBar;
    std::array<QLabel*, 3> sbPanels{}; // "Status", date, time
    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileClose;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileSaveAll;
    QAction* mnuFileProperties;
    QAction* mnuFilePageSetup;
    QAction* mnuFilePrintPreview;
    QAction* mnuFilePrint;
    QAction* mnuFileSend;
    std::array<QAction*, 4> mnuFileMRU{}; // 1..3
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditUndo;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditPasteSpecial;
    QMenu* mnuView;
    QAction* mnuViewToolbar;
    QAction* mnuViewStatusBar;
    QAction* mnuViewRefresh;
    QAction* mnuViewOptions;
    QAction* mnuViewWebBrowser;
    QMenu* mnuWindow;
    QAction* mnuWindowNewWindow;
    QAction* mnuWindowCascade;
    QAction* mnuWindowTileHorizontal;
    QAction* mnuWindowTileVertical;
    QAction* mnuWindowArrangeIcons;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearchForHelpOn;
    QAction* mnuHelpAbout;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void ConnectHandlers();
    // A menu item that shows the notice of its missing handler.
    QAction* AddNoticeItem(QMenu& menu, const std::string& caption, const std::string& name);

    void MDIForm_Load();
    void MDIForm_Unload();
    void tbToolBar_ButtonClick(int index);
    void mnuFileOpen_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    // Kind 1..4 creates a child; any other kind (a command without one) nothing.
    void NewDocWindow(int16_t kind);
    void ShowDateAndTime();

    int32_t mDocumentCount = 0;
    std::array<std::array<QPointer<frmDocument>, 5>, Kinds + 1> mDocuments; // [kind][element]
    QTimer* mClock = nullptr;
    bool mTileOnShow = false;
};

namespace Forms {
frmMain& DocumentShell();
} // namespace Forms

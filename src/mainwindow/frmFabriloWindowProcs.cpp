// Window procedures that no command of the program reaches: menus, views,
// panels and dialogs switched on and off, the DemagFac switch, the GED editor
// opener, the middle button's cross-hair and the stereonet test plot. Several
// act on buttons, panels, menu items or windows the main window does not have;
// those parts do nothing.
#include "frmFabrilo.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AppInfo.h"
#include "Canvas.h"
#include "SettingsDialog.h"
#include "StereoTestPlot.h"
#include "WorkRecords.h"
#include "frmGEDEditor.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

void frmFabrilo::DataViewing_Enable(bool) {
    fraAnisoView->setEnabled(true);
    // The three further controls it enables do not exist.
}

void frmFabrilo::Menu_Enable(bool Enable) {
    // The window property cleared here and set again at the end, the auxiliary
    // controls shown or hidden and the method called last do not exist.
    if (!Enable) {
        for (QMenu* menu : {mnuFile, mnuSetting, mnuHelp})
            menu->menuAction()->setVisible(false);
        PopMenu_Setup();
        MenusHidden = true;
    } else if (MenusHidden) {
        for (QMenu* menu : {mnuFile, mnuSetting, mnuHelp})
            menu->menuAction()->setVisible(true);
        PopMenu_Setup();
        EmptyFormHook();
        MenusHidden = false;
    }
}

void frmFabrilo::View_Switch(int16_t Index) {
    // Only the results frame exists of the six panels the views switch.
    if (Index == 1)
        fraAnisoView->setVisible(true);
    else if (Index == 2 || Index == 3)
        fraAnisoView->setVisible(false);
}

// The button and panel each toggle would serve do not exist; the focus still
// leaves the caller's control.
void frmFabrilo::PanelToggle1() {
    picFocus->setFocus();
}

void frmFabrilo::PanelToggle2() {
    picFocus->setFocus();
}

void frmFabrilo::SidePanel_Toggle() {
    picFocus->setFocus();
}

// The control it colours red does not exist.
void frmFabrilo::Highlight_Set() {}

// The menu item whose check mark it flips does not exist.
void frmFabrilo::OptionCheck_Toggle() {}

// The menu item and the tool window it toggles do not exist.
void frmFabrilo::ToolWindow_Toggle() {}

// With no menu item to carry the check mark, the mark is the switch itself;
// it flips only once the file holds the new setting.
void frmFabrilo::ToggleDemagFac() {
    AnisoSettings toggled = AnisoSet;
    toggled.DemagFac = !toggled.DemagFac;
    StoreAnisoSettings(toggled, AppTitle());
}

// The dialog it shows does not exist.
void frmFabrilo::Dialog_ShowModal() {}

// The window it shows does not exist.
void frmFabrilo::CustomerForm_Show() {}

// The dialog it shows and the windows it unloads do not exist.
void frmFabrilo::ModalDialog_Run() {}

void frmFabrilo::ShowGedEditor() {
    OpenGedEditor();
}

// The picture that would show the middle button's cross-hair does not exist.
void frmFabrilo::Crosshair_MouseDown(int16_t, int16_t, float& X, float& Y) {
    Drag.SetAll(X, Y);
}

// The picture whose cross-hair it removes does not exist.
void frmFabrilo::Crosshair_Clear(int16_t, int16_t, float&, float&) {}

void frmFabrilo::StereoTestPlot(DeviceContext& hDC, double& X0, double& Y0, double& Diameter,
                                int16_t& SymbolSize, int16_t& FontSize) {
    const NetPlacement net{X0, Y0, Diameter, Diameter, 2};
    ::StereoTestPlot(hDC, net, SymbolSize, FontSize, TestReadings);
    Stereo().picStereo->Refresh();
}

#pragma once

// The main window as a user has it, for the benchmarks of the file and view
// commands: loaded and shown, with two .ams files of 32,767 records to open.

#include "AmsFile.h"
#include "AnisoSettings.h"
#include "CommonDialog.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "RandomRecords.h"
#include "ViewState.h"
#include "XYPlotPane.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>

#include <filesystem>
#include <string>

// The program's application on the offscreen platform unless another is asked
// for; kept to the end of the process: destroying it after Qt's own statics crashes.
inline void StartApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// The largest data set, written once per run; `seed` makes the two files differ.
inline std::string LargestAmsFile(const std::string& name, unsigned seed) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    SpecimenList list = RandomRecords(MaxSpecimens, seed);
    for (int i = 1; i <= MaxSpecimens; ++i) {
        list[i].Name = 'R' + std::to_string(i);
        list[i].Instrument = "KX1";
        // a few sites, so that the codes and the group statistics have work
        list[i].FoliCode[1] = 'S' + std::to_string(1 + i % 3);
    }
    ScriptedMessageBoxes quiet;
    SaveAmsFile(file.string(), list, false, false);
    return file.string();
}

inline frmFabrilo& ShownMainWindow() {
    frmFabrilo& main = Forms::Fabrilo();
    if (!main.Loaded()) {
        AnisoSet = DefaultAnisoSettings();
        main.Form_Load();
        gMainForm = &main;
        main.show();
        QCoreApplication::processEvents();
    }
    return main;
}

// File > Open through the menu's action, the dialog answering `path`; the
// window's repaint included.
inline void OpenThroughMenu(frmFabrilo& main, const std::string& path) {
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path}, 1)};
    main.mnuOpen->trigger();
    QCoreApplication::processEvents();
}

// The first XY pane coloured and its points connected, the data table open.
inline void UserViewOpen(frmFabrilo& main) {
    XYPlotPane& pane = main.XYPlot1();
    if (!pane.chkXYPlotColorCoding->isChecked())
        pane.chkXYPlotColorCoding->click();
    if (!pane.chkXYPlotLines->isChecked())
        pane.chkXYPlotLines->click();
    if (!main.mnuDataTable->isChecked())
        main.mnuDataTable->trigger();
    QCoreApplication::processEvents();
}

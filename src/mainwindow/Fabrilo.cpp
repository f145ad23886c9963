/*
 * Runs start-up and shutdown. Main first makes the folders the later steps need and opens the log
 * in the log folder. It then loads the main window and settings, shows the splash, prepares the
 * contour grid and the deviate table, and pauses before showing the main window. A failed folder,
 * log or settings write is reported by ReportStartProblem, and start-up goes on.
 */
#include "Fabrilo.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "AppInfo.h"
#include "Clock.h"
#include "ContourGrid.h"
#include "DebugLog.h"
#include "FileSys.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GaussTable.h"
#include "GroupStats.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RuntimeError.h"
#include "frmFabrilo.h"
#include "frmSplash.h"

#include <QApplication>

#include <filesystem>

std::string LogFolder;
std::string ServiceTestFolder;
std::string FieldsFolder;
std::string HCorrFolder;

namespace {

// Joins what failed and why with NewLines(2), then adds that start-up continues.
void ReportStartProblem(const std::string& what, const std::string& why) {
    int16_t two = 2;
    MsgBox(what + NewLines(two) + why + NewLines(two) + "The program starts without it.",
           MsgStyle::Exclamation, AppTitle());
}

// Creates the folder (with its parents) when missing; a failure is reported.
void EnsureFolder(const std::string& path) {
    // The error text filled in by CreateFolder becomes the reason in the message.
    std::string error;
    if (!FileSys().CreateFolder(path, error))
        ReportStartProblem("The folder " + path + " cannot be created.", error);
}

std::string InProgramFolder(const char* name) {
    return (ProgramFolder() / name).string();
}

// Logs to a file only, never to a window; this must follow EnsureFolder(LogFolder), since the log
// file lies in that folder.
void OpenLog() {
    DebugLog.Enabled = true;
    DebugLog.ToFile = true;
    DebugLog.ToWindow = false;
    DebugLog.Indent = 0;
    DebugLog.FileName = (std::filesystem::path(LogFolder) / "DebugPrint.log").string();
    if (!OpenDebugLog(DebugLog.FileName))
        ReportStartProblem("The log file " + DebugLog.FileName + " cannot be opened.",
                           "Nothing will be logged.");
}

// The defaults are put in AnisoSet before writing, so they are used even when the write fails.
void WriteDefaultSettings() {
    AnisoSet = DefaultAnisoSettings();
    try {
        WriteAnisoSettings(AnisoSet, SettingsFile);
    } catch (const RuntimeError& e) {
        // the defaults stay in use for this run
        ReportStartProblem("The settings file " + SettingsFile + " cannot be written.", e.Description());
    }
}

void LoadSettings() {
    SettingsFile = InProgramFolder("MeruxAniso.sav");
    // Short-circuit: a missing file is never read. A missing or unreadable file both lead to
    // defaults being written.
    if (!FileSys().FileExists(SettingsFile) || !ReadAnisoSettings(AnisoSet, SettingsFile))
        WriteDefaultSettings();
}

} // namespace

void Main() {
    SizeBootLists();
    LogFolder = InProgramFolder("LogFiles");
    EnsureFolder(LogFolder);
    ServiceTestFolder = InProgramFolder("ServiceTest");
    EnsureFolder(ServiceTestFolder);
    OpenLog();
    for (const char* folder :
         {"C:\\ORVEL\\Data", "C:\\ORVEL\\Data\\TemporaryData", "C:\\ORVEL\\Data\\SimulData",
          "C:\\ORVEL\\Data\\RawData", "C:\\ORVEL\\Data\\SigmaTest"})
        EnsureFolder(DrivePath(folder).string());
    FieldsFolder = InProgramFolder("Fields");
    EnsureFolder(FieldsFolder);
    HCorrFolder = InProgramFolder("HCorr");
    EnsureFolder(HCorrFolder);

    // Set before LoadSettings, so later steps find the main window.
    gMainForm = &Forms::Fabrilo();
    LoadSettings();
    Forms::Fabrilo().SetMousePointer(0);
    Forms::Splash().show();
    // t0 is taken after the splash appears, so the time shown in status box 2 includes the contour
    // grid, the table and the 2 s pause.
    const float t0 = static_cast<float>(SecondsSinceMidnight());
    PumpEvents();
    ContourNodeTotal = ContourGrid_Build(0, 300, 3);
    FillGaussTable();
    SleepMilliseconds(2000);
    // The splash may already be unloaded by the time the pause ends, so it is unloaded only if
    // still loaded.
    if (Forms::IsLoaded("frmSplash"))
        Forms::Unload(&Forms::Splash());
    Forms::Fabrilo().show();
    // Lets the shown window paint before its status box is written.
    PumpEvents();
    gMainForm->PrintStatus(2, ElapsedText(t0, "0.0"));
}

void UnloadAllForms(bool endRun) {
    Forms::UnloadAll("frmMain");
    if (endRun)
        QCoreApplication::exit(0);
}

/*
 * Tests the program's start-up and its main window: the folders and log it makes, the settings
 * file it reads or rewrites, how the results grid, variable lists, view state and menus are set
 * up, the exit question, the caption and a picture of the window. Each test builds a StartUp, may
 * put files or blockers into its folders, calls Run and then inspects the globals, the files and
 * the loaded windows. StartUp fakes the clock, the sleep and the message boxes so that times,
 * waits and prompts can be compared exactly. Its destructor unloads every window and restores the
 * default settings, so no test sees another's state.
 */
#include "Fabrilo.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "Clock.h"
#include "ColorListBox.h"
#include "ContourGrid.h"
#include "ControlTag.h"
#include "DebugLog.h"
#include "FormRegistry.h"
#include "GaussTable.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "PopMenu.h"
#include "ProgramFolder.h"
#include "TestSupport.h"
#include "ViewState.h"
#include "frmFabrilo.h"
#include "frmGroupStatistics.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A start-up in a fresh program folder, with a fake clock, sleep and message boxes.
// The clock reads 1000 s at the start mark and 1002.25 s afterwards.
struct StartUp {
    // Starts as the fresh test folder; the constructor then appends "prog", so from then on it is
    // the program folder handed to ScopedProgramFolder.
    fs::path Program;
    fs::path Home;
    // Each wait the program asked for, in milliseconds and in order; a start records 2000 and an
    // exit 500.
    std::vector<int> Sleeps;
    // Counts clock reads: the first read returns 1000 s and every later one 1002.25 s; Run resets
    // it to zero.
    int ClockCalls = 0;
    ScopedProgramFolder Folders;
    ScopedClock Clock;
    ScopedSleep Sleep;
    // Left empty until Run, which emplaces a fresh script so that Shown lists only the boxes of
    // that one start.
    std::optional<ScriptedMessageBoxes> Boxes;

    // Home is derived from Program before the constructor body appends "prog", so it lies beside
    // the program folder, not inside it.
    explicit StartUp(const std::string& name)
        : Program(FreshTestFolder(name)), Home(Program / "home"), Folders(Program / "prog", Home),
          Clock([this] { return ClockCalls++ == 0 ? 1000.0 : 1002.25; }),
          Sleep([this](int ms) { Sleeps.push_back(ms); }) {
        Program /= "prog";
        // The start then finds its program folder existing and empty; tests may still put blocking
        // files into it before Run.
        fs::create_directories(Program);
    }
    // A run of the program ends with its windows; the next test finds the
    // default settings and no window of this start.
    ~StartUp() {
        EndRun();
        AnisoSet = DefaultAnisoSettings();
    }
    void Run() {
        EndRun();       // a start finds no window of an earlier run loaded
        ClockCalls = 0; // the unloaded window logged its end with a time
        Boxes.emplace();
        // The program's real start-up, run against the faked folders, clock, sleep and boxes.
        Main();
    }
    static void EndRun() {
        Forms::UnloadAll();
        // Unloaded windows are only deleted here; the exit test shows gMainForm reads null only
        // after this call.
        FlushDeletes();
    }
    fs::path Log() const { return Program / "LogFiles" / "DebugPrint.log"; }
};

} // namespace

TEST(Fabrilo, FirstStartInAnEmptyFolder) {
    StartUp start("FirstStart");
    start.Run();

    // Folders made beside the program itself.
    for (const char* folder : {"LogFiles", "ServiceTest", "Fields", "HCorr"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(start.Program / folder));
    }
    // Data folders made under the home folder.
    for (const char* folder : {"TemporaryData", "SimulData", "RawData", "SigmaTest"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(start.Home / "ORVEL" / "Data" / folder));
    }
    EXPECT_EQ(LogFolder, (start.Program / "LogFiles").string());
    EXPECT_EQ(DebugLog.FileName, start.Log().string());
    EXPECT_TRUE(DebugLog.Enabled && DebugLog.ToFile && !DebugLog.ToWindow);
    // The log file exists and is empty after a start.
    EXPECT_EQ(ReadFileBytes(start.Log()), "");
    // With no settings file present, the defaults are written out.
    EXPECT_EQ(ReadFileBytes(start.Program / "MeruxAniso.sav"), DefaultSettingsFile);
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
    EXPECT_TRUE(start.Boxes->Shown().empty());

    EXPECT_EQ(ContourNodeTotal, 7845);
    EXPECT_EQ(GaussTable.UBound(), 2000000);
    // A single 2000 ms wait during the start, and nothing else.
    EXPECT_EQ(start.Sleeps, (std::vector<int>{2000}));

    frmFabrilo& main = Forms::Fabrilo();
    EXPECT_EQ(gMainForm, &main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(Forms::IsLoaded("frmSplash"));
    EXPECT_EQ(Forms::LoadedNames(), (std::vector<std::string>{"frmFabrilo", "frmGroupStatistics"}));
    EXPECT_FALSE(Forms::GroupStatistics().isVisible());
    EXPECT_EQ(main.Caption(), "Fabrilo5");
    // 15360 x 11115 twips, taller by the row of view choices below the toolbar,
    // so that the results grid shows whole, its scroll bar included
    EXPECT_EQ(main.width(), 1024);
    EXPECT_GT(main.height(), 741);
    // Lets pending layout settle before the grid's geometry is read.
    QApplication::processEvents();
    // The grid's rectangle in window coordinates; its bottom edge must not pass the bottom of
    // fraAnisoView.
    QRect grid(main.scgAnisoView->mapTo(&main, QPoint(0, 0)), main.scgAnisoView->size());
    EXPECT_LE(grid.bottom(), main.fraAnisoView->mapTo(&main, QPoint(0, main.fraAnisoView->height())).y());
    // 1002.25 - 1000 = 2.25 s, rounded half away from zero to one decimal
    EXPECT_EQ(main.StatusText(2), " 2.3");
}

TEST(Fabrilo, LoadSetsUpGridListsViewStateAndMenus) {
    StartUp start("LoadState");
    start.Run();
    frmFabrilo& main = Forms::Fabrilo();

    const GridControl& grid = *main.scgAnisoView;
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 24);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.SplitCols(), 4);
    EXPECT_EQ(grid.BackColorSel(), 0x00FFFF);
    EXPECT_TRUE(grid.ColHidden(-1));
    struct ColumnCase {
        int col;
        const char* header;
        int width;
        int32_t color;
    };
    // Header colours as red/green/blue: Kmean 255/192/255, factors 192/255/255, Kmax 255/192/192, Kmin
    // 192/192/255.
    const ColumnCase columns[] = {
        {-1, "ID", 35, 0xF0F0F0},       {0, "Specimen", 350, 0xF0F0F0}, {2, "Frequency", 45, 0xF0F0F0},
        {3, "Kmean", 75, 0xFFC0FF},     {4, "L", 47, 0xFFFFC0},         {11, "E", 47, 0xFFFFC0},
        {12, "Kmax_Dec", 47, 0xC0C0FF}, {17, "Kmin_Inc", 47, 0xFFC0C0}, {20, "FTest_F23", 75, 0xF0F0F0},
        {23, "E13", 50, 0xF0F0F0},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(grid.Text(-1, c.col), c.header);
        EXPECT_EQ(grid.ColWidth(c.col), c.width);
        EXPECT_EQ(grid.CellBackColor(-1, c.col), c.color);
    }
    // Row -1 is the header row; the factor heading in column 5 is centred at the top.
    EXPECT_EQ(grid.TextAlignment(0 - 1, 5), Qt::AlignHCenter | Qt::AlignTop);

    struct ListCase {
        const char* name;
        ColorListBox* list;
        int count;
        int index;
        const char* shown;
    };
    const ListCase lists[] = {
        {"StereoColorCoding", main.Stereo().odclStereoColorCoding, 24, 0, " #"},
        {"Histo", main.Histogram().odclHisto, 21, 0, " Kmean"},
        {"XY1x", main.XYPlot1().odclXYPlot[1], 24, 3, " Kmean"},
        {"XY1y", main.XYPlot1().odclXYPlot[2], 24, 6, " P"},
        {"XY1c", main.XYPlot1().odclXYPlot[3], 24, 0, " #"},
        {"XY2x", main.XYPlot2().odclXYPlot[1], 24, 6, " P"},
        {"XY2y", main.XYPlot2().odclXYPlot[2], 24, 8, " T"},
        {"XY2c", main.XYPlot2().odclXYPlot[3], 24, 0, " #"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.list->ListCount(), l.count);
        EXPECT_EQ(l.list->ListIndex(), l.index);
        EXPECT_EQ(l.list->ItemText(l.list->ListIndex()), l.shown);
        // Every list is tagged "1" by the load.
        EXPECT_EQ(Tag(*l.list), "1");
    }
    EXPECT_EQ(main.XYPlot1().odclXYPlot[1]->ItemColor(0), 0xC0FFFF);
    EXPECT_EQ(main.XYPlot1().odclXYPlot[1]->ItemColor(3), 0xFFC0FF);
    EXPECT_EQ(main.Histogram().odclHisto->ItemText(20), " E13");

    EXPECT_EQ(main.cboCoor[1]->currentText(), "GEO");
    EXPECT_EQ(main.cboCoor[2]->currentText(), "Horizontal");
    EXPECT_EQ(main.cboCoor[3]->count(), 4);
    EXPECT_EQ(main.Plot1().cboPlot->count(), 10);
    EXPECT_EQ(main.Plot2().cboPlot->itemText(5), "lnF-lnL");
    for (QComboBox* box :
         {main.cboCoor[1], main.cboCoor[2], main.cboCoor[3], main.Plot1().cboPlot, main.Plot2().cboPlot})
        EXPECT_EQ(Tag(*box), "1");
    EXPECT_EQ(Tag(*main.cboFoli), "0"); // armed by the data, not by the load
    EXPECT_EQ(main.odclFoli->ListCount(), 0);

    EXPECT_EQ(CoorSystem, 2);
    EXPECT_EQ(AnisoComponent, 1);
    EXPECT_EQ(FoliPlane, 1);
    EXPECT_FALSE(LineDirBoth || LineDirEast);
    EXPECT_EQ(main.Stereo().Placement.Diameter, 310);
    EXPECT_EQ(main.PlotLayout.Y0, 245);

    EXPECT_EQ(main.PopMenu->Calls(),
              (std::vector<std::string>{"BooleanOption True", "IntegerOption 0", "ImageList", "Attach"}));
    EXPECT_EQ(main.PopMenu->AttachedWindow(), &main);

    EXPECT_EQ(main.Toolbar1->Count(), 36);
    for (int index = 1; index <= 36; ++index) {
        SCOPED_TRACE(index);
        // Only buttons 19, 23 and 27 start with value 1.
        EXPECT_EQ(main.Toolbar1->Value(index), index == 19 || index == 23 || index == 27 ? 1 : 0);
    }
    EXPECT_EQ(main.Toolbar1->ToolTip(22), "Specimen Coordinate System [F5]");
    EXPECT_TRUE(main.mnuAnisoReIm[1]->isChecked());
    EXPECT_TRUE(main.mnuView[2]->isChecked());
    EXPECT_FALSE(main.mnuView[1]->isChecked());
    EXPECT_FALSE(main.mnuSave->isVisible());
    EXPECT_FALSE(main.Plot1().picPlot->isVisible());
    EXPECT_FALSE(main.Stereo().fraStereoProperties->isVisible());
    EXPECT_EQ(main.mnuExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // what the tool windows reach through the link
    MainFormLink& link = main;
    EXPECT_EQ(link.FormWindow(), &main);
}

TEST(Fabrilo, SecondStartReadsTheSettingsAndEmptiesTheLog) {
    StartUp start("SecondStart");
    fs::create_directories(start.Program / "LogFiles");
    WriteFileBytes(start.Log(), "old lines\r\n");
    std::string settings = DefaultSettingsFile;
    // Swaps 18 characters for 18 others, so the file keeps its layout while the third factor slot
    // gets the label "Pnew"; if the searched text were absent, find would give npos and replace
    // would throw std::out_of_range.
    settings.replace(settings.find(" 4     P "), 18, " 5     Pnew      |");
    WriteFileBytes(start.Program / "MeruxAniso.sav", settings);
    start.Run();

    EXPECT_EQ(ReadFileBytes(start.Log()), "");
    // A readable settings file is left byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(start.Program / "MeruxAniso.sav"), settings);
    EXPECT_EQ(AnisoSet.FactorLabel[3], "Pnew");
    // the factor slot's heading reaches the variable lists through the grid
    frmFabrilo& main = Forms::Fabrilo();
    // Column 6 carries the third factor slot, since the factor slots begin at column 4.
    EXPECT_EQ(main.scgAnisoView->Text(-1, 6), "Pnew");
    EXPECT_EQ(main.XYPlot1().odclXYPlot[2]->ItemText(6), " Pnew");
}

TEST(Fabrilo, UnreadableSettingsAreReplacedByTheDefaults) {
    StartUp start("BadSettings");
    std::string settings = DefaultSettingsFile;
    // A file cut off after 100 bytes cannot be read as settings.
    WriteFileBytes(start.Program / "MeruxAniso.sav", settings.substr(0, 100)); // ends before line 13
    start.Run();
    EXPECT_EQ(ReadFileBytes(start.Program / "MeruxAniso.sav"), DefaultSettingsFile);
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
}

TEST(Fabrilo, FoldersThatCannotBeMadeAreReportedAndTheStartGoesOn) {
    StartUp start("BlockedFolders");
    // A file where the LogFiles folder should be blocks both that folder and the log inside it.
    WriteFileBytes(start.Program / "LogFiles", "a file in the way");
    // With the home path taken by a file, none of the data folders can be made.
    WriteFileBytes(start.Home, "home is a file");
    start.Run();

    const auto& shown = start.Boxes->Shown();
    ASSERT_EQ(shown.size(), 7u); // LogFiles, the log, five data folders
    EXPECT_NE(
        shown[0].Prompt.find("The folder " + (start.Program / "LogFiles").string() + " cannot be created."),
        std::string::npos);
    EXPECT_NE(shown[1].Prompt.find("cannot be opened"), std::string::npos);
    EXPECT_NE(shown[2].Prompt.find((start.Home / "ORVEL" / "Data").string()), std::string::npos);
    EXPECT_EQ(shown[0].Buttons, MsgStyle::Exclamation);
    // A folder that is not blocked is still made, and the start runs to the end.
    EXPECT_TRUE(fs::is_directory(start.Program / "HCorr"));
    EXPECT_TRUE(Forms::Fabrilo().isVisible());
    EXPECT_EQ(Forms::Fabrilo().StatusText(2), " 2.3");
}

TEST(Fabrilo, ExitQuestionNoKeepsEverythingYesUnloadsAndLogs) {
    StartUp start("Exit");
    start.Run();
    frmFabrilo& main = Forms::Fabrilo();
    {
        ScriptedMessageBoxes answers{}; // Enter: the default button answers
        main.mnuExit_Click();
        ASSERT_EQ(answers.Shown().size(), 1u);
        const ShownMessageBox& box = answers.Shown()[0];
        EXPECT_EQ(box.Prompt, "EXIT PROGRAM?");
        // The style value is compared as a whole number, exactly as the exit code passes it.
        EXPECT_EQ(box.Buttons, 292);
        EXPECT_EQ(box.Title, "Fabrilo5");
        EXPECT_EQ(box.Captions, (std::array<std::string, 4>{"&Yes", "&No", "", ""}));
    }
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(Forms::IsLoaded("frmFabrilo"));

    // Drops the start's 2000 ms wait so that only the exit's wait is counted.
    start.Sleeps.clear();
    {
        ScriptedMessageBoxes answers{MsgResult::Yes};
        // Closing with the answer Yes takes the same question path as the menu and unloads the
        // window.
        main.close();
    }
    EXPECT_EQ(start.Sleeps, (std::vector<int>{500}));
    EXPECT_FALSE(Forms::IsLoaded("frmFabrilo"));
    // The group statistics window is unloaded together with the main window.
    EXPECT_FALSE(Forms::IsLoaded("frmGroupStatistics"));
    FlushDeletes();
    EXPECT_EQ(gMainForm, nullptr);
    std::string log = ReadFileBytes(start.Log());
    // " HH:MM:SS" from the fake clock's 1002.25 s, then the line
    EXPECT_EQ(log, " 00:16:42 >> frmFabrilo_Terminate\r\n");
}

TEST(Fabrilo, CaptionNamesTheFileAndTheRecordCount) {
    StartUp start("Caption");
    start.Run();
    frmFabrilo& main = Forms::Fabrilo();
    // Set directly, because the caption reads the global count and not a loaded data set.
    SpecimenCount = 12;
    main.DisplayFormCaption("/d/x.ams");
    EXPECT_EQ(main.Caption(), "Fabrilo5 - [/d/x.ams]     (N = 12)");
    main.DisplayFormCaption("");
    EXPECT_EQ(main.Caption(), "Fabrilo5");
    // With no records present, PrintStatus leaves panel 1 empty.
    SpecimenCount = 0;
    main.PrintStatus(1, "no box");
    EXPECT_EQ(main.StatusText(1), "");
}

TEST(Fabrilo, PictureOfTheWindowWithItsPanelsOpen) {
    StartUp start("Picture");
    start.Run();
    frmFabrilo& main = Forms::Fabrilo();
    // Opens the property panels, which start hidden, so that the picture shows them.
    for (QFrame* panel :
         {main.Stereo().fraStereoProperties, main.Histogram().fraHistoProperties, main.XYPlot1().fraXYPlot})
        panel->show();
    QImage picture = main.grab().toImage();
    EXPECT_EQ(picture.width(), 1024);
    // Written to the test output folder for inspection by eye; the test checks only that the save
    // succeeds.
    EXPECT_TRUE(
        picture.save(QString::fromStdString((TestOutputFolder() / "main-window-panels.png").string())));
}

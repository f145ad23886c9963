#pragma once

#include <cstdint>
#include <string>

class CommonDialog;
class QWidget;

// The tool windows that release their toolbar button when they close.
enum class ToolWindow { EditData, GroupStatistics, Contour, DataTable };
// The Analysis menu item the group statistics window unchecks when it closes.
constexpr int GroupStatisticsMenuItem = 1;

// What the lower layers call on the main window. The main window implements
// it and start-up sets gMainForm before any command can run.
class MainFormLink {
public:
    virtual ~MainFormLink() = default;

    // The main window's file dialog, shared by the open and save flows.
    virtual CommonDialog& dlgOpen() = 0;
    // Redisplays the loaded data set; resetLists first empties the code lists.
    virtual void DisplayData(bool resetLists) = 0;
    // Title alone for an empty path, else title, compacted path and record count.
    virtual void DisplayFormCaption(const std::string& filePath) = 0;
    // Prints text into status box `index` (2 start-up time, 3 bootstrap time).
    virtual void PrintStatus(int index, const std::string& text) = 0;
    // Members below do nothing here so that test doubles need not implement
    // them; the main window overrides every one.
    // The main window: tool windows are placed over it and owned by it; null for none.
    virtual QWidget* FormWindow() { return nullptr; }
    // Releases the toolbar button that opens the tool window, no click handler run.
    virtual void ReleaseToolbarButton(ToolWindow /*window*/) {}
    // Sets or clears the check of Analysis menu item `index` (1 "Group Statistics").
    virtual void SetAnalysisMenuChecked(int /*index*/, bool /*checked*/) {}
    // Sets or clears the check of View menu item "Data Table".
    virtual void SetDataTableMenuChecked(bool /*checked*/) {}
    // AnisoView_SelectRows on the results grid: marks its rows from the records' Selected flags.
    virtual void SelectResultsGridRows() {}
    // Redraws the stereonet, the histogram and both XY plots.
    virtual void AnisoView_DisplayAllPlots() {}
};

// The one main window; null until start-up sets it.
extern MainFormLink* gMainForm;

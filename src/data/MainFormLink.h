#pragma once

#include <string>

class CommonDialog;
class QWidget;

// What code outside the main window's library calls on it: the bootstrap's
// status line, and the tool windows and document shell, which sit beside it and
// cannot include its header (they announce closing and selections by signals).
// The main window implements it and start-up sets gMainForm before any command can run.
class MainFormLink {
public:
    virtual ~MainFormLink() = default;

    // The main window's file dialog, which the document shell's Open shares.
    virtual CommonDialog& dlgOpen() = 0;
    // Redisplays the loaded data set; resetLists first empties the code lists.
    virtual void DisplayData(bool resetLists) = 0;
    // Title alone for an empty path, else title, compacted path and record count.
    virtual void DisplayFormCaption(const std::string& filePath) = 0;
    // Prints text into status box `index` (2 start-up time, 3 bootstrap time).
    virtual void PrintStatus(int index, const std::string& text) = 0;
    // The main window: tool windows are placed over it and owned by it; null
    // for none. Null here so that test doubles need not implement it.
    virtual QWidget* FormWindow() { return nullptr; }
};

// The one main window; null until start-up sets it.
extern MainFormLink* gMainForm;

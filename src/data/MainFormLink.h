#pragma once

#include <string>

class CommonDialog;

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
};

// The one main window; null until start-up sets it.
extern MainFormLink* gMainForm;

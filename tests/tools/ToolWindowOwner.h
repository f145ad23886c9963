#pragma once

#include "FormRegistry.h"
#include "MainFormDouble.h"
#include "TestSupport.h"

#include <QWidget>

// The main window as the tool windows meet it: the main-window double, installed
// as gMainForm, with `window` as the owner they are placed over. At its end the
// tool windows go first, as they would with the main window.
struct ToolWindowOwner {
    ToolWindowOwner() { link.owner = &window; }
    ~ToolWindowOwner() {
        Forms::UnloadAll();
        FlushDeletes();
    }
    ToolWindowOwner(const ToolWindowOwner&) = delete;
    ToolWindowOwner& operator=(const ToolWindowOwner&) = delete;

    QWidget window;
    FakeMainForm link;
};

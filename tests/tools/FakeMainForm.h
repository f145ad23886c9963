#pragma once

#include "CommonDialog.h"
#include "FormRegistry.h"
#include "MainFormLink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A main window that records what the tool windows call on it; installed as
// gMainForm for its lifetime.
class FakeMainForm : public MainFormLink {
public:
    FakeMainForm() : mPrevious(gMainForm) { gMainForm = this; }
    ~FakeMainForm() override {
        gMainForm = mPrevious;
        // the tool windows it owns go first, as they would with the main window
        Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CommonDialog& dlgOpen() override { throw std::logic_error("not used"); }
    void DisplayData(bool) override {}
    void DisplayFormCaption(const std::string&) override {}
    void PrintStatus(int, const std::string&) override {}
    QWidget* FormWindow() override { return &window; }

    QWidget window;

private:
    MainFormLink* mPrevious;
};

// Runs the deletes that Forms::Unload left to the event loop.
inline void FlushUnloads() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

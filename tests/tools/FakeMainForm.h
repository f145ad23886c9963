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
    void ReleaseToolbarButton(ToolWindow window) override { released.push_back(window); }
    void SetAnalysisMenuChecked(int index, bool checked) override { menuChecks.push_back({index, checked}); }
    void SetDataTableMenuChecked(bool checked) override { dataTableChecks.push_back(checked); }
    void SelectResultsGridRows() override { ++selectRowsCalls; }
    void AnisoView_DisplayAllPlots() override { ++plotRedraws; }

    QWidget window;
    std::vector<ToolWindow> released;
    std::vector<std::pair<int, bool>> menuChecks;
    std::vector<bool> dataTableChecks;
    int selectRowsCalls = 0;
    int plotRedraws = 0;

private:
    MainFormLink* mPrevious;
};

// Runs the deletes that Forms::Unload left to the event loop.
inline void FlushUnloads() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

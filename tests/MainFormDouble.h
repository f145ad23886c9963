#pragma once

#include "CommonDialog.h"
#include "MainFormLink.h"
#include "ViewState.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The one main-window double and the guards of what the main window owns.
// Header only and free of Qt, so the plain libraries' tests use it too.

// Installs `form` as gMainForm for its lifetime and puts back the one before,
// so a failing assertion cannot leave a dead window installed for later tests.
class ScopedMainForm {
public:
    explicit ScopedMainForm(MainFormLink& form) : mPrevious(std::exchange(gMainForm, &form)) {}
    ~ScopedMainForm() { gMainForm = mPrevious; }
    ScopedMainForm(const ScopedMainForm&) = delete;
    ScopedMainForm& operator=(const ScopedMainForm&) = delete;

private:
    MainFormLink* mPrevious;
};

// A main window that records, in order, what other code calls on it:
// "DisplayData(True)" or "DisplayData", "Caption <path>", "Status <index> <text>".
// It is gMainForm for its lifetime. Its file dialog is `dialog`; tool windows
// are placed over `owner` (none by default).
class FakeMainForm : public MainFormLink {
public:
    CommonDialog& dlgOpen() override { return dialog; }
    void DisplayData(bool resetLists) override {
        calls.push_back(resetLists ? "DisplayData(True)" : "DisplayData");
    }
    void DisplayFormCaption(const std::string& filePath) override { calls.push_back("Caption " + filePath); }
    void PrintStatus(int index, const std::string& text) override {
        calls.push_back("Status " + std::to_string(index) + " " + text);
    }
    QWidget* FormWindow() override { return owner; }

    CommonDialog dialog;
    QWidget* owner = nullptr;
    std::vector<std::string> calls;

private:
    ScopedMainForm mInstall{*this};
};

// Saves the view state (system, component, planes, codes) and restores it on
// destruction, so a test may set it freely.
class ScopedViewState {
public:
    ScopedViewState() = default;
    ~ScopedViewState() {
        CoorSystem = mCoorSystem;
        AnisoComponent = mAnisoComponent;
        FoliPlane = mFoliPlane;
        LineDirBoth = mLineDirBoth;
        LineDirEast = mLineDirEast;
        FoliName = mFoliName;
        LineName = mLineName;
    }
    ScopedViewState(const ScopedViewState&) = delete;
    ScopedViewState& operator=(const ScopedViewState&) = delete;

private:
    int16_t mCoorSystem = CoorSystem, mAnisoComponent = AnisoComponent, mFoliPlane = FoliPlane;
    bool mLineDirBoth = LineDirBoth, mLineDirEast = LineDirEast;
    std::string mFoliName = FoliName, mLineName = LineName;
};

#pragma once

#include "CommonDialog.h"
#include "FormRegistry.h"
#include "MainFormLink.h"
#include "ViewState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Helpers for tests of code that calls up to the main window. Header only: each
// test binary that uses them links fabrilo_data already.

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

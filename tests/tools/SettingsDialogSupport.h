#pragma once

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "FormRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Runs the deletes that Forms::Unload left to the event loop.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows the dialog as the active window, as ShowModal leaves it, so that
// focus changes reach its controls.
inline void ShowActive(QWidget& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
}

// Each test starts with the default settings, written to a settings file of
// its own; the previous settings and path come back afterwards.
class SettingsDialogTest : public ::testing::Test {
protected:
    SettingsDialogTest() : mSavedSettings(AnisoSet), mSavedFile(SettingsFile) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        File = FreshTestFolder(std::string(info->test_suite_name()) + info->name()) / "MeruxAniso.sav";
        SettingsFile = File.string();
        AnisoSet = DefaultAnisoSettings();
        WriteFileBytes(File, DefaultSettingsFile);
    }
    ~SettingsDialogTest() override {
        Forms::UnloadAll();
        FlushDeletes();
        AnisoSet = mSavedSettings;
        SettingsFile = mSavedFile;
    }
    std::string FileBytes() const { return ReadFileBytes(File); }

    std::filesystem::path File;

private:
    AnisoSettings mSavedSettings;
    std::string mSavedFile;
};

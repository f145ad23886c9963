#pragma once

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "FormRegistry.h"
#include "ScopedAnisoSettings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    SettingsDialogTest() : mSavedFile(SettingsFile) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        File = FreshTestFolder(std::string(info->test_suite_name()) + info->name()) / "MeruxAniso.sav";
        SettingsFile = File.string();
        AnisoSet = DefaultAnisoSettings();
        WriteFileBytes(File, DefaultSettingsFile);
    }
    ~SettingsDialogTest() override {
        Forms::UnloadAll();
        FlushDeletes();
        SettingsFile = mSavedFile;
    }
    std::string FileBytes() const { return ReadFileBytes(File); }

    std::filesystem::path File;

private:
    ScopedAnisoSettings mKeptSettings;
    std::string mSavedFile;
};

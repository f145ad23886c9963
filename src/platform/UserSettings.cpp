/*
 * Reads and writes text settings in INI form under the key "section/key" through QSettings,
 * converting Windows-1252 text at each call. Each call opens its own store. A non-empty
 * gSettingsFile, set by ScopedSettingsFile, sends every application to that one file.
 */
#include "UserSettings.h"

#include "Codepage.h"

#include <QSettings>

#include <memory>

namespace {

std::string gSettingsFile;

std::unique_ptr<QSettings> OpenStore(const std::string& appName) {
    // The redirect file wins over the per-user store named by appName.
    if (!gSettingsFile.empty())
        return std::make_unique<QSettings>(FromCp1252(gSettingsFile), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, FromCp1252(appName));
}

QString KeyOf(const std::string& section, const std::string& key) {
    return FromCp1252(section) + "/" + FromCp1252(key);
}

} // namespace

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    auto store = OpenStore(appName);
    QVariant value = store->value(KeyOf(section, key));
    // Only a missing key gives the default; a stored empty text comes back empty.
    return value.isValid() ? ToCp1252(value.toString()) : defaultValue;
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value) {
    auto store = OpenStore(appName);
    store->setValue(KeyOf(section, key), FromCp1252(value));
    store->sync();
}

// The previous path is kept, so nested scopes undo in reverse order.
ScopedSettingsFile::ScopedSettingsFile(std::string path) : mPrevious(gSettingsFile) {
    gSettingsFile = std::move(path);
}

ScopedSettingsFile::~ScopedSettingsFile() {
    gSettingsFile = mPrevious;
}

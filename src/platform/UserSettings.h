#pragma once

#include <string>

// The per-user settings store (what the registry is on the other system):
// text values by application, section and key. Values written are kept for
// the next run of the program.

// The stored text, or defaultValue when nothing is stored under the key.
std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
// Stores the text; a store that cannot be written keeps its old value.
void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value);

// While alive, every setting is read from and written to this one file instead
// of the user's store, whatever the application (tests point it at a temporary
// folder).
class ScopedSettingsFile {
public:
    explicit ScopedSettingsFile(std::string path);
    ~ScopedSettingsFile();
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

private:
    std::string mPrevious;
};

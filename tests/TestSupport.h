#pragma once

#include <filesystem>
#include <string>

// A fresh, empty folder for one test, under the build's test-output folder.
std::filesystem::path FreshTestFolder(const std::string& name);

// Where generated pictures go for a person to look at.
std::filesystem::path TestOutputFolder();

// The folder of the committed fixtures (tests/fixtures).
std::filesystem::path FixtureFolder();

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The settings file of the default settings, laid out by hand from the file
// format: value from column 1, key from column 8, bar at column 18.
extern const char* const DefaultSettingsFile;

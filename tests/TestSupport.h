#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QImage;
class QListWidget;
class QRect;

// A fresh, empty folder for one test, under the build's test-output folder.
std::filesystem::path FreshTestFolder(const std::string& name);

// Where generated pictures go for a person to look at.
std::filesystem::path TestOutputFolder();

// The folder of the committed fixtures (tests/fixtures).
std::filesystem::path FixtureFolder();

// Runs the deletes left to the event loop (deleteLater, Forms::Unload).
void FlushDeletes();

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The settings file of the default settings, laid out by hand from the file
// format: value from column 1, key from column 8, bar at column 18.
extern const char* const DefaultSettingsFile;

// Bytes as upper-case hexadecimal pairs separated by blanks ("D7 CD C6").
std::string HexBytes(const std::string& bytes);
// The little-endian 32-bit number at offset.
std::uint32_t DWordAt(const std::string& bytes, size_t offset);

// How two renderings of one drawing agree: the share of the ink pixels of `from`
// (a sum of red, green and blue at least 60 below white; only near-black ones
// when blackOnly) that `ignored` does not exclude and that have a pixel of a
// like colour (each component within 60) in `to` within `radius` pixels.
// inkCount receives the number of ink pixels compared; 0 ink gives 0.
double MatchedInkShare(const QImage& from, const QImage& to, int radius, bool blackOnly,
                       const std::function<bool(int x, int y)>& ignored, int& inkCount);

// Bounding box of the pixels that are not white (alpha ignored); empty when none.
QRect InkBox(const QImage& image);

// The texts of a list's entries, in order.
std::vector<std::string> Entries(const QComboBox& list);
std::vector<std::string> Entries(const QListWidget& list);

/*
 * Returns the fixed texts for captions, the splash and the About box; the version line alone is
 * assembled at run time from build numbers.
 */
#include "AppInfo.h"

#include <string>

namespace {

// Pads one-digit values with a leading zero: 5 gives "05" and 12 gives "12".
std::string TwoDigits(int value) {
    std::string text = value < 10 ? "0" : "";
    text += std::to_string(value);
    return text;
}

} // namespace

std::string AppTitle() {
    return "Fabrilo5";
}

std::string AppDescription() {
    return "Advanced treatment of magnetic anisotropy data";
}

std::string VersionLine() {
    return "Version: " + std::to_string(FABRILO_VERSION_MAJOR) + "." + std::to_string(FABRILO_VERSION_MINOR) +
           "." + TwoDigits(FABRILO_VERSION_PATCH);
}

std::string ReleaseLine() {
    // joined by the compiler: one literal, no concatenation at run time
    return "Release: " FABRILO_RELEASE_DATE;
}

std::string MakerUrl() {
    return FABRILO_MAKER_URL;
}

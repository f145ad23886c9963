#pragma once

#include <string>

// The program's name as captions and message boxes show it.
std::string AppTitle();
// The one-line description shown by the splash and the About box.
std::string AppDescription();
// "Version: 5.0.00": major, minor and the revision as two digits, from the build.
std::string VersionLine();
// "Release: " and the release date of the build, day-month name-year.
std::string ReleaseLine();
// The maker's web page, a build setting (FABRILO_MAKER_URL).
std::string MakerUrl();

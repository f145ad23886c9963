/*
 * Answers the program folder and maps Windows drive paths under a home folder. Both use file-wide
 * overrides that ScopedProgramFolder swaps in and later restores. An empty override falls back to
 * Qt's answer: the application's folder, or the user's home.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cctype>
#include <utility>

namespace {

std::filesystem::path gProgramFolder;
std::filesystem::path gHomeFolder;

} // namespace

std::filesystem::path ProgramFolder() {
    if (!gProgramFolder.empty())
        return gProgramFolder;
    return QCoreApplication::applicationDirPath().toStdString();
}

std::filesystem::path DrivePath(const std::string& windowsPath) {
    bool isDrive = windowsPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(windowsPath[0])) &&
                   windowsPath[1] == ':';
    if (!isDrive)
        return windowsPath;
    std::filesystem::path folder =
        gHomeFolder.empty() ? std::filesystem::path(QDir::homePath().toStdString()) : gHomeFolder;
    std::string part;
    // The drive letter is dropped. The separator appended to the copy flushes the last part, and
    // empty parts from leading or doubled separators are skipped, so "C:\A\\B/" gives home/A/B.
    for (char c : windowsPath.substr(2) + "\\") {
        if (c != '\\' && c != '/') {
            part += c;
        } else if (!part.empty()) {
            folder /= part;
            part.clear();
        }
    }
    return folder;
}

ScopedProgramFolder::ScopedProgramFolder(std::filesystem::path programFolder,
                                         std::filesystem::path homeFolder)
    : mPreviousProgram(std::exchange(gProgramFolder, std::move(programFolder))),
      mPreviousHome(std::exchange(gHomeFolder, std::move(homeFolder))) {}

ScopedProgramFolder::~ScopedProgramFolder() {
    gProgramFolder = std::move(mPreviousProgram);
    gHomeFolder = std::move(mPreviousHome);
}

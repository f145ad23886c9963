#pragma once

#include <filesystem>
#include <string>

// The folder of the program file; the settings file, LogFiles and pics live there.
std::filesystem::path ProgramFolder();

// A Windows drive path ("C:\X\Y") as the folder X/Y under the user's home
// folder; any other text is taken as a native path.
std::filesystem::path DrivePath(const std::string& windowsPath);

// Points the program folder and the home folder elsewhere while alive (tests).
class ScopedProgramFolder {
public:
    ScopedProgramFolder(std::filesystem::path programFolder, std::filesystem::path homeFolder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    std::filesystem::path mPreviousProgram;
    std::filesystem::path mPreviousHome;
};

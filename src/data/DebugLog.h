#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Switches of the debug log; start-up fills them once.
struct DebugSettings {
    bool Enabled = false;  // master switch; read by nothing
    bool ToFile = false;   // write lines to the log file
    std::string FileName;  // full path of the log file
    bool ToWindow = false; // no window holds a debug text box: never acted on
    int16_t Indent = 0;    // 2 blanks per level; negative counts as 0
};

extern DebugSettings DebugLog;

// Opens path for writing, emptying an existing file, as the log of the whole
// run (a log opened earlier is closed). False when it cannot be opened;
// DebugPrint then writes nothing.
bool OpenDebugLog(const std::filesystem::path& path);

// Appends text to the log when DebugLog.ToFile is set, followed by CR LF
// unless noNewLine. A non-empty text gets " HH:MM:SS", a blank and the indent
// in front unless noTime; text then holds the line as written. Each line is
// flushed at once, so the log survives a crash.
void DebugPrint(std::string& text, bool noNewLine = false, bool noTime = false);
void DebugPrint(const std::string& text, bool noNewLine = false, bool noTime = false);

// Seconds since start (seconds since midnight from SecondsSinceMidnight), as
// a 32-bit float; a difference of -0.01 or less means the clock passed
// midnight and adds 86400.
float ElapsedSeconds(double start);

// ElapsedSeconds as text in a FormatNum pattern ("0.0 s"). A duration is
// never below zero: the few milliseconds that a start kept as a float can
// lie ahead of the clock read as "0.0 s", not "-0.0 s".
std::string ElapsedText(double start, const std::string& pattern);

// count line breaks (CR LF each); a count below 1 becomes 1, also in the
// caller's variable.
std::string NewLines(int16_t& count);

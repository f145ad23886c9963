/*
 * Writes the debug log through one function-level stream that OpenDebugLog opens and DebugPrint
 * writes to, stamping each line with the clock time and the indent from DebugLog; the elapsed-time
 * helpers read the same SecondsSinceMidnight clock.
 */
#include "DebugLog.h"

#include "Clock.h"
#include "Formatting.h"

#include <cmath>
#include <fstream>

DebugSettings DebugLog;

namespace {

std::ofstream& LogStream() {
    static std::ofstream stream;
    return stream;
}

std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

// " HH:MM:SS" of the platform clock.
std::string TimeStamp() {
    // The modulo turns a reading of 86400 into 00:00:00; 3725 seconds gives " 01:02:05".
    const int seconds = static_cast<int>(std::floor(SecondsSinceMidnight())) % 86400;
    return ' ' + TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
           TwoDigits(seconds % 60);
}

} // namespace

bool OpenDebugLog(const std::filesystem::path& path) {
    std::ofstream& stream = LogStream();
    if (stream.is_open())
        stream.close();
    // Clears error flags left on the shared stream by earlier writes or a failed open.
    stream.clear();
    stream.open(path, std::ios::binary | std::ios::trunc);
    return stream.is_open();
}

void DebugPrint(std::string& text, bool noNewLine, bool noTime) {
    // The prefix goes into text even when nothing is written; indent 3 gives six blanks after the
    // time.
    if (!text.empty() && !noTime) {
        const int indent = DebugLog.Indent > 0 ? DebugLog.Indent : 0;
        text = TimeStamp() + " " + std::string(static_cast<size_t>(2 * indent), ' ') + text;
    }
    std::ofstream& stream = LogStream();
    if (!DebugLog.ToFile || !stream.is_open())
        return;
    stream << text;
    if (!noNewLine)
        stream << "\r\n";
    stream.flush();
}

void DebugPrint(const std::string& text, bool noNewLine, bool noTime) {
    std::string line = text;
    DebugPrint(line, noNewLine, noTime);
}

float ElapsedSeconds(double start) {
    float t = static_cast<float>(SecondsSinceMidnight() - start);
    if (t <= -0.01)
        t = static_cast<float>(t + 86400.0);
    return t;
}

std::string ElapsedText(double start, const std::string& pattern) {
    const float elapsed = ElapsedSeconds(start);
    return FormatNum(elapsed < 0 ? 0.0f : elapsed, pattern);
}

std::string NewLines(int16_t& count) {
    if (count < 1)
        count = 1;
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\r\n";
    return text;
}

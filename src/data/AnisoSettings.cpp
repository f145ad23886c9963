#include "AnisoSettings.h"

#include "AnisoSpecimen.h"
#include "Formatting.h"
#include "RuntimeError.h"
#include "SafeWrite.h"
#include "Utilities.h"

AnisoSettings AnisoSet;
std::string LastFolderFile;

namespace {

// 1-based columns where the key and the bar start.
constexpr size_t KeyColumn = 8;
constexpr size_t BarColumn = 18;

// Blanks up to the 1-based column; at least one, so that a long value or
// label never runs into the next word (nor onto a new line).
void PadToColumn(std::string& line, size_t column) {
    line.append(line.size() + 1 < column ? column - 1 - line.size() : 1, ' ');
}

std::string SettingsLine(const std::string& value, const std::string& key) {
    std::string line = value;
    PadToColumn(line, KeyColumn);
    line += key;
    PadToColumn(line, BarColumn);
    return line + "|\r\n";
}

// Word 1 of a line read as a number and rounded halves to even; a value
// outside 16 bits raises error 6.
int16_t LineValue(const List1<std::string>& words) {
    return CInt(Val(words[1]));
}

} // namespace

AnisoSettings DefaultAnisoSettings() {
    AnisoSettings s;
    s.DemagFac = true;
    const int16_t p[] = {6, 0, 6, 0};
    const int16_t index[] = {9, 13, 4, 2, 31, 32, 24, 28};
    const char* label[] = {"L", "F", "P", "Pj", "T", "U", "Q", "E"};
    for (int i = 1; i <= 4; ++i)
        s.P[i] = p[i - 1];
    for (int i = 1; i <= 8; ++i) {
        s.FactorIndex[i] = index[i - 1];
        s.FactorLabel[i] = label[i - 1];
    }
    return s;
}

bool ReadAnisoSettings(AnisoSettings& settings, const std::string& path) {
    try {
        const List1<std::string> lines = SplitLines(ReadWholeFile(path));
        List1<std::string> words;
        // line by line, so that a short file keeps what was read before it ended
        auto splitLine = [&](int number) {
            if (number > lines.UBound())
                return false;
            SplitWords(lines[number], words);
            return true;
        };
        for (int i = 1; i <= 4; ++i) {
            if (!splitLine(i))
                return false;
            settings.P[i] = LineValue(words);
        }
        if (!splitLine(5))
            return false;
        settings.DemagFac = Val(words[1]) == 1;
        for (int i = 1; i <= 8; ++i) {
            if (!splitLine(5 + i) || words.UBound() < 2)
                return false;
            settings.FactorIndex[i] = LineValue(words);
            settings.FactorLabel[i] = words[2];
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void WriteAnisoSettings(const AnisoSettings& settings, const std::string& path) {
    std::string text;
    for (int i = 1; i <= 4; ++i)
        text += SettingsLine(FormatNum(settings.P[i], "0"), 'P' + std::to_string(i));
    text += SettingsLine(settings.DemagFac ? " 1" : " 0", "DemagFac");
    for (int i = 1; i <= 8; ++i)
        text += SettingsLine(FormatNum(settings.FactorIndex[i], "0"), settings.FactorLabel[i]);
    WriteOrRaise(path, text, "WriteAnisoSettings");
}

void SaveLastFolder(const std::string& path) {
    WriteOrRaise(path, DataFolder + "\r\n", "SaveLastFolder");
}

/*
 * Converts between single-byte Windows-1252 text and Qt's UTF-16 strings, one character per byte.
 * A 32-entry table covers the range 0x80..0x9F, where the two differ; every other byte is the code
 * point of the same number.
 */
#include "Codepage.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned codes (kept as C1 controls).
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString FromCp1252(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text)
        result.append(QChar(c >= 0x80 && c < 0xA0 ? High[c - 0x80] : char16_t(c)));
    return result;
}

std::string ToCp1252(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            result.push_back(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        // A linear search of the 32 entries maps back any value the table holds; a unit not found
        // there, a surrogate half for instance, stays '?'.
        for (size_t i = 0; i < High.size(); ++i)
            if (High[i] == u) mapped = static_cast<char>(0x80 + i);
        result.push_back(mapped);
    }
    return result;
}

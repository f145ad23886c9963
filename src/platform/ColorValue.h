#pragma once

#include <QColor>

#include <cstdint>

// Colours of the program are RGB values with blue in the high byte (&HBBGGRR):
// red is the low byte.
inline QColor ColorFromRgbValue(int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int32_t RgbValueFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

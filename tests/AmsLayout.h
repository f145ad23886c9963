#pragma once

#include <bit>
#include <cstdint>
#include <string>

// A .ams record laid out byte by byte from the file format's table, independently
// of the program's writer.
class Layout {
public:
    Layout& Text(int offset, const std::string& text) {
        mBytes.replace(static_cast<size_t>(offset), text.size(), text);
        return *this;
    }
    Layout& I16(int offset, int16_t value) { return Le(offset, 2, static_cast<uint16_t>(value)); }
    Layout& F32(int offset, float value) { return Le(offset, 4, std::bit_cast<uint32_t>(value)); }
    Layout& F64(int offset, double value) { return Le(offset, 8, std::bit_cast<uint64_t>(value)); }
    const std::string& Bytes() const { return mBytes; }

private:
    Layout& Le(int offset, int size, uint64_t value) {
        for (int i = 0; i < size; ++i)
            mBytes[static_cast<size_t>(offset + i)] = static_cast<char>(value >> (8 * i));
        return *this;
    }
    std::string mBytes = std::string(640, '\0');
};

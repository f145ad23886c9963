#pragma once

#include "DeviceContext.h"

#include <QImage>

#include <cstdint>

// An image's 32-bit pixels when they can be written directly (RGB32 or ARGB32,
// as Format says); Bits is null when they cannot.
struct DirectPixels {
    std::uint32_t* Bits = nullptr;
    qsizetype Stride = 0; // in pixels
    int Width = 0;
    int Height = 0;
    QImage::Format Format = QImage::Format_Invalid;
};

// A stored 32-bit pixel as 0x00BBGGRR, and back as the opaque pixel Qt stores.
inline ColorRef ColorOfPixel(std::uint32_t pixel) {
    return static_cast<ColorRef>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}
inline std::uint32_t PixelOfColor(ColorRef color) {
    const auto value = static_cast<std::uint32_t>(color);
    return 0xFF000000u | ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

#pragma once

#include <cstdint>

// The light background colours by which every window marks the same things
// (RGB values, red in the low byte): Kmax, Kint and Kmin light red, green and
// blue; the factors and the foliations light cyan; Kmean and the lineations
// light magenta.
constexpr int32_t LightKmaxColor = 0xC0C0FF;
constexpr int32_t LightKintColor = 0xC0FFC0;
constexpr int32_t LightKminColor = 0xFFC0C0;
constexpr int32_t LightCyanColor = 0xFFFFC0;
constexpr int32_t LightMagentaColor = 0xFFC0FF;

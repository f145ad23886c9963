#pragma once

#include "DeviceContext.h"

#include <cstdint>

// Components of a colour, each normally 0..255.
struct ColorRGB {
    std::int16_t R = 0;
    std::int16_t G = 0;
    std::int16_t B = 0;
    bool operator==(const ColorRGB&) const = default;
};

// Hue in degrees (0..360), saturation and value in percent (0..100).
struct ColorHSV {
    std::int32_t H = 0;
    std::int32_t S = 0;
    std::int32_t V = 0;
    bool operator==(const ColorHSV&) const = default;
};

// In this unit round() is the nearest integer with halves to even, and every
// component is limited to at most 255 when a colour is packed.

// R from bits 0..7, G from bits 8..15, B from bits 16..23.
ColorRGB SplitRGB(ColorRef color);

// Per component round(c2 (1 - fraction) + c1 fraction), formed in float. The fraction
// is first limited to 0..1 and the limited value written back: 1 gives color1, 0 color2.
ColorRef BlendColors(ColorRef color1, ColorRef color2, float& fraction);

// Rainbow scale of value limited to 0..1: 1 red, 0.75 yellow, 0.5 green, 0.25 cyan,
// 0 blue, blended linearly in between.
ColorRef RainbowColor(float value);

// The grey of all three components 256 - level, limited to 0..255: 0 and 1 white,
// 128 0x808080, 256 black.
ColorRef GrayColor(std::int16_t level);

// Ramp red (0), green (0.5), blue (1) without limiting the value; beyond 0..1 the
// end colours. A component beyond the 16-bit range (|value| above about 64) raises
// error 6.
ColorRef ColorRamp3(float value);

// HSV to RGB; hue 0 and 360 give the same colour. Products rounded one by one.
ColorRGB HSVToRGB(const ColorHSV& hsv);

// RGB to HSV in whole numbers through two tables filled on the first call.
ColorHSV RGBToHSV(ColorRef color);

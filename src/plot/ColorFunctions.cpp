/*
 * Converts and mixes colours packed as 0x00BBGGRR. SplitRGB takes them apart into 16-bit
 * components, the work is done in float or double, and Pack clamps the results to 0..255 and packs
 * them again. RainbowColor chooses a quarter of the scale and hands it to BlendColors. The HSV
 * conversions use whole percent and degrees, rounded by RoundEven; RGBToHSV reads two lookup
 * tables built on its first call.
 */
#include "ColorFunctions.h"

#include "Formatting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using NamedColor::Blue;
using NamedColor::Green;
using NamedColor::Red;
using NamedColor::Yellow;
constexpr ColorRef Cyan = 0xFFFF00;

// Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

ColorRef Pack(int r, int g, int b) {
    // Negative components (a grey level above 256) are taken as 0.
    return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// Percent[i] is i in whole percent of 255 (128 gives 50). SixtyOver[i] is 60 / i for the hue.
// Entry 0 stays 0 because RGBToHSV returns before reading it for a grey.
struct HsvTables {
    std::array<std::int32_t, 256> Percent{};
    std::array<float, 256> SixtyOver{};
    HsvTables() {
        for (int i = 0; i < 256; ++i) {
            Percent[i] = RoundEven(i * 100 / 255.0);
            if (i > 0)
                SixtyOver[i] = 60.0f / static_cast<float>(i);
        }
    }
};

const HsvTables& Tables() {
    static const HsvTables tables;
    return tables;
}

} // namespace

ColorRGB SplitRGB(ColorRef color) {
    return {static_cast<std::int16_t>(color & 0xFF), static_cast<std::int16_t>((color >> 8) & 0xFF),
            static_cast<std::int16_t>((color >> 16) & 0xFF)};
}

ColorRef BlendColors(ColorRef color1, ColorRef color2, float& fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const ColorRGB c1 = SplitRGB(color1);
    const ColorRGB c2 = SplitRGB(color2);
    // float on purpose: each product and the sum round to single precision.
    const auto blend = [&](std::int16_t a, std::int16_t b) {
        // With fraction 0.25, a = 255 and b = 0 give 63.75, which rounds to 64.
        const float mixed = static_cast<float>(b) * (1.0f - fraction) + static_cast<float>(a) * fraction;
        return RoundEven(mixed);
    };
    return Pack(blend(c1.R, c2.R), blend(c1.G, c2.G), blend(c1.B, c2.B));
}

ColorRef RainbowColor(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // The scale runs backwards, so value 1 starts the red-to-yellow quarter. Value 0.6 gives t =
    // 0.4, which is quarter 1 with fraction 0.6: 60% green and 40% yellow. Value 0 gives t = 1,
    // the last quarter with fraction 1, which is pure blue.
    const float t = 1.0f - value;
    struct Segment {
        double Start;
        ColorRef From;
        ColorRef To;
    };
    static const Segment segments[] = {
        {0.0, Red, Yellow}, {0.25, Yellow, Green}, {0.5, Green, Cyan}, {0.75, Cyan, Blue}};
    int index = 3;
    if (t < 0.25f)
        index = 0;
    else if (t < 0.5f)
        index = 1;
    else if (t < 0.75f)
        index = 2;
    const Segment& segment = segments[index];
    float fraction = static_cast<float>(4 * (t - segment.Start));
    return BlendColors(segment.To, segment.From, fraction);
}

ColorRef GrayColor(std::int16_t level) {
    // Level 0 gives 256, which Pack clamps to white.
    const int g = 256 - level;
    return Pack(g, g, g);
}

ColorRef ColorRamp3(float value) {
    float r = 0;
    float g = 0;
    float b = 0;
    if (value >= 0.5f) {
        // Value 0.75 gives green and blue at half strength each. Value 2 gives b = 3, which Pack
        // limits to 255.
        g = 2 - 2 * value;
        b = 2 * value - 1;
    } else {
        r = 1 - 2 * value;
        g = 2 * value;
    }
    r = std::max(r, 0.0f);
    g = std::max(g, 0.0f);
    b = std::max(b, 0.0f);
    return Pack(CInt(r * 255), CInt(g * 255), CInt(b * 255));
}

ColorRGB HSVToRGB(const ColorHSV& hsv) {
    const double h = hsv.H / 60.0;
    const double s = (hsv.S * 255) / 100.0;
    const double v = (hsv.V * 255) / 100.0;
    const auto component = [](double value) { return CInt(value); };
    const std::int16_t full = component(v);
    if (s == 0)
        return {full, full, full};
    // m is the spread between the largest and smallest component, and p the smallest component.
    const double m = v * s / 255;
    const int p = RoundEven(v - m);
    // Each product is rounded on its own before it is added.
    const auto plus = [&](double factor) { return component(p + RoundEven(m * factor)); };
    const auto minus = [&](double factor) { return component(p - RoundEven(m * factor)); };
    const std::int16_t base = component(p);
    // Each case sets one component full and one at p, and ramps the third. H 30, S 100, V 100
    // gives h = 0.5, m = 255 and p = 0, so the result is {255, 128, 0}. Hue 0 and 360 both end up
    // at {full, p, p}.
    if (h > -1 && h <= 0)
        return {full, base, minus(h)};
    if (h > 0 && h <= 1)
        return {full, plus(h), base};
    if (h > 1 && h <= 2)
        return {minus(h - 2), full, base};
    if (h > 2 && h <= 3)
        return {base, full, plus(h - 2)};
    if (h > 3 && h <= 4)
        return {base, minus(h - 4), full};
    if (h > 4 && h <= 5)
        return {plus(h - 4), base, full};
    if (h > 5)
        return {full, base, minus(h - 6)};
    // Reached only for h at or below -1, that is hue at or below -60 degrees.
    return {0, 0, 0};
}

ColorHSV RGBToHSV(ColorRef color) {
    const HsvTables& tables = Tables();
    const ColorRGB rgb = SplitRGB(color);
    const int r = rgb.R;
    const int g = rgb.G;
    const int b = rgb.B;
    int max = g;
    int min = r;
    if (r > g) {
        max = r;
        min = g;
    }
    if (b > max)
        max = b;
    else if (b < min)
        min = b;
    ColorHSV hsv;
    // R 255, G 128, B 0 gives max 255 and min 0, so V 100, S 100, and the hue is 60/255 × 128 ≈
    // 30.1, rounded to 30.
    hsv.V = tables.Percent[max];
    const int d = max - min;
    if (d == 0)
        return hsv;
    hsv.S = RoundEven(d * 100.0 / max);
    const float f = tables.SixtyOver[d];
    // float on purpose: the hue is formed in single precision; the order of the tests
    // decides ties (R before G before B).
    float hue;
    if (max == r) {
        hue = f * static_cast<float>(g - b);
        // Red is largest but blue is above green: the negative hue is wrapped into 0..360.
        if (b > g)
            hue += 360;
    } else if (max == g) {
        hue = f * static_cast<float>(b - r) + 120;
    } else {
        hue = f * static_cast<float>(r - g) + 240;
    }
    hsv.H = RoundEven(hue);
    return hsv;
}

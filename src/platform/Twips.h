#pragma once

#include <cmath>

// The forms' sizes are given in twips; the screen has 15 twips per pixel.
constexpr int TwipsPerPixel = 15;

// Pixels for a size or position in twips, rounded to nearest (halves to even).
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixel));
}

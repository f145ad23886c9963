#pragma once

#include "DeviceContext.h"

#include <cstdint>

// Draws marker symbol `code` centred on (x, y) with the full width `size`:
// 0 diamond, 1 square (11 to 15 with a dot, plus, cross, vertical or horizontal bar),
// 2 triangle (21 with a dot), 3 circle (31 to 35 as the square's), 4, 41, 42
// horizontal ticks, 6, 61, 62 vertical ticks, 7 plus, 8 cross, 91 to 96 a framed
// "X", "Y", "Z", "N", "E", "D", 97 to 99 the digits "1" to "3", 1000 + a a tick of
// length size toward azimuth a (degrees clockwise from up), -1 one pixel in the fill
// colour; any other code draws nothing. Shapes are outlined with the pen (style,
// width, line colour) and filled with the fill colour, black included. A pen width
// of 0 becomes 1 and is written back. Corners round to integers, halves to even; one
// beyond 32 bits raises error 6 before anything is drawn.
void DrawSymbol(DeviceContext& dc, std::int16_t code, float x, float y, std::int16_t size, ColorRef fillColor,
                ColorRef lineColor, std::int32_t& penWidth, std::int32_t penStyle);

#pragma once

#include <cstdint>

// One direction node: a node of the contour counting grid, a direction to
// contour, or an entry of the bootstrap direction lists (which use Dec and Inc only).
struct ContourNode {
    float Dec = 0;        // degrees, 0..360
    float Inc = 0;        // degrees, positive downwards
    float X = 0;          // cos(Inc)·cos(Dec), north
    float Y = 0;          // cos(Inc)·sin(Dec), east
    float Z = 0;          // sin(Inc), down
    bool Inside = false;  // grid: inside the projection circle
    float Density = 0;    // grid: counted density
    int16_t Level = 0;    // grid: contour band
    int32_t Colour = 0;   // grid: RGB of the node's pixel
    bool operator==(const ContourNode&) const = default;
};

#pragma once

#include "Arrays.h"
#include "ContourNode.h"

#include <cmath>
#include <random>

// A direction to contour, its cosines from degrees by the float factor 57.29578.
inline ContourNode DirectionNode(double dec, double inc) {
    const double rad = 57.29578f;
    ContourNode node;
    node.Dec = static_cast<float>(dec);
    node.Inc = static_cast<float>(inc);
    node.X = static_cast<float>(std::cos(inc / rad) * std::cos(dec / rad));
    node.Y = static_cast<float>(std::cos(inc / rad) * std::sin(dec / rad));
    node.Z = static_cast<float>(std::sin(inc / rad));
    node.Inside = true;
    return node;
}

// count directions scattered about (dec, inc) by a fixed generator: declinations
// with a spread of `spread` degrees, inclinations with half of it.
inline List1<ContourNode> ClusterNodes(int count, unsigned seed, double dec, double inc, double spread) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> deviate(0, spread);
    List1<ContourNode> data;
    for (int n = 0; n < count; ++n) {
        const double d = dec + deviate(generator);
        data.Append(DirectionNode(d, inc + deviate(generator) / 2));
    }
    return data;
}

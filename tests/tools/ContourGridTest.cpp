#include "ContourGrid.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Lattice points within the circle, counted in exact integer arithmetic.
int CountInside(int n, int step) {
    int count = 0, c = n / 2;
    for (int i = 0; i <= n; i += step)
        for (int j = 0; j <= n; j += step)
            if ((i - c) * (i - c) + (j - c) * (j - c) <= c * c)
                ++count;
    return count;
}

} // namespace

TEST(ContourGrid, StartUpGridCountsAndNodeDirections) {
    int32_t before = ContourNodeCount;
    int16_t total = ContourGrid_Build(0, 300, 3);
    EXPECT_EQ(CountInside(300, 1), 70681);
    EXPECT_EQ(CountInside(300, 3), 7845);
    EXPECT_EQ(ContourNodeCount - before, 70681);
    EXPECT_EQ(total, 7845);
    EXPECT_EQ(ContourGrid.LBound(), 0);
    EXPECT_EQ(ContourGrid.UBound(), 303);

    // Expected cosines by hand: centre straight down, east and north on the rim.
    struct NodeCase {
        const char* name;
        int i;
        int j;
        float x;
        float y;
        float z;
    };
    const NodeCase cases[] = {
        {"Centre", 150, 150, 0, 0, 1},    {"EastRim", 300, 150, 0, 1, 0}, {"NorthRim", 150, 0, 1, 0, 0},
        {"SouthRim", 150, 300, -1, 0, 0}, {"WestRim", 0, 150, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourNode& node = ContourGrid(c.i, c.j);
        EXPECT_TRUE(node.Inside);
        EXPECT_NEAR(node.X, c.x, 1e-6);
        EXPECT_NEAR(node.Y, c.y, 1e-6);
        EXPECT_NEAR(node.Z, c.z, 1e-6);
        EXPECT_EQ(node.Dec, 0); // grid nodes keep no angles
        EXPECT_EQ(node.Inc, 0);
    }
    // Halfway out to the north-east: r = 0.5·√2, so inclination asin(1 - r²) = 30°,
    // declination 45°: X = Y = cos30°·cos45°, Z = sin30°.
    const ContourNode& halfway = ContourGrid(225, 75);
    EXPECT_NEAR(halfway.X, std::cos(M_PI / 6) * std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(halfway.Y, std::cos(M_PI / 6) * std::sin(M_PI / 4), 1e-6);
    EXPECT_NEAR(halfway.Z, 0.5, 1e-6);

    EXPECT_FALSE(ContourGrid(0, 0).Inside);
    for (int k = 0; k <= 303; ++k) {
        EXPECT_EQ(ContourGrid(301, k), ContourNode{});
        EXPECT_EQ(ContourGrid(k, 303), ContourNode{});
    }
    EXPECT_THROW(ContourGrid(304, 0), RuntimeError);
}

TEST(ContourGrid, SmallGridsAndAZeroMargin) {
    struct GridCase {
        const char* name;
        int16_t n;
        int16_t margin;
        int lattice;
    };
    const GridCase cases[] = {
        {"Ten", 10, 2, CountInside(10, 2)},
        {"Four", 4, 1, CountInside(4, 1)},
        {"ZeroMarginCountsEveryNode", 4, 0, CountInside(4, 1)}, // would never end with a step of 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContourGrid_Build(0, c.n, c.margin), c.lattice);
        EXPECT_EQ(ContourGrid.UBound(), c.n + c.margin);
    }
}

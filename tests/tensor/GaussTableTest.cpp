#include "GaussTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(GaussTable, FirstDeviatesOfTheFixedSequence) {
    FillGaussTable();
    ASSERT_EQ(GaussTable.UBound(), 2000000);
    // The published first deviates of the unseeded generator, 1.8475046,
    // 0.6318009 and -0.7299473, as the floats a separate script stored.
    EXPECT_EQ(GaussTable[1], 1.8475046157836914f);
    EXPECT_EQ(GaussTable[2], 0.6318008899688721f);
    EXPECT_EQ(GaussTable[3], -0.7299472689628601f);
    EXPECT_NEAR(GaussTable[3], -0.7299473, 5e-8);

    // Filling again changes nothing; a fresh generator builds the same table.
    const float last = GaussTable[2000000];
    FillGaussTable();
    EXPECT_EQ(GaussTable[2000000], last);
    List1<float> again;
    BasicRandom fresh;
    BuildGaussTable(again, fresh);
    EXPECT_EQ(again, GaussTable);

    // A standard normal sample: mean near 0 and variance near 1 (standard
    // error of the mean 0.0007 for two million deviates).
    double sum = 0, squares = 0;
    for (float z : GaussTable) {
        sum += z;
        squares += static_cast<double>(z) * z;
    }
    EXPECT_NEAR(sum / 2e6, 0, 0.004);
    EXPECT_NEAR(squares / 2e6, 1, 0.004);
}

TEST(GaussTable, PolarMethodRejectsPairsOutsideTheCircleAndAtItsCentre) {
    // (0.5, 0.5) gives s = 0 and (0, 0) gives s = 2: both drawn again; then
    // u = 0.5, v = 0, s = 0.25 and the deviate 0.5 sqrt(-2 ln 0.25 / 0.25).
    const std::vector<float> script = {0.5f, 0.5f, 0.0f, 0.0f, 0.75f, 0.5f};
    size_t next = 0;
    const double z = GaussDevFrom([&] { return script.at(next++); });
    EXPECT_EQ(next, 6u);
    EXPECT_DOUBLE_EQ(z, 0.5 * std::sqrt(-2 * std::log(0.25) / 0.25));

    // The generator itself: x <- (x 1140671485 + 12820163) mod 2^24 from 327680.
    BasicRandom rnd;
    const unsigned first = (327680u * 1140671485u + 12820163u) % 16777216u;
    EXPECT_EQ(rnd.Next(), static_cast<float>(first) / 16777216.0f);
}

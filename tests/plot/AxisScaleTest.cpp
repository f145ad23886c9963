#include "AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>

// Expected values worked by hand: raw = range / 10, step from the mantissa of raw,
// lower = floor(min / step) * step, upper = (round-half-even(max / step) + 1) * step.
// Steps that pass through exp(E ln 10) carry its last digit, hence the 4-ulp compare.
TEST(AxisScale, RoundsLimitsOutwardsToTheStep) {
    struct Case {
        const char* name;
        double min, max;
        double step, minor, lower, upper;
    };
    const Case cases[] = {
        {"RawMantissa35", 0, 3.5, 0.5, 0.1, 0, 4},
        {"RawMantissa19", 0.93, 1.12, 0.02, 0.01, 0.92, 1.14},
        {"MantissaExactlyTwo", 0, 20, 5, 1, 0, 25},
        {"MantissaSixMaxOnTick", 0, 60, 10, 2, 0, 70},
        {"SymmetricHalfToEven", -7.3, 7.3, 2, 1, -8, 10},
        {"EqualBoundsMantissaFive", 5, 5, 0.5, 0.1, 5, 5.5},
        {"ReversedBounds", 5, 3, 0.2, 0.1, 5, 3.2},
        {"BothZero", 0, 0, 2, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double min = c.min, max = c.max, first = -1, step = -1, minor = -1;
        AxisScale(min, max, first, step, minor);
        EXPECT_DOUBLE_EQ(step, c.step);
        EXPECT_DOUBLE_EQ(minor, c.minor);
        EXPECT_DOUBLE_EQ(min, c.lower);
        EXPECT_DOUBLE_EQ(first, c.lower);
        EXPECT_DOUBLE_EQ(max, c.upper);
    }
}

// exp(1 * ln 10) is 10.000000000000002 in double, so the step for a range of 15
// is 2.0000000000000004; 15 / step = 7.4999999999999982 rounds to 7, and the
// upper limit is 8 steps: 16.000000000000004, not the 18 that an exact 2 would give.
TEST(AxisScale, PowerOfTenCarriesTheLastDigitOfExp) {
    double min = 0, max = 15, first = 0, step = 0, minor = 0;
    AxisScale(min, max, first, step, minor);
    EXPECT_EQ(step, 2.0000000000000004);
    EXPECT_EQ(max, 16.000000000000004);
    EXPECT_EQ(minor, 1.0000000000000002);
}

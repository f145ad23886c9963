/*
 * Tests the array statistics helpers: minimum and maximum over an index range, mean and standard
 * deviation over elements counted from 1, and a straight-line fit with the standard errors of its
 * intercept and slope. The checks show how zero range bounds, ties, single or empty inputs and
 * degenerate fits are handled.
 */
#include "ArrayStats.h"
#include "Arrays.h"
#include "MatrixMath.h"

#include <gtest/gtest.h>

TEST(ArrayStats, MinAndMaxOverARange) {
    Arr1<int16_t, 3> v;
    v[1] = 5;
    v[2] = 2;
    v[3] = 9;
    // Bounds of 0 stand for the whole array, and the range used is written back: 1 and 3 here.
    int16_t first = 0, last = 0;
    EXPECT_EQ(ArrayMin(v, first, last), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    // A range of element 2 alone ignores the 9 at element 3.
    first = 2;
    last = 2;
    EXPECT_EQ(ArrayMax(v, first, last), 2);

    // Ties keep the earlier element: visible with -0.0 against 0.0.
    List1<double> equal;
    equal.Append(-0.0);
    equal.Append(0.0);
    first = last = 0;
    EXPECT_TRUE(std::signbit(ArrayMax(equal, first, last)));
    EXPECT_TRUE(std::signbit(ArrayMin(equal, first, last)));
}

TEST(ArrayStats, MeanAndStandardDeviation) {
    Vector v{1, 2, 3};
    EXPECT_EQ(ArrayMean(v), 2);
    // Deviations -1, 0, 1 square to 2, divided by n - 1 = 2, giving 1.
    EXPECT_EQ(ArrayStdDev(v), 1.0);

    Arr0<float, 2> withZero; // element 0 is ignored, n counts from 1
    withZero[0] = 100;
    withZero[1] = 1;
    withZero[2] = 3;
    EXPECT_EQ(ArrayMean(withZero), 2);

    List1<double> one;
    one.Append(0);
    EXPECT_EQ(ArrayMean(one), 0);
    // One element gives a mean but no standard deviation; an empty list has mean 0.
    EXPECT_FALSE(ArrayStdDev(one).has_value());
    EXPECT_EQ(ArrayMean(List1<double>{}), 0);
}

TEST(ArrayStats, LinearRegression) {
    double a = -1, b = -1, sa = -1, sb = -1;
    ASSERT_TRUE(LinearRegression(Vector{1, 2, 3}, Vector{2, 4, 6}, a, b, sa, sb));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(sa, 0);
    EXPECT_EQ(sb, 0);

    // y = 1 + x with residuals (+1, -2, +1) at x = 0, 1, 2 (hand values):
    // Qxx = 2, b = 1, a = 1, SSE = 6, s = sqrt(6), sa = s sqrt((5/3)/2), sb = s / sqrt 2.
    ASSERT_TRUE(LinearRegression(Vector{0, 1, 2}, Vector{2, 0, 4}, a, b, sa, sb));
    EXPECT_NEAR(a, 1, 1e-15);
    EXPECT_NEAR(b, 1, 1e-15);
    EXPECT_NEAR(sa, std::sqrt(6.0) * std::sqrt(5.0 / 6.0), 1e-14);
    EXPECT_NEAR(sb, std::sqrt(3.0), 1e-14);

    a = b = sa = sb = -1;
    // Two points are refused, as are equal x values where Qxx = 0, and the outputs keep their -1.
    EXPECT_FALSE(LinearRegression(Vector{1, 2}, Vector{2, 4}, a, b, sa, sb));
    EXPECT_FALSE(LinearRegression(Vector{1, 1, 1}, Vector{2, 4, 5}, a, b, sa, sb));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(sb, -1);
}

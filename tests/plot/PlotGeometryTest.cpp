/*
 * Checks the plot geometry helpers against values worked by hand: point-in-rectangle and range
 * tests, distances, line fits, the linear mapping of a point from one coordinate range to another,
 * corner ordering and the rounding of scaled sizes. Errors are checked by catching RuntimeError
 * and comparing its number and description; ADD_FAILURE marks a call that returned instead of
 * throwing. Table-driven cases name each row with SCOPED_TRACE so a failing row can be found.
 */
#include "PlotGeometry.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

TEST(PlotGeometry, RangeAndRectangleTests) {
    // The point comes first, then two corners, and both orders of the corners are accepted:
    // (10,10),(0,0) here and (0,0),(10,10) below.
    EXPECT_TRUE(PointInRect(5, 5, 10, 10, 0, 0));
    EXPECT_TRUE(PointInRect(10, 3, 0, 0, 10, 10)) << "border inside";
    EXPECT_FALSE(PointInRect(10.000001, 3, 0, 0, 10, 10));
    // InRange takes the value and then the two ends in either order; with strict true the ends are
    // excluded, so 3 is not inside 5..3, while 4 is.
    EXPECT_FALSE(InRange(3, 5, 3, true));
    EXPECT_TRUE(InRange(3, 5, 3, false));
    EXPECT_TRUE(InRange(4, 5, 3, true));
    EXPECT_FALSE(InRange(2, 2, 2, true)) << "with a = b the strict test never holds";
    EXPECT_TRUE(InRange(2, 2, 2, false));
    // StrictlyBetween excludes the ends, as the strict InRange does.
    EXPECT_TRUE(StrictlyBetween(4, 5, 3));
    EXPECT_FALSE(StrictlyBetween(5, 5, 3));

    struct Case {
        const char* name;
        double x, y, x1, y1, x2, y2;
        bool inside;
    };
    // The rows expect that endpoints and zero-length segments are never inside, that a vertical
    // segment ignores x (7 passes against x = 2), that a horizontal one ignores y, and that
    // reversed ends give the same answer.
    const Case cases[] = {
        {"ZeroLength", 1, 1, 1, 1, 1, 1, false},         {"StartPoint", 0, 0, 0, 0, 4, 4, false},
        {"EndPoint", 4, 4, 0, 0, 4, 4, false},           {"Inside", 2, 2, 0, 0, 4, 4, true},
        {"VerticalIgnoresX", 7, 5, 2, 0, 2, 10, true},   {"VerticalOutside", 2, 11, 2, 0, 2, 10, false},
        {"HorizontalIgnoresY", 5, 9, 0, 3, 10, 3, true}, {"Reversed", 2, 2, 4, 4, 0, 0, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PointInSegmentBox(row.x, row.y, row.x1, row.y1, row.x2, row.y2), row.inside);
    }
}

TEST(PlotGeometry, DistancesAndLines) {
    // Distance3D returns single precision, so it is compared exactly with float literals.
    EXPECT_DOUBLE_EQ(Distance2D(0, 0, 3, 4), 5);
    EXPECT_EQ(Distance3D(0, 0, 0, 1, 2, 2), 3.0f);
    // sqrt(2) in single precision.
    EXPECT_EQ(Distance3D(0, 0, 0, 1, 1, 0), 1.41421354f);

    double k = 99;
    double q = 99;
    // Through (1,2) and (3,6): slope k = (6 - 2) / (3 - 1) = 2 and offset q = 2 - 2 x 1 = 0.
    EXPECT_TRUE(LineSlopeOffset(1, 2, 3, 6, k, q));
    EXPECT_EQ(k, 2);
    EXPECT_EQ(q, 0);
    double a = 99;
    double c = 99;
    // For the same line a comes out as the negated slope, -2, with c = 0.
    EXPECT_TRUE(LineCoefficients(1, 2, 3, 6, a, c));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(c, 0);
    // The outputs are preset to 7 so the vertical line x = 1 can be seen to return false and leave
    // every output untouched.
    k = q = a = c = 7;
    EXPECT_FALSE(LineSlopeOffset(1, 2, 1, 6, k, q));
    EXPECT_FALSE(LineCoefficients(1, 2, 1, 6, a, c));
    EXPECT_EQ(k, 7);
    EXPECT_EQ(q, 7);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(c, 7);
}

TEST(PlotGeometry, MapPointAndCorners) {
    double X = 0;
    double Y = 0;
    // Arguments are x, y, then source x1, y1, target X1, Y1, source x2, y2, target X2, Y2: x 5 of
    // 0..10 onto 100..200 gives 150, y 0.25 of 0..1 onto 300..0 gives 300 - 75 = 225.
    MapPoint(5, 0.25, 0, 0, 100, 300, 10, 1, 200, 0, X, Y);
    EXPECT_EQ(X, 150);
    EXPECT_EQ(Y, 225) << "a reversed target turns the axis over";

    // The order of operations as written: x (dX / dx) + (X1 x2 - x1 X2) / dx gives 393.714 here,
    // where X1 + (x - x1) dX / dx would give 393.71399999999994 (both worked in Python doubles).
    double x = 4.95;
    double y = 2;
    // On y, 2 of 0..4 onto 0..8 gives 4.
    MapPoint(x, y, 0, 0, 325.8, 0, 5, 4, 394.4, 8, x, y);
    EXPECT_EQ(x, 393.714);
    EXPECT_EQ(y, 4) << "outputs may be the inputs";

    struct Case {
        const char* name;
        double x1, X1, x2, X2;
        int number;
        const char* description;
    };
    // Equal source ends x1 = x2 = 5 raise error 11; when the target ends are equal as well, error
    // 6 is raised instead. Each row runs on x and then on y, the other axis kept at 0..1 onto
    // 0..1.
    const Case cases[] = {
        {"EmptySource", 5, 0, 5, 10, 11, "Division by zero"},
        {"BothEmpty", 5, 3, 5, 3, 6, "Overflow"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (const bool onY : {false, true}) {
            try {
                if (onY)
                    MapPoint(1, 1, 0, row.x1, 0, row.X1, 1, row.x2, 1, row.X2, X, Y);
                else
                    MapPoint(1, 1, row.x1, 0, row.X1, 0, row.x2, 1, row.X2, 1, X, Y);
                ADD_FAILURE() << "no error";
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.Number(), row.number);
                EXPECT_EQ(error.Description(), row.description);
            }
        }
    }

    // Each axis is ordered on its own: the first call swaps only x, the second only y.
    double x1 = 5, y1 = 1, x2 = 2, y2 = 7;
    OrderRectCorners(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{2, 1, 5, 7}));
    x1 = 2, y1 = 7, x2 = 5, y2 = 1;
    OrderRectCorners(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{2, 1, 5, 7}));
}

// Sizes worked by hand: size x scale to the nearest whole size, halves to even.
// The file pictures scale by 1.6; the stereonet's layers by 0.9, 1.1, 1.2, 1.3, 1.5.
TEST(PlotGeometry, ScaledSizesRoundHalvesToEven) {
    struct SizeCase {
        const char* name;
        double size, scale;
        int16_t expected;
    };
    // Worked: 8 x 1.6 = 12.8 gives 13, 14 x 0.9 = 12.6 gives 13, 9 x 1.5 = 13.5 goes to the even
    // 14, and -2.5 goes to the even -2.
    const SizeCase cases[] = {
        {"Symbol", 8, 1.6, 13},        {"Font", 14, 1.6, 22},         {"XYSymbol", 10, 1.6, 16},
        {"HalfDown", 12.5, 1, 12},     {"HalfUp", 13.5, 1, 14},       {"JustAboveHalf", 12.50001, 1, 13},
        {"Unscaled", 9, 1, 9},         {"CombinedFont", 16, 1.6, 26}, {"ScaleTicks", 14, 0.9, 13},
        {"NetLabels", 14, 1.1, 15},    {"PoleSymbol", 9, 1.2, 11},    {"MeanSymbol", 9, 1.5, 14},
        {"NegativeHalf", -2.5, 1, -2}, {"Largest", 32767, 1, 32767},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScaledSize(c.size, c.scale), c.expected);
    }
    // beyond 16 bits: the overflow error, not a wrapped size
    try {
        // 32767 x 1.0001 = 32770.28, above the int16_t limit of 32767.
        ScaledSize(32767, 1.0001);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 6);
        EXPECT_EQ(error.Description(), "Overflow");
    }
}

#include "AnisoFactors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Undefined = 1e9;

struct FactorCase {
    const char* name;
    int16_t code;
    double k1, k2, k3;
    double expected;
    double tolerance; // 0: exact digits
};

} // namespace

// Values worked by hand or in a separate script from the published formulas of
// the factor catalogue.
TEST(AnisoFactors, CatalogueValues) {
    const FactorCase rows[] = {
        {"Kmean", 0, 1.2, 1.0, 0.8, 1, 0},
        {"BulkSpread", 1, 1.2, 1.0, 0.8, 0.06666666666666662, 0},
        {"Pj", 2, 1.2, 1.0, 0.8, 1.5010269686951685, 0},
        {"P", 4, 1.2, 1.0, 0.8, 1.5, 1e-15},
        {"L", 9, 1.2, 1.0, 0.8, 1.2, 0},
        {"F", 13, 1.2, 1.0, 0.8, 1.25, 0},
        {"Q", 24, 1.2, 1.0, 0.8, 0.6666666666666664, 0},
        {"InverseSine", 27, 1.2, 1.0, 0.8, 1.5393213344919694, 1e-15},
        {"E", 28, 1.2, 1.0, 0.8, 1.0416666666666667, 0},
        {"T", 31, 1.2, 1.0, 0.8, 0.10067942642641695, 0},
        {"U", 32, 1.2, 1.0, 0.8, 0, 1e-15},
        {"RelativeSpread", 34, 1.2, 1.0, 0.8, 0.16329931618554516, 1e-15},
        {"GeometricMean", 35, 1.2, 1.0, 0.8, 0.986484829732188, 1e-15},
        {"Code37", 37, 1.2, 1.0, 0.8, 4, 1e-14},
        {"Code38", 38, 1.2, 1.0, 0.8, 1, 1e-14},
        {"NegativeL", 9, -0.8, -1.1, -1.2, 1.0909090909090908, 0},
        {"NegativeP", 4, -0.8, -1.1, -1.2, 1.5, 1e-15},
        {"NegativeCode19AsPassed", 19, -0.8, -1.1, -1.2, 1.75, 1e-15},
        {"NegativeU", 32, -0.8, -1.1, -1.2, -0.5, 1e-15},
        {"NegativeKmean", 0, -0.8, -1.1, -1.2, -1.0333333333333334, 0},
        {"MixedP", 4, 0.5, 0.2, -0.1, -5, 1e-15},
        {"IsotropicP", 4, 1, 1, 1, 1, 0},
        {"IsotropicL", 9, 1, 1, 1, 1, 0},
        {"IsotropicF", 13, 1, 1, 1, 1, 0},
        {"IsotropicE", 28, 1, 1, 1, 1, 0},
        {"IsotropicCubeRoot", 35, 1, 1, 1, 1, 0},
        {"IsotropicSpread", 1, 1, 1, 1, 0, 0},
        {"IsotropicRelativeSpread", 34, 1, 1, 1, 0, 0},
    };
    for (const FactorCase& row : rows) {
        SCOPED_TRACE(row.name);
        const double value = AnisoFactor(row.code, row.k1, row.k2, row.k3);
        if (row.tolerance == 0)
            EXPECT_EQ(value, row.expected);
        else
            EXPECT_NEAR(value, row.expected, row.tolerance);
    }
}

TEST(AnisoFactors, FailingStepsGiveUndefined) {
    for (int16_t code : {2, 3, 19, 24, 25, 26, 27, 29, 30, 31, 32, 33, 36, 37, 38}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(AnisoFactor(code, 1, 1, 1), Undefined);
    }
    const FactorCase rows[] = {
        {"MixedNoLogarithmPj", 2, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedNoLogarithmRoot", 3, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedNoLogarithmT", 31, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedLogOfNegative", 5, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedCubeRoot", 35, 0.5, 0.2, -0.1, Undefined, 0},
        // Regression: k1/k2 = inf made (-1)/inf = -0.0 instead of undefined.
        {"DivisionByZeroInside", 30, 0.5, 0, -0.1, Undefined, 0},
        {"OverflowInside", 23, 1e200, 1e200, 1e200, Undefined, 0},
        {"BeyondFloatRange", 4, 1e40, 1, 1, Undefined, 0},
        {"CodeAbove", 39, 1.2, 1, 0.8, Undefined, 0},
        {"CodeBelow", -1, 1.2, 1, 0.8, Undefined, 0},
        {"NotANumber", 9, std::nan(""), 1, 0.8, Undefined, 0},
    };
    for (const FactorCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnisoFactor(row.code, row.k1, row.k2, row.k3), row.expected);
    }
}

TEST(AnisoFactors, Labels) {
    EXPECT_EQ(AnisoFactorLabel(0), "");
    EXPECT_EQ(AnisoFactorLabel(1), "(15/2)[(k1-k)^2+(k2-k)^2+(k3-k)^2]/(3*k)^2");
    EXPECT_EQ(AnisoFactorLabel(9), "k1/k2");
    EXPECT_EQ(AnisoFactorLabel(31), "(2n2-n1-n3)/(n1-n3)");
    EXPECT_EQ(AnisoFactorLabel(38), "(k1-k2)(2k1-k2-k3)/[(k2-k3)(k1+k2-2k3)]");
    EXPECT_EQ(AnisoFactorLabel(39), "");
}

TEST(AnisoFactors, ComputeAnisoFactorsStoresValuesOfTheComponent) {
    AnisoSpecimen s;
    // Principal values 1.2, 1.0, 0.8 on the axes.
    const double re[6] = {1.0, 0.8, 1.2, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = re[i - 1];
    Arr1<int16_t, 8> slots;
    const int16_t codes[8] = {9, 13, 4, 2, 31, 32, 24, 28};
    for (int i = 1; i <= 8; ++i)
        slots[i] = codes[i - 1];

    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 1));
    EXPECT_EQ(s.Re.K[1], 1.2);
    EXPECT_EQ(s.Re.K[2], 1.0);
    EXPECT_EQ(s.Re.K[3], 0.8);
    EXPECT_EQ(s.Re.K[4], 0);
    EXPECT_EQ(s.Factor[1], 1.2f);
    EXPECT_EQ(s.Factor[4], static_cast<float>(1.5010269686951685));
    EXPECT_EQ(s.Factor[5], static_cast<float>(0.10067942642641695));

    // No out-of-phase tensor: nothing changes.
    const AnisoSpecimen before = s;
    EXPECT_FALSE(ComputeAnisoFactors(s, slots, 2));
    EXPECT_EQ(s, before);

    // The out-of-phase results still land in Re.
    s.HasIm = true;
    const double im[6] = {0.5, 0.5, 0.5, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Im.Tensor[i] = im[i - 1];
    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 2));
    EXPECT_EQ(s.Re.K[1], 0.5);
    EXPECT_EQ(s.Factor[1], 1.0f);
    EXPECT_EQ(s.Factor[4], UndefinedFactor);
}

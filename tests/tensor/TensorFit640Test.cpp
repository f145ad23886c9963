#include "TensorFit640.h"
#include "InstrumentState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct Fit {
    bool ok = false;
    double Kmean = 0, KmeanErr = 0;
    TensorVector Tensor;
    Arr1<double, 6> K, KErr;
    Arr1<double, 3> EllA, EllB, EllC;
    Arr0<double, 3> FTest;
};

Fit RunFit(const Arr1<double, Positions640>& readings, bool demag = false, double offset = 0) {
    AnisoSettings settings;
    settings.DemagFac = demag;
    Fit f;
    f.ok = FitTensorFromReadings(readings, 0, offset, settings, f.Kmean, f.KmeanErr, f.Tensor, f.K, f.KErr,
                                 f.EllA, f.EllB, f.EllC, f.FTest);
    return f;
}

// A tensor with principal values 1.1, 1.0, 0.9 (times scale) along the columns of a
// rotation that is far from symmetric, so that rows and columns of the eigenvector
// matrix cannot be mixed up unnoticed. Built here as Q diag Q^T by hand.
TensorVector RotatedTensor(double scale) {
    const double a = 0.7, b = -0.4, c = 1.1; // Euler-like angles, radians
    // Q = Rz(a) Ry(b) Rx(c)
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
           sc = std::sin(c);
    double Q[3][3] = {{ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc},
                      {sa * cb, sa * sb * sc + ca * cc, sa * sb * cc - ca * sc},
                      {-sb, cb * sc, cb * cc}};
    const double d[3] = {1.1 * scale, 1.0 * scale, 0.9 * scale};
    double T[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                T[i][j] += Q[i][k] * d[k] * Q[j][k];
    TensorVector t;
    t[1] = T[0][0], t[2] = T[1][1], t[3] = T[2][2], t[4] = T[0][1], t[5] = T[1][2], t[6] = T[0][2];
    return t;
}

Arr1<double, Positions640> Readings(const TensorVector& t, double sigma, std::mt19937_64& rng) {
    Matrix M(Positions640, 6);
    Build640DesignMatrix(-4.3, 0, M);
    std::normal_distribution<double> noise(0, sigma);
    Arr1<double, Positions640> y;
    for (int i = 1; i <= Positions640; ++i) {
        for (int c = 1; c <= 6; ++c)
            y[i] += M(i, c) * t[c];
        if (sigma > 0)
            y[i] += noise(rng);
    }
    return y;
}

} // namespace

TEST(TensorFit640, DesignRowsAreUnitDirections) {
    Matrix M(Positions640, 6);
    Build640DesignMatrix(0, 0, M);
    const double row1[] = {1, 0, 0, 0, 0, 0};
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(M(1, c), row1[c - 1], 1e-15);
    for (int i = 1; i <= Positions640; ++i) {
        // L1² + L2² + L3² = 1, and the cross terms agree with the squares
        EXPECT_NEAR(M(i, 1) + M(i, 2) + M(i, 3), 1.0, 1e-12) << i;
        EXPECT_NEAR(M(i, 4) * M(i, 4), 4 * M(i, 1) * M(i, 2), 1e-12) << i;
        EXPECT_NEAR(M(i, 6) * M(i, 6), 4 * M(i, 1) * M(i, 3), 1e-12) << i;
    }
}

TEST(TensorFit640, WholeTurnOfAIsATurnOfBAboutTheBodyDiagonal) {
    // One turn (Turns 1) brings A back to 0 (to the float pi's error) and leaves B = 5.2 pi.
    // At A = 0 the direction is the x axis turned by -B about (1, 1, 1) / sqrt 3; by Rodrigues:
    // (2 cos B / 3 + 1/3, -sin B / sqrt 3 - cos B / 3 + 1/3, sin B / sqrt 3 - cos B / 3 + 1/3).
    Matrix M(Positions640, 6);
    Build640DesignMatrix(0, 1, M);
    const double B = 2.6 * 64 * static_cast<double>(3.1415927f) / 32;
    const double s3 = std::sqrt(3.0);
    const double L[] = {2 * std::cos(B) / 3 + 1.0 / 3, -std::sin(B) / s3 - std::cos(B) / 3 + 1.0 / 3,
                        std::sin(B) / s3 - std::cos(B) / 3 + 1.0 / 3};
    EXPECT_NEAR(M(1, 1), L[0] * L[0], 1e-6);
    EXPECT_NEAR(M(1, 2), L[1] * L[1], 1e-6);
    EXPECT_NEAR(M(1, 3), L[2] * L[2], 1e-6);
    EXPECT_NEAR(M(1, 5), 2 * L[1] * L[2], 1e-6);
}

TEST(TensorFit640, ReadingHelpers) {
    double x = 0.3;
    AdjustReading(x);
    EXPECT_DOUBLE_EQ(x, 0.3 / 0.9);
    x = 0;
    AdjustReading(x);
    EXPECT_EQ(x, 0.0);
    x = 7.25;
    ScaleReading(x, 0, 10);
    EXPECT_EQ(x, 7.25);
    x = 2;
    ScaleReading(x, 4, 10);
    EXPECT_EQ(x, 5.0);
    x = 1;
    ScaleReading(x, 3, 1);
    EXPECT_EQ(x, static_cast<double>(1.0f / 3.0f)) << "the quotient rounds to a float";
}

TEST(TensorFit640, NoisyReadingsGiveTheTensorBack) {
    std::mt19937_64 rng(640);
    TensorVector t = RotatedTensor(1.0);
    Fit f = RunFit(Readings(t, 1e-4, rng));
    ASSERT_TRUE(f.ok);
    // mean absolute principal value of t is 1, so the normalised tensor is t itself
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(f.Tensor[c], t[c], 2e-5) << c;
    EXPECT_NEAR(f.K[1], 1.1, 2e-5);
    EXPECT_NEAR(f.K[2], 1.0, 2e-5);
    EXPECT_NEAR(f.K[3], 0.9, 2e-5);
    EXPECT_NEAR((std::fabs(f.K[1]) + std::fabs(f.K[2]) + std::fabs(f.K[3])) / 3, 1.0, 1e-12);
    EXPECT_EQ(f.K[4], 0.0);
    EXPECT_NEAR(f.Kmean, 1.0, 2e-5) << "the mean before normalising";
    for (int j = 1; j <= 3; ++j) {
        EXPECT_GT(f.KErr[j], 0.0);
        EXPECT_LT(f.KErr[j], 1e-4);
        EXPECT_GT(f.EllA[j], 0.0);
        EXPECT_LT(f.EllA[j], 0.1);
    }
    EXPECT_EQ(f.EllA[1], f.EllB[3]) << "E13 bounds Kmax and Kmin";
    EXPECT_EQ(f.EllA[2], f.EllB[1]) << "E12 bounds Kmax and Kint";
    EXPECT_EQ(f.EllA[3], f.EllB[2]) << "E23 bounds Kint and Kmin";
    EXPECT_GT(f.FTest[0], 1e6) << "a strong anisotropy far above the noise";
}

// The fit used a reading scale of its own, fixed at 0, whatever the instrument state held.
TEST(TensorFit640, ReadingsAreScaledByTheInstrumentsReadingScale) {
    std::mt19937_64 rng(77);
    const Arr1<double, Positions640> readings = Readings(RotatedTensor(1.0), 1e-4, rng);
    const Fit unscaled = RunFit(readings);
    MeruxState.ReadingScale = 4; // readings times 10 / 4
    const Fit scaled = RunFit(readings);
    MeruxState.ReadingScale = 0;
    ASSERT_TRUE(unscaled.ok);
    ASSERT_TRUE(scaled.ok);
    EXPECT_NEAR(scaled.Kmean / unscaled.Kmean, 2.5, 1e-12);
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(scaled.Tensor[c], unscaled.Tensor[c], 1e-12) << "the normalised tensor keeps its shape";
}

// The 95 % error of each principal value must match how far it scatters when the
// same tensor is measured again with fresh noise (the propagation uses the
// eigenvectors, which are the columns of the eigenvector matrix).
TEST(TensorFit640, PrincipalValueErrorsMatchTheirScatter) {
    std::mt19937_64 rng(2111);
    TensorVector t = RotatedTensor(1.0);
    const double sigma = 2e-3;
    const int runs = 400;
    double sum[4] = {}, sumSq[4] = {}, err[4] = {};
    for (int run = 0; run < runs; ++run) {
        Fit f = RunFit(Readings(t, sigma, rng));
        ASSERT_TRUE(f.ok);
        // back to the values before normalising: with positive principal values the
        // mean absolute value divided out is Kmean itself
        for (int j = 1; j <= 3; ++j) {
            double k = f.K[j] * f.Kmean;
            sum[j] += k;
            sumSq[j] += k * k;
            err[j] += f.KErr[j] * f.Kmean / 1.96 / runs;
        }
    }
    for (int j = 1; j <= 3; ++j) {
        double mean = sum[j] / runs;
        double sd = std::sqrt((sumSq[j] - runs * mean * mean) / (runs - 1));
        // 400 runs estimate a standard deviation to about 3.5 %; rows in place of
        // columns would be 10 to 16 % off here
        EXPECT_NEAR(err[j] / sd, 1.0, 0.08) << "principal value " << j;
    }
}

TEST(TensorFit640, DemagnetizingCorrectionBeforeNormalising) {
    std::mt19937_64 rng(3);
    TensorVector t = RotatedTensor(0.3);
    Fit f = RunFit(Readings(t, 1e-6, rng), true);
    ASSERT_TRUE(f.ok);
    // k / (1 - k / 3) for each principal value, then over their mean absolute value
    double a[] = {0.33 / (1 - 0.11), 0.3 / (1 - 0.1), 0.27 / (1 - 0.09)};
    double m = (a[0] + a[1] + a[2]) / 3;
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(f.K[j], a[j - 1] / m, 1e-5) << j;
}

TEST(TensorFit640, OffsetIsAddedToEveryReading) {
    std::mt19937_64 rng(5);
    TensorVector t = RotatedTensor(1.0);
    Arr1<double, Positions640> y = Readings(t, 1e-4, rng);
    Fit plain = RunFit(y);
    for (int i = 1; i <= Positions640; ++i)
        y[i] -= 0.5;
    Fit shifted = RunFit(y, false, 0.5);
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(shifted.Tensor[c], plain.Tensor[c], 1e-9) << c;
}

// Readings without noise leave a residual variance of rounding size, which can come
// out a hair below zero: the errors must be 0, never NaN, and a fit whose F
// statistics divide by zero is reported as failed.
TEST(TensorFit640, PerfectReadingsGiveZeroErrorsNotNaN) {
    std::mt19937_64 rng(1);
    TensorVector t = RotatedTensor(1.0);
    Fit f = RunFit(Readings(t, 0, rng));
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(f.Tensor[c], t[c], 1e-6) << c;
    for (int j = 1; j <= 3; ++j) {
        EXPECT_FALSE(std::isnan(f.KErr[j])) << j;
        EXPECT_LT(f.KErr[j], 1e-6) << j;
        EXPECT_FALSE(std::isnan(f.EllA[j])) << j;
    }
    EXPECT_EQ(f.ok, std::isfinite(f.FTest[0]) && std::isfinite(f.FTest[1]));
}

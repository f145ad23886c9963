#include "EigenJacobi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

Matrix Sym3(double a11, double a22, double a33, double a12, double a23, double a13) {
    Matrix m(3, 3);
    m(1, 1) = a11;
    m(2, 2) = a22;
    m(3, 3) = a33;
    m(1, 2) = m(2, 1) = a12;
    m(2, 3) = m(3, 2) = a23;
    m(1, 3) = m(3, 1) = a13;
    return m;
}

void ExpectColumn(const Matrix& v, int k, double x, double y, double z, double tolerance) {
    EXPECT_NEAR(v(1, k), x, tolerance) << "column " << k;
    EXPECT_NEAR(v(2, k), y, tolerance) << "column " << k;
    EXPECT_NEAR(v(3, k), z, tolerance) << "column " << k;
}

} // namespace

TEST(EigenJacobi, DiagonalInputsSortWithoutTurningSigns) {
    Matrix d, v;
    EigenJacobi(Sym3(1, 3, 2, 0, 0, 0), d, v);
    EXPECT_EQ(d(1, 1), 3);
    EXPECT_EQ(d(2, 2), 2);
    EXPECT_EQ(d(3, 3), 1);
    EXPECT_EQ(d(1, 2), 0);
    ExpectColumn(v, 1, 0, 1, 0, 0);
    ExpectColumn(v, 2, 0, 0, 1, 0);
    ExpectColumn(v, 3, 1, 0, 0, 0);
    EXPECT_FALSE(std::signbit(v(3, 1))); // last component 0 keeps its sign

    EigenJacobi(Sym3(2, 2, 2, 0, 0, 0), d, v);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(d(k, k), 2);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(v(i, k), i == k ? 1 : 0);
    }
}

TEST(EigenJacobi, KnownDecompositions) {
    Matrix d, v;
    // Q diag(3, 2, 1) Q^T with the Kmax axis (0.6, 0, -0.8) and the Kint axis (0, 1, 0).
    // Kmin is then (0.8, 0, 0.6): the matrix is 3 a a^T + 2 b b^T + c c^T worked by hand.
    EigenJacobi(Sym3(3 * 0.36 + 0.64, 2, 3 * 0.64 + 0.36, 0, 0, -3 * 0.48 + 0.48), d, v);
    EXPECT_NEAR(d(1, 1), 3, 1e-14);
    EXPECT_NEAR(d(2, 2), 2, 1e-14);
    EXPECT_NEAR(d(3, 3), 1, 1e-14);
    ExpectColumn(v, 1, -0.6, 0, 0.8, 1e-14);
    ExpectColumn(v, 2, 0, 1, 0, 1e-14);
    ExpectColumn(v, 3, 0.8, 0, 0.6, 1e-14);

    // Equal diagonal: a -45 degree turn (s = -1/sqrt 2, c = 1/sqrt 2) gives 2 and 0 at once.
    Matrix two(2, 2);
    two(1, 1) = two(2, 2) = two(1, 2) = two(2, 1) = 1;
    EigenJacobi(two, d, v);
    EXPECT_NEAR(d(1, 1), 2, 1e-15);
    EXPECT_NEAR(d(2, 2), 0, 1e-15);
    EXPECT_NEAR(v(1, 1), M_SQRT1_2, 1e-15);
    EXPECT_NEAR(v(2, 1), M_SQRT1_2, 1e-15);
    EXPECT_NEAR(v(1, 2), -M_SQRT1_2, 1e-15);
    EXPECT_NEAR(v(2, 2), M_SQRT1_2, 1e-15);

    // A tiny off-diagonal element is still rotated away.
    EigenJacobi(Sym3(1, 2, 3, 1e-12, 0, 0), d, v);
    EXPECT_NEAR(d(1, 1), 3, 1e-15);
    EXPECT_NEAR(d(2, 2), 2, 1e-15);
    EXPECT_NEAR(d(3, 3), 1, 1e-15);
    ExpectColumn(v, 1, 0, 0, 1, 1e-20);
    ExpectColumn(v, 2, 1e-12, 1, 0, 1e-20);
    ExpectColumn(v, 3, 1, -1e-12, 0, 1e-20);
}

// Checked against the definition (A v = lambda v), orthonormality and the
// matrix invariants (trace, sum of principal minors, determinant) instead of
// against another solver.
TEST(EigenJacobi, RandomSymmetricMatricesSatisfyTheDefinition) {
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> off(-0.2, 0.2);
    std::uniform_real_distribution<double> diag(0.5, 1.5);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        const double scale = trial % 2 == 0 ? 1.0 : 1e-4;
        const Matrix a = Sym3(diag(gen) * scale, diag(gen) * scale, diag(gen) * scale, off(gen) * scale,
                              off(gen) * scale, off(gen) * scale);
        Matrix d, v;
        EigenJacobi(a, d, v);
        const double tol = 1e-9 * scale;
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= 3; ++i) {
                double av = 0;
                for (int j = 1; j <= 3; ++j)
                    av += a(i, j) * v(j, k);
                EXPECT_NEAR(av, d(k, k) * v(i, k), tol);
            }
            EXPECT_GE(v(3, k), 0);
            for (int m = 1; m <= 3; ++m) {
                double dot = 0;
                for (int i = 1; i <= 3; ++i)
                    dot += v(i, k) * v(i, m);
                EXPECT_NEAR(dot, k == m ? 1 : 0, 1e-12);
                if (m != k) {
                    EXPECT_EQ(d(k, m), 0);
                }
            }
        }
        EXPECT_GE(d(1, 1), d(2, 2));
        EXPECT_GE(d(2, 2), d(3, 3));
        const double trace = a(1, 1) + a(2, 2) + a(3, 3);
        const double minors = a(1, 1) * a(2, 2) - a(1, 2) * a(1, 2) + a(2, 2) * a(3, 3) - a(2, 3) * a(2, 3) +
                              a(1, 1) * a(3, 3) - a(1, 3) * a(1, 3);
        const double det = a(1, 1) * (a(2, 2) * a(3, 3) - a(2, 3) * a(2, 3)) -
                           a(1, 2) * (a(1, 2) * a(3, 3) - a(2, 3) * a(1, 3)) +
                           a(1, 3) * (a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3));
        EXPECT_NEAR(d(1, 1) + d(2, 2) + d(3, 3), trace, tol);
        EXPECT_NEAR(d(1, 1) * d(2, 2) + d(2, 2) * d(3, 3) + d(1, 1) * d(3, 3), minors, tol * scale);
        EXPECT_NEAR(d(1, 1) * d(2, 2) * d(3, 3), det, tol * scale * scale);
    }
}

// Nearly isotropic tensors keep the solver turning until the sweep cap in many
// cases; what it returns there must still be accurate to rounding.
TEST(EigenJacobi, NearlyIsotropicTensorsAreAccurateAtTheSweepCap) {
    std::mt19937 gen(31);
    std::uniform_real_distribution<double> tiny(-1e-8, 1e-8);
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(trial);
        const Matrix a = Sym3(1 + tiny(gen), 1 + tiny(gen), 1 + tiny(gen), tiny(gen), tiny(gen), tiny(gen));
        Matrix d, v;
        EigenJacobi(a, d, v);
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= 3; ++i) {
                double av = 0;
                for (int j = 1; j <= 3; ++j)
                    av += a(i, j) * v(j, k);
                EXPECT_NEAR(av, d(k, k) * v(i, k), 1e-14);
            }
            for (int m = 1; m <= 3; ++m) {
                double dot = 0;
                for (int i = 1; i <= 3; ++i)
                    dot += v(i, k) * v(i, m);
                EXPECT_NEAR(dot, k == m ? 1 : 0, 1e-14);
            }
        }
        EXPECT_GE(d(1, 1), d(2, 2));
        EXPECT_GE(d(2, 2), d(3, 3));
        EXPECT_NEAR(d(1, 1) + d(2, 2) + d(3, 3), a(1, 1) + a(2, 2) + a(3, 3), 1e-14);
    }
}

// Regression: without a sweep limit a NaN element kept the solver turning for ever.
TEST(EigenJacobi, NonFiniteInputEnds) {
    Matrix d, v;
    EigenJacobi(Sym3(1, 2, 3, std::numeric_limits<double>::quiet_NaN(), 0.1, 0.2), d, v);
    EigenJacobi(Sym3(1, 2, 3, std::numeric_limits<double>::infinity(), 0.1, 0.2), d, v);
    EXPECT_EQ(d.Rows(), 3);
}

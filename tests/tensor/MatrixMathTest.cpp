/*
 * Exercises the 1-indexed matrix helpers on small hand-worked cases and on seeded random matrices.
 * Make builds inputs from row-major lists, and GaussDeterminant gives a determinant that does not
 * depend on Cofactor or InvertMatrix. Checks cover products, transposes, in-place calls where
 * output and input are the same object, column sign normalisation, determinants, inversion, the
 * error raised for each shape mismatch, and edge values of the inverse trigonometric functions.
 */
#include "MatrixMath.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

// Reads values row by row with no bound check on the iterator, so the list must hold exactly rows
// * cols values.
Matrix Make(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    auto it = rowMajor.begin();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            m(r, c) = *it++;
    return m;
}

// Determinant by Gaussian elimination with partial pivoting: an independent reference.
double GaussDeterminant(Matrix a) {
    const int n = a.Rows();
    double det = 1;
    for (int k = 1; k <= n; ++k) {
        // Takes the row with the largest magnitude in column k at or below the diagonal, which
        // keeps the multipliers f at most 1 in size.
        int pivot = k;
        for (int r = k + 1; r <= n; ++r)
            if (std::fabs(a(r, k)) > std::fabs(a(pivot, k)))
                pivot = r;
        // The largest candidate being zero means column k is zero from row k down, so the matrix
        // is singular.
        if (a(pivot, k) == 0)
            return 0;
        if (pivot != k) {
            for (int c = 1; c <= n; ++c)
                std::swap(a(k, c), a(pivot, c));
            // Each row swap flips the determinant's sign.
            det = -det;
        }
        // After elimination the determinant is the product of the pivots.
        det *= a(k, k);
        for (int r = k + 1; r <= n; ++r) {
            const double f = a(r, k) / a(k, k);
            // Columns left of k are already zero below the diagonal, so the update starts at
            // column k.
            for (int c = k; c <= n; ++c)
                a(r, c) -= f * a(k, c);
        }
    }
    return det;
}

Matrix RandomMatrix(int n, std::mt19937& gen) {
    std::uniform_real_distribution<double> dist(-2, 2);
    Matrix m(n, n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            m(r, c) = dist(gen);
    return m;
}

} // namespace

TEST(MatrixMath, TensorVectorConvertRoundTrip) {
    TensorVector v;
    for (int i = 1; i <= 6; ++i)
        v[i] = i;
    Matrix m(3, 3);
    // Flag 0 expands the six components into a symmetric matrix: 1 to 3 on the diagonal, 4 at
    // (1,2), 5 at (2,3) and 6 at (1,3).
    TensorVectorConvert(m, v, 0);
    const Matrix expected = Make(3, 3, {1, 4, 6, 4, 2, 5, 6, 5, 3});
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(m(r, c), expected(r, c)) << r << "," << c;
    TensorVector back;
    // Flag 1 packs the matrix back into the same component order.
    TensorVectorConvert(m, back, 1);
    EXPECT_EQ(back, v);
}

TEST(MatrixMath, MxabatRoundsToFloatAndAllowsAliasing) {
    Matrix identity = Make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    Matrix b = Make(3, 3, {1.0123456789, 0.1234567891, 0, 0.1234567891, 0.98765432109, 0, 0, 0, 1.1});
    Matrix c(3, 3);
    Mxabat(identity, b, c);
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(c(r, k), static_cast<double>(static_cast<float>(b(r, k))));

    // A 90 degree turn about z: K11 and K22 swap, K12 changes sign (hand result).
    const Matrix rot = Make(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 1});
    Matrix m = Make(3, 3, {1, 0.1, 0.3, 0.1, 2, 0.2, 0.3, 0.2, 3});
    // Input and output are the same object. For R = rot, (R m R^T)(1,1) = m(2,2) = 2 and (1,2) =
    // -m(2,1) = -0.1.
    Mxabat(rot, m, m);
    const Matrix expected = Make(3, 3, {2, -0.1, -0.2, -0.1, 1, 0.3, -0.2, 0.3, 3});
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(m(r, k), static_cast<double>(static_cast<float>(expected(r, k))));
}

TEST(MatrixMath, ProductsComputeAndRotateInPlace) {
    const Matrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix b = Make(3, 2, {7, 8, 9, 10, 11, 12});
    Matrix c(2, 2);
    // For example, (1,1) = 1*7 + 2*9 + 3*11 = 58.
    Mxmpy(a, b, c);
    EXPECT_EQ(c(1, 1), 58);
    EXPECT_EQ(c(1, 2), 64);
    EXPECT_EQ(c(2, 1), 139);
    EXPECT_EQ(c(2, 2), 154);

    const Matrix rot = Make(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 1});
    Vector u{1, 2, 3};
    // Rotates (1, 2, 3) in place to (-2, 1, 3).
    Mvmpy(rot, u, u);
    EXPECT_EQ(u[1], -2);
    EXPECT_EQ(u[2], 1);
    EXPECT_EQ(u[3], 3);

    double s = 0;
    Vvmpy(Vector{1, 2, 3}, Vector{4, 5, 6}, s);
    EXPECT_EQ(s, 32);

    Matrix t(3, 2);
    Transpose(a, t);
    EXPECT_EQ(t(3, 1), 3);
    EXPECT_EQ(t(1, 2), 4);

    ZeroVector(u);
    ZeroMatrix(t);
    EXPECT_EQ(u[3], 0);
    EXPECT_EQ(t(3, 2), 0);
}

TEST(MatrixMath, NormalizeColumnSignsTurnsNegativeLastElements) {
    const Matrix a = Make(3, 3, {1, 2, 3, 4, 5, 6, 0, -0.5, 0.5});
    Matrix b(3, 3);
    // With the flag false the columns come back unchanged.
    NormalizeColumnSigns(a, b, false);
    EXPECT_EQ(b(1, 2), 2);
    EXPECT_EQ(b(3, 2), -0.5);
    // With the flag true only column 2, whose last element is negative, is negated.
    NormalizeColumnSigns(a, b, true);
    EXPECT_EQ(b(1, 1), 1); // last element 0: unchanged
    EXPECT_EQ(b(1, 2), -2);
    EXPECT_EQ(b(2, 2), -5);
    EXPECT_EQ(b(3, 2), 0.5);
    EXPECT_EQ(b(1, 3), 3);
    Matrix inPlace = a;
    NormalizeColumnSigns(inPlace, inPlace, true);
    EXPECT_EQ(inPlace(3, 2), 0.5);

    // The scripted boxes record prompts instead of showing them. A 3 x 2 output reports "Error 13"
    // once, and wrong(1,2) does not receive the negated value -2.
    ScriptedMessageBoxes boxes;
    Matrix wrong(3, 2);
    NormalizeColumnSigns(a, wrong, true);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "Error 13");
    EXPECT_FALSE(boxes.Shown()[0].Custom);
    EXPECT_EQ(wrong(1, 2), 0);
}

TEST(MatrixMath, CofactorAndDeterminant) {
    // Indices 0, 0 make Cofactor return the whole determinant; a 1 x 1 matrix gives its only
    // element.
    EXPECT_EQ(Cofactor(Make(1, 1, {7.5}), 0, 0), 7.5);
    EXPECT_EQ(Cofactor(Make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 0, 0), 1);
    const Matrix a = Make(3, 3, {2, 3, 5, 7, 11, 13, 17, 19, 23});
    // Cofactor(a, i, j) is (-1)^(i+j) times the minor without row i and column j. For example,
    // (1,2) gives -(161 - 221) = 60.
    EXPECT_EQ(Cofactor(a, 1, 1), 11 * 23 - 13 * 19);
    EXPECT_EQ(Cofactor(a, 1, 2), -(7 * 23 - 13 * 17));
    EXPECT_EQ(Cofactor(a, 3, 2), -(2 * 13 - 5 * 7));

    std::mt19937 gen(4);
    for (int n = 2; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const Matrix m = RandomMatrix(n, gen);
        EXPECT_NEAR(Cofactor(m, 0, 0), GaussDeterminant(m),
                    1e-10 * std::max(1.0, std::fabs(GaussDeterminant(m))));
    }
    try {
        // An 11 x 11 matrix raises runtime error 9.
        Cofactor(Matrix(11, 11), 0, 0);
        ADD_FAILURE() << "no error for 11 rows";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

TEST(MatrixMath, InvertMatrix) {
    std::mt19937 gen(7);
    const Matrix a = RandomMatrix(6, gen);
    Matrix inv(6, 6);
    double det = 0;
    // The determinant comes back through det along with the inverse.
    InvertMatrix(a, inv, det);
    EXPECT_NEAR(det, GaussDeterminant(a), 1e-10 * std::fabs(det));
    Matrix product(6, 6);
    Mxmpy(a, inv, product);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_NEAR(product(r, c), r == c ? 1 : 0, 1e-10);

    // Rows 1 and 2 are equal, so the determinant is zero.
    const Matrix singular = Make(3, 3, {1, 2, 3, 1, 2, 3, 4, 5, 6});
    Matrix copy(3, 3);
    InvertMatrix(singular, copy, det);
    // A singular input yields det 0, and the output is a plain copy of the input, not an inverse.
    EXPECT_EQ(det, 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(copy(r, c), singular(r, c));
}

TEST(MatrixMath, MismatchedShapesRaiseError999) {
    const Matrix m33(3, 3);
    const Matrix m32(3, 2);
    Matrix out33(3, 3);
    Matrix out32(3, 2);
    Vector v3(3), v2(2);
    double s = 0;
    struct Row {
        const char* name;
        const char* source;
        const char* description;
        std::function<void()> call;
    };
    // In each call the inner or output dimensions disagree. For example, the transpose of a 3 x 2
    // matrix needs a 2 x 3 target.
    const Row rows[] = {
        {"Transpose", "Sub Transpose", "Matrix dimension mismatch", [&] { Transpose(m32, out32); }},
        {"Mxmpy", "Sub Mxmpy", "Dimension mismatch", [&] { Mxmpy(m32, m33, out33); }},
        {"Mvmpy", "Sub Mvmpy", "Dimension mismatch", [&] { Mvmpy(m32, v3, v3); }},
        {"Mxabat", "Sub Mxabat", "Dimension mismatch", [&] { Mxabat(m33, m32, out33); }},
        {"Vvmpy", "Sub Vvmpy", "Dimension mismatch", [&] { Vvmpy(v3, v2, s); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 999);
            EXPECT_EQ(e.Source(), row.source);
            EXPECT_EQ(e.Description(), row.description);
        }
    }
}

TEST(MatrixMath, InverseTrigonometry) {
    // Constants: pi is the float 3.1415927 = 3.1415927410125732; 2 atan(1) is the double pi / 2.
    const double pf = 3.1415927410125732;
    struct Row {
        const char* name;
        double value;
        double expected;
    };
    // At ±1 and on the axes the results are exact multiples of the float pi. ArcCos just outside
    // [-1, 1] gives 0 or pi rather than NaN, and ArcTan2 takes y first and returns 0 at the
    // origin.
    const Row rows[] = {
        {"ArcSinOne", ArcSin(1), pf / 2},
        {"ArcSinMinusOne", ArcSin(-1), -pf / 2},
        {"ArcSinHalf", ArcSin(0.5), 0.5235987755982989},
        {"ArcCosOne", ArcCos(1), 0},
        {"ArcCosMinusOne", ArcCos(-1), pf},
        {"ArcCosZero", ArcCos(0), 1.5707963267948966},
        {"ArcCosJustAboveOne", ArcCos(1.0000000000000002), 0},
        {"ArcCosJustBelowMinusOne", ArcCos(-1.0000000000000002), pf},
        {"ArcTan2Origin", ArcTan2(0, 0), 0},
        {"ArcTan2Up", ArcTan2(1, 0), pf / 2},
        {"ArcTan2Down", ArcTan2(-1, 0), -pf / 2},
        {"ArcTan2West", ArcTan2(0, -1), pf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value, row.expected);
    }
    // A small negative y with negative x lands near -pi rather than +pi.
    EXPECT_NEAR(ArcTan2(-0.0001, -1), -M_PI, 2e-4);
    EXPECT_LT(ArcTan2(-0.0001, -1), -3.14);
}

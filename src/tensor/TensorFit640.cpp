/*
 * Fits the six tensor components by least squares to readings taken at Positions640 positions of a
 * turning specimen. From the fit it derives the principal values, their errors, the confidence
 * angles of the principal directions and F statistics. FitTensorFromReadings builds the design
 * matrix with Build640DesignMatrix and solves the normal equations with the adjugate inverse. It
 * decomposes the fitted tensor with EigenJacobi and propagates the residual variance through
 * ErrorPropagation and Mxabat. Readings are scaled by the instrument state before the fit, and the
 * principal values are optionally corrected by AdjustReading and then normalised by their mean
 * absolute value.
 */
#include "TensorFit640.h"

#include "EigenJacobi.h"
#include "InstrumentState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Unknowns = 6;
constexpr int DegreesOfFreedom = Positions640 - Unknowns;
// The first reading is taken this far before the nominal zero position.
constexpr double FitStartAngle = -4.3;

// Rows 1-3: how each principal value moves with the six components; rows 4-6:
// how the principal directions turn toward each other, over their separation.
void ErrorPropagation(const Matrix& V, const Arr1<double, 6>& K, Matrix& G) {
    G.Resize(Unknowns, Unknowns);
    // u(r, ·) is eigenvector r, a column of V: a row of V would give errors that
    // do not match the scatter of repeated fits
    auto u = [&](int r, int c) { return V(c, r); };
    for (int r = 1; r <= 3; ++r) {
        // Squares and doubled cross-products of eigenvector r follow the pattern of a design row,
        // so row r applied to the six components gives the value along that direction.
        G(r, 1) = u(r, 1) * u(r, 1);
        G(r, 2) = u(r, 2) * u(r, 2);
        G(r, 3) = u(r, 3) * u(r, 3);
        G(r, 4) = 2 * u(r, 1) * u(r, 2);
        G(r, 5) = 2 * u(r, 2) * u(r, 3);
        G(r, 6) = 2 * u(r, 1) * u(r, 3);
    }
    const int pairs[3][2] = {{1, 2}, {2, 3}, {1, 3}};
    for (int p = 0; p < 3; ++p) {
        int a = pairs[p][0], b = pairs[p][1], row = 4 + p;
        // Equal principal values make d zero and the row infinite, and the caller's finiteness
        // test then returns false.
        double d = std::fabs(K[a] - K[b]);
        G(row, 1) = u(a, 1) * u(b, 1) / d;
        G(row, 2) = u(a, 2) * u(b, 2) / d;
        G(row, 3) = u(a, 3) * u(b, 3) / d;
        G(row, 4) = (u(a, 1) * u(b, 2) + u(a, 2) * u(b, 1)) / d;
        G(row, 5) = (u(a, 2) * u(b, 3) + u(a, 3) * u(b, 2)) / d;
        G(row, 6) = (u(a, 1) * u(b, 3) + u(a, 3) * u(b, 1)) / d;
    }
}

// Rounding can leave a variance a hair below zero where it is truly zero.
double RootOfVariance(double variance) {
    return std::sqrt(std::max(0.0, variance));
}

double FFromAngle(double degrees) {
    // At 10 degrees, tan^2 is 0.0311, so F = 3.2 / 0.1244, about 25.7.
    double t = std::tan(degrees / DegF);
    return 3.2 / (4 * t * t);
}

} // namespace

void Build640DesignMatrix(double StartAngle, int16_t Turns, Matrix& M) {
    const double s3 = std::sqrt(3.0);
    for (int i = 1; i <= Positions640; ++i) {
        // Positions are counted in 64ths of a turn. StartAngle / 5.625 converts degrees to
        // positions, each turn adds 64, and A = p pi / 32 is that position in radians. Each row
        // then turns the six components into the reading along (L1, L2, L3).
        double p = StartAngle / 5.625 + 64.0 * Turns + (i - 1);
        double A = p * PiF / 32;
        double B = 2.6 * A;
        double sa = std::sin(A), ca = std::cos(A), sb = std::sin(B), cb = std::cos(B);
        double L1 = sa * (sb / s3 - cb / 3 + 1.0 / 3) + ca * (2 * cb / 3 + 1.0 / 3);
        double L2 = ca * (-sb / s3 - cb / 3 + 1.0 / 3) + sa * (2 * cb / 3 + 1.0 / 3);
        double L3 = ca * (sb / s3 - cb / 3 + 1.0 / 3) + sa * (-sb / s3 - cb / 3 + 1.0 / 3);
        M(i, 1) = L1 * L1;
        M(i, 2) = L2 * L2;
        M(i, 3) = L3 * L3;
        M(i, 4) = 2 * L1 * L2;
        M(i, 5) = 2 * L2 * L3;
        M(i, 6) = 2 * L1 * L3;
    }
}

void AdjustReading(double& x) {
    // For x = 0.3 the result is 0.3 / 0.9, about 0.333.
    x = x / (1 - x / 3);
}

void ScaleReading(double& x, float Divisor, float Multiplier) {
    // Multiplier / Divisor is a float division. A zero divisor leaves x unscaled.
    if (Divisor != 0)
        x = x * static_cast<float>(Multiplier / Divisor);
}

// The second double and the third Arr1 are unused. A false return still leaves every output
// overwritten.
bool FitTensorFromReadings(const Arr1<double, Positions640>& Readings, double, double Offset,
                           const AnisoSettings& settings, double& Kmean, double& KmeanErr,
                           TensorVector& Tensor, Arr1<double, 6>& K, Arr1<double, 6>& KErr,
                           Arr1<double, 3>& EllA, Arr1<double, 3>& EllB, Arr1<double, 3>&,
                           Arr0<double, 3>& FTest) {
    Matrix M(Positions640, Unknowns), Mt(Unknowns, Positions640), N(Unknowns, Unknowns);
    Matrix Ninv(Unknowns, Unknowns), P(Unknowns, Positions640);
    Build640DesignMatrix(FitStartAngle, 0, M);
    Transpose(M, Mt);
    Mxmpy(Mt, M, N);
    double det = 0;
    InvertMatrix(N, Ninv, det);
    // P = (M^T M)^-1 M^T maps readings to the six components. The design does not depend on the
    // readings, so det reflects only the positions.
    Mxmpy(Ninv, Mt, P);

    Vector y(Positions640), t(Unknowns), f(Positions640);
    for (int i = 1; i <= Positions640; ++i) {
        y[i] = Readings[i] + Offset;
        ScaleReading(y[i], MeruxState.ReadingScale, 10);
    }
    Mvmpy(P, y, t);
    // f is the orthogonal projection of y, so yy - ff equals the residual sum of squares, clamped
    // at 0 against rounding.
    Mvmpy(M, t, f);
    double yy = 0, ff = 0;
    Vvmpy(y, y, yy);
    Vvmpy(f, f, ff);
    double s2 = std::max(0.0, (yy - ff) / DegreesOfFreedom);
    double s = std::sqrt(s2);

    TensorVector tv;
    for (int c = 1; c <= Unknowns; ++c)
        tv[c] = t[c];
    Matrix T(3, 3), D, V;
    TensorVectorConvert(T, tv, 0);
    EigenJacobi(T, D, V);
    NormalizeColumnSigns(V, V, true);
    // K[1..3] are the eigenvalues from D's diagonal, and K[4..6] take D's off-diagonals.
    TensorVectorConvert(D, K, 1);
    Kmean = (K[1] + K[2] + K[3]) / 3;

    Matrix G, C(Unknowns, Unknowns);
    ErrorPropagation(V, K, G);
    // C = G Ninv G^T. Multiplied by s2, rows 1-3 give the variances of the principal values and
    // rows 4-6 those of the angle terms.
    Mxabat(G, Ninv, C);
    for (int j = 1; j <= 3; ++j)
        KErr[j] = 1.96 * RootOfVariance(s2 * C(j, j));
    KmeanErr = std::sqrt(KErr[1] * KErr[1] + KErr[2] * KErr[2] + KErr[3] * KErr[3]) / 3;

    double q = std::atan(std::sqrt(6.4) * s);
    double e12 = DegF * q * RootOfVariance(C(4, 4));
    double e23 = DegF * q * RootOfVariance(C(5, 5));
    double e13 = DegF * q * RootOfVariance(C(6, 6));
    // Each axis gets the angles to its two neighbours: axis 1 pairs with 3 and 2, axis 2 with 1
    // and 3, and axis 3 with 2 and 1.
    EllA[1] = e13, EllA[2] = e12, EllA[3] = e23;
    EllB[1] = e12, EllB[2] = e23, EllB[3] = e13;

    double squares = K[1] * K[1] + K[2] * K[2] + K[3] * K[3];
    // 3 Kmean^2 - squares is minus the sum of squared deviations of K from their mean, hence the
    // fabs.
    FTest[0] = std::fabs(3 * (3 * Kmean * Kmean - squares)) / (s2 * (C(1, 1) + C(2, 2) + C(3, 3)));
    FTest[1] = FFromAngle(e12);
    FTest[2] = FFromAngle(e23);
    FTest[3] = FFromAngle(e13);

    if (settings.DemagFac)
        for (int j = 1; j <= 3; ++j) {
            AdjustReading(K[j]);
            AdjustReading(KErr[j]);
        }
    Kmean = (K[1] + K[2] + K[3]) / 3;
    // Divides by the mean of |K| rather than by Kmean: K = 2, 1, -0.5 gives m = 1.1667 while Kmean
    // = 0.8333.
    double m = (std::fabs(K[1]) + std::fabs(K[2]) + std::fabs(K[3])) / 3;
    KmeanErr = KmeanErr / m;
    for (int j = 1; j <= 3; ++j) {
        K[j] = K[j] / m;
        KErr[j] = KErr[j] / m;
    }

    Matrix Kdiag(3, 3), R(3, 3);
    TensorVectorConvert(Kdiag, K, 0);
    // Rebuilds the tensor from the normalised values along the fitted eigenvectors, R = V Kdiag
    // V^T.
    Mxabat(V, Kdiag, R);
    TensorVectorConvert(R, Tensor, 1);

    bool finite = std::isfinite(Kmean) && std::isfinite(KmeanErr) && std::isfinite(FTest[0]);
    for (int j = 1; j <= 3; ++j)
        finite = finite && std::isfinite(K[j]) && std::isfinite(EllA[j]) && std::isfinite(FTest[j]);
    // With det = 0, Ninv was only a copy of N, so the function returns false whatever the other
    // results are.
    return det != 0 && finite;
}

/*
 * Computes eigenvalues and eigenvectors of symmetric 3 x 3 matrices and the outlines of bootstrap
 * confidence regions about principal axes. Jacobi sweeps the three upper elements, zeroing one at
 * a time through RotateAway, which turns the affected element pairs with RotatePair, and then
 * orders the result with SortDescending. BootEllipses reads replicate eigenvectors already in the
 * mean frame. It fits an ellipse to the spread of their two tangent components about each axis, as
 * picked by TangentA and TangentB, and writes the outline points as unit vectors.
 */
#include "BootEllipses.h"

#include <cmath>
#include <utility>

namespace {

// Both old values are read before either is written, since each new value needs the other's old
// one; tau is s/(1+c).
void RotatePair(Mat3& x, int r1, int c1, int r2, int c2, double s, double tau) {
    const double g = x(r1, c1);
    const double h = x(r2, c2);
    x(r1, c1) = g - s * (h + g * tau);
    x(r2, c2) = h + s * (g - h * tau);
}

// One Jacobi rotation zeroing matrix(p, q).
void RotateAway(Mat3& matrix, Arr1<double, 3>& values, Mat3& vectors, Arr1<double, 3>& z, int p, int q,
                double g) {
    double h = values[q] - values[p];
    double t;
    // When the diagonal difference h dwarfs 100 times the element, the tangent is taken as
    // element/h, so theta is never squared.
    if (std::fabs(h) + g == std::fabs(h)) {
        t = matrix(p, q) / h;
    } else {
        // Otherwise t is the smaller root of t^2 + 2 theta t - 1 = 0, so its size is at most 1 (an
        // angle of at most 45 degrees) and its sign follows theta.
        const double theta = 0.5 * h / matrix(p, q);
        t = 1 / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        if (theta < 0)
            t = -t;
    }
    const double c = 1 / std::sqrt(t * t + 1);
    const double s = t * c;
    const double tau = s / (1 + c);
    h = t * matrix(p, q);
    // z collects this sweep's diagonal shifts so that Jacobi can rebuild the values from a running
    // sum after the sweep.
    z[p] -= h;
    z[q] += h;
    values[p] -= h;
    values[q] += h;
    matrix(p, q) = 0;
    // The three loops split the other elements by where j falls relative to p and q, so only
    // elements above the diagonal are read or written.
    for (int j = 1; j <= p - 1; ++j)
        RotatePair(matrix, j, p, j, q, s, tau);
    for (int j = p + 1; j <= q - 1; ++j)
        RotatePair(matrix, p, j, j, q, s, tau);
    for (int j = q + 1; j <= 3; ++j)
        RotatePair(matrix, p, j, q, j, s, tau);
    for (int j = 1; j <= 3; ++j)
        RotatePair(vectors, j, p, j, q, s, tau);
}

// The >= picks the last of equal values; it is swapped to position i together with its eigenvector
// column.
void SortDescending(Arr1<double, 3>& values, Mat3& vectors) {
    for (int i = 1; i <= 2; ++i) {
        int k = i;
        double v = values[i];
        for (int j = i + 1; j <= 3; ++j)
            if (values[j] >= v) {
                k = j;
                v = values[j];
            }
        if (k == i)
            continue;
        values[k] = values[i];
        values[i] = v;
        for (int r = 1; r <= 3; ++r)
            std::swap(vectors(r, i), vectors(r, k));
    }
}

// The two tangent axes of each principal axis.
constexpr int TangentA[4] = {0, 2, 1, 2};
// Axis 1 takes 2 and 3, axis 2 takes 1 and 3, axis 3 takes 2 and 1; index 0 is unused.
constexpr int TangentB[4] = {0, 3, 3, 1};

// Chi-square for 2 degrees of freedom at 95 %.
constexpr double ChiSquare95 = 5.9914645464;

} // namespace

void Jacobi(Mat3& matrix, Arr1<double, 3>& values, Mat3& vectors) {
    constexpr int n = 3;
    Arr1<double, 3> acc, z;
    for (int p = 1; p <= n; ++p) {
        for (int q = 1; q <= n; ++q)
            vectors(p, q) = p == q ? 1 : 0;
        acc[p] = values[p] = matrix(p, p);
        z[p] = 0;
    }
    for (int sweep = 1; sweep <= 50; ++sweep) {
        double sm = 0;
        for (int p = 1; p <= n - 1; ++p)
            for (int q = p + 1; q <= n; ++q)
                sm += std::fabs(matrix(p, q));
        if (sm == 0)
            break;
        // The first three sweeps rotate only elements above 0.2 sm / 9; from sweep 4 on, any
        // nonzero element qualifies.
        const double threshold = sweep < 4 ? 0.2 * sm / (n * n) : 0;
        for (int p = 1; p <= n - 1; ++p)
            for (int q = p + 1; q <= n; ++q) {
                const double g = 100 * std::fabs(matrix(p, q));
                // After sweep 4, an element too small to change either diagonal value even at 100
                // times its size is zeroed without a rotation.
                if (sweep > 4 && std::fabs(values[p]) + g == std::fabs(values[p]) &&
                    std::fabs(values[q]) + g == std::fabs(values[q]))
                    matrix(p, q) = 0;
                else if (std::fabs(matrix(p, q)) > threshold)
                    RotateAway(matrix, values, vectors, z, p, q, g);
            }
        for (int p = 1; p <= n; ++p) {
            acc[p] += z[p];
            values[p] = acc[p];
            z[p] = 0;
        }
    }
    SortDescending(values, vectors);
}

void BootEllipses(List1<Mat3>& bootVectors, int nBoot, int nPoints, List1<Mat3>& outlines) {
    // q points per quarter: with nPoints = 8, q = 2 and u runs 0, bAxis/2, bAxis.
    const int q = nPoints / 4;
    for (int j = 1; j <= 3; ++j) {
        const int a = TangentA[j];
        const int b = TangentB[j];
        double m = 0, sa = 0, sb = 0;
        for (int r = 1; r <= nBoot; ++r) {
            Mat3& vec = bootVectors[r];
            // Flipping every vector that points away from axis j puts the cloud on one side; m is
            // then the mean along-axis component, and sa and sb are the mean squared tangent
            // components.
            if (vec(j, j) < 0)
                vec(j, j) = -vec(j, j);
            m += vec(j, j);
            sa += vec(a, j) * vec(a, j);
            sb += vec(b, j) * vec(b, j);
        }
        m /= nBoot;
        sa /= nBoot;
        sb /= nBoot;
        Arr1<double, 51> u, v;
        if (m > 0) {
            // The outline is the ellipse u^2/(k sb) + v^2/(k sa) = 1, with k = 5.99/m^2; bAxis is
            // its semi-axis towards b.
            const double k = ChiSquare95 / m / m;
            const double bAxis = std::sqrt(k * sb);
            for (int i = 1; i <= q; ++i) {
                u[i] = (i - 1) * bAxis / q;
                // no spread towards b: the arc's limit, with the same spacing
                const double along = (i - 1) / static_cast<double>(q);
                v[i] =
                    sb > 0 ? std::sqrt(sa * (k - u[i] * u[i] / sb)) : std::sqrt(k * sa * (1 - along * along));
            }
            u[q + 1] = bAxis;
            v[q + 1] = 0;
        } // else every point stays at the axis: the region cannot be measured
        // Points 1, q+1, 2q+1 and 3q+1 are the semi-axis ends; the loop mirrors the rest, e.g.
        // with q = 2, point 2 = (v2, u2), 4 = (-v2, u2), 6 = (-v2, -u2) and 8 = (v2, -u2).
        Arr1<double, 200> second, third;
        second[1] = v[1];
        third[1] = u[1];
        second[q + 1] = v[q + 1];
        third[q + 1] = u[q + 1];
        second[2 * q + 1] = -v[1];
        third[2 * q + 1] = u[1];
        second[3 * q + 1] = v[q + 1];
        third[3 * q + 1] = -u[q + 1];
        for (int i = 2; i <= q; ++i) {
            const int points[4] = {i, 2 * q + 2 - i, 2 * q + i, 4 * q + 2 - i};
            const double signV[4] = {1, -1, -1, 1};
            const double signU[4] = {1, 1, -1, -1};
            for (int n = 0; n < 4; ++n) {
                second[points[n]] = signV[n] * v[i];
                third[points[n]] = signU[n] * u[i];
            }
        }
        for (int p = 1; p <= 4 * q; ++p) {
            // The along-axis coordinate makes each point a unit vector, and it is clamped to 0
            // when the tangent offsets exceed length 1.
            const double w = 1 - second[p] * second[p] - third[p] * third[p];
            Mat3& out = outlines[p];
            out(j, j) = w < 0 ? 0 : std::sqrt(w);
            out(a, j) = second[p];
            out(b, j) = third[p];
        }
    }
}

#include "BootStat.h"
#include "Clock.h"
#include "GaussTable.h"
#include "MainFormDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

Mat3 Diagonal(double a, double b, double c) {
    Mat3 m;
    m(1, 1) = a;
    m(2, 2) = b;
    m(3, 3) = c;
    return m;
}

struct BootOutput {
    Mat3 meanTensor, meanVectors;
    Arr1<double, 3> meanValues;
    List1<Mat3> bootTensors, bootVectors, outlines;
    List1<Arr1<double, 3>> bootValues;
    Arr2<double, 3, 2> limits;
    BootOutput() {
        bootTensors.ReDim(1000);
        bootVectors.ReDim(1000);
        bootValues.ReDim(1000);
        outlines.ReDim(200);
    }
    void Run(const Matrix& tensors, int count) {
        BootStrap(tensors, meanTensor, meanVectors, meanValues, bootTensors, bootVectors, bootValues, limits,
                  outlines, count, 500, 200);
    }
    bool operator==(const BootOutput&) const = default;
};

Matrix Columns(const std::vector<std::array<double, 6>>& tensors) {
    Matrix m(6, static_cast<int>(tensors.size()));
    for (size_t k = 0; k < tensors.size(); ++k)
        for (int i = 1; i <= 6; ++i)
            m(i, static_cast<int>(k) + 1) = tensors[k][static_cast<size_t>(i - 1)];
    return m;
}

} // namespace

TEST(BootStat, JacobiSortsAndSolves) {
    Mat3 m = Diagonal(2, 5, 3);
    Arr1<double, 3> values;
    Mat3 vectors;
    Jacobi(m, values, vectors);
    EXPECT_EQ(values[1], 5);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(values[3], 2);
    const int expectedAxis[4] = {0, 2, 3, 1}; // columns e2, e3, e1
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(vectors(i, k), i == expectedAxis[k] ? 1 : 0);

    m = Diagonal(4, 4, 1); // the later of equal values moves forward
    Jacobi(m, values, vectors);
    EXPECT_EQ(vectors(2, 1), 1);
    EXPECT_EQ(vectors(1, 2), 1);
    EXPECT_EQ(vectors(3, 3), 1);

    std::mt19937 gen(9);
    std::uniform_real_distribution<double> dist(-1, 1);
    for (int trial = 0; trial < 200; ++trial) {
        Mat3 a;
        for (int i = 1; i <= 3; ++i)
            for (int j = i; j <= 3; ++j)
                a(i, j) = a(j, i) = dist(gen);
        Mat3 copy = a;
        Jacobi(copy, values, vectors);
        EXPECT_GE(values[1], values[2]);
        EXPECT_GE(values[2], values[3]);
        for (int k = 1; k <= 3; ++k)
            for (int i = 1; i <= 3; ++i) {
                double av = 0;
                for (int j = 1; j <= 3; ++j)
                    av += a(i, j) * vectors(j, k);
                EXPECT_NEAR(av, values[k] * vectors(i, k), 1e-12);
            }
    }
}

TEST(BootStat, PercentileRanks) {
    // Values 1..n in scrambled order: the limits are read off the sorted ranks.
    for (int n : {500, 400}) {
        SCOPED_TRACE(n);
        List1<Arr1<double, 3>> samples;
        samples.ReDim(n);
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[static_cast<size_t>(i)] = i + 1;
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        for (int r = 1; r <= n; ++r) {
            samples[r][1] = order[static_cast<size_t>(r - 1)];
            samples[r][2] = -order[static_cast<size_t>(r - 1)];
            samples[r][3] = 7;
        }
        Arr2<double, 3, 2> limits;
        BootPercentiles(samples, n, limits);
        if (n == 500) { // h = 12.5 and 487.5: the 13th and 488th smallest
            EXPECT_EQ(limits(1, 1), 13);
            EXPECT_EQ(limits(1, 2), 488);
            EXPECT_EQ(limits(2, 1), -488);
            EXPECT_EQ(limits(2, 2), -13);
        } else { // h = 10 and 390: means of neighbours
            EXPECT_EQ(limits(1, 1), 10.5);
            EXPECT_EQ(limits(1, 2), 390.5);
        }
        EXPECT_EQ(limits(3, 1), 7);
    }
}

TEST(BootStat, EllipseOutline) {
    // A cloud about axis 1: along-axis 0.99 (one replicate pointing the other
    // way counts with its absolute value), tangent components +-0.1 towards
    // axis 2 and +-0.05 towards axis 3. Hand values: m = 0.99, sa = 0.01,
    // sb = 0.0025, k = 5.9914645464 / 0.99^2, A = sqrt(k sa), B = sqrt(k sb).
    List1<Mat3> vectors;
    vectors.ReDim(4);
    const double a2[4] = {0.1, -0.1, 0.1, -0.1};
    const double a3[4] = {0.05, 0.05, -0.05, -0.05};
    for (int r = 1; r <= 4; ++r) {
        vectors[r](1, 1) = r == 2 ? -0.99 : 0.99;
        vectors[r](2, 1) = a2[r - 1];
        vectors[r](3, 1) = a3[r - 1];
        for (int j = 2; j <= 3; ++j)
            vectors[r](j, j) = 1; // axes 2, 3 without spread
    }
    List1<Mat3> outlines;
    outlines.ReDim(200);
    BootEllipses(vectors, 4, 200, outlines);
    EXPECT_EQ(vectors[2](1, 1), 0.99);
    const double k = 5.9914645464 / 0.99 / 0.99;
    const double bigA = std::sqrt(k * 0.01), bigB = std::sqrt(k * 0.0025);
    struct Point {
        int p;
        double second, third;
    };
    const Point ends[] = {{1, bigA, 0}, {51, 0, bigB}, {101, -bigA, 0}, {151, 0, -bigB}};
    for (const Point& e : ends) {
        SCOPED_TRACE(e.p);
        EXPECT_NEAR(outlines[e.p](2, 1), e.second, 1e-15);
        EXPECT_NEAR(outlines[e.p](3, 1), e.third, 1e-15);
        EXPECT_NEAR(outlines[e.p](1, 1), std::sqrt(1 - e.second * e.second - e.third * e.third), 1e-15);
    }
    // Points 2 and 200 mirror each other across the first tangent axis, and
    // every point lies on the ellipse (x/A)^2 + (y/B)^2 = 1.
    EXPECT_EQ(outlines[2](2, 1), outlines[200](2, 1));
    EXPECT_EQ(outlines[2](3, 1), -outlines[200](3, 1));
    for (int p = 1; p <= 200; ++p) {
        const double x = outlines[p](2, 1) / bigA, y = outlines[p](3, 1) / bigB;
        EXPECT_NEAR(x * x + y * y, 1, 1e-12) << p;
    }
    // Axis 2: tangent axes 1 then 3; no spread, so a region of no width at the axis.
    EXPECT_EQ(outlines[1](2, 2), 1);
    EXPECT_EQ(outlines[1](1, 2), 0);
    EXPECT_EQ(outlines[1](3, 2), 0);
}

TEST(BootStat, ResamplingReadsTheTableInSequence) {
    FillGaussTable();
    // Two diagonal tensors differing in K11 only: the mean frame is the
    // coordinate frame, SD(K11) = sqrt(2 0.05^2) and every other SD is 0, so
    // replicate r's K11 is 1.15 + SD (z_a + z_b) / 2 with z_a, z_b the table
    // entries ((r - 1) 2 + k - 1) 6 + 1 for members k = 1, 2.
    const Matrix tensors = Columns({{1.2, 1.0, 0.8, 0, 0, 0}, {1.1, 1.0, 0.8, 0, 0, 0}});
    FakeMainForm form;
    double now = 1000;
    ScopedClock clock([&now] { return now += 0.25; });
    BootOutput out;
    out.Run(tensors, 2);
    const double sd = std::sqrt(2 * std::pow(static_cast<double>(1.2f) - 1.15, 2));
    for (int r : {1, 2, 500}) {
        SCOPED_TRACE(r);
        const double za = GaussTable[(r - 1) * 12 + 1], zb = GaussTable[(r - 1) * 12 + 7];
        EXPECT_NEAR(out.bootTensors[r](1, 1), 1.15 + sd * (za + zb) / 2, 2e-7);
        EXPECT_EQ(out.bootTensors[r](2, 2), 1.0);
        EXPECT_EQ(out.bootTensors[r](3, 3), 0.800000011920929); // 0.8 as a float, never drawn
        EXPECT_EQ(out.bootTensors[r](1, 2), 0);
    }
    EXPECT_EQ(out.bootValues[501][1], 0); // only NBoot rows are written
    EXPECT_EQ(form.calls, std::vector<std::string>{"Status 3  0.3 s"});

    // Same tensors, same results: every call reads the table from entry 1.
    BootOutput again;
    again.Run(tensors, 2);
    EXPECT_TRUE(again == out);
}

TEST(BootStat, SingleTensorWritesNothing) {
    FakeMainForm form;
    BootOutput out;
    const BootOutput untouched;
    out.Run(Columns({{1.2, 1.0, 0.8, 0.01, 0.02, 0.03}}), 1);
    EXPECT_TRUE(out == untouched);
    EXPECT_TRUE(form.calls.empty());
}

// A turn far from the identity, R = Rz(30) Ry(20) Rx(10), and what the two
// rotations give for it, from this python3 script (plain matrix products):
//   RotTensors: R^T A R with A = [[1.1, 0.02, -0.01], [0.02, 1.0, 0.03], [-0.01, 0.03, 0.9]]
//   RotVectors: R^T P with P = [[0.6, 0, 0.8], [0, 1, 0], [-0.8, 0, 0.6]]
// Both round their partial sums to floats: 5E-7 covers that.
const double TurnR[9] = {0.813797681349374,  -0.440969610529882, 0.378522306369792,
                         0.469846310392954,  0.882564119259386,  0.018028311236297,
                         -0.342020143325669, 0.163175911166535,  0.925416578398323};

Mat3 RowByRow(const double (&v)[9]) {
    Mat3 m;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            m(i, j) = v[3 * (i - 1) + (j - 1)];
    return m;
}

void ExpectMatrixNear(const Mat3& m, const double (&expected)[9], double tolerance) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(m(i, j), expected[3 * (i - 1) + (j - 1)], tolerance) << i << "," << j;
}

TEST(BootStat, RotationsInATurnedFrame) {
    const Mat3 r = RowByRow(TurnR);
    List1<Mat3> tensors, vectors;
    tensors.Append(RowByRow({1.1, 0.02, -0.01, 0.02, 1.0, 0.03, -0.01, 0.03, 0.9}));
    vectors.Append(RowByRow({0.6, 0, 0.8, 0, 1, 0, -0.8, 0, 0.6}));
    RotTensors(tensors, 1, r);
    RotVectors(vectors, 1, r);
    ExpectMatrixNear(tensors[1],
                     {1.065748172139411, -0.029675985897425, 0.072928272200147, -0.029675985897425,
                      1.011295328324368, 0.002783738896988, 0.072928272200147, 0.002783738896988,
                      0.922956499536221},
                     5e-7);
    ExpectMatrixNear(vectors[1],
                     {0.761894723470159, 0.469846310392954, 0.445826059084098, -0.395122495251157,
                      0.882564119259386, -0.254870141723985, -0.513219878896783, 0.018028311236297,
                      0.858067792134828},
                     5e-7);
}

// Members R D_k R^T whose principal-frame tensors D_k = diag(1.1, 1.0, 0.9) differ
// only in K13: resampled in the mean frame and turned back, every replicate seen
// in R's frame must still differ from D only in K13. Swapping the K13 and K23
// slots, or turning by R instead of R^T, moves the scatter elsewhere.
TEST(BootStat, ResamplingInATurnedFrameKeepsEachComponentInItsPlace) {
    FillGaussTable();
    const Mat3 r = RowByRow(TurnR);
    const double k13[5] = {0.02, -0.01, 0, -0.02, 0.01};
    std::vector<std::array<double, 6>> members;
    for (double e : k13) {
        const double d[3][3] = {{1.1, 0, e}, {0, 1.0, 0}, {e, 0, 0.9}};
        double a[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q)
                        a[i][j] += r(i + 1, p + 1) * d[p][q] * r(j + 1, q + 1);
        members.push_back({a[0][0], a[1][1], a[2][2], a[0][1], a[1][2], a[0][2]});
    }
    FakeMainForm form;
    BootOutput out;
    out.Run(Columns(members), 5);
    double largestK13 = 0;
    for (int rep = 1; rep <= 500; ++rep) {
        double m[3][3] = {}; // R^T B R
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int p = 1; p <= 3; ++p)
                    for (int q = 1; q <= 3; ++q)
                        m[i][j] += r(p, i + 1) * out.bootTensors[rep](p, q) * r(q, j + 1);
        SCOPED_TRACE(rep);
        EXPECT_NEAR(m[0][0], 1.1, 2e-6);
        EXPECT_NEAR(m[1][1], 1.0, 2e-6);
        EXPECT_NEAR(m[2][2], 0.9, 2e-6);
        EXPECT_NEAR(m[0][1], 0, 2e-6);
        EXPECT_NEAR(m[1][2], 0, 2e-6);
        largestK13 = std::max(largestK13, std::fabs(m[0][2]));
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(largestK13, 1e-3) << "the scatter of K13 reached the replicates";
}

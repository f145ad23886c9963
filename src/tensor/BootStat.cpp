/*
 * Runs a parametric bootstrap of the mean of a set of symmetric tensors. BootStrap rotates the
 * members into the eigen frame of their mean, takes each component's mean and sample deviation
 * there, and draws nBoot replicate means from a table of Gaussian deviates. Eigenvalue percentiles
 * and confidence outlines are taken in that mean frame. The replicates and outlines are then
 * rotated back to the input frame, and the replicates are decomposed again. RotTensors and
 * RotVectors do the frame changes with float partial sums.
 */
#include "BootStat.h"

#include "Clock.h"
#include "DebugLog.h"
#include "Formatting.h"
#include "GaussTable.h"
#include "MainFormLink.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// The symmetric matrix of a tensor vector (K11, K22, K33, K12, K23, K13).
Mat3 Symmetric(std::initializer_list<double> components) {
    // Components fill v(1), v(2), ... in list order, so the caller's order must match the
    // tensor-vector layout.
    TensorVector v;
    int i = 0;
    for (double c : components)
        v[++i] = c;
    Matrix m(3, 3);
    TensorVectorConvert(m, v, 0);
    Mat3 out;
    FromMatrix(m, out);
    return out;
}

// float on purpose: the rotations round every partial sum as they always did
float AddProduct(float sum, double a, double b) {
    // a is rounded to float before it is multiplied by b, and the sum is rounded back to float
    // after each addition.
    return static_cast<float>(static_cast<double>(sum) + static_cast<double>(static_cast<float>(a)) * b);
}

// Mean tensor of the members, its eigen frame made right-handed (B2 to B4).
void MeanFrame(List1<Mat3>& members, int n, Mat3& meanTensor, Mat3& meanVectors,
               Arr1<double, 3>& meanValues) {
    meanTensor = Mat3{};
    for (int k = 1; k <= n; ++k)
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                meanTensor(i, j) += members[k](i, j);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            meanTensor(i, j) /= n;
    // Jacobi destroys the upper elements, so it works on a copy.
    Mat3 copy = meanTensor;
    Jacobi(copy, meanValues, meanVectors);
    Mat3& e = meanVectors;
    // The third column is replaced by the cross product of the first two, so the frame is
    // right-handed whatever sign Jacobi left.
    e(1, 3) = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    e(2, 3) = e(3, 1) * e(1, 2) - e(1, 1) * e(3, 2);
    e(3, 3) = e(1, 1) * e(2, 2) - e(2, 1) * e(1, 2);
}

// Component means and sample deviations in the order K11, K22, K33, K12, K13, K23 (B6, B7).
void ComponentStatistics(const List1<Mat3>& members, int n, Arr1<double, 6>& mean, Arr1<double, 6>& sd) {
    static constexpr int Row[7] = {0, 1, 2, 3, 1, 1, 2};
    static constexpr int Col[7] = {0, 1, 2, 3, 2, 3, 3};
    for (int i = 1; i <= 6; ++i) {
        double sum = 0;
        for (int k = 1; k <= n; ++k)
            sum += members[k](Row[i], Col[i]);
        mean[i] = sum / n;
        double squares = 0;
        for (int k = 1; k <= n; ++k) {
            const double d = members[k](Row[i], Col[i]) - mean[i];
            squares += d * d;
        }
        // The divisor is n - 1; BootStrap returns early for count <= 1, so n is at least 2.
        sd[i] = std::sqrt(squares / (n - 1));
    }
}

// The replicate groups (B8); deviates strictly in sequence from entry 1.
void Resample(const Arr1<double, 6>& mean, const Arr1<double, 6>& sd, int n, int nBoot,
              List1<Mat3>& bootTensors, List1<Mat3>& bootVectors, List1<Arr1<double, 3>>& bootValues) {
    // counter is never reset, so replicate r uses deviates 6n(r-1)+1 to 6nr.
    int counter = 0;
    for (int r = 1; r <= nBoot; ++r) {
        Mat3 s;
        for (int k = 1; k <= n; ++k) {
            Arr1<double, 6> x;
            for (int i = 1; i <= 6; ++i)
                x[i] = mean[i] + sd[i] * GaussTable[++counter];
            // x runs K11, K22, K33, K12, K13, K23
            const Mat3 pseudo = Symmetric({x[1], x[2], x[3], x[4], x[6], x[5]});
            // The sum is divided by n below, so each replicate is a mean of n simulated members,
            // as meanTensor is of the real ones.
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j)
                    s(i, j) += pseudo(i, j);
        }
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                s(i, j) /= n;
        Mat3 copy = s;
        // The values and vectors are in the mean frame here; s is stored whole.
        Jacobi(copy, bootValues[r], bootVectors[r]);
        bootTensors[r] = s;
    }
}

void ShowResamplingTime(float start) {
    if (gMainForm == nullptr)
        return;
    gMainForm->PrintStatus(3, ElapsedText(start, "0.0 s"));
}

} // namespace

void BootStrap(const Matrix& tensors, Mat3& meanTensor, Mat3& meanVectors, Arr1<double, 3>& meanValues,
               List1<Mat3>& bootTensors, List1<Mat3>& bootVectors, List1<Arr1<double, 3>>& bootValues,
               Arr2<double, 3, 2>& bootLimits, List1<Mat3>& outlines, int count, int nBoot, int nPoints) {
    // For a single tensor there is no deviation, and every output keeps its value.
    if (count <= 1)
        return;
    FillGaussTable();
    const int n = count;
    List1<Mat3> members;
    members.ReDim(n);
    for (int k = 1; k <= n; ++k)
        members[k] = Symmetric(
            {tensors(1, k), tensors(2, k), tensors(3, k), tensors(4, k), tensors(5, k), tensors(6, k)});
    MeanFrame(members, n, meanTensor, meanVectors, meanValues);
    const Mat3& e = meanVectors;
    // After this, the six component statistics refer to the mean principal axes.
    RotTensors(members, n, e);
    Arr1<double, 6> mean, sd;
    ComponentStatistics(members, n, mean, sd);

    const float start = static_cast<float>(SecondsSinceMidnight());
    Resample(mean, sd, n, nBoot, bootTensors, bootVectors, bootValues);
    ShowResamplingTime(start);

    // Both run while the replicates are still in the mean frame, where BootEllipses takes axis j
    // as coordinate j.
    BootPercentiles(bootValues, nBoot, bootLimits);
    BootEllipses(bootVectors, nBoot, nPoints, outlines);
    // With et = e transposed, RotTensors forms e A e^T and RotVectors multiplies by e, returning
    // the data to the input frame.
    Mat3 et;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            et(i, j) = e(j, i);
    RotTensors(bootTensors, nBoot, et);
    RotVectors(outlines, nPoints, et);
    // This overwrites the mean-frame values and vectors used above.
    for (int r = 1; r <= nBoot; ++r) {
        Mat3 copy = bootTensors[r];
        Jacobi(copy, bootValues[r], bootVectors[r]);
    }
}

// Forms R^T A R: y = A R first, then R^T y.
void RotTensors(List1<Mat3>& set, int n, const Mat3& R) {
    for (int k = 1; k <= n; ++k) {
        const Mat3& a = set[k];
        Mat3 y, x;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                float sum = 0;
                for (int l = 1; l <= 3; ++l)
                    sum = AddProduct(sum, a(i, l), R(l, j));
                y(i, j) = sum;
            }
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                float sum = 0;
                for (int l = 1; l <= 3; ++l)
                    sum = AddProduct(sum, y(l, j), R(l, i));
                x(i, j) = sum;
            }
        set[k] = x;
    }
}

// Forms R^T P, turning each column of every point matrix.
void RotVectors(List1<Mat3>& set, int n, const Mat3& R) {
    for (int k = 1; k <= n; ++k) {
        const Mat3& p = set[k];
        Mat3 y;
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) {
                float sum = 0;
                for (int l = 1; l <= 3; ++l)
                    sum = AddProduct(sum, p(l, b), R(l, a));
                y(a, b) = sum;
            }
        set[k] = y;
    }
}

void BootPercentiles(const List1<Arr1<double, 3>>& samples, int n, Arr2<double, 3, 2>& limits) {
    if (n < 1)
        return;
    for (int j = 1; j <= 3; ++j) {
        std::vector<double> x(static_cast<size_t>(n) + 1);
        for (int m = 1; m <= n; ++m)
            x[static_cast<size_t>(m)] = samples[m][j];
        // straight insertion: equal values keep their order
        for (int m = 2; m <= n; ++m) {
            const double a = x[static_cast<size_t>(m)];
            int i = m - 1;
            while (i >= 1 && x[static_cast<size_t>(i)] > a) {
                x[static_cast<size_t>(i) + 1] = x[static_cast<size_t>(i)];
                --i;
            }
            x[static_cast<size_t>(i) + 1] = a;
        }
        const double levels[2] = {0.025, 0.975};
        for (int side = 1; side <= 2; ++side) {
            // With h = level n, an integral h averages x[h] and x[h+1]; otherwise x[floor(h)+1] is
            // taken. For example, n = 1000 gives (x25 + x26)/2, and n = 10 gives x1 and x10.
            const double h = levels[side - 1] * n;
            const auto whole = static_cast<size_t>(h);
            limits(j, side) = std::floor(h) == h ? (x[whole] + x[whole + 1]) / 2 : x[whole + 1];
        }
    }
}

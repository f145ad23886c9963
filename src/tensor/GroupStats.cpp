/*
 * Computes the shared group results. ComputeGroupStatistics picks the shown records in parallel,
 * copies their current tensors into a 6 x g matrix and passes it to GroupTensorStatistics. That
 * function averages the float-rounded tensors, finds the principal values and directions, and for
 * five or more tensors derives Jelinek ellipses from the covariance carried into the principal
 * frame. Groups of 2 to 100 are then resampled by RunBootstrap; other sizes clear the boot
 * results. FactorStatistics runs last because it reads the GroupMean.Re.K just written.
 */
#include "GroupStats.h"

#include "AnisoFactors.h"
#include "AnisoSettings.h"
#include "ArrayStats.h"
#include "BootStat.h"
#include "Directions.h"
#include "EigenJacobi.h"
#include "ParallelFor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

AnisoSpecimen GroupMean;
AnisoSpecimen GroupBoot;
bool BootResultsValid = false;
List1<ContourNode> BootDirs1, BootDirs2, BootDirs3;
List1<ContourNode> BootEllipse1, BootEllipse2, BootEllipse3;

namespace {

// The direction lists have 1000 slots each, but BootStrap is asked for Replicates = 500, so only
// slots 1 to 500 hold replicates.
constexpr int BootSlots = 1000;
constexpr int Replicates = 500;
constexpr int OutlinePoints = 200;
// With at most 100 tensors, a run reads 500 x 100 x 6 = 300000 table entries, within the 2000000
// that BootStrap may use.
constexpr int MaxBootGroup = 100;
constexpr double Degrees = 57.29577951;

// The index pairs of the tensor-vector components.
constexpr int PairA[7] = {0, 1, 2, 3, 1, 2, 3};
// Entries 1 to 6 give the (row, column) pairs (1,1), (2,2), (3,3), (1,2), (2,3), (3,1); entry 0
// only pads for 1-based indexing.
constexpr int PairB[7] = {0, 1, 2, 3, 2, 3, 1};

std::array<List1<ContourNode>*, 3> BootDirLists() {
    return {&BootDirs1, &BootDirs2, &BootDirs3};
}
std::array<List1<ContourNode>*, 3> BootEllipseLists() {
    return {&BootEllipse1, &BootEllipse2, &BootEllipse3};
}

// Nothing was resampled: nothing must be drawn as if it had been.
void ClearBootResults() {
    BootResultsValid = false;
    for (List1<ContourNode>* list : BootDirLists())
        list->Erase();
    for (List1<ContourNode>* list : BootEllipseLists())
        list->Erase();
    GroupBoot.Re.EllA.Fill(0);
    GroupBoot.Re.EllB.Fill(0);
}

ContourNode Node(double dec, double inc) {
    ContourNode node;
    node.Dec = static_cast<float>(dec);
    node.Inc = static_cast<float>(inc);
    return node;
}

void RunBootstrap(const Matrix& tensors, int g) {
    Mat3 meanTensor, meanVectors;
    Arr1<double, 3> meanValues;
    List1<Mat3> bootTensors, bootVectors, outlines;
    List1<Arr1<double, 3>> bootValues;
    bootTensors.ReDim(BootSlots);
    bootVectors.ReDim(BootSlots);
    bootValues.ReDim(BootSlots);
    outlines.ReDim(OutlinePoints);
    Arr2<double, 3, 2> bootLimits;
    BootStrap(tensors, meanTensor, meanVectors, meanValues, bootTensors, bootVectors, bootValues, bootLimits,
              outlines, g, Replicates, OutlinePoints);

    const auto dirs = BootDirLists();
    for (List1<ContourNode>* list : dirs)
        list->ReDim(BootSlots);
    for (int r = 1; r <= BootSlots; ++r) {
        // All 1000 slots are converted, and column j of slot r becomes entry r of the j-th
        // direction list.
        Matrix m = ToMatrix(bootVectors[r]);
        NormalizeColumnSigns(m, m, true);
        Arr1<double, 3> dec, inc;
        ColumnsToDirections(m, dec, inc);
        for (int j = 1; j <= 3; ++j)
            (*dirs[static_cast<size_t>(j - 1)])[r] = Node(dec[j], inc[j]);
    }
    const auto outlineLists = BootEllipseLists();
    for (int j = 1; j <= 3; ++j) {
        List1<ContourNode>& list = *outlineLists[static_cast<size_t>(j - 1)];
        list.ReDim(OutlinePoints);
        for (int p = 1; p <= OutlinePoints; ++p) {
            double dec = 0, inc = 0;
            // Column j of outline point p lies on the outline about axis j; VectorToDecInc does
            // not need a unit vector.
            VectorToDecInc(outlines[p](1, j), outlines[p](2, j), outlines[p](3, j), dec, inc);
            list[p] = Node(dec, inc);
        }
        // points 1, 51, 101, 151: the ends of the two semi-axes, as float directions
        const auto end = [&list](int q) { return list[1 + (q - 1) * OutlinePoints / 4]; };
        // Ends 1 and 101 lie half an outline apart, as do 51 and 151, so half the angle across
        // each pair is one semi-angle: ends 40 degrees apart give 20.
        GroupBoot.Re.EllA[j] = AngleBetween(end(1).Dec, end(1).Inc, end(3).Dec, end(3).Inc) / 2;
        GroupBoot.Re.EllB[j] = AngleBetween(end(2).Dec, end(2).Inc, end(4).Dec, end(4).Inc) / 2;
    }
    BootResultsValid = true;
}

// Mean and sample deviation into FactorMean(slot) and FactorSD(slot).
void StoreMeanAndDeviation(List1<double>& values, int slot) {
    // An empty list gets one 0, so its mean is 0; if ArrayStdDev gives no value, the deviation is
    // stored as 0.
    if (values.Empty())
        values.Append(0);
    GroupMean.FactorMean[slot] = static_cast<float>(ArrayMean(values));
    GroupMean.FactorSD[slot] = static_cast<float>(ArrayStdDev(values).value_or(0));
}

// Over the members of the tensor group, so that "N = n" describes these
// averages too: an out-of-phase view leaves out records without that tensor,
// whose factors are still the in-phase ones.
// The members' values are gathered on all cores first: the records are large,
// and reading them nine times over waits on memory.
void FactorStatistics(const SpecimenList& specimens, const std::vector<int>& members, int16_t component) {
    struct MemberValues {
        double Kmean = 0;
        Arr1<float, 8> Factor;
    };
    std::vector<MemberValues> gathered(members.size());
    // Each index writes only its own slot, so gathered keeps the member order without locking.
    ParallelFor(0, static_cast<int>(members.size()), 1024, [&](int m) {
        const AnisoSpecimen& record = specimens[members[static_cast<size_t>(m)]];
        gathered[static_cast<size_t>(m)] = {component == 2 ? record.Im.Kmean : record.Re.Kmean,
                                            record.Factor};
    });
    List1<double> kmeans;
    for (const MemberValues& member : gathered)
        kmeans.Append(member.Kmean);
    StoreMeanAndDeviation(kmeans, 0);
    for (int f = 1; f <= 8; ++f) {
        // The group's own factor comes from the mean principal values, so GroupTensorStatistics
        // must have run first.
        GroupMean.Factor[f] = static_cast<float>(
            AnisoFactor(AnisoSet.FactorIndex[f], GroupMean.Re.K[1], GroupMean.Re.K[2], GroupMean.Re.K[3]));
        // 1e9 marks a missing factor. It is exact as a float, so the widened value compares equal.
        List1<double> values;
        for (const MemberValues& member : gathered)
            if (static_cast<double>(member.Factor[f]) != 1e9)
                values.Append(member.Factor[f]);
        StoreMeanAndDeviation(values, f);
    }
}

// Sample covariance (n > 1) of the float-rounded tensor vectors, and their sum.
// The vectors are rounded on all cores; the sums run in column order.
void SumsAndCovariance(const Matrix& tensors, int n, TensorVector& sum, Matrix& c) {
    Matrix identity(3, 3);
    for (int i = 1; i <= 3; ++i)
        identity(i, i) = 1;
    std::vector<TensorVector> rounded(static_cast<size_t>(std::max(n, 0)) + 1);
    const double* elements = tensors.Elements();
    ParallelFor(1, n + 1, 1024, [&](int col) {
        TensorVector& v = rounded[static_cast<size_t>(col)];
        // Component i of column col is read at (i - 1) n + col - 1, that is, row by row.
        for (int i = 1; i <= 6; ++i)
            v[i] = elements[static_cast<size_t>(i - 1) * static_cast<size_t>(n) + static_cast<size_t>(col - 1)];
        Matrix m(3, 3);
        TensorVectorConvert(m, v, 0);
        Mxabat(identity, m, m); // rounds every component to float
        TensorVectorConvert(m, v, 1);
    });
    c.Resize(6, 6);
    double* products = c.Elements();
    // Products and sums run in one thread in column order, so the totals do not depend on how the
    // rounding work was split.
    for (int col = 1; col <= n; ++col) {
        const TensorVector& v = rounded[static_cast<size_t>(col)];
        for (int i = 1; i <= 6; ++i) {
            const double vi = v[i];
            sum[i] += vi;
            double* row = products + (i - 1) * 6;
            for (int j = 1; j <= 6; ++j)
                row[j - 1] += vi * v[j];
        }
    }
    // c(i, j) = (sum of v_i v_j - S_i S_j / n) / (n - 1). One component with values 1 and 3 gives
    // (10 - 16 / 2) / 1 = 2. For n = 1 the raw products stay.
    if (n > 1)
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                c(i, j) = (c(i, j) - sum[i] * sum[j] / n) / (n - 1);
}

// G: turns a tensor 6-vector into the frame of the eigenvectors e.
Matrix FrameTransform(const Matrix& e) {
    Matrix g(6, 6);
    for (int m = 1; m <= 6; ++m) {
        const int a = PairA[m], b = PairB[m];
        for (int j = 1; j <= 6; ++j) {
            const int p = PairA[j], q = PairB[j];
            // Row m is component (a, b) of e^T T e. A diagonal component j adds e(j, a) e(j, b);
            // an off-diagonal (p, q) appears twice in the symmetric tensor and adds both cross
            // terms.
            g(m, j) = j <= 3 ? e(j, a) * e(j, b) : e(p, a) * e(q, b) + e(q, a) * e(p, b);
        }
    }
    return g;
}

void JelinekEllipses(const Matrix& r, int n, const Arr1<double, 6>& k, Arr1<double, 3>& ellA,
                     Arr1<double, 3>& ellB, Arr1<double, 3>& ellC) {
    const double f = FCritical95(static_cast<int16_t>(n - 2));
    // For n = 5: F(2, 3) = 9.5521, and scale = 2 x 9.5521 x 4 / (5 x 3) = 5.094.
    const double scale = 2 * f * (n - 1) / (static_cast<double>(n) * (n - 2));
    for (int i = 1; i <= 3; ++i) {
        const int a = (i % 3) + 1;
        const int b = (a % 3) + 1;
        const double dA = k[i] - k[a];
        const double dB = k[i] - k[b];
        if (dA == 0 || dB == 0) {
            // equal principal values leave the axis free to turn in their plane
            ellA[i] = 90;
            ellB[i] = 90;
            ellC[i] = 0;
            continue;
        }
        Matrix w(2, 2);
        // Rows 4 to 6 of r belong to the pairs (1,2), (2,3), (3,1). For each i, the two variances
        // used couple axis i with a and with b, each divided by the squared principal-value
        // difference of that pair.
        w(1, 1) = r(i + 3, i + 3) / (dA * dA);
        w(2, 2) = r(b + 3, b + 3) / (dB * dB);
        w(1, 2) = w(2, 1) = r(i + 3, b + 3) / (dA * dB);
        Matrix d, v;
        EigenJacobi(w, d, v);
        const double s1 = std::sqrt(std::fabs(d(1, 1)));
        // The eigenvalues come in descending order, so s1 >= s2 and ellA is the larger semi-angle.
        // A negative d(2, 2) counts as 0.
        const double s2 = d(2, 2) > 0 ? std::sqrt(d(2, 2)) : 0;
        ellA[i] = std::atan(std::sqrt(scale) * s1) * Degrees;
        ellB[i] = std::atan(std::sqrt(scale) * s2) * Degrees;
        ellC[i] = -ArcTan2(v(1, 1), v(2, 1)) * Degrees;
    }
}

} // namespace

void SizeBootLists() {
    BootResultsValid = false;
    for (List1<ContourNode>* list : BootDirLists())
        list->ReDim(BootSlots);
    for (List1<ContourNode>* list : BootEllipseLists())
        list->ReDim(OutlinePoints);
}

// The records are read on all cores (each is large); the group keeps their order.
void ComputeGroupStatistics(const SpecimenList& specimens, int16_t count, int16_t coorSystem,
                            int16_t component) {
    // This uses char rather than bool because std::vector<bool> packs bits, and parallel writes to
    // neighbouring records would then share bytes.
    std::vector<char> inGroup(static_cast<size_t>(std::max<int>(count, 0)) + 1);
    ParallelFor(1, count + 1, 1024, [&](int r) {
        inGroup[static_cast<size_t>(r)] = IsRecordShown(specimens[r], coorSystem, component);
    });
    std::vector<int> members;
    for (int r = 1; r <= count; ++r)
        if (inGroup[static_cast<size_t>(r)])
            members.push_back(r);
    const int g = static_cast<int>(members.size());
    // an empty group is computed as one zero tensor
    Matrix tensors(6, g > 0 ? g : 1);
    double* elements = tensors.Elements();
    ParallelFor(0, g, 1024, [&](int col) {
        const TensorVector& tensor = specimens[members[static_cast<size_t>(col)]].Re.TensorCur;
        for (int i = 0; i < 6; ++i)
            elements[static_cast<size_t>(i) * static_cast<size_t>(g) + static_cast<size_t>(col)] = tensor[i + 1];
    });
    GroupMean.GroupN = static_cast<int16_t>(g);
    AnisoResult& re = GroupMean.Re;
    GroupTensorStatistics(tensors, re.Vec, re.K, re.Dec, re.Inc, re.EllA, re.EllB, re.EllC);
    if (g >= 2 && g <= MaxBootGroup)
        RunBootstrap(tensors, g);
    else
        ClearBootResults();
    FactorStatistics(specimens, members, component);
}

void GroupTensorStatistics(const Matrix& tensors, Arr2<double, 3, 3>& vec, Arr1<double, 6>& k,
                           Arr1<double, 3>& dec, Arr1<double, 3>& inc, Arr1<double, 3>& ellA,
                           Arr1<double, 3>& ellB, Arr1<double, 3>& ellC) {
    const int n = tensors.Cols();
    if (n < 1)
        return;
    TensorVector sum;
    Matrix c;
    SumsAndCovariance(tensors, n, sum, c);
    TensorVector mean;
    for (int i = 1; i <= 6; ++i)
        mean[i] = sum[i] / n;
    Matrix m(3, 3);
    TensorVectorConvert(m, mean, 0);
    Matrix d, e;
    EigenJacobi(m, d, e);
    for (int i = 1; i <= 3; ++i)
        k[i] = d(i, i);
    NormalizeColumnSigns(e, e, true);
    FromMatrix(e, vec);
    ColumnsToDirections(e, dec, inc);
    if (n < 5)
        return;
    const Matrix g = FrameTransform(e);
    Matrix r(6, 6);
    Mxabat(g, c, r);
    JelinekEllipses(r, n, k, ellA, ellB, ellC);
}

double FCritical95(int16_t n) {
    static constexpr double Table[21] = {0,      199.5,  19.0,   9.5521, 6.9443, 5.7861, 5.1433,
                                         4.7374, 4.4590, 4.2565, 4.1028, 3.9823, 3.8853, 3.8056,
                                         3.7389, 3.6823, 3.6337, 3.5915, 3.5546, 3.5219, 3.4928};
    // Degrees of freedom below 1 are raised to 1, so Table[0] is never read. For example, n = 3
    // returns 9.5521, n = 20 returns 3.4928, and n = 21 moves to the first fitted curve.
    if (n < 1)
        n = 1;
    if (n <= 20)
        return Table[n];
    if (n <= 100)
        return 2.9666752 * std::pow(23.4644267, 1.0 / n) * std::pow(static_cast<double>(n), 0.0018174498);
    return 2.9950561 * std::pow(20.487532, 1.0 / n) * std::pow(static_cast<double>(n), 2.9227943E-05);
}

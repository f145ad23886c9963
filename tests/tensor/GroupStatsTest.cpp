#include "GroupStats.h"
#include "AnisoSettings.h"
#include "Directions.h"
#include "GaussTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Tensor6 = std::array<double, 6>; // K11, K22, K33, K12, K23, K13

AnisoSpecimen Record(const Tensor6& t, double kmean = 1e-4) {
    AnisoSpecimen s;
    s.InUse = true;
    s.ResultCoor = 2;
    s.Re.Kmean = kmean;
    for (int i = 1; i <= 6; ++i)
        s.Re.TensorCur[i] = t[static_cast<size_t>(i - 1)];
    for (int f = 1; f <= 8; ++f)
        s.Factor[f] = static_cast<float>(f);
    return s;
}

SpecimenList List(const std::vector<AnisoSpecimen>& records) {
    SpecimenList list;
    for (const AnisoSpecimen& s : records)
        list.Append(s);
    return list;
}

void Compute(const SpecimenList& list, int16_t component = 1) {
    ComputeGroupStatistics(list, static_cast<int16_t>(list.UBound()), 2, component);
}

// Five tensors whose mean is exactly diag(1.1, 1.0, 0.9): their principal
// frame is the coordinate frame.
const std::vector<Tensor6> FiveTensors = {
    {1.12, 1.00, 0.88, 0.010, 0.004, -0.006},  {1.08, 1.01, 0.91, -0.012, 0.002, 0.008},
    {1.10, 0.99, 0.91, 0.004, -0.006, 0.003},  {1.11, 1.00, 0.89, 0.006, 0.003, -0.009},
    {1.09, 1.00, 0.91, -0.008, -0.003, 0.004},
};

SpecimenList RandomGroup(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<AnisoSpecimen> records;
    for (int i = 0; i < n; ++i)
        records.push_back(Record({1.1 + noise(gen), 1.0 + noise(gen), 0.9 + noise(gen), 0.02 + noise(gen),
                                  noise(gen), -0.01 + noise(gen)}));
    return List(records);
}

struct Ellipse {
    double a, b, c;
};

// Jelinek (1978) from the raw components: with the mean's principal frame
// the coordinate frame, the 2 x 2 matrix of axis i is built from the sample
// (co)variances of the off-diagonal components over the principal-value gaps;
// tan(semi-angle) = sqrt(2 F(2, n-2) (n-1) / (n (n-2)) lambda).
std::array<Ellipse, 3> JelinekReference(const std::vector<Tensor6>& t, double f) {
    const size_t n = t.size();
    double mean[6] = {};
    for (const Tensor6& x : t)
        for (int c = 0; c < 6; ++c)
            mean[c] += x[static_cast<size_t>(c)] / static_cast<double>(n);
    auto cov = [&](int p, int q) {
        double s = 0;
        for (const Tensor6& x : t)
            s += (x[static_cast<size_t>(p)] - mean[p]) * (x[static_cast<size_t>(q)] - mean[q]);
        return s / static_cast<double>(n - 1);
    };
    const double k[3] = {mean[0], mean[1], mean[2]};
    const int k12 = 3, k23 = 4, k13 = 5;
    // axis i: its two off-diagonal components and the other two axes
    const int compA[3] = {k12, k23, k13}, compB[3] = {k13, k12, k23};
    const int axisA[3] = {1, 2, 0}, axisB[3] = {2, 0, 1};
    const double scale =
        2 * f * static_cast<double>(n - 1) / (static_cast<double>(n) * static_cast<double>(n - 2));
    std::array<Ellipse, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double da = k[i] - k[axisA[i]], db = k[i] - k[axisB[i]];
        const double w11 = cov(compA[i], compA[i]) / (da * da), w22 = cov(compB[i], compB[i]) / (db * db);
        const double w12 = cov(compA[i], compB[i]) / (da * db);
        const double mid = (w11 + w22) / 2, half = std::sqrt((w11 - w22) * (w11 - w22) / 4 + w12 * w12);
        const double l1 = mid + half, l2 = mid - half;
        double v1 = w12, v2 = l1 - w11; // eigenvector of l1
        if (v2 < 0)
            v1 = -v1, v2 = -v2;
        out[static_cast<size_t>(i)] = {std::atan(std::sqrt(scale * l1)) * 180 / M_PI,
                                       std::atan(std::sqrt(scale * std::max(l2, 0.0))) * 180 / M_PI,
                                       -std::atan2(v1, v2) * 180 / M_PI};
    }
    return out;
}

class GroupStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnisoSet = DefaultAnisoSettings();
        GroupMean = AnisoSpecimen{};
        GroupBoot = AnisoSpecimen{};
        SizeBootLists();
        FillGaussTable();
    }
};

} // namespace

TEST(GroupStats, FCritical95TableAndCurves) {
    // Exact F(2, n) at 95 % is (n/2)(20^(2/n) - 1).
    auto exact = [](int n) { return n / 2.0 * (std::pow(20.0, 2.0 / n) - 1); };
    EXPECT_EQ(FCritical95(1), 199.5);
    EXPECT_EQ(FCritical95(3), 9.5521);
    EXPECT_EQ(FCritical95(4), 6.9443);
    EXPECT_EQ(FCritical95(6), 5.1433);
    EXPECT_EQ(FCritical95(20), 3.4928);
    EXPECT_NEAR(FCritical95(21), 3.4668, 5e-5);
    for (int n : {21, 50, 100, 101, 1000, 32765}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(FCritical95(static_cast<int16_t>(n)), exact(n), 2e-3);
    }
    EXPECT_EQ(FCritical95(0), 199.5);
}

TEST_F(GroupStatsTest, JelinekEllipsesAgainstThePublishedFormulas) {
    std::vector<AnisoSpecimen> records;
    for (const Tensor6& t : FiveTensors)
        records.push_back(Record(t));
    Compute(List(records));
    ASSERT_EQ(GroupMean.GroupN, 5);
    EXPECT_NEAR(GroupMean.Re.K[1], 1.1, 1e-7);
    EXPECT_NEAR(GroupMean.Re.K[2], 1.0, 1e-7);
    EXPECT_NEAR(GroupMean.Re.K[3], 0.9, 1e-7);
    EXPECT_NEAR(GroupMean.Re.Inc[3], 90, 1e-4);
    const auto reference = JelinekReference(FiveTensors, 9.5521); // F(2, 3)
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Ellipse& e = reference[static_cast<size_t>(i - 1)];
        EXPECT_NEAR(GroupMean.Re.EllA[i], e.a, 1e-4);
        EXPECT_NEAR(GroupMean.Re.EllB[i], e.b, 1e-4);
        // the orientation is axial: the eigenvector's sense may add 180 degrees,
        // but the sign counts (the reference angles 71.6, 6.7 and 35.5 mirrored
        // would differ by 143, 13 and 71 degrees)
        EXPECT_NEAR(std::remainder(GroupMean.Re.EllC[i] - e.c, 180.0), 0, 1e-3) << GroupMean.Re.EllC[i];
        EXPECT_GT(GroupMean.Re.EllA[i], GroupMean.Re.EllB[i]);
    }

    // Four tensors: the ellipse fields keep what they held.
    GroupMean.Re.EllA.Fill(77);
    GroupMean.Re.EllC.Fill(77);
    records.pop_back();
    Compute(List(records));
    EXPECT_EQ(GroupMean.GroupN, 4);
    EXPECT_EQ(GroupMean.Re.EllA[2], 77);
    EXPECT_EQ(GroupMean.Re.EllC[3], 77);
}

TEST_F(GroupStatsTest, EmptyGroup) {
    GroupMean.Re.EllA.Fill(5);
    SpecimenList list = RandomGroup(3, 1);
    for (AnisoSpecimen& s : list)
        s.ResultCoor = 3; // evaluated in another system
    Compute(list);
    EXPECT_EQ(GroupMean.GroupN, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(GroupMean.Re.K[i], 0);
    for (int f = 0; f <= 8; ++f) {
        EXPECT_EQ(GroupMean.FactorMean[f], 0) << f;
        EXPECT_EQ(GroupMean.FactorSD[f], 0) << f;
    }
    EXPECT_EQ(GroupMean.Re.EllA[1], 5);
    EXPECT_FALSE(BootResultsValid);
    EXPECT_EQ(BootDirs1.UBound(), 0);
}

TEST_F(GroupStatsTest, WhichRecordsEnterWhichStatistic) {
    std::vector<AnisoSpecimen> records;
    for (size_t i = 0; i < FiveTensors.size(); ++i)
        records.push_back(Record(FiveTensors[i], 1e-4 * static_cast<double>(i + 1)));
    records[1].HasIm = true;
    records[1].Im.Kmean = 2e-6;
    records[2].HasIm = true;
    records[2].Im.Kmean = 3e-6;
    records[2].Factor[1] = 5;
    records[3].Factor[3] = UndefinedFactor;
    Compute(List(records), 2);
    // Out-of-phase: only records with an out-of-phase tensor form the group, and
    // the Kmean and factor statistics describe the same N records, with the
    // out-of-phase Kmean (records without one used to enter with in-phase values).
    EXPECT_EQ(GroupMean.GroupN, 2);
    EXPECT_FLOAT_EQ(GroupMean.FactorMean[0], 2.5e-6f);
    EXPECT_FLOAT_EQ(GroupMean.FactorSD[0], static_cast<float>(std::sqrt(0.5) * 1e-6));
    EXPECT_EQ(GroupMean.FactorMean[1], 3);
    EXPECT_EQ(GroupMean.FactorMean[3], 3);
    EXPECT_EQ(GroupMean.FactorSD[3], 0);
    records[2].Factor[1] = 1;
    // The factors of the mean tensor follow the slots (slot 1 is L = k1/k2).
    EXPECT_FLOAT_EQ(GroupMean.Factor[1], static_cast<float>(GroupMean.Re.K[1] / GroupMean.Re.K[2]));

    // An undefined value lowers the count of its own factor only.
    records[0].Factor[3] = 9;
    Compute(List(records), 1);
    EXPECT_EQ(GroupMean.GroupN, 5);
    EXPECT_FLOAT_EQ(GroupMean.FactorMean[3], (9 + 3 + 3 + 3) / 4.0f);
    EXPECT_EQ(GroupMean.FactorMean[2], 2);

    // Selection changes nothing; setting aside removes the record.
    const AnisoSpecimen before = GroupMean;
    records[0].Selected = true;
    Compute(List(records), 1);
    EXPECT_EQ(GroupMean, before);
    records[0].InUse = false;
    Compute(List(records), 1);
    EXPECT_EQ(GroupMean.GroupN, 4);
    EXPECT_FLOAT_EQ(GroupMean.FactorMean[3], 3);
}

TEST_F(GroupStatsTest, BootstrapOnlyForTwoToHundredTensors) {
    const SpecimenList hundred = RandomGroup(100, 7);
    Compute(hundred);
    ASSERT_TRUE(BootResultsValid);
    ASSERT_EQ(BootDirs1.UBound(), 1000);
    ASSERT_EQ(BootEllipse3.UBound(), 200);
    const AnisoSpecimen jelinek = GroupMean;
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        // Two estimates of the same uncertainty agree roughly.
        EXPECT_GT(GroupBoot.Re.EllA[j], jelinek.Re.EllA[j] / 3);
        EXPECT_LT(GroupBoot.Re.EllA[j], jelinek.Re.EllA[j] * 3);
        EXPECT_GT(GroupBoot.Re.EllA[j], GroupBoot.Re.EllB[j] / 10);
    }
    // Replicate directions gather about the mean Kmax axis; slots past the
    // 500 replicates hold the direction of a zero vector.
    for (int r = 1; r <= 500; ++r) {
        const double angle =
            AngleBetween(BootDirs1[r].Dec, BootDirs1[r].Inc, GroupMean.Re.Dec[1], GroupMean.Re.Inc[1]);
        EXPECT_LT(std::min(angle, 180 - angle), 4 * jelinek.Re.EllA[1]) << r;
    }
    // The outlines, turned back into the input frame, ring the mean axes at
    // distances between the two bootstrap semi-angles (either may be larger).
    const std::array<const List1<ContourNode>*, 3> outlines = {&BootEllipse1, &BootEllipse2, &BootEllipse3};
    for (int j = 1; j <= 3; ++j)
        for (int p = 1; p <= 200; ++p) {
            const ContourNode& node = (*outlines[static_cast<size_t>(j - 1)])[p];
            double angle = AngleBetween(node.Dec, node.Inc, GroupMean.Re.Dec[j], GroupMean.Re.Inc[j]);
            angle = std::min(angle, 180 - angle);
            const double a = GroupBoot.Re.EllA[j], b = GroupBoot.Re.EllB[j];
            EXPECT_GT(angle, std::min(a, b) - 0.01) << j << " " << p;
            EXPECT_LT(angle, std::max(a, b) + 0.01) << j << " " << p;
        }
    EXPECT_EQ(BootDirs2[501].Dec, 0);
    EXPECT_EQ(BootDirs2[1000].Inc, 0);

    // The same group again gives the same bootstrap.
    const std::vector<ContourNode> first(BootEllipse2.begin(), BootEllipse2.end());
    const AnisoSpecimen boot = GroupBoot;
    Compute(hundred);
    EXPECT_EQ(GroupBoot, boot);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), BootEllipse2.begin()));

    // Regression: 101 tensors (and a single one) used to keep or draw 500
    // replicates at north; now the lists hold nothing and say so.
    for (int n : {101, 1}) {
        SCOPED_TRACE(n);
        Compute(RandomGroup(100, 7));
        ASSERT_TRUE(BootResultsValid);
        Compute(RandomGroup(n, 8));
        EXPECT_EQ(GroupMean.GroupN, n);
        EXPECT_FALSE(BootResultsValid);
        EXPECT_EQ(BootDirs1.UBound(), 0);
        EXPECT_EQ(BootEllipse1.UBound(), 0);
        EXPECT_EQ(GroupBoot.Re.EllA[1], 0);
        EXPECT_EQ(GroupBoot.Re.EllB[3], 0);
    }
}

TEST_F(GroupStatsTest, EqualPrincipalValuesGiveOpenEllipses) {
    // Every tensor isotropic in the 1-2 plane: k1 = k2 for the mean.
    std::vector<AnisoSpecimen> records;
    for (double d : {-0.01, 0.0, 0.01, 0.02, -0.02})
        records.push_back(Record({1.05, 1.05, 0.9, 0, d, -d / 2}));
    Compute(List(records));
    EXPECT_EQ(GroupMean.Re.EllA[1], 90);
    EXPECT_EQ(GroupMean.Re.EllB[2], 90);
    EXPECT_TRUE(std::isfinite(GroupMean.Re.EllA[3]));
}

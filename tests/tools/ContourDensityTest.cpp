#include "ContourDensity.h"
#include "ContourGrid.h"
#include "ContourTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

List1<ContourNode> Directions(const std::vector<std::pair<double, double>>& angles) {
    List1<ContourNode> data;
    for (const auto& [dec, inc] : angles)
        data.Append(DirectionNode(dec, inc));
    return data;
}

// A cluster about (40, 35).
List1<ContourNode> Cluster(int count) {
    return ClusterNodes(count, 7, 40, 35, 12);
}

std::vector<float> Densities() {
    std::vector<float> densities;
    for (int i = 0; i <= ContourGrid.UBound(); ++i)
        for (int j = 0; j <= ContourGrid.UBound(); ++j)
            densities.push_back(ContourGrid(i, j).Density);
    return densities;
}

// Bit patterns, so that equal NaNs and signed zeros compare as they are stored.
std::vector<uint32_t> Bits(const std::vector<float>& values) {
    std::vector<uint32_t> bits;
    for (float v : values)
        bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

class ContourDensity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ContourNodeTotal = ContourGrid_Build(0, 300, 3); }
};

} // namespace

TEST_F(ContourDensity, ZeroSmoothingGivesOneEverywhere) {
    const List1<ContourNode> data = Cluster(3);
    const ContourCountResult result = ContourDensity_Count(ContourGrid, data, 3, 0);
    ASSERT_EQ(result.Status, ContourCountStatus::Counted);
    EXPECT_EQ(result.NodesCounted, 7845);
    EXPECT_EQ(result.MeanDensity, 3.0f);
    EXPECT_EQ(result.MaxDensity, 1.0f);
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 300; ++j)
            if (ContourGrid(i, j).Inside) {
                ASSERT_EQ(ContourGrid(i, j).Density, 1.0f) << i << "," << j;
            }
}

// The lattice sums against a count written out plainly: std::exp, the terms
// in list order, a float sum rounded after every term.
TEST_F(ContourDensity, LatticeSumsMatchAPlainCount) {
    const int count = 300;
    const List1<ContourNode> data = Cluster(count);
    const ContourCountResult result = ContourDensity_Count(ContourGrid, data, count, 64);
    ASSERT_EQ(result.Status, ContourCountStatus::Counted);

    std::vector<float> sums;
    float total = 0;
    for (int i = 0; i <= 300; i += 3)
        for (int j = 0; j <= 300; j += 3) {
            const ContourNode& node = ContourGrid(i, j);
            if (!node.Inside)
                continue;
            float sum = 0;
            for (const ContourNode& d : data) {
                const double dot = static_cast<double>(node.X) * d.X + static_cast<double>(node.Y) * d.Y +
                                   static_cast<double>(node.Z) * d.Z;
                const float c = static_cast<float>(std::fabs(dot));
                sum = static_cast<float>(sum + std::exp(64.0 * c * c));
            }
            sums.push_back(sum);
            total += sum;
        }
    const float mean = total / static_cast<float>(sums.size());
    EXPECT_EQ(result.MeanDensity, mean);
    size_t n = 0;
    for (int i = 0; i <= 300; i += 3)
        for (int j = 0; j <= 300; j += 3)
            if (ContourGrid(i, j).Inside) {
                ASSERT_EQ(ContourGrid(i, j).Density, sums[n++] / mean) << i << "," << j;
            }

    // between lattice nodes along a row: a third and two thirds of the way
    const float left = ContourGrid(150, 150).Density, right = ContourGrid(153, 150).Density;
    EXPECT_NEAR(ContourGrid(151, 150).Density, left + (right - left) / 3, 1e-5 * left);
    EXPECT_NEAR(ContourGrid(152, 150).Density, left + 2 * (right - left) / 3, 1e-5 * left);
}

TEST_F(ContourDensity, OneDirectionPeaksAtItsNodeAndFallsToOneOverEAtSevenDegrees) {
    const List1<ContourNode> data = Directions({{0, 90}});
    const ContourCountResult result = ContourDensity_Count(ContourGrid, data, 1, 64);
    ASSERT_EQ(result.Status, ContourCountStatus::Counted);
    // the centre node points straight down: its sum is e^64 itself
    EXPECT_FLOAT_EQ(ContourGrid(150, 150).Density * result.MeanDensity, static_cast<float>(std::exp(64.0)));
    EXPECT_EQ(result.MaxDensity, ContourGrid(150, 150).Density);
    // A node at angle a from the direction has e^(64 cos² a) = e^64 e^(-64 sin² a):
    // 1/e of the peak where sin² a = 1/64, a = 7.18°, 13.3 pixels out on the net.
    auto relative = [](int i) { return ContourGrid(i, 150).Density / ContourGrid(150, 150).Density; };
    EXPECT_GT(relative(162), 1 / M_E);
    EXPECT_LT(relative(165), 1 / M_E);
    for (int i : {153, 156, 159, 162, 165, 168}) {
        const double angle = std::acos(ContourGrid(i, 150).Z);
        EXPECT_NEAR(relative(i), std::exp(-64 * std::sin(angle) * std::sin(angle)), 1e-5) << i;
    }
    // at right angles (the rim) each term is e^0 = 1
    EXPECT_FLOAT_EQ(ContourGrid(300, 150).Density * result.MeanDensity, 1.0f);
}

// The kernel is axial. (The cosines of (180, -10) as computed from degrees are
// not the exact negatives of those of (0, 10), so the opposite is built by sign.)
TEST_F(ContourDensity, OppositeDirectionsCountAsOneTwice) {
    const ContourNode down = DirectionNode(0, 10);
    ContourNode up = down;
    up.X = -down.X;
    up.Y = -down.Y;
    up.Z = -down.Z;
    List1<ContourNode> opposite, twice;
    opposite.Append(down);
    opposite.Append(up);
    twice.Append(down);
    twice.Append(down);
    ContourDensity_Count(ContourGrid, opposite, 2, 64);
    const std::vector<float> first = Densities();
    ContourDensity_Count(ContourGrid, twice, 2, 64);
    EXPECT_EQ(Bits(Densities()), Bits(first));
}

TEST_F(ContourDensity, EveryThreadCountGivesTheSameBits) {
    const List1<ContourNode> data = Cluster(500);
    ContourDensity_Count(ContourGrid, data, 500, 64, {}, 1);
    const std::vector<float> serial = Densities();
    for (int threads : {2, 3, 8, 0}) {
        SCOPED_TRACE(threads);
        ContourDensity_Count(ContourGrid, data, 500, 64, {}, threads);
        EXPECT_EQ(Bits(Densities()), Bits(serial));
    }
}

// Regression: inside nodes left of or above the first inside lattice node of
// their row or column were not reached; they kept an earlier count's density,
// divided again by each mean, so a repeated count differed.
TEST_F(ContourDensity, EveryInsideNodeComesFromTheCurrentCount) {
    for (int i = 0; i <= 303; ++i)
        for (int j = 0; j <= 303; ++j)
            ContourGrid(i, j).Density = std::numeric_limits<float>::quiet_NaN();
    const List1<ContourNode> cluster = Cluster(40), other = Directions({{200, 5}, {210, 80}});
    ContourDensity_Count(ContourGrid, cluster, 40, 64);
    const std::vector<float> first = Densities();
    int inside = 0;
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 300; ++j)
            if (ContourGrid(i, j).Inside) {
                ++inside;
                ASSERT_TRUE(std::isfinite(ContourGrid(i, j).Density)) << i << "," << j;
            }
    EXPECT_EQ(inside, 70681);
    ContourDensity_Count(ContourGrid, other, 2, 30);
    ContourDensity_Count(ContourGrid, cluster, 40, 64);
    EXPECT_EQ(Bits(Densities()), Bits(first));
    // a rim node before the first inside lattice node of row 3 takes that node's value
    ASSERT_FALSE(ContourGrid(120, 3).Inside);
    ASSERT_TRUE(ContourGrid(122, 3).Inside);
    EXPECT_EQ(ContourGrid(122, 3).Density, ContourGrid(123, 3).Density);
}

TEST_F(ContourDensity, ProgressRunsOnTheCallingThreadUpToEveryNode) {
    const List1<ContourNode> data = Cluster(50);
    std::vector<int32_t> seen;
    bool otherThread = false;
    const auto caller = std::this_thread::get_id();
    ContourDensity_Count(ContourGrid, data, 50, 64, [&](int32_t done) {
        seen.push_back(done);
        otherThread |= std::this_thread::get_id() != caller;
    });
    EXPECT_FALSE(otherThread);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 7845);
}

TEST_F(ContourDensity, SmoothingsOutOfTheFloatRangeAreRefusedAndLeaveTheGrid) {
    ContourDensity_Count(ContourGrid, Cluster(10), 10, 64);
    const std::vector<float> before = Densities();
    List1<ContourNode> atCentre;
    for (int n = 0; n < 10000; ++n)
        atCentre.Append(DirectionNode(0, 90));
    struct Case {
        const char* name;
        List1<ContourNode> data;
        int16_t k;
        ContourCountStatus status;
    };
    const Case cases[] = {
        // e^89 alone is beyond the float range
        {"OneTermTooLarge", Directions({{0, 90}}), 89, ContourCountStatus::OutOfRange},
        // e^80 fits, 10,000 of them do not
        {"SumTooLarge", atCentre, 80, ContourCountStatus::OutOfRange},
        // each node below e^88, but the lattice total overflows
        {"MeanTooLarge", Directions({{0, 90}}), 88, ContourCountStatus::OutOfRange},
        {"LargestThatFits", Directions({{0, 90}}), 80, ContourCountStatus::Counted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourCountResult result = ContourDensity_Count(ContourGrid, c.data, c.data.UBound(), c.k);
        EXPECT_EQ(result.Status, c.status);
        if (c.status != ContourCountStatus::Counted) {
            EXPECT_EQ(Bits(Densities()), Bits(before));
        }
    }
}

// A grid of one inside lattice node at 45° to the direction: e^(-32768 / 2) is 0.
TEST(ContourDensityGrid, VanishingSumsAreRefused) {
    ContourNodeGrid grid;
    grid.ReDim(0, 6);
    grid(0, 0).Inside = true;
    grid(0, 0).Z = 1;
    const List1<ContourNode> data = Directions({{0, 45}});
    EXPECT_EQ(ContourDensity_Count(grid, data, 1, -32768).Status, ContourCountStatus::Vanished);
    const ContourCountResult counted = ContourDensity_Count(grid, data, 1, -2);
    ASSERT_EQ(counted.Status, ContourCountStatus::Counted);
    EXPECT_EQ(counted.NodesCounted, 1);
    EXPECT_EQ(grid(0, 0).Density, 1.0f);
}

// Against std::exp over the range the count uses: never more than one unit in
// the last place apart, and the clamped ends still round a float sum alike.
TEST(ContourDensityExp, WithinOneUnitInTheLastPlace) {
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> argument(-120, 100);
    for (int n = 0; n < 200000; ++n) {
        const double x = argument(generator);
        const int64_t apart = static_cast<int64_t>(std::bit_cast<uint64_t>(ContourDensity_Exp(x))) -
                              static_cast<int64_t>(std::bit_cast<uint64_t>(std::exp(x)));
        ASSERT_LE(std::abs(apart), 1) << x;
    }
    EXPECT_EQ(ContourDensity_Exp(0), 1.0);
    EXPECT_EQ(static_cast<float>(1e-45f + ContourDensity_Exp(-500)), 1e-45f);
    EXPECT_EQ(static_cast<float>(ContourDensity_Exp(32767)), std::numeric_limits<float>::infinity());
}

#include "NetProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Sample {
    double W[3];
};

// Nets as the panes, the clipboard and files place them, one off the unit
// grid, one not round, a tiny one and a large one.
const NetPlacement Nets[] = {
    {180, 180, 340, 340, 2}, {550.5, 500.25, 800, 640, 2}, {1600, 1600, 3200, 3200, 2},
    {50.3, 40.7, 61, 61, 2}, {9.5, 9.5, 17, 17, 2},
};

class Samples {
public:
    explicit Samples(unsigned seed) : mRandom(seed) {}

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(mRandom);
    }

    // A direction uniform on the sphere, of a length from 1E-3 to 1E3.
    Sample AnyDirection() {
        const double z = Uniform(-1, 1);
        const double azimuth = Uniform(0, 2 * M_PI);
        const double horizontal = std::sqrt(1 - z * z);
        return Scaled({horizontal * std::cos(azimuth), horizontal * std::sin(azimuth), z});
    }

    // Directions where the fast formulas are weakest or the exact path
    // branches: near the vertical (the net's centre), near the horizontal,
    // near the north-south and east-west lines.
    Sample Awkward() {
        Sample s = AnyDirection();
        const int kind = static_cast<int>(Uniform(0, 4));
        const double tiny = std::pow(10.0, Uniform(-14, -2));
        const double sign = Uniform(0, 1) < 0.5 ? -1 : 1;
        const double length = std::sqrt(s.W[0] * s.W[0] + s.W[1] * s.W[1] + s.W[2] * s.W[2]);
        if (kind == 0) {
            s.W[0] *= tiny;
            s.W[1] *= tiny;
        } else {
            s.W[kind - 1] = sign * tiny * length;
        }
        return s;
    }

private:
    Sample Scaled(Sample s) {
        const double length = std::pow(10.0, Uniform(-3, 3));
        for (double& c : s.W)
            c *= length;
        return s;
    }
    std::mt19937_64 mRandom;
};

double Coordinate(const NetPlacement& net, const Sample& s, int axis) {
    double x = 0, y = 0, inclination = 0;
    ExactNetPosition(net, false, s.W, x, y, inclination);
    return axis == 0 ? x : y;
}

// s turned by angle a about the vertical.
Sample Turned(const Sample& s, double a) {
    return {
        {std::cos(a) * s.W[0] - std::sin(a) * s.W[1], std::sin(a) * s.W[0] + std::cos(a) * s.W[1], s.W[2]}};
}

// Samples whose exact position along the axis lies at distances from 0 to
// 1E-2 units from a half unit, both sides, found by turning s about the
// vertical until that coordinate crosses the half. Nothing where no crossing
// lies near.
void AddNearHalfUnit(std::vector<Sample>& out, const NetPlacement& net, const Sample& s, int axis) {
    const double start = Coordinate(net, s, axis);
    const double half = std::floor(start) + 0.5;
    const auto offset = [&](double a) { return Coordinate(net, Turned(s, a), axis) - half; };
    const double startOffset = start - half;
    double low = 0;
    double high = 0;
    for (double a = 1e-9; a < 0.5 && high == 0; a *= 2)
        for (double turn : {a, -a})
            if (high == 0 && (offset(turn) > 0) != (startOffset > 0))
                high = turn;
    if (high == 0)
        return;
    for (int i = 0; i < 200 && low != high; ++i) {
        const double middle = (low + high) / 2;
        if (middle == low || middle == high)
            break;
        ((offset(middle) > 0) == (startOffset > 0) ? low : high) = middle;
    }
    out.push_back(Turned(s, low));
    out.push_back(Turned(s, high));
    // units per radian of turn, to place samples at chosen distances from the half
    const double h = 1e-7;
    const double rate = (offset(low + h) - offset(low - h)) / (2 * h);
    if (!(std::fabs(rate) > 1e-3))
        return;
    for (double distance : {1e-12, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3, 1e-2})
        for (double side : {-1.0, 1.0})
            out.push_back(Turned(s, low + side * distance / rate));
}

std::vector<FastPoint> FastPoints(const NetPlacement& net, NetPointPath path,
                                  const std::vector<Sample>& samples) {
    std::vector<double> w0, w1, w2;
    for (const Sample& s : samples) {
        w0.push_back(s.W[0]);
        w1.push_back(s.W[1]);
        w2.push_back(s.W[2]);
    }
    std::vector<FastPoint> points(samples.size());
    // blocks of every length from 1 to 131, so partial blocks of four come up too
    size_t done = 0;
    for (size_t block = 1; done < samples.size(); block = block % 131 + 1) {
        const size_t n = std::min(block, samples.size() - done);
        FastNetPoints(net, path, static_cast<int>(n), &w0[done], &w1[done], &w2[done], &points[done]);
        done += n;
    }
    return points;
}

// Every point a fast path gives as sure is the exact path's, and most are sure.
void ExpectFastMatchesExact(const NetPlacement& net, NetPointPath path, const std::vector<Sample>& samples,
                            double minimumSure) {
    const std::vector<FastPoint> points = FastPoints(net, path, samples);
    size_t sure = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!points[i].Ok)
            continue;
        ++sure;
        double inclination = 0;
        const POINT exact = ExactNetPoint(net, false, samples[i].W, inclination);
        ASSERT_TRUE(points[i].At.x == exact.x && points[i].At.y == exact.y)
            << "sample " << i << " (" << samples[i].W[0] << ", " << samples[i].W[1] << ", " << samples[i].W[2]
            << "): fast " << points[i].At.x << " " << points[i].At.y << ", exact " << exact.x << " "
            << exact.y;
    }
    EXPECT_GE(static_cast<double>(sure), minimumSure * static_cast<double>(samples.size()));
}

} // namespace

// The path's name in test names and messages.
void PrintTo(NetPointPath path, std::ostream* os) {
    *os << (path == NetPointPath::Scalar ? "Scalar" : path == NetPointPath::Avx2 ? "Avx2" : "Best");
}

namespace {

class FastNetPointsPaths : public testing::TestWithParam<NetPointPath> {
protected:
    void SetUp() override {
        if (GetParam() == NetPointPath::Avx2 && !NetPointsAvx2Available())
            GTEST_SKIP() << "this processor has no AVX2";
    }
};

} // namespace

// Random directions of every length, and the awkward ones where the exact
// path branches or the fast formulas lose digits.
TEST_P(FastNetPointsPaths, MatchTheExactPathOverRandomSamples) {
    for (const NetPlacement& net : Nets) {
        SCOPED_TRACE(testing::Message() << "net " << net.DiameterX << " x " << net.DiameterY);
        Samples random(20261215);
        std::vector<Sample> any, awkward;
        for (int i = 0; i < 40000; ++i) {
            any.push_back(random.AnyDirection());
            awkward.push_back(random.Awkward());
        }
        ExpectFastMatchesExact(net, GetParam(), any, 0.99);
        ExpectFastMatchesExact(net, GetParam(), awkward, 0.0);
    }
}

// Where the exact position lies near a half unit the two paths could round
// apart: the fast path must leave such samples to the exact one.
TEST_P(FastNetPointsPaths, MatchTheExactPathNearAHalfUnit) {
    for (const NetPlacement& net : Nets) {
        SCOPED_TRACE(testing::Message() << "net " << net.DiameterX << " x " << net.DiameterY);
        Samples random(7);
        std::vector<Sample> samples;
        for (int i = 0; i < 1500; ++i) {
            const Sample s = i % 5 == 0 ? random.Awkward() : random.AnyDirection();
            AddNearHalfUnit(samples, net, s, i % 2);
        }
        ASSERT_GT(samples.size(), 20000u);
        ExpectFastMatchesExact(net, GetParam(), samples, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FastNetPointsPaths, testing::Values(NetPointPath::Scalar, NetPointPath::Avx2),
                         testing::PrintToStringParamName());

// The AVX2 lanes take the scalar operations in their order: the same points
// and the same refusals.
TEST(FastNetPoints, Avx2GivesTheScalarPointsAndRefusals) {
    if (!NetPointsAvx2Available())
        GTEST_SKIP() << "this processor has no AVX2";
    for (const NetPlacement& net : Nets) {
        Samples random(99);
        std::vector<Sample> samples;
        for (int i = 0; i < 3000; ++i) {
            const Sample s = i % 3 ? random.AnyDirection() : random.Awkward();
            samples.push_back(s);
            AddNearHalfUnit(samples, net, s, i % 2);
        }
        const std::vector<FastPoint> scalar = FastPoints(net, NetPointPath::Scalar, samples);
        const std::vector<FastPoint> avx2 = FastPoints(net, NetPointPath::Avx2, samples);
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_EQ(avx2[i].Ok, scalar[i].Ok) << "sample " << i;
            if (scalar[i].Ok) {
                ASSERT_TRUE(avx2[i].At.x == scalar[i].At.x && avx2[i].At.y == scalar[i].At.y)
                    << "sample " << i;
            }
        }
    }
}

// The fast formulas are the equal-area projection's: on a linear or an
// equal-angle net no point is sure, so the exact path places every one.
TEST(FastNetPoints, OtherProjectionsLeaveEveryPointToTheExactPath) {
    for (int16_t projection : {0, 1, 3}) {
        const NetPlacement net{180, 180, 340, 340, projection};
        Samples random(3);
        std::vector<Sample> samples;
        for (int i = 0; i < 1000; ++i)
            samples.push_back(random.AnyDirection());
        for (NetPointPath path : {NetPointPath::Scalar, NetPointPath::Best}) {
            for (const FastPoint& p : FastPoints(net, path, samples))
                ASSERT_FALSE(p.Ok) << "projection " << projection;
        }
    }
}

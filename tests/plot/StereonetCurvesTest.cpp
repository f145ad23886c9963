#include "StereonetCurves.h"

#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const NetPlacement MainNet{180, 180, 340, 340, 2};

std::vector<std::vector<POINT>> Pieces(const RecordingDeviceContext& dc) {
    std::vector<std::vector<POINT>> pieces;
    for (const DcCall& call : dc.Calls("Polyline")) {
        std::vector<POINT> points;
        for (size_t i = 0; i + 1 < call.Args.size(); i += 2)
            points.push_back({call.Args[i], call.Args[i + 1]});
        pieces.push_back(points);
    }
    return pieces;
}

double Gap(POINT a, POINT b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// No piece jumps across the net: neighbouring samples one or two degrees apart lie a
// few units apart (a chord would be over 100), and every point is inside the circle.
void ExpectNoChord(const std::vector<std::vector<POINT>>& pieces, double maxGap) {
    for (const auto& piece : pieces) {
        for (size_t i = 0; i < piece.size(); ++i) {
            EXPECT_LE(Gap(piece[i], {180, 180}), 171.0);
            if (i > 0) {
                EXPECT_LE(Gap(piece[i - 1], piece[i]), maxGap);
            }
        }
    }
}

Arr2<double, 3, 3> Columns(std::initializer_list<double> byColumn) {
    Arr2<double, 3, 3> v;
    auto it = byColumn.begin();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            v(r, c) = *it++;
    return v;
}

// The pieces of an ellipse around principal direction 1 of the given columns.
std::vector<std::vector<POINT>> EllipsePieces(const Arr2<double, 3, 3>& vectors, double a, double b,
                                              double rotation) {
    RecordingDeviceContext dc;
    DrawConfidenceEllipse(dc, MainNet, false, a, b, rotation, 1, vectors, {0, 1, 0xFF0000});
    EXPECT_TRUE(dc.Problems().empty());
    return Pieces(dc);
}

// k1 down (0, 0, 1), k2 north, k3 east.
const Arr2<double, 3, 3> DownNorthEast = Columns({0, 0, 1, 1, 0, 0, 0, 1, 0});

} // namespace

// Step 2 samples t = 0, 1, 3, ..., 359: 181 directions. t = 0 lies exactly on the
// horizontal (side 0) and forms a one-point piece that draws nothing; t = 1..179 lie
// below and 181..359 above (drawn through their opposite directions): two pieces of
// 90 points, split where the circle meets the primitive. Step 1: t = 0..360, pieces of
// 180 (sin of 180 / 57.29578 is still positive, of 360 / 57.29578 still negative).
TEST(StereonetCurves, CircleOnNetSamplesAndSplits) {
    struct Case {
        const char* name;
        int16_t step;
        size_t piece;
    };
    for (const Case& c : {Case{"StepTwo", 2, 90}, Case{"StepOne", 1, 180}}) {
        SCOPED_TRACE(c.name);
        RecordingDeviceContext dc;
        DrawCircleOnNet(dc, MainNet, c.step, false, 40, 30, {0, 1, 0xFF});
        const auto pieces = Pieces(dc);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0].size(), c.piece);
        EXPECT_EQ(pieces[1].size(), c.piece);
        ExpectNoChord(pieces, 8);
        // the upper half maps onto the lower: both pieces trace the same half-circle
        EXPECT_LE(Gap(pieces[0].front(), pieces[1].front()), 1.5 * c.step + 1);
        EXPECT_TRUE(dc.Problems().empty());
    }
}

// Pole (0, 0): the vertical east-west plane, drawn as the east-west diameter (the
// horizontal ends at declinations 90 and 270 lie within one step of the circle).
TEST(StereonetCurves, CircleOfHorizontalPoleIsADiameter) {
    RecordingDeviceContext dc;
    DrawCircleOnNet(dc, MainNet, 2, false, 0, 0, {0, 1, 0});
    const auto pieces = Pieces(dc);
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        for (const POINT& p : piece) {
            EXPECT_EQ(p.y, 180);
            EXPECT_GE(p.x, 10);
            EXPECT_LE(p.x, 350);
        }
    }
    // t = 1 is (90, 1): r = sqrt(1 - sin 1) = 0.99124, x = 180 + 168.51
    EXPECT_EQ(pieces[0].front().x, 349);
}

// Axis k = 1 down (0, 0, 1), k2 north, k3 east; A = 10 towards m = 3 (east), B = 5
// towards j = 2 (north). t = 0: w = (0, sin 10, cos 10), direction (90, 80),
// r = sqrt(1 - sin 80) = 0.12326, device (200.95, 180) -> (201, 180), listed twice.
// t = 90: w = (sin 5, 0, cos 5), direction (0, 85), r = 0.06169, (180, 169.51) -> (180, 170).
TEST(StereonetCurves, ConfidenceEllipseSamplesEveryDegree) {
    const auto pieces = EllipsePieces(DownNorthEast, 10, 5, 0);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].size(), 362u);
    EXPECT_EQ(pieces[0][0], (POINT{201, 180}));
    EXPECT_EQ(pieces[0][1], (POINT{201, 180}));
    EXPECT_EQ(pieces[0][91], (POINT{180, 170}));
    EXPECT_EQ(pieces[0][361], (POINT{201, 180})); // closes on itself at t = 360
}

// Rotation 90 turns the axes: phi = -90 gives u_m = 0 and u_j = -sin A at t = 0, so
// A points away from j: w = (-sin 10, 0, cos 10), direction (180, 80),
// device (180, 180 + 20.95) -> (180, 201).
TEST(StereonetCurves, ConfidenceEllipseRotation) {
    const auto pieces = EllipsePieces(DownNorthEast, 10, 5, 90);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0][0], (POINT{180, 201}));
}

// Around a horizontal axis (north, I = 0) the small circle straddles the horizontal:
// it is cut where it meets the primitive and never drawn as a chord across the net.
TEST(StereonetCurves, ConfidenceEllipseAcrossTheHorizontalIsCut) {
    const auto pieces = EllipsePieces(Columns({1, 0, 0, 0, 1, 0, 0, 0, 1}), 15, 15, 0);
    EXPECT_GE(pieces.size(), 2u);
    ExpectNoChord(pieces, 8);
}

TEST(StereonetCurves, ConfidenceEllipseWithZeroSemiAngleDrawsNothing) {
    for (auto [a, b] : {std::pair{0.0, 20.0}, std::pair{20.0, 0.0}}) {
        RecordingDeviceContext dc;
        DrawConfidenceEllipse(dc, MainNet, false, a, b, 0, 1, DownNorthEast, {0, 1, 0});
        EXPECT_TRUE(dc.Calls().empty());
    }
}

// With keepUpper the upper piece keeps its own directions and is dashed, the lower solid.
TEST(StereonetCurves, CircleKeepingTheUpperHalfDashesIt) {
    RecordingDeviceContext dc;
    DrawCircleOnNet(dc, MainNet, 2, true, 40, 30, {0, 1, 0});
    const std::vector<DcCall> pieces = dc.Calls("Polyline");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Pen.Style, PenStyle::Solid);
    EXPECT_EQ(pieces[1].Pen.Style, PenStyle::Dash);
}

// Directions on the main net: (10, 0) on the circle at (180 + 170 sin 10, 180 - 170 cos 10)
// = (209.52, 12.58) -> (210, 13); its opposite (190, 0) -> (150.48, 347.42) -> (150, 347).
// (0, 30): r = 0.70711 -> (180, 59.79) -> (180, 60); (20, 5) below, then -5 at 20
// drawn as (200, 5): r = sqrt(1 - sin 5) = 0.95551, (180 - 55.56, 180 + 152.64).
TEST(StereonetCurves, DirectionPathClosesOnThePrimitive) {
    List1<double> decs, incs;
    for (double d : {0.0, 10.0, 20.0})
        decs.Append(d);
    for (double i : {30.0, 5.0, -5.0})
        incs.Append(i);
    RecordingDeviceContext dc;
    DrawDirectionPath(dc, MainNet, decs, incs, {0, 1, 128});
    const auto pieces = Pieces(dc);
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].size(), 3u);
    EXPECT_EQ(pieces[0][0], (POINT{180, 60}));
    EXPECT_EQ(pieces[0][2], (POINT{210, 13}));
    ASSERT_EQ(pieces[1].size(), 2u);
    EXPECT_EQ(pieces[1][0], (POINT{150, 347}));
    EXPECT_EQ(pieces[1][1], (POINT{124, 333}));
    EXPECT_TRUE(dc.Problems().empty());
}

TEST(StereonetCurves, DirectionPathEdgeCases) {
    List1<double> decs, incs;
    RecordingDeviceContext empty;
    DrawDirectionPath(empty, MainNet, decs, incs, {0, 1, 0});
    EXPECT_TRUE(empty.Calls().empty());

    for (double d : {0.0, 90.0, 180.0, 270.0})
        decs.Append(d);
    for (double i : {10.0, 20.0, 30.0})
        incs.Append(i);
    RecordingDeviceContext shorter;
    DrawDirectionPath(shorter, MainNet, decs, incs, {0, 1, 0});
    const auto pieces = Pieces(shorter);
    ASSERT_EQ(pieces.size(), 1u); // all below the horizontal: one polyline
    EXPECT_EQ(pieces[0].size(), 3u);
}

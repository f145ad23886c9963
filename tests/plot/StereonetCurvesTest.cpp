#include "StereonetCurves.h"

#include "Directions.h"
#include "Formatting.h"
#include "MatrixMath.h"
#include "RecordingDeviceContext.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

// The pieces a curve's samples w make by the directions' own functions, one
// sample at a time: VectorToDir, the opposite of an upward direction,
// ProjectToDevice, whole units halves to even; cut where the sign of w's
// vertical component changes, pieces of one point left out.
class ReferenceCurve {
public:
    explicit ReferenceCurve(const NetPlacement& net) : mNet(net) {}
    void Add(const Vector& w) {
        double dec = 0, inc = 0, length = 0;
        VectorToDir(w[1], w[2], w[3], dec, inc, length);
        if (inc < 0) {
            dec += 180;
            if (dec >= 360)
                dec -= 360;
            inc = -inc;
        }
        double x = 0, y = 0;
        ProjectToDevice(mNet, dec, inc, x, y);
        const int side = (w[3] > 0) - (w[3] < 0);
        if (!mPiece.empty() && side != mSide)
            End();
        mPiece.push_back({CLng(x), CLng(y)});
        mSide = side;
    }
    std::vector<std::vector<POINT>> Pieces() {
        End();
        return mPieces;
    }

private:
    void End() {
        if (mPiece.size() >= 2)
            mPieces.push_back(mPiece);
        mPiece.clear();
    }
    NetPlacement mNet;
    int mSide = 0;
    std::vector<POINT> mPiece;
    std::vector<std::vector<POINT>> mPieces;
};

std::vector<std::vector<POINT>> ReferenceCircle(const NetPlacement& net, int step, double dec, double inc) {
    Matrix a, b, m(3, 3);
    AxisRotationMatrix(Vector{0, 0, 1}, dec, a);
    AxisRotationMatrix(Vector{0, 1, 0}, -inc, b);
    Mxmpy(a, b, m);
    ReferenceCurve curve(net);
    Vector w(3);
    for (int t = 0; t <= 360; t = t == 0 ? 1 : t + step) {
        Mvmpy(m, Vector{0, std::cos(t / DegF), std::sin(t / DegF)}, w);
        curve.Add(w);
    }
    return curve.Pieces();
}

std::vector<std::vector<POINT>> ReferenceEllipse(const NetPlacement& net, double a, double b, double rotation,
                                                 int k, const Arr2<double, 3, 3>& vectors) {
    const int j = k % 3 + 1, m = j % 3 + 1;
    const double phi = -rotation / DegF;
    ReferenceCurve curve(net);
    Vector u(3), w(3);
    std::vector<int> ts{0};
    for (int t = 0; t <= 360; ++t)
        ts.push_back(t);
    for (int t : ts) {
        const double c = std::cos(t / DegF), s = std::sin(t / DegF);
        const double rho = std::sqrt(a * a * c * c + b * b * s * s);
        u[k] = std::cos(rho / DegF);
        u[m] = std::sin(a / DegF) * c * std::cos(phi) - std::sin(b / DegF) * s * std::sin(phi);
        u[j] = std::sin(a / DegF) * c * std::sin(phi) + std::sin(b / DegF) * s * std::cos(phi);
        Mvmpy(ToMatrix(vectors), u, w);
        curve.Add(w);
    }
    return curve.Pieces();
}

// A reproducible uniform value in 0..1 (a fixed linear congruential sequence).
class Uniform {
public:
    double Next() {
        mState = (mState * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return mState / double(0x7FFFFFFF);
    }

private:
    uint32_t mState = 20261215u;
};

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

// The curves place every sample where the directions' own functions place it,
// to the unit, on nets placed as the pane, the clipboard and a file draw them
// (one centred off the unit grid): circles of poles all round, steep, flat and
// upward, ellipses of every size about axes in random frames, some across the
// horizontal. On every projection type: equal-angle and linear nets once got
// the equal-area points of the fast path.
TEST(StereonetCurves, SamplesLieWhereTheDirectionFunctionsPutThem) {
    const NetPlacement nets[] = {{180, 190, 310, 310, 2}, {220, 200, 320, 320, 2}, {550.5, 500.25, 800, 800, 2},
                                 {180, 190, 310, 310, 1}, {550.5, 500.25, 800, 640, 1}, {220, 200, 320, 320, 0}};
    Uniform random;
    int curves = 0;
    for (const NetPlacement& net : nets) {
        SCOPED_TRACE(testing::Message() << "projection " << net.Projection << " diameter " << net.DiameterX);
        for (int n = 0; n < 150; ++n) {
            const double dec = n < 10 ? 36.0 * n : 360 * random.Next();
            const double inc = n < 10 ? (n % 2 ? 90.0 : 0.0) : 180 * random.Next() - 90;
            const int step = n % 3 == 0 ? 1 : 2;
            RecordingDeviceContext dc;
            DrawCircleOnNet(dc, net, static_cast<int16_t>(step), false, dec, inc, {0, 1, 0});
            ASSERT_EQ(Pieces(dc), ReferenceCircle(net, step, dec, inc)) << "pole " << dec << " " << inc;
            ++curves;
        }
        for (int n = 0; n < 150; ++n) {
            Matrix r;
            AxisRotationMatrix(Vector{random.Next() - 0.5, random.Next() - 0.5, random.Next() - 0.5},
                               360 * random.Next(), r);
            Arr2<double, 3, 3> vectors;
            FromMatrix(r, vectors);
            const double a = n % 7 == 0 ? 90 : 60 * random.Next() + 0.5;
            const double b = 40 * random.Next() + 0.5;
            const double rotation = n % 2 ? 0 : 360 * random.Next() - 180;
            const auto k = static_cast<int16_t>(n % 3 + 1);
            RecordingDeviceContext dc;
            DrawConfidenceEllipse(dc, net, false, a, b, rotation, k, vectors, {0, 1, 0});
            ASSERT_EQ(Pieces(dc), ReferenceEllipse(net, a, b, rotation, k, vectors)) << "ellipse " << n;
            ++curves;
        }
    }
    EXPECT_EQ(curves, 1800);
}

// A sample whose device point overflows stops the curve with error 6: the
// pieces finished before it are drawn, the one under way is not, and every
// pen is given back. The ellipse about the horizontal direction 330 (A = B =
// 30) starts below the horizontal at u near -0.5, crosses it at t = 91 near
// south (u near 0) and, drawn through the opposite directions, passes u = 0.6
// on the way round (x = centre + 1000 u overflows beyond u = 0.5005).
TEST(StereonetCurves, ASampleBeyondTheDeviceRangeStopsTheCurve) {
    const NetPlacement net{2147483647.0 - 500, 0, 2000, 2000, 2};
    const double c = std::cos(30 / DegF), s = std::sin(30 / DegF);
    const Arr2<double, 3, 3> vectors = Columns({c, -s, 0, s, c, 0, 0, 0, 1});
    RecordingDeviceContext dc;
    try {
        DrawConfidenceEllipse(dc, net, false, 30, 30, 0, 1, vectors, {0, 1, 0});
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
    }
    const auto pieces = Pieces(dc);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 92u); // t = 0 twice, then 1..90
    EXPECT_TRUE(dc.Problems().empty());
}

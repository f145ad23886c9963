#include "StereonetCurves.h"

#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MatrixMath.h"
#include "NetProjection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>

namespace {

int Sign(double v) {
    return (v > 0) - (v < 0);
}

// A sampled curve (great circle or ellipse) collected into a trace: wherever
// consecutive samples lie on different sides of the horizontal the
// opposite-direction rule would jump across the net, so the piece so far ends
// and a new one begins. A piece of one point is left out, as DrawPolyline
// would draw nothing of it.
class NetCurve {
public:
    NetCurve(NetCurveTrace& trace, const NetPlacement& net, bool keepUpper, int32_t style)
        : mTrace(trace), mNet(net), mKeepUpper(keepUpper), mStyle(style) {
        mTrace.Points.clear();
        mTrace.Pieces.clear();
        mTrace.Failure = nullptr;
    }

    // Samples are held back and projected a block at a time.
    void Add(const double (&w)[3]) {
        mW0[mHeld] = w[0];
        mW1[mHeld] = w[1];
        mW2[mHeld] = w[2];
        if (++mHeld == Block)
            Flush();
    }

    void Finish() {
        Flush();
        EndPiece(mStyle);
    }

    // The piece under way is not drawn: its sample failed before it ended. The
    // samples held back go first, as they came before it, and an error of
    // theirs is the one raised.
    void Fail() {
        std::exception_ptr failure = std::current_exception();
        try {
            Flush();
        } catch (...) {
            failure = std::current_exception();
        }
        mTrace.Points.resize(mStart);
        mTrace.Failure = failure;
    }

private:
    static constexpr int Block = 128;

    void Flush() {
        const int held = mHeld;
        mHeld = 0;
        if (!mKeepUpper)
            FastNetPoints(mNet, NetPointPath::Best, held, mW0.data(), mW1.data(), mW2.data(), mPoints.data());
        for (size_t i = 0; i < static_cast<size_t>(held); ++i) {
            const double w[3] = {mW0[i], mW1[i], mW2[i]};
            double inclination = 0;
            POINT p = mPoints[i].At;
            if (mKeepUpper || !mPoints[i].Ok)
                p = ExactNetPoint(mNet, mKeepUpper, w, inclination);
            const int side = Sign(w[2]);
            if (mTrace.Points.size() > mStart && side != mSide)
                Split(inclination);
            mTrace.Points.push_back(p);
            mSide = side;
        }
    }

    void Split(double newInclination) {
        int32_t style = mStyle;
        if (mKeepUpper) {
            // pieces above the horizontal dashed; the first piece keeps the caller's style
            if (mSplits > 0)
                style = newInclination > 0 ? PenStyle::Dash : PenStyle::Solid;
            mStyle = style == PenStyle::Solid ? PenStyle::Dash : PenStyle::Solid;
        }
        ++mSplits;
        EndPiece(style);
    }

    void EndPiece(int32_t style) {
        if (mTrace.Points.size() - mStart < 2)
            mTrace.Points.resize(mStart);
        else
            mTrace.Pieces.push_back({style, mTrace.Points.size()});
        mStart = mTrace.Points.size();
    }

    NetCurveTrace& mTrace;
    const NetPlacement& mNet;
    bool mKeepUpper;
    int32_t mStyle;
    std::array<double, Block> mW0;
    std::array<double, Block> mW1;
    std::array<double, Block> mW2;
    std::array<FastPoint, Block> mPoints;
    int mHeld = 0;
    int mSplits = 0;
    int mSide = 0;
    size_t mStart = 0; // first point of the piece under way
};

// cos and sin of t / DegF for whole degrees t = 0..360, as the samples take them.
struct DegreeTable {
    std::array<double, 361> Cos{};
    std::array<double, 361> Sin{};
    DegreeTable() {
        for (int t = 0; t <= 360; ++t) {
            const double radians = t / DegF;
            Cos[static_cast<size_t>(t)] = std::cos(radians);
            Sin[static_cast<size_t>(t)] = std::sin(radians);
        }
    }
};

const DegreeTable& Degrees() {
    static const DegreeTable table;
    return table;
}

// m u as Mvmpy forms it (the same sums in the same order), for a 3 x 3 m.
void Multiply(const Matrix& m, double u1, double u2, double u3, double (&w)[3]) {
    const double* a = m.Elements();
    for (int i = 0; i < 3; ++i) {
        double s = 0;
        s = s + a[3 * i] * u1;
        s = s + a[3 * i + 1] * u2;
        s = s + a[3 * i + 2] * u3;
        w[i] = s;
    }
}

Matrix AxisRotation(double x, double y, double z, double angle) {
    Matrix r;
    AxisRotationMatrix(Vector{x, y, z}, angle, r);
    return r;
}

} // namespace

void DrawNetCurve(DeviceContext& dc, const NetCurveTrace& trace, const NetPen& pen) {
    size_t begin = 0;
    for (const NetCurveTrace::Piece& piece : trace.Pieces) {
        DrawPolyline(dc, std::span(trace.Points).subspan(begin, piece.End - begin), piece.Style, pen.Color,
                     pen.Width);
        begin = piece.End;
    }
    if (trace.Failure)
        std::rethrow_exception(trace.Failure);
}

void TraceCircleOnNet(NetCurveTrace& trace, const NetPlacement& net, int16_t step, bool keepUpper,
                      double poleDec, double poleInc, int32_t style) {
    NetCurve curve(trace, net, keepUpper, style);
    try {
        // M carries the x axis onto the pole, so M (0, cos t, sin t) runs along the great circle
        Matrix m(3, 3);
        Mxmpy(AxisRotation(0, 0, 1, poleDec), AxisRotation(0, 1, 0, -poleInc), m);
        // a step below 1 would never reach 360
        const int stride = std::max<int>(step, 1);
        const DegreeTable& degrees = Degrees();
        double w[3];
        for (int t = 0; t <= 360; t = (t == 0) ? 1 : t + stride) {
            Multiply(m, 0, degrees.Cos[static_cast<size_t>(t)], degrees.Sin[static_cast<size_t>(t)], w);
            curve.Add(w);
        }
        curve.Finish();
    } catch (...) {
        curve.Fail();
    }
}

void DrawCircleOnNet(DeviceContext& dc, const NetPlacement& net, int16_t step, bool keepUpper, double poleDec,
                     double poleInc, const NetPen& pen) {
    NetCurveTrace trace;
    TraceCircleOnNet(trace, net, step, keepUpper, poleDec, poleInc, pen.Style);
    DrawNetCurve(dc, trace, pen);
}

void DrawDirectionPath(DeviceContext& dc, const NetPlacement& net, const List1<double>& decs,
                       const List1<double>& incs, const NetPen& pen) {
    const int n = std::min(decs.UBound(), incs.UBound());
    if (n == 0)
        return;
    List1<POINT> points;
    double previousInc = incs[1];
    for (int i = 1; i <= n; ++i) {
        if (Sign(incs[i]) != Sign(previousInc)) {
            // close on the primitive circle below the last point, resume at the opposite point
            const double d = (incs[i - 1] < 0) ? decs[i - 1] + 180 : decs[i - 1];
            points.Append(NetDevicePoint(net, d, 0));
            DrawPolyline(dc, points, pen.Style, pen.Color, pen.Width);
            points.Erase();
            points.Append(NetDevicePoint(net, d + 180, 0));
        }
        if (incs[i] < 0)
            points.Append(NetDevicePoint(net, decs[i] + 180, -incs[i]));
        else
            points.Append(NetDevicePoint(net, decs[i], incs[i]));
        previousInc = incs[i];
    }
    DrawPolyline(dc, points, pen.Style, pen.Color, pen.Width);
}

void TraceConfidenceEllipse(NetCurveTrace& trace, const NetPlacement& net, bool keepUpper, double semiA,
                            double semiB, double rotation, int16_t axis, const Arr2<double, 3, 3>& vectors,
                            int32_t style) {
    NetCurve curve(trace, net, keepUpper, style);
    if (semiA == 0 || semiB == 0)
        return;
    try {
        const int k = axis;
        const int j = (k % 3) + 1;
        const int m = (j % 3) + 1;
        const double phi = -rotation / DegF;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const double sinA = std::sin(semiA / DegF);
        const double sinB = std::sin(semiB / DegF);
        const Matrix v = ToMatrix(vectors);
        const DegreeTable& degrees = Degrees();
        Vector u(3); // an axis outside 1..3 raises its error at the first sample
        double w[3];
        const auto sample = [&](int t) {
            const double c = degrees.Cos[static_cast<size_t>(t)];
            const double s = degrees.Sin[static_cast<size_t>(t)];
            const double rho = std::sqrt(semiA * semiA * c * c + semiB * semiB * s * s);
            u[k] = std::cos(rho / DegF);
            u[m] = sinA * c * cosPhi - sinB * s * sinPhi;
            u[j] = sinA * c * sinPhi + sinB * s * cosPhi;
            Multiply(v, u[1], u[2], u[3], w);
            curve.Add(w);
        };
        // t = 0 twice: the list starts with it and the outline closes on itself at 360
        sample(0);
        for (int t = 0; t <= 360; ++t)
            sample(t);
        curve.Finish();
    } catch (...) {
        curve.Fail();
    }
}

void DrawConfidenceEllipse(DeviceContext& dc, const NetPlacement& net, bool keepUpper, double semiA,
                           double semiB, double rotation, int16_t axis, const Arr2<double, 3, 3>& vectors,
                           const NetPen& pen) {
    NetCurveTrace trace;
    TraceConfidenceEllipse(trace, net, keepUpper, semiA, semiB, rotation, axis, vectors, pen.Style);
    DrawNetCurve(dc, trace, pen);
}

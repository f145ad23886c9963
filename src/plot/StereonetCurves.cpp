#include "StereonetCurves.h"

#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MatrixMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace {

int Sign(double v) {
    return (v > 0) - (v < 0);
}

POINT NetDevicePoint(const NetPlacement& net, double declination, double inclination) {
    double x = 0;
    double y = 0;
    ProjectToDevice(net, declination, inclination, x, y);
    return {CLng(x), CLng(y)};
}

// The device point of a sample w as the directions' own functions give it:
// VectorToDir, the opposite direction for an upward one (unless keepUpper),
// ProjectToDevice and whole units. inclination is the sample's own.
POINT ExactNetPoint(const NetPlacement& net, bool keepUpper, const double (&w)[3], double& inclination) {
    double declination = 0;
    double length = 0;
    VectorToDir(w[0], w[1], w[2], declination, inclination, length);
    double shownInclination = inclination;
    if (!keepUpper && inclination < 0) {
        declination += 180;
        if (declination >= 360)
            declination -= 360;
        shownInclination = -inclination;
    }
    return NetDevicePoint(net, declination, shownInclination);
}

// The constants of FastNetProjection. The exact path turns the azimuth into
// degrees with DegF and back, adds PiF in ArcTan2, 180 for the opposite
// direction and takes 360 away again; in radians its angle is K - theta, theta
// the arc tangent of the horizontal components, with K one of these sums of
// constants, which are not multiples of pi since DegF and PiF are rounded. Its
// inclination goes into the sine as beta * DegF * PiF / 180, beta the true one.
struct ProjectionConstants {
    // sin and cos of K by [pi term + 1][opposite][less 360]
    double SinK[3][2][2]{};
    double CosK[3][2][2]{};
    double ScaleLess1 = (DegF * PiF - 180) / 180; // DegF * PiF is exact in double
    ProjectionConstants() {
        for (int pi = -1; pi <= 1; ++pi)
            for (int opposite = 0; opposite <= 1; ++opposite)
                for (int less360 = 0; less360 <= 1; ++less360) {
                    const double k = (180.0 * (1 + opposite) - 360.0 * less360) / DegF - pi * PiF;
                    SinK[pi + 1][opposite][less360] = std::sin(k);
                    CosK[pi + 1][opposite][less360] = std::cos(k);
                }
    }
};

// The arc tangent of t in 0..1 within 1E-5 (Abramowitz and Stegun 4.4.48): it
// only scales a correction of order 1E-8 here.
double RoughArcTan(double t) {
    const double t2 = t * t;
    return t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
}

// The device point of ExactNetPoint with keepUpper false, without its inverse
// and forward trigonometry: the angles' sines and cosines come from w itself
// and the constants above. It and the exact path each lie within about 1E-9
// units of the true value of the same formulas (measured against each other
// over 4E8 samples: 5E-10, and 4E-7 within a thousandth of the net's radius of
// its centre on a net of 3200), so where its position lies further than the
// guard (1E-7 of the diameters) from a half unit both round alike.
class FastNetProjection {
public:
    explicit FastNetProjection(const NetPlacement& net)
        : mCentreX(net.CentreX), mCentreY(net.CentreY), mHalfX(net.DiameterX / 2), mHalfY(net.DiameterY / 2),
          mGuard(1e-7 * (1 + std::fabs(net.DiameterX) + std::fabs(net.DiameterY))) {}

    // The unrounded position. False where the exact path takes a branch of its
    // own (a vertical or a horizontal sample, one on the north-south line, a
    // zero or non-finite one); ExactNetPoint decides those.
    bool Position(const double (&w)[3], double& x, double& y) const {
        static const ProjectionConstants constants;
        const double horizontal2 = w[0] * w[0] + w[1] * w[1];
        const double horizontal = std::sqrt(horizontal2);
        const double length = std::sqrt(horizontal2 + w[2] * w[2]);
        // a component that the exact path's division by the length could turn into 0
        const auto tiny = [length](double v) { return v != 0 && std::fabs(v) < 1e-200 * length; };
        if (!(horizontal > 1e-6 * length) || w[0] == 0 || tiny(w[0]) || tiny(w[1]) || tiny(w[2]))
            return false;
        // ArcTan2(y, -x): theta = atan(y / -x), plus PiF (y >= 0) or minus PiF when -x < 0
        const int pi = w[0] < 0 ? 0 : (w[1] >= 0 ? 1 : -1);
        const bool opposite = w[2] < 0;
        // 180 - theta DegF + 180 reaches 360 when theta <= 0; undecided for a tiny positive theta
        if (opposite && pi == 0 && w[1] > 0 && w[1] < 1e-12 * -w[0])
            return false;
        const bool less360 = opposite && (pi == -1 || (pi == 0 && w[1] <= 0));
        const double perHorizontal = 1 / horizontal;
        const double cosTheta = std::fabs(w[0]) * perHorizontal;
        const double sinTheta = (w[0] < 0 ? w[1] : -w[1]) * perHorizontal;
        const double sinK = constants.SinK[pi + 1][opposite][less360];
        const double cosK = constants.CosK[pi + 1][opposite][less360];
        const double vertical = std::fabs(w[2]);
        const double perLength = 1 / length;
        const double beta = vertical <= horizontal ? RoughArcTan(vertical * perHorizontal)
                                                   : std::numbers::pi / 2 - RoughArcTan(horizontal / vertical);
        // sin(beta (1 + e)) to second order in the tiny beta e
        const double e = beta * constants.ScaleLess1;
        const double sine = vertical * perLength * (1 - e * e / 2) + horizontal * perLength * e;
        const double r = std::sqrt(1 - sine);
        // MapNetPoint's mapping
        x = mCentreX + r * (sinK * cosTheta - cosK * sinTheta) * mHalfX;
        y = mCentreY - r * (cosK * cosTheta + sinK * sinTheta) * mHalfY;
        return true;
    }

    // The position in whole units; false where Position is, or where it lies
    // within the guard of a half unit.
    bool Point(const double (&w)[3], POINT& point) const {
        double x = 0;
        double y = 0;
        return Position(w, x, y) && Units(x, point.x) && Units(y, point.y);
    }

private:
    // The nearest whole unit of v, when v lies further than the guard from a half.
    bool Units(double v, int32_t& units) const {
        if (!(std::fabs(v) < 2e9))
            return false;
        const auto whole = static_cast<std::int64_t>(v); // towards zero
        const double fraction = std::fabs(v - static_cast<double>(whole));
        if (std::fabs(fraction - 0.5) <= mGuard)
            return false;
        units = static_cast<int32_t>(whole + (fraction < 0.5 ? 0 : (v > 0 ? 1 : -1)));
        return true;
    }

    double mCentreX;
    double mCentreY;
    double mHalfX;
    double mHalfY;
    double mGuard;
};

// A sampled curve (great circle or ellipse) collected into a trace: wherever
// consecutive samples lie on different sides of the horizontal the
// opposite-direction rule would jump across the net, so the piece so far ends
// and a new one begins. A piece of one point is left out, as DrawPolyline
// would draw nothing of it.
class NetCurve {
public:
    NetCurve(NetCurveTrace& trace, const NetPlacement& net, bool keepUpper, int32_t style)
        : mTrace(trace), mNet(net), mKeepUpper(keepUpper), mStyle(style),
          mFast(net) {
        mTrace.Points.clear();
        mTrace.Pieces.clear();
        mTrace.Failure = nullptr;
    }

    void Add(const double (&w)[3]) {
        double inclination = 0;
        POINT p;
        if (mKeepUpper || !mFast.Point(w, p))
            p = ExactNetPoint(mNet, mKeepUpper, w, inclination);
        const int side = Sign(w[2]);
        if (mTrace.Points.size() > mStart && side != mSide)
            Split(inclination);
        mTrace.Points.push_back(p);
        mSide = side;
    }

    void Finish() { EndPiece(mStyle); }

    // The piece under way is not drawn: its sample failed before it ended.
    void Fail() {
        mTrace.Points.resize(mStart);
        mTrace.Failure = std::current_exception();
    }

private:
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
    FastNetProjection mFast;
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

#include "StereonetCurves.h"

#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MatrixMath.h"

#include <algorithm>
#include <cmath>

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

// A sampled curve (great circle or ellipse) collected in a point list indexed from
// 0 and drawn in pieces: wherever consecutive samples lie on different sides of the
// horizontal the opposite-direction rule would jump across the net, so the piece so
// far is drawn and a new one begins.
class NetCurve {
public:
    NetCurve(DeviceContext& dc, const NetPlacement& net, bool keepUpper, const NetPen& pen)
        : mDc(dc), mNet(net), mKeepUpper(keepUpper), mPen(pen), mStyle(pen.Style) {}

    void Add(const Vector& w) {
        double declination = 0;
        double inclination = 0;
        double length = 0;
        VectorToDir(w[1], w[2], w[3], declination, inclination, length);
        const double sampleInclination = inclination;
        if (!mKeepUpper && inclination < 0) {
            declination += 180;
            if (declination >= 360)
                declination -= 360;
            inclination = -inclination;
        }
        const POINT p = NetDevicePoint(mNet, declination, inclination);
        const int side = Sign(w[3]);
        if (!mPoints.Empty() && side != mSide)
            Split(sampleInclination);
        mPoints.Append(p);
        mSide = side;
    }

    void Finish() { DrawPiece(mStyle); }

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
        DrawPiece(style);
        mPoints.Erase();
    }

    // A list indexed from 0 whose upper index is 0 (one point) draws nothing.
    void DrawPiece(int32_t style) {
        if (mPoints.UBound() < 2)
            return;
        DrawPolyline(mDc, mPoints, style, mPen.Color, mPen.Width);
    }

    DeviceContext& mDc;
    const NetPlacement& mNet;
    bool mKeepUpper;
    const NetPen& mPen;
    int32_t mStyle;
    int mSplits = 0;
    int mSide = 0;
    List1<POINT> mPoints;
};

Matrix AxisRotation(double x, double y, double z, double angle) {
    Matrix r;
    AxisRotationMatrix(Vector{x, y, z}, angle, r);
    return r;
}

} // namespace

void DrawCircleOnNet(DeviceContext& dc, const NetPlacement& net, int16_t step, bool keepUpper, double poleDec,
                     double poleInc, const NetPen& pen) {
    // M carries the x axis onto the pole, so M (0, cos t, sin t) runs along the great circle
    Matrix m(3, 3);
    Mxmpy(AxisRotation(0, 0, 1, poleDec), AxisRotation(0, 1, 0, -poleInc), m);
    // a step below 1 would never reach 360
    const int stride = std::max<int>(step, 1);
    NetCurve curve(dc, net, keepUpper, pen);
    Vector w(3);
    for (int t = 0; t <= 360; t = (t == 0) ? 1 : t + stride) {
        const double radians = t / DegF;
        Mvmpy(m, Vector{0, std::cos(radians), std::sin(radians)}, w);
        curve.Add(w);
    }
    curve.Finish();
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

void DrawConfidenceEllipse(DeviceContext& dc, const NetPlacement& net, bool keepUpper, double semiA,
                           double semiB, double rotation, int16_t axis, const Arr2<double, 3, 3>& vectors,
                           const NetPen& pen) {
    if (semiA == 0 || semiB == 0)
        return;
    const int k = axis;
    const int j = (k % 3) + 1;
    const int m = (j % 3) + 1;
    const double phi = -rotation / DegF;
    const double sinA = std::sin(semiA / DegF);
    const double sinB = std::sin(semiB / DegF);
    const Matrix v = ToMatrix(vectors);

    NetCurve curve(dc, net, keepUpper, pen);
    Vector u(3);
    Vector w(3);
    const auto sample = [&](int t) {
        const double c = std::cos(t / DegF);
        const double s = std::sin(t / DegF);
        const double rho = std::sqrt(semiA * semiA * c * c + semiB * semiB * s * s);
        u[k] = std::cos(rho / DegF);
        u[m] = sinA * c * std::cos(phi) - sinB * s * std::sin(phi);
        u[j] = sinA * c * std::sin(phi) + sinB * s * std::cos(phi);
        Mvmpy(v, u, w);
        curve.Add(w);
    };
    // t = 0 twice: the list starts with it and the outline closes on itself at 360
    sample(0);
    for (int t = 0; t <= 360; ++t)
        sample(t);
    curve.Finish();
}

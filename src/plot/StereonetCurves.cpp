#include "StereonetCurves.h"

#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MatrixMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// A sample's device point from FastNetProjection; where Ok is false the
// directions' functions decide.
struct FastPoint {
    POINT At;
    bool Ok;
};

#if defined(__x86_64__) && defined(__GNUC__)
#define FABRILO_FAST_POINTS_AVX2 1

// RoughArcTan of four values, its operations in its order.
__attribute__((target("avx2"))) __m256d RoughArcTanAvx2(__m256d t) {
    const __m256d t2 = _mm256_mul_pd(t, t);
    __m256d p = _mm256_mul_pd(t2, _mm256_set1_pd(0.0208351));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(-0.0851330), p));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(0.1801410), p));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(-0.3302995), p));
    return _mm256_mul_pd(t, _mm256_add_pd(_mm256_set1_pd(0.9998660), p));
}
#endif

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

    // The points of the samples (w0[i], w1[i], w2[i]), i < n, four at a time
    // where the processor can: every lane takes the one sample's operations in
    // their order, and addition, multiplication, division and square root are
    // correctly rounded in every width, so the points are the same.
    void Points(int n, const double* w0, const double* w1, const double* w2, FastPoint* out) const {
        int done = 0;
#ifdef FABRILO_FAST_POINTS_AVX2
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) {
            PointsAvx2(n, w0, w1, w2, out);
            done = n - n % 4;
        }
#endif
        for (int i = done; i < n; ++i) {
            const double w[3] = {w0[i], w1[i], w2[i]};
            out[i].Ok = Point(w, out[i].At);
        }
    }

private:
    static const ProjectionConstants& Constants() {
        static const ProjectionConstants constants;
        return constants;
    }

    // The unrounded position. False where the exact path takes a branch of its
    // own (a vertical or a horizontal sample, one on the north-south line, a
    // zero or non-finite one); ExactNetPoint decides those.
    bool Position(const double (&w)[3], double& x, double& y) const {
        const ProjectionConstants& constants = Constants();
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

#ifdef FABRILO_FAST_POINTS_AVX2
    // Position's tiny test of four components against 1E-200 of their lengths.
    __attribute__((target("avx2"))) static __m256d TinyAvx2(__m256d v, __m256d tinyLength) {
        const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
        return _mm256_andnot_pd(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_EQ_OQ),
                                _mm256_cmp_pd(magnitude, tinyLength, _CMP_LT_OQ));
    }

    // Units of four values: the whole units as doubles and a mask of those that are sure.
    __attribute__((target("avx2"))) __m256d UnitsAvx2(__m256d v, __m256d& sure) const {
        const __m256d signBit = _mm256_set1_pd(-0.0);
        const __m256d half = _mm256_set1_pd(0.5);
        const __m256d whole = _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        const __m256d fraction = _mm256_andnot_pd(signBit, _mm256_sub_pd(v, whole));
        const __m256d inRange = _mm256_cmp_pd(_mm256_andnot_pd(signBit, v), _mm256_set1_pd(2e9), _CMP_LT_OQ);
        const __m256d nearHalf = _mm256_cmp_pd(_mm256_andnot_pd(signBit, _mm256_sub_pd(fraction, half)),
                                               _mm256_set1_pd(mGuard), _CMP_LE_OQ);
        sure = _mm256_and_pd(sure, _mm256_andnot_pd(nearHalf, inRange));
        // away from zero by one where the fraction is a half or more
        const __m256d step = _mm256_or_pd(_mm256_and_pd(v, signBit), _mm256_set1_pd(1));
        const __m256d up = _mm256_cmp_pd(fraction, half, _CMP_GE_OQ);
        return _mm256_add_pd(whole, _mm256_and_pd(up, step));
    }

    // Point of samples [0, n - n % 4), four at a time.
    __attribute__((target("avx2"))) void PointsAvx2(int n, const double* w0, const double* w1, const double* w2,
                                                    FastPoint* out) const {
        const ProjectionConstants& constants = Constants();
        const __m256d zero = _mm256_setzero_pd();
        const __m256d one = _mm256_set1_pd(1);
        const __m256d signBit = _mm256_set1_pd(-0.0);
        const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        for (int i = 0; i + 4 <= n; i += 4) {
            const __m256d x = _mm256_loadu_pd(w0 + i);
            const __m256d y = _mm256_loadu_pd(w1 + i);
            const __m256d z = _mm256_loadu_pd(w2 + i);
            const __m256d horizontal2 = _mm256_add_pd(_mm256_mul_pd(x, x), _mm256_mul_pd(y, y));
            const __m256d horizontal = _mm256_sqrt_pd(horizontal2);
            const __m256d length = _mm256_sqrt_pd(_mm256_add_pd(horizontal2, _mm256_mul_pd(z, z)));
            // the samples Position refuses
            const __m256d tinyLength = _mm256_mul_pd(_mm256_set1_pd(1e-200), length);
            __m256d refused = _mm256_cmp_pd(horizontal, _mm256_mul_pd(_mm256_set1_pd(1e-6), length), _CMP_NGT_UQ);
            refused = _mm256_or_pd(refused, _mm256_cmp_pd(x, zero, _CMP_EQ_OQ));
            refused = _mm256_or_pd(refused, _mm256_or_pd(TinyAvx2(x, tinyLength), _mm256_or_pd(TinyAvx2(y, tinyLength), TinyAvx2(z, tinyLength))));
            const __m256d west = _mm256_cmp_pd(x, zero, _CMP_LT_OQ);             // pi 0
            const __m256d yNotNegative = _mm256_cmp_pd(y, zero, _CMP_GE_OQ);    // pi 1 unless west
            const __m256d opposite = _mm256_cmp_pd(z, zero, _CMP_LT_OQ);
            const __m256d yPositive = _mm256_cmp_pd(y, zero, _CMP_GT_OQ);
            const __m256d undecided = _mm256_and_pd(
                _mm256_and_pd(opposite, west),
                _mm256_and_pd(yPositive, _mm256_cmp_pd(y, _mm256_mul_pd(_mm256_set1_pd(1e-12),
                                                                         _mm256_xor_pd(x, signBit)),
                                                       _CMP_LT_OQ)));
            refused = _mm256_or_pd(refused, undecided);
            // pi -1: neither west nor y >= 0; pi 0 with y <= 0: west and not y > 0
            const __m256d piMinus = _mm256_andnot_pd(west, _mm256_andnot_pd(yNotNegative, all));
            const __m256d less360 =
                _mm256_and_pd(opposite, _mm256_or_pd(piMinus, _mm256_andnot_pd(yPositive, west)));
            // the constants' index (pi + 1) * 4 + opposite * 2 + less360
            __m256d index = _mm256_blendv_pd(_mm256_blendv_pd(zero, _mm256_set1_pd(8), yNotNegative),
                                             _mm256_set1_pd(4), west);
            index = _mm256_add_pd(index, _mm256_and_pd(opposite, _mm256_set1_pd(2)));
            index = _mm256_add_pd(index, _mm256_and_pd(less360, one));
            const __m128i slot = _mm256_cvttpd_epi32(index);
            const __m256d sinK = _mm256_mask_i32gather_pd(zero, &constants.SinK[0][0][0], slot, all, 8);
            const __m256d cosK = _mm256_mask_i32gather_pd(zero, &constants.CosK[0][0][0], slot, all, 8);
            const __m256d perHorizontal = _mm256_div_pd(one, horizontal);
            const __m256d cosTheta = _mm256_mul_pd(_mm256_andnot_pd(signBit, x), perHorizontal);
            const __m256d sinTheta = _mm256_mul_pd(_mm256_blendv_pd(_mm256_xor_pd(y, signBit), y, west), perHorizontal);
            const __m256d vertical = _mm256_andnot_pd(signBit, z);
            const __m256d perLength = _mm256_div_pd(one, length);
            const __m256d flat = RoughArcTanAvx2(_mm256_mul_pd(vertical, perHorizontal));
            const __m256d steep =
                _mm256_sub_pd(_mm256_set1_pd(std::numbers::pi / 2), RoughArcTanAvx2(_mm256_div_pd(horizontal, vertical)));
            const __m256d beta = _mm256_blendv_pd(steep, flat, _mm256_cmp_pd(vertical, horizontal, _CMP_LE_OQ));
            const __m256d e = _mm256_mul_pd(beta, _mm256_set1_pd(constants.ScaleLess1));
            const __m256d sine = _mm256_add_pd(
                _mm256_mul_pd(_mm256_mul_pd(vertical, perLength),
                              _mm256_sub_pd(one, _mm256_div_pd(_mm256_mul_pd(e, e), _mm256_set1_pd(2)))),
                _mm256_mul_pd(_mm256_mul_pd(horizontal, perLength), e));
            const __m256d r = _mm256_sqrt_pd(_mm256_sub_pd(one, sine));
            const __m256d px = _mm256_add_pd(
                _mm256_set1_pd(mCentreX),
                _mm256_mul_pd(_mm256_mul_pd(r, _mm256_sub_pd(_mm256_mul_pd(sinK, cosTheta),
                                                             _mm256_mul_pd(cosK, sinTheta))),
                              _mm256_set1_pd(mHalfX)));
            const __m256d py = _mm256_sub_pd(
                _mm256_set1_pd(mCentreY),
                _mm256_mul_pd(_mm256_mul_pd(r, _mm256_add_pd(_mm256_mul_pd(cosK, cosTheta),
                                                             _mm256_mul_pd(sinK, sinTheta))),
                              _mm256_set1_pd(mHalfY)));
            __m256d sure = _mm256_xor_pd(refused, all);
            const __m256d unitsX = UnitsAvx2(px, sure);
            const __m256d unitsY = UnitsAvx2(py, sure);
            alignas(16) int32_t xs[4];
            alignas(16) int32_t ys[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(xs), _mm256_cvttpd_epi32(_mm256_and_pd(unitsX, sure)));
            _mm_store_si128(reinterpret_cast<__m128i*>(ys), _mm256_cvttpd_epi32(_mm256_and_pd(unitsY, sure)));
            const int sureLanes = _mm256_movemask_pd(sure);
            for (int l = 0; l < 4; ++l)
                out[i + l] = {{xs[l], ys[l]}, ((sureLanes >> l) & 1) != 0};
        }
    }
#endif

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
            mFast.Points(held, mW0.data(), mW1.data(), mW2.data(), mPoints.data());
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
    FastNetProjection mFast;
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

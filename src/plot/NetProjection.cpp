#include "NetProjection.h"

#include "Directions.h"
#include "Formatting.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FABRILO_FAST_POINTS_AVX2 1
#endif

namespace {

// The constants of the fast points. The exact path turns the azimuth into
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

const ProjectionConstants& Constants() {
    static const ProjectionConstants constants;
    return constants;
}

// The arc tangent of t in 0..1 within 1E-5 (Abramowitz and Stegun 4.4.48): it
// only scales a correction of order 1E-8 here.
double RoughArcTan(double t) {
    const double t2 = t * t;
    return t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
}

// Where the net lies, and the guard around a half unit. The fast position and
// the exact path each lie within about 1E-9 units of the true value of the same
// formulas (4E-7 within a thousandth of the radius of the centre of a net of
// 3200), so where the fast position lies further than the guard (1E-7 of the
// diameters) from a half unit both round alike; nearer, the exact path decides.
struct FastNet {
    explicit FastNet(const NetPlacement& net)
        : CentreX(net.CentreX), CentreY(net.CentreY), HalfX(net.DiameterX / 2), HalfY(net.DiameterY / 2),
          Guard(1e-7 * (1 + std::fabs(net.DiameterX) + std::fabs(net.DiameterY))) {}
    double CentreX;
    double CentreY;
    double HalfX;
    double HalfY;
    double Guard;
};

// The unrounded position. False where the exact path takes a branch of its
// own (a vertical or a horizontal sample, one on the north-south line, a
// zero or non-finite one); ExactNetPoint decides those.
bool Position(const FastNet& net, const double (&w)[3], double& x, double& y) {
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
    x = net.CentreX + r * (sinK * cosTheta - cosK * sinTheta) * net.HalfX;
    y = net.CentreY - r * (cosK * cosTheta + sinK * sinTheta) * net.HalfY;
    return true;
}

// The nearest whole unit of v, when v lies further than the guard from a half.
bool Units(const FastNet& net, double v, int32_t& units) {
    if (!(std::fabs(v) < 2e9))
        return false;
    const auto whole = static_cast<std::int64_t>(v); // towards zero
    const double fraction = std::fabs(v - static_cast<double>(whole));
    if (std::fabs(fraction - 0.5) <= net.Guard)
        return false;
    units = static_cast<int32_t>(whole + (fraction < 0.5 ? 0 : (v > 0 ? 1 : -1)));
    return true;
}

void PointsScalar(const FastNet& net, int from, int n, const double* w0, const double* w1, const double* w2,
                  FastPoint* out) {
    for (int i = from; i < n; ++i) {
        const double w[3] = {w0[i], w1[i], w2[i]};
        double x = 0;
        double y = 0;
        out[i].Ok = Position(net, w, x, y) && Units(net, x, out[i].At.x) && Units(net, y, out[i].At.y);
    }
}

#ifdef FABRILO_FAST_POINTS_AVX2
// Every lane takes the scalar path's operations in their order; addition,
// multiplication, division and square root round correctly in every width and
// no multiply-add is formed, so the points are the scalar path's.

// RoughArcTan of four values, its operations in its order.
__attribute__((target("avx2"))) __m256d RoughArcTanAvx2(__m256d t) {
    const __m256d t2 = _mm256_mul_pd(t, t);
    __m256d p = _mm256_mul_pd(t2, _mm256_set1_pd(0.0208351));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(-0.0851330), p));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(0.1801410), p));
    p = _mm256_mul_pd(t2, _mm256_add_pd(_mm256_set1_pd(-0.3302995), p));
    return _mm256_mul_pd(t, _mm256_add_pd(_mm256_set1_pd(0.9998660), p));
}

// Position's tiny test of four components against 1E-200 of their lengths.
__attribute__((target("avx2"))) __m256d TinyAvx2(__m256d v, __m256d tinyLength) {
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
    return _mm256_andnot_pd(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_EQ_OQ),
                            _mm256_cmp_pd(magnitude, tinyLength, _CMP_LT_OQ));
}

// Units of four values: the whole units as doubles and a mask of those that are sure.
__attribute__((target("avx2"))) __m256d UnitsAvx2(const FastNet& net, __m256d v, __m256d& sure) {
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d whole = _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d fraction = _mm256_andnot_pd(signBit, _mm256_sub_pd(v, whole));
    const __m256d inRange = _mm256_cmp_pd(_mm256_andnot_pd(signBit, v), _mm256_set1_pd(2e9), _CMP_LT_OQ);
    const __m256d nearHalf = _mm256_cmp_pd(_mm256_andnot_pd(signBit, _mm256_sub_pd(fraction, half)),
                                           _mm256_set1_pd(net.Guard), _CMP_LE_OQ);
    sure = _mm256_and_pd(sure, _mm256_andnot_pd(nearHalf, inRange));
    // away from zero by one where the fraction is a half or more
    const __m256d step = _mm256_or_pd(_mm256_and_pd(v, signBit), _mm256_set1_pd(1));
    const __m256d up = _mm256_cmp_pd(fraction, half, _CMP_GE_OQ);
    return _mm256_add_pd(whole, _mm256_and_pd(up, step));
}

// Point of samples [0, n - n % 4), four at a time.
__attribute__((target("avx2"))) void PointsAvx2(const FastNet& net, int n, const double* w0, const double* w1,
                                                const double* w2, FastPoint* out) {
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
        refused = _mm256_or_pd(refused,
                               _mm256_or_pd(TinyAvx2(x, tinyLength),
                                            _mm256_or_pd(TinyAvx2(y, tinyLength), TinyAvx2(z, tinyLength))));
        const __m256d west = _mm256_cmp_pd(x, zero, _CMP_LT_OQ);         // pi 0
        const __m256d yNotNegative = _mm256_cmp_pd(y, zero, _CMP_GE_OQ); // pi 1 unless west
        const __m256d opposite = _mm256_cmp_pd(z, zero, _CMP_LT_OQ);
        const __m256d yPositive = _mm256_cmp_pd(y, zero, _CMP_GT_OQ);
        const __m256d undecided = _mm256_and_pd(
            _mm256_and_pd(opposite, west),
            _mm256_and_pd(yPositive,
                          _mm256_cmp_pd(y, _mm256_mul_pd(_mm256_set1_pd(1e-12), _mm256_xor_pd(x, signBit)),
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
        const __m256d sinTheta =
            _mm256_mul_pd(_mm256_blendv_pd(_mm256_xor_pd(y, signBit), y, west), perHorizontal);
        const __m256d vertical = _mm256_andnot_pd(signBit, z);
        const __m256d perLength = _mm256_div_pd(one, length);
        const __m256d flat = RoughArcTanAvx2(_mm256_mul_pd(vertical, perHorizontal));
        const __m256d steep = _mm256_sub_pd(_mm256_set1_pd(std::numbers::pi / 2),
                                            RoughArcTanAvx2(_mm256_div_pd(horizontal, vertical)));
        const __m256d beta = _mm256_blendv_pd(steep, flat, _mm256_cmp_pd(vertical, horizontal, _CMP_LE_OQ));
        const __m256d e = _mm256_mul_pd(beta, _mm256_set1_pd(constants.ScaleLess1));
        const __m256d sine = _mm256_add_pd(
            _mm256_mul_pd(_mm256_mul_pd(vertical, perLength),
                          _mm256_sub_pd(one, _mm256_div_pd(_mm256_mul_pd(e, e), _mm256_set1_pd(2)))),
            _mm256_mul_pd(_mm256_mul_pd(horizontal, perLength), e));
        const __m256d r = _mm256_sqrt_pd(_mm256_sub_pd(one, sine));
        const __m256d px =
            _mm256_add_pd(_mm256_set1_pd(net.CentreX),
                          _mm256_mul_pd(_mm256_mul_pd(r, _mm256_sub_pd(_mm256_mul_pd(sinK, cosTheta),
                                                                       _mm256_mul_pd(cosK, sinTheta))),
                                        _mm256_set1_pd(net.HalfX)));
        const __m256d py =
            _mm256_sub_pd(_mm256_set1_pd(net.CentreY),
                          _mm256_mul_pd(_mm256_mul_pd(r, _mm256_add_pd(_mm256_mul_pd(cosK, cosTheta),
                                                                       _mm256_mul_pd(sinK, sinTheta))),
                                        _mm256_set1_pd(net.HalfY)));
        __m256d sure = _mm256_xor_pd(refused, all);
        const __m256d unitsX = UnitsAvx2(net, px, sure);
        const __m256d unitsY = UnitsAvx2(net, py, sure);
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

} // namespace

POINT NetDevicePoint(const NetPlacement& net, double declination, double inclination) {
    double x = 0;
    double y = 0;
    ProjectToDevice(net, declination, inclination, x, y);
    return {CLng(x), CLng(y)};
}

void ExactNetPosition(const NetPlacement& net, bool keepUpper, const double (&w)[3], double& x, double& y,
                      double& inclination) {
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
    ProjectToDevice(net, declination, shownInclination, x, y);
}

POINT ExactNetPoint(const NetPlacement& net, bool keepUpper, const double (&w)[3], double& inclination) {
    double x = 0;
    double y = 0;
    ExactNetPosition(net, keepUpper, w, x, y, inclination);
    return {CLng(x), CLng(y)};
}

bool NetPointsAvx2Available() {
#ifdef FABRILO_FAST_POINTS_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

void FastNetPoints(const NetPlacement& net, NetPointPath path, int n, const double* w0, const double* w1,
                   const double* w2, FastPoint* out) {
    // the fast formulas are the equal-area projection's; other types take the exact path
    if (net.Projection != 2) {
        for (int i = 0; i < n; ++i)
            out[i].Ok = false;
        return;
    }
    const FastNet fast(net);
    int done = 0;
#ifdef FABRILO_FAST_POINTS_AVX2
    if (path != NetPointPath::Scalar && NetPointsAvx2Available()) {
        PointsAvx2(fast, n, w0, w1, w2, out);
        done = n - n % 4;
    }
#else
    (void)path;
#endif
    PointsScalar(fast, done, n, w0, w1, w2, out);
}

/*
 * Converts between declination/inclination and Cartesian vectors, builds rotation matrices from an
 * axis and angle or from orientation parameters, maps directions to net points and back, and
 * measures angles between directions. UnitVector and Dot serve only AngleBetween and
 * PlaneFromLineations, and VectorToDir scales to unit length before handing over to
 * VectorToDecInc.
 */
#include "Directions.h"

#include <cmath>
#include <cstdint>

namespace {

// Unit vector of a direction, as the angle routines build it.
void UnitVector(double D, double I, double (&v)[3]) {
    const double d = D / DegF;
    const double i = I / DegF;
    v[0] = std::cos(i) * std::cos(d);
    v[1] = std::cos(i) * std::sin(d);
    v[2] = std::sin(i);
}

double Dot(const double (&a)[3], const double (&b)[3]) {
    return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

} // namespace

void AxisRotationMatrix(const Vector& n, double angle, Matrix& R) {
    R.Resize(3, 3);
    const double t = angle / DegF;
    const double s = std::sin(t);
    const double cc = 1 - std::cos(t);
    // Each pass takes a cyclic triple (i, j, k) = (1, 2, 3), (2, 3, 1), (3, 1, 2) and fills column
    // k, so the three passes set all nine entries.
    for (int i = 1; i <= 3; ++i) {
        const int j = (i % 3) + 1;
        const int k = (j % 3) + 1;
        R(i, k) = cc * n[i] * n[k] + s * n[j];
        R(j, k) = cc * n[j] * n[k] - s * n[i];
        R(k, k) = 1 - cc * (1 - n[k] * n[k]);
    }
}

void SpecimenRotationMatrix(double az, double dip, int16_t P1, int16_t P2, int16_t P3, Matrix& R) {
    // 32-bit products: a damaged file's parameters must not overflow
    const int32_t dA = (int32_t{P1} - P3) * 30;
    const int32_t dC = (int32_t{P1} - 6) * 30;
    // dA - dC = (6 - P3) 30, so a = az + (6 - P3) 30 whatever P1 is; P3 = 6 leaves a = az.
    const double a = (az + dA - dC) / DegF;
    double b = 0;
    // For any other P2, b stays 0, which makes row 3 and column 3 those of the identity: a turn
    // about z only.
    if (P2 == 0)
        b = dip;
    else if (P2 == 90)
        b = 90 - dip;
    b = b / DegF;
    const double c = dC / DegF;
    const double cA = std::cos(a), sA = std::sin(a);
    const double cB = std::cos(b), sB = std::sin(b);
    const double cC = std::cos(c), sC = std::sin(c);
    R.Resize(3, 3);
    // R is the product Rz(a) Ry(-b) Rz(c) of the usual right-hand rotation matrices about z and y.
    R(1, 1) = cA * cB * cC - sC * sA;
    R(1, 2) = -cA * cB * sC - cC * sA;
    R(1, 3) = -cA * sB;
    R(2, 1) = sA * cB * cC + sC * cA;
    R(2, 2) = -sA * cB * sC + cC * cA;
    R(2, 3) = -sA * sB;
    R(3, 1) = sB * cC;
    R(3, 2) = -sB * sC;
    R(3, 3) = cB;
}

void DirToVector(double r, double D, double I, double& x, double& y, double& z) {
    const double d = D / DegF;
    const double i = I / DegF;
    x = r * (std::cos(d) * std::cos(i));
    y = r * (std::sin(d) * std::cos(i));
    z = r * std::sin(i);
}

void VectorToDir(double x, double y, double z, double& D, double& I, double& length) {
    length = std::sqrt(x * x + y * y + z * z);
    if (length != 0) {
        x = x / length;
        y = y / length;
        z = z / length;
    }
    VectorToDecInc(x, y, z, D, I);
}

void VectorToDecInc(double x, double y, double z, double& D, double& I) {
    const double h = std::sqrt(x * x + y * y);
    // A vertical vector has no horizontal part, so D is set to 0 instead of being taken from the
    // arctangent.
    D = h == 0 ? 0 : 180 - ArcTan2(y, -x) * DegF;
    I = ArcTan2(z, h) * DegF;
}

void ColumnsToDirections(const Matrix& M, Arr1<double, 3>& Dec, Arr1<double, 3>& Inc) {
    for (int k = 1; k <= 3; ++k)
        VectorToDecInc(M(1, k), M(2, k), M(3, k), Dec[k], Inc[k]);
}

void ProjectDirection(int16_t type, double D, double I, double& x, double& y) {
    double r = 0;
    switch (type) {
    case 0:
        x = D / 90;
        y = I / 90;
        return;
    case 1:
        // r = tan((90 - |I|) / 2): I = 90 gives 0 (centre), and I = 0 gives tan 45 = 1 (rim).
        r = std::tan(((90 - std::fabs(I)) / 2) / DegF);
        break;
    case 2:
        // sqrt(1 - sin |I|) equals sqrt(2) sin((90 - |I|) / 2): 0 at the centre, 1 at the rim.
        r = std::sqrt(1 - std::sin(std::fabs(I) * PiF / 180));
        break;
    default:
        return;
    }
    x = r * std::sin(D / DegF);
    y = r * std::cos(D / DegF);
}

void UnprojectPoint(double x, double y, double& D, double& I) {
    constexpr double Degrees = 57.2957795130824;
    if (x == 0 && y == 0) {
        D = 0;
        I = 90;
    } else {
        // float on purpose: the read-out rounds the radius as it always did
        const float r = static_cast<float>(std::sqrt(x * x + y * y));
        // The arcsine of x / r gives D in [-90, 90]. For y < 0 it is mirrored to 180 - D, and the
        // wrap below adds 360, so x = -0.5, y = 0 gives -90 and then 270.
        D = ArcSin(x / r) * Degrees;
        // Inverts r = sqrt(1 - sin I): s = sin I, so r = 0.7071 gives s = 0.5 and I = 30.
        const float s = static_cast<float>(1 - static_cast<double>(r) * r);
        I = ArcSin(s) * Degrees;
        if (y < 0)
            D = 180 - D;
    }
    if (D >= 360)
        D = D - 360;
    if (D < 0)
        D = D + 360;
}

double AngleBetween(double D1, double I1, double D2, double I2) {
    double a[3], b[3];
    UnitVector(D1, I1, a);
    UnitVector(D2, I2, b);
    return ArcCos(Dot(a, b)) * DegF;
}

void PlaneFromLineations(double D1, double I1, double D2, double I2, double& PoleD, double& PoleI,
                         double& Angle) {
    double a[3], b[3];
    UnitVector(D1, I1, a);
    UnitVector(D2, I2, b);
    Angle = ArcCos(Dot(a, b)) * DegF;
    double length = 0;
    VectorToDir(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], PoleD, PoleI,
                length);
}

void PoleToPlane(double D, double I, double& D2, double& I2) {
    D2 = D - 180;
    if (D2 < 0)
        D2 = D2 + 360;
    I2 = 90 - I;
}

void ToLowerHemisphere(double D, double I, double& D2, double& I2) {
    // For example, (10, -20) becomes (190, 20).
    if (I < 0) {
        D2 = D - 180;
        if (D2 < 0)
            D2 = D2 + 360;
        I2 = -I;
    } else {
        D2 = D;
        I2 = I;
    }
}

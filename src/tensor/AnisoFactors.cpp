#include "AnisoFactors.h"

#include "EigenJacobi.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// A number that remembers whether any step on the way failed, so that each
// formula reads as written and still catches a zero denominator or an
// overflow in the middle (1/inf would otherwise pass as a clean 0).
struct Num {
    double v;
    bool ok = true;
    Num(double value) : v(value), ok(std::isfinite(value)) {}
    Num(double value, bool valid) : v(value), ok(valid && std::isfinite(value)) {}
};

Num operator+(Num a, Num b) {
    return {a.v + b.v, a.ok && b.ok};
}
Num operator-(Num a, Num b) {
    return {a.v - b.v, a.ok && b.ok};
}
Num operator*(Num a, Num b) {
    return {a.v * b.v, a.ok && b.ok};
}
Num operator/(Num a, Num b) {
    return {b.v == 0 ? 0 : a.v / b.v, a.ok && b.ok && b.v != 0};
}
Num Sq(Num a) {
    return a * a;
}
Num Ln(Num a) {
    return {a.v > 0 ? std::log(a.v) : 0, a.ok && a.v > 0};
}
Num Sqrt(Num a) {
    return {a.v >= 0 ? std::sqrt(a.v) : 0, a.ok && a.v >= 0};
}
Num Exp(Num a) {
    return {std::exp(a.v), a.ok};
}
Num Sin(Num a) {
    return {std::sin(a.v), a.ok};
}
// A fractional power of a negative number has no real value.
Num CubeRoot(Num a) {
    return {a.v >= 0 ? std::pow(a.v, 1.0 / 3.0) : 0, a.ok && a.v >= 0};
}

struct Principal {
    Num k1, k2, k3; // as passed
    Num a, b, c;    // positive set
    Num km, ka;     // means
    Num la, lb, lc; // logarithms of the positive set, 0 when c <= 0
    Num s;          // spread of the logarithms
};

// The factors that read the logarithms of the principal values.
bool ReadsLogarithms(int16_t code) {
    return code == 2 || code == 3 || code == 31;
}

// Without `logarithms` la, lb, lc and s hold 0 but say whether their values
// would be defined: the logarithm of a finite positive value is finite, and
// so are the squares of their differences.
Principal MakePrincipal(double k1, double k2, double k3, bool logarithms) {
    double a = k1, b = k2, c = k3;
    if (!(k3 > 0) && k1 < 0) {
        a = -k3;
        b = -k2;
        c = -k1;
    }
    const Num km = (Num(k1) + k2 + k3) / 3.0, ka = (Num(a) + b + c) / 3.0;
    if (!logarithms) {
        const auto defined = [c](double v) { return !(c > 0) || (std::isfinite(v) && v > 0); };
        const bool all = defined(a) && defined(b) && defined(c);
        return {k1, k2, k3, a, b, c, km, ka, {0.0, defined(a)}, {0.0, defined(b)}, {0.0, defined(c)}, {0.0, all}};
    }
    const Num la = c > 0 ? Ln(a) : Num(0.0);
    const Num lb = c > 0 ? Ln(b) : Num(0.0);
    const Num lc = c > 0 ? Ln(c) : Num(0.0);
    const Num lm = (la + lb + lc) / 3.0;
    const Num s = (Sq(la - lm) + Sq(lb - lm)) + Sq(lc - lm);
    return {k1, k2, k3, a, b, c, km, ka, la, lb, lc, s};
}

Num Formula(int16_t code, const Principal& p) {
    const Num &k1 = p.k1, &k2 = p.k2, &k3 = p.k3, &a = p.a, &b = p.b, &c = p.c, &km = p.km, &ka = p.ka;
    switch (code) {
    case 0:
        return km;
    case 1:
        return Num(15.0 / 2.0) * ((Sq(a - ka) + Sq(b - ka)) + Sq(c - ka)) / Sq(Num(3.0) * ka);
    case 2:
        return Exp(Sqrt(Num(2.0) * (p.s - 1E-20)));
    case 3:
        return Sqrt(Num(2.0) * (p.s - 1E-20));
    case 4:
        return a / c;
    case 5:
        return Ln(a / c);
    case 6:
        return Num(100.0) * (a - c) / a;
    case 7:
        return (a - c) / b;
    case 8:
        return (a - c) / ka;
    case 9:
        return a / b;
    case 10:
        return Ln(a / b);
    case 11:
        return (a - b) / ka;
    case 12:
        return Num(2.0) * a / (b + c);
    case 13:
        return b / c;
    case 14:
        return Ln(b / c);
    case 15:
        return (a + b) / (Num(2.0) * c);
    case 16:
        return (a + c) / (Num(2.0) * b);
    case 17:
        return Num(2.0) * b / (a + c);
    case 18:
        return Num(1.0) - c / b;
    case 19:
        return (Num(2.0) * k1 - k2 - k3) / (k1 - k3);
    case 20:
        return ((a + b) / 2.0 - c) / ka;
    case 21:
        return (b - c) / ka;
    case 22:
        return a / Sqrt(b * c);
    case 23:
        return (a * c) / Sq(b);
    case 24:
        return (k1 - k2) / ((k1 + k2) / 2.0 - k3);
    case 25:
        return (k1 - k2) / (k2 - k3);
    case 26:
        return (k2 - k3) / (k1 - k2);
    case 27:
        return Num(1.0) / Sin(Sqrt((k2 - k3) / (k1 - k3)));
    case 28:
        return Sq(b) / (a * c);
    case 29:
        return b * (a - b) / (a * (b - c));
    case 30:
        return (k2 / k3 - 1.0) / (k1 / k2 - 1.0);
    case 31:
        return (Num(2.0) * p.lb - p.la - p.lc) / (p.la - p.lc);
    case 32:
        return (Num(2.0) * k2 - k1 - k3) / (k1 - k3);
    case 33:
        return (k1 + k2 - Num(2.0) * k3) / (k1 - k2);
    case 34:
        return Sqrt(((Sq(k1 - km) + Sq(k2 - km)) + Sq(k3 - km)) / 3.0) / km;
    case 35:
        return CubeRoot(a * b * c);
    case 36:
        return c * (a - b) / (a * (b - c));
    case 37:
        return c * (a - b) / (Sq(b) - a * c);
    case 38:
        return (k1 - k2) * (Num(2.0) * k1 - k2 - k3) / ((k2 - k3) * (k1 + k2 - Num(2.0) * k3));
    default:
        return {0.0, false};
    }
}

constexpr std::array<const char*, 39> Labels = {
    "",
    "(15/2)[(k1-k)^2+(k2-k)^2+(k3-k)^2]/(3*k)^2",
    "exp{sqr[2((n1-n)^2+(n2-n)^2+(n3-n)^2)]}",
    "sqr{2[(n1-n)^2+(n2-n)^2+(n3-n)^2]}",
    "k1/k3",
    "ln(k1/k3)",
    "100(k1-k3)/k1",
    "(k1-k3)/k2",
    "(k1-k3)/k",
    "k1/k2",
    "ln(k1/k2)",
    "(k1-k2)/k",
    "2k1/(k2+k3)",
    "k2/k3",
    "ln(k2/k3)",
    "(k1+k2)/(2k3)",
    "(k1+k3)/(2k2)",
    "2k2/(k1+k3)",
    "1-k3/k2",
    "(2k1-k2-k3)/(k1-k3)",
    "[(k1+k2)/2-k3]/k",
    "(k2-k3)/k",
    "k1/sqr(k2*k3)",
    "(k1*k3)/(k2^2)",
    "(k1-k2)/[(k1+k2)/2-k3]",
    "(k1-k2)/(k2-k3)",
    "(k2-k3)/(k1-k2)",
    "1/sin{sqr[(k2-k3)/(k1-k3)]}",
    "(k2^2)/(k1*k3)",
    "k2(k1-k2)/[k1(k2-k3)]",
    "(k2/k3-1)/(k1/k2-1)",
    "(2n2-n1-n3)/(n1-n3)",
    "(2k2-k1-k3)/(k1-k3)",
    "(k1+k2-2k3)/(k1-k2)",
    "sqr{[(k1-k)^2+(k2-k)^2+(k3-k)^2]/3}/k",
    "(k1*k2*k3)^(1/3)",
    "k3(k1-k2)/[k1(k2-k3)]",
    "k3(k1-k2)/(k2^2-k1*k3)",
    "(k1-k2)(2k1-k2-k3)/[(k2-k3)(k1+k2-2k3)]",
};

// Factor `code` (0..38) from the common values, which a record computes once
// for all its factors.
double FactorOf(int16_t code, const Principal& p) {
    if (code < 0 || code > AnisoFactorCount)
        return UndefinedFactor;
    // a failure anywhere in the common values undefines every factor
    const bool commonOk = p.km.ok && p.ka.ok && p.la.ok && p.lb.ok && p.lc.ok && p.s.ok;
    const Num value = Formula(code, p);
    if (!commonOk || !value.ok || std::fabs(value.v) > FLT_MAX)
        return UndefinedFactor;
    return value.v;
}

} // namespace

double AnisoFactor(int16_t code, double k1, double k2, double k3) {
    return FactorOf(code, MakePrincipal(k1, k2, k3, ReadsLogarithms(code)));
}

std::string AnisoFactorLabel(int16_t code) {
    if (code < 1 || code > AnisoFactorCount)
        return "";
    return Labels[static_cast<size_t>(code)];
}

bool ComputeAnisoFactors(AnisoSpecimen& record, const Arr1<int16_t, 8>& factorIndex, int16_t component) {
    if (component == 2 && !record.HasIm)
        return false;
    TensorVector tensor = component == 2 ? record.Im.Tensor : record.Re.Tensor;
    Matrix m(3, 3);
    TensorVectorConvert(m, tensor, 0);
    Matrix d, v;
    EigenJacobi(m, d, v);
    for (int i = 1; i <= 3; ++i)
        record.Re.K[i] = d(i, i);
    bool logarithms = false;
    for (int i = 1; i <= 8; ++i)
        logarithms = logarithms || ReadsLogarithms(factorIndex[i]);
    const Principal p = MakePrincipal(d(1, 1), d(2, 2), d(3, 3), logarithms);
    for (int i = 1; i <= 8; ++i)
        record.Factor[i] = static_cast<float>(FactorOf(factorIndex[i], p));
    return true;
}

namespace {

template <class T, int Lo, int Hi>
bool SameBits(const BoundedArray<T, Lo, Hi>& a, const BoundedArray<T, Lo, Hi>& b) {
    return std::memcmp(&a[Lo], &b[Lo], sizeof(T) * (Hi - Lo + 1)) == 0;
}

} // namespace

bool ComputeAnisoFactors(AnisoSpecimen& record, const Arr1<int16_t, 8>& factorIndex, int16_t component,
                         FactorMemo& memo) {
    if (component == 2 && !record.HasIm)
        return false;
    const Arr1<double, 6>& tensor = component == 2 ? record.Im.Tensor : record.Re.Tensor;
    // the outputs are compared too: a record whose K or factors were written
    // since (read from a file, copied over) is computed again
    if (memo.Valid && memo.Component == component && memo.FactorIndex == factorIndex &&
        SameBits(memo.Tensor, tensor) && SameBits(memo.K, record.Re.K) &&
        SameBits(memo.Factor, record.Factor))
        return true;
    ComputeAnisoFactors(record, factorIndex, component);
    memo = {true, component, factorIndex, tensor, record.Re.K, record.Factor};
    return true;
}

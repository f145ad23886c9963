#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// Statistics over 1-based arrays (Arr1, Arr0, List1, Vector: anything with
// operator[] from 1 and UBound() or Length()). Element 0 of an Arr0 is ignored.

namespace ArrayStatsDetail {
template <class Array> int UpperBound(const Array& values) {
    if constexpr (requires { values.UBound(); })
        return values.UBound();
    else
        return values.Length();
}

template <class Array, class Better>
auto ArrayExtreme(const Array& values, int16_t& first, int16_t& last, Better better) {
    if (first == 0)
        first = 1;
    if (last == 0)
        last = static_cast<int16_t>(UpperBound(values));
    auto m = values[first];
    for (int i = first + 1; i <= last; ++i)
        if (better(values[i], m))
            m = values[i];
    return m;
}
} // namespace ArrayStatsDetail

// Smallest element of values(first..last); a first or last of 0 is replaced
// (in the caller's variable) by 1 or the upper bound. Ties keep the earlier.
template <class Array> auto ArrayMin(const Array& values, int16_t& first, int16_t& last) {
    return ArrayStatsDetail::ArrayExtreme(values, first, last, [](auto a, auto b) { return a < b; });
}

// Largest element, as ArrayMin.
template <class Array> auto ArrayMax(const Array& values, int16_t& first, int16_t& last) {
    return ArrayStatsDetail::ArrayExtreme(values, first, last, [](auto a, auto b) { return a > b; });
}

// Mean of elements 1..upper bound; 0 for an array without elements.
template <class Array> double ArrayMean(const Array& values) {
    const int n = ArrayStatsDetail::UpperBound(values);
    if (n < 1)
        return 0;
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum = sum + static_cast<double>(values[i]);
    return sum / n;
}

// Sample standard deviation; empty for fewer than 2 elements.
template <class Array> std::optional<double> ArrayStdDev(const Array& values) {
    const double m = ArrayMean(values);
    const int n = ArrayStatsDetail::UpperBound(values);
    if (n < 2)
        return std::nullopt;
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = static_cast<double>(values[i]) - m;
        sum = sum + d * d;
    }
    return std::sqrt(sum * (1.0 / (n - 1)));
}

// Least-squares line y = a + b x over elements 1..upper bound of x, with the
// standard errors sa and sb. False, writing nothing, for fewer than 3 points
// or when all x are equal.
template <class ArrayX, class ArrayY>
bool LinearRegression(const ArrayX& x, const ArrayY& y, double& a, double& b, double& sa, double& sb) {
    const int n = ArrayStatsDetail::UpperBound(x);
    if (n < 3)
        return false;
    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    for (int i = 1; i <= n; ++i) {
        const double xi = static_cast<double>(x[i]);
        const double yi = static_cast<double>(y[i]);
        sx = sx + xi;
        sy = sy + yi;
        sxy = sxy + xi * yi;
        sxx = sxx + xi * xi;
        syy = syy + yi * yi;
    }
    const double qxx = sxx - sx * sx / n;
    if (qxx == 0)
        return false;
    const double qxy = sxy - sx * sy / n;
    b = qxy / qxx;
    a = sy / n - b * sx / n;
    const double qyy = syy - sy * sy / n;
    const double sse = qyy - b * qxy;
    const double s = sse / (n - 2) > 0 ? std::sqrt(sse / (n - 2)) : 0;
    sa = s * std::sqrt((sxx / n) / qxx);
    sb = s / std::sqrt(qxx);
    return true;
}

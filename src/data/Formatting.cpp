#include "Formatting.h"

#include "DecimalText.h"
#include "RuntimeError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Significant digits of a number's decimal text: 7 for a float, 15 for a double.
template <class T> constexpr int TextDigits = std::is_same_v<T, float> ? 7 : 15;

// A finite number as decimal digits: |value| = d1.d2d3... x 10^Exponent.
// Digits carries no trailing zeros; Length is 0 for zero.
struct Decimal {
    bool Negative = false;
    int Length = 0;
    int Exponent = 0;
    char Digits[24];
    std::string_view View() const { return {Digits, static_cast<size_t>(Length)}; }
};

// d from std::to_chars's scientific text ("-1.2345e+03"), trailing zeros dropped.
Decimal ParseScientific(const char* p, const char* last) {
    Decimal d;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    // the exponent has two or three digits after its sign
    const char* sign = last[-3] == '+' || last[-3] == '-' ? last - 3 : last - 4;
    for (const char* q = sign + 1; q < last; ++q)
        d.Exponent = d.Exponent * 10 + (*q - '0');
    if (*sign == '-')
        d.Exponent = -d.Exponent;
    // "d" or "d.ddd" before the 'e'
    const char* mark = sign - 1;
    d.Digits[0] = *p;
    d.Length = 1;
    for (const char* q = p + 2; q < mark; ++q)
        d.Digits[d.Length++] = *q;
    while (d.Length > 0 && d.Digits[d.Length - 1] == '0')
        --d.Length;
    if (d.Length == 0)
        d = Decimal{};
    return d;
}

// The shortest text that reads back as value, as digits.
template <class T> Decimal ShortestDecimal(T value) {
    char text[32];
    return ParseScientific(text,
                           std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr);
}

// |value| rounded to `significant` digits by std::to_chars itself.
template <class T> Decimal PreciseDecimal(T value, int significant) {
    char buffer[64];
    const char* last =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1)
            .ptr;
    return ParseScientific(buffer, last);
}

// d rounded half up to `significant` (>= 1) digits, on its own digits as a
// decimal text is rounded.
Decimal HalfUpDecimal(Decimal d, int significant) {
    if (d.Length <= significant)
        return d;
    d.Length = significant;
    if (RoundDigitsHalfUp(d.Digits, static_cast<size_t>(significant), d.Digits[significant])) {
        d.Digits[0] = '1';
        d.Length = 1;
        ++d.Exponent;
    }
    while (d.Digits[d.Length - 1] == '0')
        --d.Length;
    return d;
}

// d, the shortest text S of value (as a float or a double), rounded to
// `significant` digits, as PreciseDecimal gives them. Rounding S instead of the
// value gives the same digits: a rounding threshold strictly between them would
// lie in the interval that reads back as the value; S is the shortest text
// there and the nearest to the value among equally short ones, so S would have
// to be shorter than the threshold. Such a shorter S the caller must rule out.
// S exactly on a threshold leaves the value to decide.
template <class T> Decimal RoundedDecimal(const Decimal& d, T value, int significant) {
    if (d.Length == significant + 1 && d.Digits[significant] == '5')
        return PreciseDecimal(value, significant);
    return HalfUpDecimal(d, significant);
}

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// a x b = hi + lo exactly, for a and b well inside the double range (Dekker's
// product, no fused multiply-add needed).
void ExactProduct(double a, double b, double& hi, double& lo) {
    constexpr double Split = 134217729.0; // 2^27 + 1
    const double ca = Split * a, cb = Split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    hi = a * b;
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

// |value| (finite, not 0) rounded to `significant` (<= 15) digits in double
// arithmetic, from the scaled value |value| x 10^n with `significant` digits
// before the point and an exact power of ten. A product is kept exactly, as
// two doubles, and rounds exactly. A quotient (large values) rounds once, so
// it lies within 10^10 x 2^-53 (about 1E-6) of the true one for up to 10
// digits: its rounding is the true one unless its fraction is that near a
// half. Exact halves, quotients near a half or for more digits, and powers
// beyond 10^22 give false.
bool ScaledDecimal(double value, int significant, Decimal& d) {
    const double v = std::fabs(value);
    const double top = ExactPowersOfTen[significant];
    const double bottom = ExactPowersOfTen[significant - 1];
    // v lies in [2^(e-1), 2^e); k = floor((e - 1) log10 2) is floor(log10 v) or one less
    const int e = static_cast<int>((std::bit_cast<uint64_t>(v) >> 52) & 0x7FF) - 1022;
    int k = ((e - 1) * 78913) >> 18;
    double scaled = 0, low = 0; // the scaled value is scaled + low, exactly when product
    bool product = true;
    auto scale = [&] {
        const int n = significant - 1 - k;
        if (n > 22 || n < -22 || (n < 0 && significant > 10))
            return false;
        product = n >= 0;
        if (product)
            ExactProduct(v, ExactPowersOfTen[n], scaled, low);
        else
            scaled = v / ExactPowersOfTen[-n], low = 0;
        return true;
    };
    if (!scale())
        return false;
    // scaled > top only when the true value is above top, below bottom only when it is below
    while (scaled > top)
        if (++k, !scale())
            return false;
    while (scaled < bottom)
        if (--k, !scale())
            return false;
    const double whole = std::floor(scaled);
    // how far the fraction lies below a half; both differences are exact
    const double belowHalf = 0.5 - (scaled - whole);
    if (product ? low == belowHalf : std::fabs(belowHalf) < 1e-4)
        return false;
    auto n = static_cast<uint64_t>(whole) + (low > belowHalf ? 1 : 0);
    if (n >= static_cast<uint64_t>(top)) { // 99.96 rounds to 100
        n /= 10;
        ++k;
    }
    d.Negative = value < 0;
    d.Exponent = k;
    d.Length = significant;
    for (int i = significant - 1; i >= 0; --i, n /= 10)
        d.Digits[i] = static_cast<char>('0' + n % 10);
    while (d.Digits[d.Length - 1] == '0')
        --d.Length;
    return true;
}

// |value| rounded to `significant` (<= 15) digits, as PreciseDecimal gives it:
// mostly by ScaledDecimal, else from a shortest text (see
// RoundedDecimal). A float's own shortest text serves when it is longer than
// `significant`. Otherwise the double's: a shorter one lies within half a unit
// of the double's last bit, far less than half a step of `significant` digits,
// so it is itself the rounded value; except for a subnormal double, whose last
// bit is too coarse.
template <class T> Decimal ScientificDecimal(T value, int significant) {
    Decimal scaled;
    if (value != 0 && std::isfinite(value) && ScaledDecimal(value, significant, scaled))
        return scaled;
    if constexpr (std::is_same_v<T, float>) {
        const Decimal d = ShortestDecimal(value);
        if (d.Length > significant)
            return RoundedDecimal(d, value, significant);
    }
    const double v = value;
    if (v != 0 && std::fabs(v) < std::numeric_limits<double>::min())
        return PreciseDecimal(value, significant);
    return RoundedDecimal(ShortestDecimal(v), value, significant);
}

// The value rounded to its text digits, as its decimal text shows it.
template <class T> Decimal DecimalOf(T value) {
    return ScientificDecimal(value, TextDigits<T>);
}

// Every digit of a 32-bit integer (at most 10, all exact in a double).
Decimal DecimalOfInteger(int32_t value) {
    return ScientificDecimal(static_cast<double>(value), 10);
}

// mantissa x 10^scale rounded to the nearest double, as std::from_chars reads
// it, when one exact multiplication or division does it: mantissa below 2^53,
// |scale| <= 22. False otherwise.
bool ExactDecimalValue(uint64_t mantissa, long scale, double& value) {
    if (mantissa >= (uint64_t{1} << 53) || scale < -22 || scale > 22)
        return false;
    const double m = static_cast<double>(mantissa);
    value = scale >= 0 ? m * ExactPowersOfTen[scale] : m / ExactPowersOfTen[-scale];
    return true;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// A pattern of the form 0[.000][literal tail], e.g. "0.0 ".
struct Pattern {
    int MinIntDigits = 0;
    int Decimals = 0;
    std::string Tail;
};

Pattern ParsePattern(const std::string& pattern) {
    Pattern p;
    size_t i = 0;
    while (i < pattern.size() && pattern[i] == '0')
        ++p.MinIntDigits, ++i;
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0')
            ++p.Decimals, ++i;
    }
    p.Tail = pattern.substr(i);
    return p;
}

std::string FormatDecimal(const Decimal& d, bool nonNegative, const std::string& pattern) {
    const Pattern p = ParsePattern(pattern);
    // a value that rounds to zero keeps its minus sign, so signed columns line up
    std::string text = d.Negative ? "-" : "";
    text += RoundedDecimalDigits(d.View(), d.Exponent, p.Decimals, p.MinIntDigits) + p.Tail;
    return nonNegative ? ' ' + text : text;
}

template <class T> std::string FormatFloating(T value, const std::string& pattern) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (pattern.empty())
        return value >= 0 ? ' ' + NumberText(value) : NumberText(value);
    return FormatDecimal(DecimalOf(value), value >= 0, pattern);
}

// General number text of d into out (at least 32 chars; a finite number needs
// at most 22): plain for -4 <= exponent < plainLimit. Returns the length.
size_t GeneralChars(const Decimal& d, int plainLimit, char* out) {
    char* p = out;
    if (d.Length == 0) {
        *p++ = '0';
        return 1;
    }
    if (d.Negative)
        *p++ = '-';
    const int length = d.Length;
    const char* digits = d.Digits;
    if (d.Exponent >= -4 && d.Exponent < plainLimit) {
        if (d.Exponent < 0) {
            *p++ = '0';
            *p++ = '.';
            for (int k = 0; k < -d.Exponent - 1; ++k)
                *p++ = '0';
            p = std::copy_n(digits, length, p);
        } else {
            const int whole = d.Exponent + 1; // digits before the point
            p = std::copy_n(digits, std::min(length, whole), p);
            if (length > whole) {
                *p++ = '.';
                p = std::copy_n(digits + whole, length - whole, p);
            } else {
                p = std::fill_n(p, whole - length, '0');
            }
        }
        return static_cast<size_t>(p - out);
    }
    *p++ = digits[0];
    if (length > 1) {
        *p++ = '.';
        for (int k = 1; k < length; ++k)
            *p++ = digits[k];
    }
    *p++ = 'E';
    *p++ = d.Exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(d.Exponent);
    if (magnitude < 10)
        *p++ = '0';
    p = std::to_chars(p, p + 8, magnitude).ptr;
    return static_cast<size_t>(p - out);
}

template <class T> std::string_view GeneralView(T value, char* out) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return {out, GeneralChars(DecimalOf(value), TextDigits<T>, out)};
}

// FormatSignificant from d, the value's decimal text, into out (at least
// max(24, digits + 2) + 6 chars). Rounds the text's digits half up and takes
// the exponent from them, so that no power of ten is scaled by (beyond the
// double range near the smallest values) and no text is read back (the 15
// digits of the largest doubles lie beyond the range). Returns the length.
size_t SignificantChars(const Decimal& d, int digits, char* out) {
    char* p = out;
    auto exponentTail = [&p](int e3) {
        *p++ = 'E';
        *p++ = e3 >= 0 ? '+' : '-';
        const int exponent = std::abs(e3);
        if (exponent < 10)
            *p++ = '0';
        p = std::to_chars(p, p + 8, exponent).ptr;
    };
    if (d.Length == 0) {
        p = std::copy_n(" 0.0", 4, p);
        while (p - out < digits + 2)
            *p++ = '0';
        exponentTail(0);
        return static_cast<size_t>(p - out);
    }
    // a carry (999.96 to 1000) has moved the exponent on already
    const Decimal r = HalfUpDecimal(d, std::max(digits, 1));
    // the multiple of 3 at or below the exponent: 1 to 3 digits before the point
    const int e3 = (r.Exponent >= 0 ? r.Exponent / 3 : -((2 - r.Exponent) / 3)) * 3;
    const int whole = r.Exponent - e3 + 1;
    *p++ = r.Negative ? '-' : ' ';
    for (int k = 0; k < whole; ++k)
        *p++ = k < r.Length ? r.Digits[k] : '0';
    if (r.Length > whole) {
        *p++ = '.';
        p = std::copy(r.Digits + whole, r.Digits + r.Length, p);
    } else if (digits != 2 || whole != 3) {
        *p++ = '.'; // " 450E+00": two digits in three places take no point
    }
    while (p - out < digits + 2)
        *p++ = '0';
    exponentTail(e3);
    return static_cast<size_t>(p - out);
}

template <class T> std::string_view SignificantView(T value, int digits, NumberBuffer& buffer) {
    Decimal d;
    if constexpr (std::is_integral_v<T>) {
        d = DecimalOfInteger(value);
    } else {
        if (!std::isfinite(value))
            return NonFiniteText(value);
        d = DecimalOf(value);
    }
    char* out = buffer.Chars;
    // sign, digits (at least 3), point, "E-324"
    if (digits > 24) {
        buffer.Long.resize(static_cast<size_t>(digits) + 40);
        out = buffer.Long.data();
    }
    return {out, SignificantChars(d, digits, out)};
}

void SplitEngineering(const std::string& text, double& mantissa, int16_t& exponent,
                      std::string& exponentText) {
    const std::string_view view = text;
    const size_t p = view.find('E');
    mantissa = Val(view.substr(0, p));
    exponent = CInt(Val(view.substr(p + 1)));
    exponentText = text.substr(p);
}

[[noreturn]] void RaiseOverflow(const char* source) {
    RaiseError(ErrorNumber::Overflow, source, "Overflow");
}

} // namespace

std::string FormatNum(int16_t value, const std::string& pattern) {
    return FormatNum(int32_t{value}, pattern);
}

std::string FormatNum(int32_t value, const std::string& pattern) {
    if (pattern.empty())
        return value >= 0 ? ' ' + std::to_string(value) : std::to_string(value);
    return FormatDecimal(DecimalOfInteger(value), value >= 0, pattern);
}

std::string FormatNum(float value, const std::string& pattern) {
    return FormatFloating(value, pattern);
}

std::string FormatNum(double value, const std::string& pattern) {
    return FormatFloating(value, pattern);
}

std::string FormatSignificant(double value, int16_t digits) {
    NumberBuffer buffer;
    return std::string(SignificantView(value, digits, buffer));
}

std::string FormatSignificant(float value, int16_t digits) {
    NumberBuffer buffer;
    return std::string(SignificantView(value, digits, buffer));
}

std::string FormatSignificant(int32_t value, int16_t digits) {
    NumberBuffer buffer;
    return std::string(SignificantView(value, digits, buffer));
}

std::string_view IntegerText(int32_t value, NumberBuffer& buffer) {
    return {buffer.Chars, static_cast<size_t>(std::to_chars(buffer.Chars, std::end(buffer.Chars), value).ptr -
                                              buffer.Chars)};
}

std::string_view FormatSignificant(double value, int16_t digits, NumberBuffer& buffer) {
    return SignificantView(value, digits, buffer);
}

void SplitExponent(double value, double& mantissa, int16_t& exponent, std::string&) {
    if (!std::isfinite(value) || value == 0) {
        mantissa = std::isfinite(value) ? 0 : value;
        exponent = 0;
        return;
    }
    const Decimal d = DecimalOf(value);
    std::string text = d.Negative ? "-" : "";
    text += d.Digits[0];
    if (d.Length > 1) {
        text += '.';
        text += d.View().substr(1);
    }
    mantissa = Val(text);
    exponent = CInt(d.Exponent);
}

// A value with no digits to split (infinite, not a number) keeps itself as the
// mantissa with no exponent, as SplitExponent does.
void SplitExponentN(double value, double& mantissa, int16_t& exponent, std::string& text) {
    if (!std::isfinite(value)) {
        mantissa = value;
        exponent = 0;
        text.clear();
        return;
    }
    SplitEngineering(FormatSignificant(value, 3), mantissa, exponent, text);
}

void SplitExponentN(float value, double& mantissa, int16_t& exponent, std::string& text) {
    if (!std::isfinite(value)) {
        SplitExponentN(static_cast<double>(value), mantissa, exponent, text);
        return;
    }
    SplitEngineering(FormatSignificant(value, 3), mantissa, exponent, text);
}

std::string DateToDMY(double date) {
    if (date == 0 || !std::isfinite(date))
        return "";
    using namespace std::chrono;
    // the whole days count from 30 Dec 1899; a negative date's fraction is its time
    const auto days =
        sys_days{1899y / December / 30} + std::chrono::days{static_cast<long>(std::trunc(date))};
    const year_month_day ymd{days};
    auto pad = [](int number, size_t width) {
        std::string digits = std::to_string(number);
        return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
    };
    return pad(static_cast<int>(unsigned(ymd.day())), 2) + "-" +
           pad(static_cast<int>(unsigned(ymd.month())), 2) + "-" + pad(int(ymd.year()), 4);
}

int16_t DigitsToInt(const std::string& text) {
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int16_t>::max())
            RaiseOverflow("DigitsToInt");
    }
    return static_cast<int16_t>(value);
}

std::string NumberText(float value) {
    char out[32];
    return std::string(GeneralView(value, out));
}

std::string NumberText(double value) {
    char out[32];
    return std::string(GeneralView(value, out));
}

std::string_view NumberText(float value, NumberBuffer& buffer) {
    return GeneralView(value, buffer.Chars);
}

std::string_view NumberText(double value, NumberBuffer& buffer) {
    return GeneralView(value, buffer.Chars);
}

namespace {

constexpr std::array<double, 10> PowersOfTen{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
const std::array<std::string, 10> FixedPatterns{
    "0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000", "0.000000000"};

// FormatNum rounds the value's decimal text of TextDigits<T> digits half away
// from zero. y = |value| x 10^decimals lies within y x 5E-15 (5E-7 for a
// float) of that text scaled alike, so both round to the same whole number
// unless y is that near a half; those, and y beyond the digits the text
// holds, go through FormatNum.
template <class T> std::string_view Fixed(T value, int decimals, NumberBuffer& buffer) {
    const double v = value;
    const double limit = TextDigits<T> == 7 ? 1e6 : 1e14;
    const double y = std::fabs(v) * PowersOfTen[static_cast<size_t>(decimals)];
    const double whole = std::floor(y);
    const double fraction = y - whole;
    if (!(y < limit) || std::fabs(fraction - 0.5) <= y * (TextDigits<T> == 7 ? 1e-6 : 1e-14)) {
        buffer.Long = FormatNum(value, FixedPatterns[static_cast<size_t>(decimals)]);
        return buffer.Long;
    }
    uint64_t n = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // digits of n, least significant first, at least decimals + 1 of them
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || count <= decimals);
    char* p = buffer.Chars;
    // the sign follows the value passed: -0.0 gets the blank, -0.0001 the minus
    *p++ = v < 0 ? '-' : ' ';
    for (int k = count - 1; k >= 0; --k) {
        if (k == decimals - 1)
            *p++ = '.';
        *p++ = digits[k];
    }
    return {buffer.Chars, static_cast<size_t>(p - buffer.Chars)};
}

} // namespace

std::string_view FixedText(float value, int decimals, NumberBuffer& buffer) {
    return Fixed(value, decimals, buffer);
}

std::string_view FixedText(double value, int decimals, NumberBuffer& buffer) {
    return Fixed(value, decimals, buffer);
}

namespace {

// What Val takes from a text: where its number starts and ends and its parts.
struct NumberScan {
    bool negative = false;
    size_t digitsBegin = 0, digitsEnd = 0; // the digits with the point between them
    int digitCount = 0;                    // all the digits read
    int significant = 0;                   // the digits from the first nonzero one
    uint64_t leading = 0;                  // the first 19 of those as a number
    int pointShift = 0;                    // minus the digits after the point
    long exponent = 0;
    bool exponentMark = false;   // an exponent letter was read
    bool exponentDigits = false; // and digits after it
    size_t end = 0;              // first character not read
};

// Reads the digits from text[i] on into n, leaves i after them.
void ReadDigits(std::string_view text, size_t& i, NumberScan& n) {
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (digit > 9)
            break;
        ++n.digitCount;
        if ((n.significant > 0 || digit != 0) && ++n.significant <= 19)
            n.leading = n.leading * 10 + digit;
    }
}

NumberScan ScanNumber(std::string_view text) {
    NumberScan n;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        n.negative = text[i++] == '-';
    n.digitsBegin = i;
    ReadDigits(text, i, n);
    if (i < text.size() && text[i] == '.') {
        const int before = n.digitCount;
        ReadDigits(text, ++i, n);
        n.pointShift = before - n.digitCount;
    }
    n.end = n.digitsEnd = i;
    if (n.digitCount == 0)
        return n;
    if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        n.exponentMark = true;
        size_t j = i + 1;
        bool exponentNegative = false;
        if (text[j] == '-' || text[j] == '+')
            exponentNegative = text[j++] == '-';
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            n.exponent = std::min(n.exponent * 10 + (text[j] - '0'), 100000L);
            n.exponentDigits = true;
        }
        if (exponentNegative)
            n.exponent = -n.exponent;
        n.end = j;
    }
    return n;
}

} // namespace

double Val(std::string_view text) {
    const NumberScan n = ScanNumber(text);
    if (n.significant == 0)
        return 0;
    const long scale = n.exponent + n.pointShift;
    // decimal magnitude of the leading digit decides overflow against underflow
    const long magnitude = scale + n.significant - 1;
    if (magnitude > 400)
        RaiseOverflow("Val");
    if (magnitude < -400)
        return 0;
    double value = 0;
    if (n.significant > 19 || !ExactDecimalValue(n.leading, scale, value)) {
        std::string normal;
        for (size_t i = n.digitsBegin; i < n.digitsEnd; ++i)
            if (text[i] != '.' && (!normal.empty() || text[i] != '0'))
                normal += text[i];
        normal += 'e';
        normal += std::to_string(scale);
        const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            if (magnitude > 0)
                RaiseOverflow("Val");
            return 0;
        }
    }
    return n.negative ? -value : value;
}

bool IsNumberText(std::string_view text) {
    const NumberScan n = ScanNumber(text);
    return n.digitCount > 0 && n.end == text.size() && n.exponentMark == n.exponentDigits;
}

int16_t CInt(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        RaiseOverflow("CInt");
    return static_cast<int16_t>(rounded);
}

int32_t CLng(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        RaiseOverflow("CLng");
    return static_cast<int32_t>(rounded);
}

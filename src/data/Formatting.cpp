#include "Formatting.h"

#include "RuntimeError.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Significant digits of a number's decimal text: 7 for a float, 15 for a double.
template <class T> constexpr int TextDigits = std::is_same_v<T, float> ? 7 : 15;

// A finite number as decimal digits: |value| = d1.d2d3... x 10^Exponent.
// Digits carries no trailing zeros; it is empty for zero.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// |value| rounded to `significant` digits, from std::to_chars's scientific
// text ("-1.2345e+03").
template <class T> Decimal ScientificDecimal(T value, int significant) {
    char buffer[64];
    const char* last =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1)
            .ptr;
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    for (; p < last && *p != 'e'; ++p)
        if (*p != '.')
            d.Digits += *p;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), last, d.Exponent);
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty())
        d = Decimal{};
    return d;
}

// The value rounded to its text digits, as its decimal text shows it.
template <class T> Decimal DecimalOf(T value) {
    return ScientificDecimal(value, TextDigits<T>);
}

// Every digit of a 32-bit integer (at most 10, all exact in a double).
Decimal DecimalOfInteger(int32_t value) {
    return ScientificDecimal(static_cast<double>(value), 10);
}

// The number's decimal text read back as a double: the step where it loses
// the binary noise below its text digits.
template <class T> double ThroughText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                TextDigits<T> - 1);
    double back = 0;
    std::from_chars(buffer, result.ptr, back);
    return back;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// Adds one unit in the last place of a digit string ("199" -> "200", "99" -> "100").
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |d| rounded half away from zero to `decimals` places, as "int.frac" with
// at least `minIntDigits` digits before the point.
std::string FixedDigits(const Decimal& d, int decimals, int minIntDigits) {
    // kept: the digits from d's first digit down to the last place shown
    const int keep = d.Exponent + 1 + decimals;
    std::string kept;
    if (!d.Digits.empty() && keep >= 0) {
        kept =
            d.Digits.substr(0, static_cast<size_t>(std::min<int>(keep, static_cast<int>(d.Digits.size()))));
        kept.append(static_cast<size_t>(keep) - kept.size(), '0');
        if (keep < static_cast<int>(d.Digits.size()) && d.Digits[static_cast<size_t>(keep)] >= '5')
            IncrementDigits(kept);
    }
    // kept now holds the value x 10^decimals as a whole number
    const size_t width = static_cast<size_t>(decimals + std::max(minIntDigits, 1));
    if (kept.size() < width)
        kept.insert(0, width - kept.size(), '0');
    // leading zeros beyond the minimum integer digits go
    size_t intLength = kept.size() - static_cast<size_t>(decimals);
    size_t drop = 0;
    while (intLength - drop > static_cast<size_t>(std::max(minIntDigits, 1)) && kept[drop] == '0')
        ++drop;
    std::string text = kept.substr(drop, intLength - drop);
    if (minIntDigits == 0 && text == "0")
        text.clear();
    if (decimals > 0)
        text += '.' + kept.substr(intLength);
    return text;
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
    text += FixedDigits(d, p.Decimals, p.MinIntDigits) + p.Tail;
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
    if (d.Digits.empty()) {
        *p++ = '0';
        return 1;
    }
    if (d.Negative)
        *p++ = '-';
    const int length = static_cast<int>(d.Digits.size());
    const char* digits = d.Digits.data();
    if (d.Exponent >= -4 && d.Exponent < plainLimit) {
        if (d.Exponent < 0) {
            *p++ = '0';
            *p++ = '.';
            for (int k = 0; k < -d.Exponent - 1; ++k)
                *p++ = '0';
            for (int k = 0; k < length; ++k)
                *p++ = digits[k];
        } else {
            for (int k = 0; k <= std::max(d.Exponent, length - 1); ++k) {
                if (k == d.Exponent + 1)
                    *p++ = '.';
                *p++ = k < length ? digits[k] : '0';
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
    p = std::to_chars(p, out + 32, magnitude).ptr;
    return static_cast<size_t>(p - out);
}

template <class T> std::string_view GeneralView(T value, char* out) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return {out, GeneralChars(DecimalOf(value), TextDigits<T>, out)};
}

// FormatSignificant from the value as its text was read back.
std::string Significant(double v, int digits) {
    if (v == 0) {
        std::string s = " 0.";
        do
            s += "0";
        while (static_cast<int>(s.size()) < digits + 2);
        return s + "E+00";
    }
    const bool negative = v < 0;
    v = std::fabs(v);
    // may come out one low for an exact power of ten; the carry below mends it
    const double e = std::floor(std::log(v) / std::log(10.0));
    v = v * std::pow(10.0, digits - e - 1);
    v = std::floor(ThroughText(v) + 0.5);
    double e3 = std::floor(e / 3) * 3;
    v = v * std::pow(10.0, 1 - digits + (e - e3));
    if (v >= 1000) {
        v = v / 1000;
        e3 = e3 + 3;
    }
    std::string s = (negative ? '-' : ' ') + NumberText(v);
    if (s.find('.') == std::string::npos) {
        if (digits == 2 && s.size() == 4)
            s = s.substr(0, 3) + "0";
        else
            s += ".";
    }
    while (static_cast<int>(s.size()) < digits + 2)
        s += "0";
    const int exponent = static_cast<int>(std::fabs(e3));
    std::string exponentText = std::to_string(exponent);
    if (exponentText.size() == 1)
        exponentText = "0" + exponentText;
    return s + "E" + (e3 >= 0 ? "+" : "-") + exponentText;
}

void SplitEngineering(const std::string& text, double& mantissa, int16_t& exponent,
                      std::string& exponentText) {
    const size_t p = text.find('E');
    mantissa = Val(text.substr(0, p));
    exponent = CInt(Val(text.substr(p + 1)));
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
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return Significant(ThroughText(value), digits);
}

std::string FormatSignificant(float value, int16_t digits) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return Significant(ThroughText(value), digits);
}

std::string FormatSignificant(int32_t value, int16_t digits) {
    return Significant(value, digits);
}

void SplitExponent(double value, double& mantissa, int16_t& exponent, std::string&) {
    if (!std::isfinite(value) || value == 0) {
        mantissa = std::isfinite(value) ? 0 : value;
        exponent = 0;
        return;
    }
    const Decimal d = DecimalOf(value);
    std::string text = d.Negative ? "-" : "";
    text += d.Digits.substr(0, 1);
    if (d.Digits.size() > 1)
        text += '.' + d.Digits.substr(1);
    mantissa = Val(text);
    exponent = CInt(d.Exponent);
}

void SplitExponentN(double value, double& mantissa, int16_t& exponent, std::string& text) {
    SplitEngineering(FormatSignificant(value, 3), mantissa, exponent, text);
}

void SplitExponentN(float value, double& mantissa, int16_t& exponent, std::string& text) {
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
    std::string mantissa; // the digits, point left out
    int pointShift = 0;   // minus the digits after the point
    long exponent = 0;
    bool exponentMark = false;   // an exponent letter was read
    bool exponentDigits = false; // and digits after it
    size_t end = 0;              // first character not read
};

NumberScan ScanNumber(const std::string& text) {
    NumberScan n;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        n.negative = text[i++] == '-';
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            n.mantissa += c;
            if (seenPoint)
                --n.pointShift;
        } else {
            break;
        }
    }
    n.end = i;
    if (n.mantissa.empty())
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

double Val(const std::string& text) {
    NumberScan n = ScanNumber(text);
    std::string& mantissa = n.mantissa;
    if (mantissa.empty())
        return 0;
    const size_t firstNonZero = mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return 0;
    mantissa.erase(0, firstNonZero);
    const long scale = n.exponent + n.pointShift;
    // decimal magnitude of the leading digit decides overflow against underflow
    const long magnitude = scale + static_cast<long>(mantissa.size()) - 1;
    if (magnitude > 400)
        RaiseOverflow("Val");
    if (magnitude < -400)
        return 0;
    const std::string normal = mantissa + "e" + std::to_string(scale);
    double value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            RaiseOverflow("Val");
        return 0;
    }
    return n.negative ? -value : value;
}

bool IsNumberText(const std::string& text) {
    const NumberScan n = ScanNumber(text);
    return !n.mantissa.empty() && n.end == text.size() && n.exponentMark == n.exponentDigits;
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

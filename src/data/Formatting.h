#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number text that reads the same on every machine: "." is always the decimal
// sign, whatever the locale; nothing here reads the C or Qt locale.

// The value with a fixed-decimal pattern ("0", "0.0", ... "0.00000", "0.0 "
// with its trailing blank kept), one leading blank when value >= 0 (the value
// passed decides, not the rounded text). Rounds halves away from zero on the
// value's decimal text of 15 significant digits (7 for a float). An empty
// pattern gives the general number text. Never fails.
std::string FormatNum(int16_t value, const std::string& pattern);
std::string FormatNum(int32_t value, const std::string& pattern);
std::string FormatNum(float value, const std::string& pattern);
std::string FormatNum(double value, const std::string& pattern);

// Engineering exponent form with `digits` significant digits: " 123.5E+03",
// "-123.5E-06", " 1.000E+03" (a rounding carry moves to the next group),
// " 0.000E+00". Rounds the value's 15-digit text (7 for a float) half up, for
// every finite value: " 4.94E-324", " 180.E+306" for the largest double.
// Callers pass digits >= 2 (fewer than 1 round as 1).
std::string FormatSignificant(double value, int16_t digits);
std::string FormatSignificant(float value, int16_t digits);
std::string FormatSignificant(int32_t value, int16_t digits);

// value = mantissa x 10^exponent with 1 <= |mantissa| < 10 (0 and 0 for 0),
// from the value's 15-digit decimal text. `text` is left as passed.
void SplitExponent(double value, double& mantissa, int16_t& exponent, std::string& text);

// The engineering form of FormatSignificant(value, 3): mantissa 123 and
// exponent 3 and text "E+03" for 123456.
void SplitExponentN(double value, double& mantissa, int16_t& exponent, std::string& text);
void SplitExponentN(float value, double& mantissa, int16_t& exponent, std::string& text);

// A date serial (days since 30 Dec 1899) as "DD-MM-YYYY"; 0 gives "".
std::string DateToDMY(double date);

// The digits 0-9 of text, in order, read as one number ("F01" -> 1, "12a3"
// -> 123); 0 when there are none. Above 32767 raises run-time error 6.
int16_t DigitsToInt(const std::string& text);

// General number text, as a cell shows a number without a pattern: at most 7
// (float) or 15 (double) significant digits, no trailing zeros, plain when
// 1E-4 <= |v| < 1E7 (float) or 1E15 (double), else "1E+09", "2.5E-05".
// "0.25" for fractions, "-" for negatives, no leading blank.
std::string NumberText(float value);
std::string NumberText(double value);

// Room for a number text written without a heap allocation. A view returned
// into it holds until the next call that uses the same buffer.
struct NumberBuffer {
    char Chars[32];
    std::string Long; // the rare text that does not fit in Chars
};

// The characters of NumberText(value), written into buffer.
std::string_view NumberText(float value, NumberBuffer& buffer);
std::string_view NumberText(double value, NumberBuffer& buffer);

// The decimal digits of value, "-" before a negative one, written into buffer.
std::string_view IntegerText(int32_t value, NumberBuffer& buffer);

// The characters of FormatSignificant(value, digits), written into buffer.
std::string_view FormatSignificant(double value, int16_t digits, NumberBuffer& buffer);

// The characters of FormatNum(value, pattern) for the pattern "0" followed,
// when decimals > 0, by "." and `decimals` zeros (decimals 0..9). Works the
// common values out in integer arithmetic, and the few that lie too near a
// rounding threshold, or are too large for it, through FormatNum itself.
std::string_view FixedText(float value, int decimals, NumberBuffer& buffer);
std::string_view FixedText(double value, int decimals, NumberBuffer& buffer);

// The leading numeric part of text (blanks before it skipped, "." decimal,
// optional exponent) as a double; 0 when there is none. A number beyond the
// double range raises run-time error 6 "Overflow".
double Val(std::string_view text);

// True when Val reads the whole text as a number: optional blanks and sign,
// digits with at most one point, and an exponent letter only with digits
// after it ("1.5", "-2E-3", ".5"); false for "", "1.0O12", "12a", "1E", "E5".
bool IsNumberText(std::string_view text);

// Nearest 16- or 32-bit integer, halves to even. Out of range (or NaN)
// raises run-time error 6 "Overflow".
int16_t CInt(double value);
int32_t CLng(double value);

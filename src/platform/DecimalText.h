#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decimal rounding on digits, never through a binary value: the one rule by
// which the number texts are formatted (FormatNum) and by which a grid cell
// paints a number too long for it.

// Rounds the digits [0, keep) half away from zero on the digit `next` that
// follows them, in place, carrying through nines. True when the carry runs out
// of the first digit: the digits are then all zeros and the value has grown to
// one unit of the place above them ("99" with next '5' becomes "00", true).
bool RoundDigitsHalfUp(char* digits, size_t keep, char next);

// The number d1 d2 d3 ... (digits, the first standing for 10^exponent; empty
// for zero) rounded half away from zero to `decimals` places, as "int.frac"
// without a sign: at least minIntDigits digits before the point (0: none for
// a zero integer part, ".5"), no point when decimals is 0.
std::string RoundedDecimalDigits(std::string_view digits, int exponent, int decimals, int minIntDigits);

// The places after the point of a number text's mantissa, or -1 when the text
// is not a number text: blanks, an optional sign, digits with at most one
// point, an optional exponent ("E", optional sign, digits) and blanks, as the
// general number text ("-1.5E-05") and the fixed-decimal texts (" 1.008") read.
int NumberTextDecimals(std::string_view text);

// The number text with its mantissa rounded half away from zero to `decimals`
// places; its blanks, sign and exponent stay as they are ("1.5E-05" to 0
// places is "2E-05", "-0.0004" to 3 is "-0.000"). A text that is not a
// number text, or has no more than `decimals` places, comes back unchanged.
std::string RoundNumberText(std::string_view text, int decimals);

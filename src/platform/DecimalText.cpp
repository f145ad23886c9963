/*
 * Rounds decimal numbers given as digit strings, never as binary values. SplitNumber parses a
 * number text into its lead, whole digits, fraction digits and tail. RoundNumberText joins the
 * mantissa digits and has RoundedDecimalDigits round and lay them out. It then puts the lead and
 * tail back around the result. RoundedDecimalDigits relies on RoundDigitsHalfUp to carry through
 * nines.
 */
#include "DecimalText.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text in its parts: what stands before the digits (blanks, sign),
// the digits before and after the point, and what follows them (exponent, blanks).
struct NumberParts {
    std::string_view Lead;
    std::string_view Whole;
    std::string_view Fraction;
    std::string_view Tail;
};

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

size_t SkipBlanks(std::string_view text, size_t i) {
    // Only spaces count as blanks; a tab makes the text no number.
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

bool SplitNumber(std::string_view text, NumberParts& parts) {
    size_t i = SkipBlanks(text, 0);
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    parts.Lead = text.substr(0, i);
    size_t end = SkipDigits(text, i);
    parts.Whole = text.substr(i, end - i);
    if (end < text.size() && text[end] == '.') {
        i = end + 1;
        end = SkipDigits(text, i);
        parts.Fraction = text.substr(i, end - i);
    }
    // A sign or point alone, as "-" or ".", is no number.
    if (parts.Whole.empty() && parts.Fraction.empty())
        return false;
    // The tail starts where an exponent would, so it keeps "E-05" and any trailing blanks.
    const size_t tail = end;
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
        i = end + 1;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        end = SkipDigits(text, i);
        // An "E" needs at least one digit after it: "1E" and "1E+" fail.
        if (end == i)
            return false;
    }
    // Anything but blanks after the number makes the split fail.
    if (SkipBlanks(text, end) != text.size())
        return false;
    parts.Tail = text.substr(tail);
    return true;
}

} // namespace

bool RoundDigitsHalfUp(char* digits, size_t keep, char next) {
    if (next < '5')
        return false;
    // Counts down from keep - 1 to 0; testing i-- > 0 stops before the unsigned index wraps.
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string RoundedDecimalDigits(std::string_view digits, int exponent, int decimals, int minIntDigits) {
    const int length = static_cast<int>(digits.size());
    // kept: the digits from the first one down to the last place shown
    const int keep = exponent + 1 + decimals;
    std::string kept;
    // A negative keep puts the first digit two or more places below the last one shown, so the
    // value rounds to zero and kept stays empty. Keep 0 rounds on the first digit alone: digits
    // "6", exponent -1, decimals 0 give kept "1".
    if (length > 0 && keep >= 0) {
        kept = digits.substr(0, static_cast<size_t>(std::min(keep, length)));
        // Pads with zeros when the digits end before the last place: "15", exponent 1, decimals 2
        // gives "1500".
        kept.append(static_cast<size_t>(keep) - kept.size(), '0');
        // A carry out of the first digit adds a leading 1. For "995", exponent 0, decimals 1, the
        // digits "99" with next '5' become "00", then "100", which is 10.0.
        if (keep < length && RoundDigitsHalfUp(kept.data(), kept.size(), digits[static_cast<size_t>(keep)]))
            kept.insert(kept.begin(), '1');
    }
    // kept now holds the value x 10^decimals as a whole number
    const size_t width = static_cast<size_t>(decimals + std::max(minIntDigits, 1));
    // Front zeros make sure there are all the decimal places and at least one integer digit.
    if (kept.size() < width)
        kept.insert(0, width - kept.size(), '0');
    // leading zeros beyond the minimum integer digits go
    size_t intLength = kept.size() - static_cast<size_t>(decimals);
    size_t drop = 0;
    // intLength - drop never goes below max(minIntDigits, 1), so no decimal is dropped: "0050"
    // with 2 decimals gives "0" and then ".50".
    while (intLength - drop > static_cast<size_t>(std::max(minIntDigits, 1)) && kept[drop] == '0')
        ++drop;
    std::string text = kept.substr(drop, intLength - drop);
    // With minIntDigits 0 a lone zero integer part vanishes, so 0.5 gives ".5"; with decimals 0 as
    // well, the result is empty.
    if (minIntDigits == 0 && text == "0")
        text.clear();
    if (decimals > 0)
        text += '.' + kept.substr(intLength);
    return text;
}

int NumberTextDecimals(std::string_view text) {
    NumberParts parts;
    return SplitNumber(text, parts) ? static_cast<int>(parts.Fraction.size()) : -1;
}

std::string RoundNumberText(std::string_view text, int decimals) {
    NumberParts parts;
    // Negative decimals, or a text with no more places than asked, come back as they are.
    if (decimals < 0 || !SplitNumber(text, parts) || static_cast<int>(parts.Fraction.size()) <= decimals)
        return std::string(text);
    std::string digits(parts.Whole);
    digits += parts.Fraction;
    // The first whole digit stands for 10^(whole length - 1). With no whole digits the exponent is
    // -1, so the fraction's first digit is tenths.
    const int exponent = static_cast<int>(parts.Whole.size()) - 1;
    std::string rounded(parts.Lead);
    // minIntDigits 1 keeps an integer part that was written, and 0 keeps its absence: ".46" to one
    // place gives ".5", and "0.46" gives "0.5".
    rounded += RoundedDecimalDigits(digits, exponent, decimals, parts.Whole.empty() ? 0 : 1);
    rounded += parts.Tail;
    return rounded;
}

/*
 * Tests the number and text conversions. These are FormatNum with a digit pattern,
 * FormatSignificant in engineering form, SplitExponent and SplitExponentN, NumberText in general
 * form, and Val and IsNumberText for reading. Also covered are CInt and CLng with halves to even,
 * DateToDMY and DigitsToInt. Expected texts come from the value's 15-digit decimal text, or 7
 * digits for a float, rounded half away from zero; several rows show that this text, not the
 * binary value, decides the rounding. Overflow is a thrown RuntimeError number 6. FixedText is
 * checked against FormatNum, and output is checked again under a comma locale.
 */
#include "Formatting.h"
#include "RuntimeError.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <string>

namespace {

// Passes only if the call throws RuntimeError 6 "Overflow". A normal return is a failure, and any
// other exception propagates out of the test.
void ExpectOverflow(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Description(), "Overflow");
    }
}

struct SignificantCase {
    const char* name;
    double value;
    int16_t digits;
    const char* text;
};

// Both forms of FormatSignificant give each row's text.
template <size_t N> void ExpectSignificantTexts(const SignificantCase (&cases)[N]) {
    for (const SignificantCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatSignificant(c.value, c.digits), c.text);
        // The second form writes into a caller-owned NumberBuffer, and what it returns must equal
        // the string form's text.
        NumberBuffer buffer;
        EXPECT_EQ(FormatSignificant(c.value, c.digits, buffer), c.text);
    }
}

} // namespace

// Expected texts worked by hand: round the value's 15-digit decimal text (7 for
// a float) half away from zero; a blank in front when the value is >= 0.
TEST(Formatting, FormatNumRoundsTheDecimalTextHalfAwayFromZero) {
    struct Case {
        const char* name;
        double value;
        const char* pattern;
        const char* text;
    };
    // CarryIntoNewDigit: 99.96 to one decimal becomes 100.0, gaining a whole digit.
    // TinyNegativeKeepsSign: -0.04 rounds to 0.0 yet keeps its "-". TrailingBlankKept: pattern
    // text after the digits is copied. EmptyPatternGeneral: an empty pattern falls back to the
    // general form.
    const Case cases[] = {
        {"WorkedThreeDecimals", 1.23456, "0.000", " 1.235"},
        {"WorkedNegativeHalf", -0.5, "0.0", "-0.5"},
        {"WorkedWhole", 12, "0", " 12"},
        {"ZeroGetsBlank", 0, "0.000", " 0.000"},
        {"NegativeNoBlank", -1.5, "0.0", "-1.5"},
        {"HalfUp", 2.5, "0", " 3"},
        {"HalfAwayNegative", -2.5, "0", "-3"},
        {"JustBelowHalf", 2.4999, "0", " 2"},
        {"BinaryBelowHalfTextIsHalf", 1.005, "0.00", " 1.01"}, // 1.00499999999999989... shows as 1.005
        {"QuarterHalf", 0.125, "0.00", " 0.13"},
        {"CarryIntoNewDigit", 99.96, "0.0", " 100.0"},
        {"HalfRoundsToOne", 0.5, "0", " 1"},
        {"TinyPositive", 1e-20, "0.000", " 0.000"},
        {"TinyNegativeKeepsSign", -0.04, "0.0", "-0.0"},
        {"TrailingBlankKept", 3.14159, "0.0 ", " 3.1 "},
        {"FiveDecimals", 0.000123456, "0.00000", " 0.00012"},
        {"Large", 1.23e20, "0", " 123000000000000000000"},
        {"EmptyPatternGeneral", 0.25, "", " 0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNum(c.value, c.pattern), c.text);
    }
}

TEST(Formatting, FormatNumOfFloatsAndIntegers) {
    // 2.675f is 2.67499995...: its 7-digit text 2.675000 rounds up, the double's 15-digit text down.
    EXPECT_EQ(FormatNum(2.675f, "0.00"), " 2.68");
    EXPECT_EQ(FormatNum(static_cast<double>(2.675f), "0.00"), " 2.67");
    EXPECT_EQ(FormatNum(0.1f, "0.00000"), " 0.10000");
    // With an empty pattern a float takes the general form, and 1E+09 lies beyond a float's plain
    // range.
    EXPECT_EQ(FormatNum(1e9f, ""), " 1E+09");
    // Integers take the pattern too: -7 with "0.00" gives "-7.00", and 0 gets the leading blank.
    EXPECT_EQ(FormatNum(int16_t(-7), "0.00"), "-7.00");
    EXPECT_EQ(FormatNum(int16_t(0), "0"), " 0");
    EXPECT_EQ(FormatNum(int32_t(123456), "0"), " 123456");
    // The smallest int32 formats with its sign and no overflow.
    EXPECT_EQ(FormatNum(int32_t(-2147483647 - 1), "0"), "-2147483648");
}

// Worked rows of the engineering form, each checked by hand.
TEST(Formatting, FormatSignificantEngineeringForm) {
    // The exponent is a multiple of 3, and the mantissa lies in [1, 1000). digits counts
    // significant figures: 123456 with 4 digits is 123.456E+03, which rounds to 123.5. The
    // decimals are digits minus the mantissa's whole digits. At 0 the point still shows
    // ("45.E+00"); below 0 it is left out ("450E+00"). WorkedCarry: 999.96 to one decimal is
    // 1000.0, which moves up to 1.000E+03.
    const SignificantCase cases[] = {
        {"WorkedLarge", 123456, 4, " 123.5E+03"},
        {"WorkedNegativeSmall", -0.00012345, 4, "-123.5E-06"},
        {"WorkedSmall", 0.0012345, 4, " 1.235E-03"},
        {"WorkedZero", 0, 4, " 0.000E+00"},
        {"WorkedCarry", 999.96, 4, " 1.000E+03"},
        {"WorkedTwoDigitsNoPoint", 450, 2, " 450E+00"},
        {"WorkedTwoDigitsPoint", 45, 2, " 45.E+00"},
        {"WorkedZeroTwoDigits", 0, 2, " 0.0E+00"},
        {"ThreeDigitsLarge", 123456, 3, " 123.E+03"},
        {"ExactPowerOfTen", 1000, 4, " 1.000E+03"}, // ln/ln10 gives 2.999..., the carry mends it
        {"OneTenth", 0.1, 3, " 100.E-03"},
        {"NegativeOne", -1, 3, "-1.00E+00"},
        {"HalfUpAtTextStep", 1.0005, 4, " 1.001E+00"}, // 1000.4999... becomes 1000.5 through its text
    };
    ExpectSignificantTexts(cases);
    // A float starts from its 7-digit text: 1.0005f is 1.00049996..., shown as 1.0005.
    EXPECT_EQ(FormatSignificant(1.0005f, 4), " 1.001E+00");
    EXPECT_EQ(FormatSignificant(static_cast<double>(1.0005f), 4), " 1.000E+00");
    // An integer goes through the same engineering form, here with no point.
    EXPECT_EQ(FormatSignificant(int32_t(-450), 2), "-450E+00");
}

// Near the ends of the double range the text was wrong: below about 1E-305 the
// scaling by a power of ten overflowed (" Inf.0000E-300"), and the four largest
// doubles, whose 15-digit text lies beyond the range, gave " 0.000E+00".
// Expected texts from a reference written in Python: the value's 15-digit text
// by '%.14e' % value, then the steps of the engineering form in exact decimal
// arithmetic (decimal module, ROUND_HALF_UP). The old limits lie between
// the rows on either side of each threshold: exponent -305 / -306 for 4 digits,
// -306 / -307 for 3, the fourth / fifth largest double.
TEST(Formatting, FormatSignificantOfExtremeDoubles) {
    const SignificantCase cases[] = {
        {"LargestFifteenDigits", 1.7976931348623157e+308, 15, " 179.769313486232E+306"},
        {"FourthLargestFifteenDigits", 1.7976931348623151e+308, 15, " 179.769313486232E+306"},
        {"FifthLargestFifteenDigits", 1.797693134862315e+308, 15, " 179.769313486231E+306"},
        {"LargestThreeDigits", 1.7976931348623157e+308, 3, " 180.E+306"},
        {"FourthLargestFourDigits", 1.7976931348623151e+308, 4, " 179.8E+306"},
        {"FifthLargestFourDigits", 1.797693134862315e+308, 4, " 179.8E+306"},
        {"NegativeLargestFourDigits", -1.7976931348623157e+308, 4, "-179.8E+306"},
        {"LargestTwentyDigits", 1.7976931348623157e+308, 20, " 179.76931348623200000E+306"},
        {"IssueValueFourDigits", 2.520664e-303, 4, " 2.521E-303"},
        {"IssueValueSevenDigits", 2.520664e-303, 7, " 2.520664E-303"},
        {"ExponentMinus305FourDigits", 1.234567e-305, 4, " 12.35E-306"},
        {"ExponentMinus306FourDigits", 1.234567e-306, 4, " 1.235E-306"},
        {"ExponentMinus306ThreeDigits", 1.234567e-306, 3, " 1.23E-306"},
        {"ExponentMinus307ThreeDigits", 9.876543e-307, 3, " 988.E-309"},
        {"ExponentMinus308TwoDigits", 9.876543e-308, 2, " 99.E-309"},
        {"SmallestNormal", 2.2250738585072014e-308, 4, " 22.25E-309"},
        {"LargestSubnormal", 2.225073858507201e-308, 4, " 22.25E-309"},
        {"SubnormalFourDigits", 1.5e-315, 4, " 1.500E-315"},
        {"SubnormalFifteenDigits", 1.5e-315, 15, " 1.50000000019285E-315"},
        {"SmallestSubnormalTwoDigits", 5e-324, 2, " 4.9E-324"},
        {"SmallestSubnormalThreeDigits", 5e-324, 3, " 4.94E-324"},
        {"NegativeSmallestSubnormal", -5e-324, 4, "-4.941E-324"},
    };
    // ExponentMinus307ThreeDigits: the exponent steps down to the multiple of 3 at or below -307,
    // which is -309, so the mantissa 987.6543 rounds to 988. 1.5e-315 is subnormal, so its
    // 15-digit text carries the error of its few significant bits.
    ExpectSignificantTexts(cases);
}

TEST(Formatting, SplitExponentForms) {
    struct Case {
        const char* name;
        double value;
        double mantissa;
        int16_t exponent;
    };
    // SplitExponent gives a mantissa in [1, 10) from the value's 15-digit text and a plain power
    // of ten. 1.0/3.0 keeps only 15 digits, and 0 gives 0 and 0.
    const Case cases[] = {
        {"WorkedLarge", 1234.5, 1.2345, 3},
        {"WorkedSmall", 0.00056, 5.6, -4},
        {"WorkedZero", 0, 0, 0},
        {"Negative", -2.5e-10, -2.5, -10},
        {"FifteenDigitsOnly", 1.0 / 3.0, 3.33333333333333, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outputs start at 99 and "scratch", so any result left unwritten shows up. The text
        // argument must come back unchanged.
        double mantissa = 99;
        int16_t exponent = 99;
        std::string text = "scratch";
        SplitExponent(c.value, mantissa, exponent, text);
        EXPECT_EQ(mantissa, c.mantissa);
        EXPECT_EQ(exponent, c.exponent);
        EXPECT_EQ(text, "scratch");
    }

    struct CaseN {
        const char* name;
        double value;
        double mantissa;
        int16_t exponent;
        const char* text;
    };
    // SplitExponentN gives the engineering mantissa rounded to three significant digits, as
    // FormatSignificant with 3 digits does, with its exponent and exponent text. 123456 gives 123
    // and E+03, and the largest double's 179.77 gives 180.
    const CaseN casesN[] = {
        {"WorkedLarge", 123456, 123, 3, "E+03"},
        {"NegativeSmall", -0.00012345, -123, -6, "E-06"},
        {"Zero", 0, 0, 0, "E+00"},
        {"Unit", 2.5, 2.5, 0, "E+00"},
        // from the texts of FormatSignificantOfExtremeDoubles
        {"LargestDouble", 1.7976931348623157e+308, 180, 306, "E+306"},
        {"SmallestSubnormal", 5e-324, 4.94, -324, "E-324"},
        {"NegativeBelowOldLimit", -9.876543e-307, -988, -309, "E-309"},
    };
    for (const CaseN& c : casesN) {
        SCOPED_TRACE(c.name);
        double mantissa = 99;
        int16_t exponent = 99;
        std::string text;
        SplitExponentN(c.value, mantissa, exponent, text);
        EXPECT_EQ(mantissa, c.mantissa);
        EXPECT_EQ(exponent, c.exponent);
        EXPECT_EQ(text, c.text);
    }
    // An axis bound with no digits once ended the program (an unchecked text position).
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        double mantissa = 99;
        int16_t exponent = 99;
        std::string text = "E+99";
        // With no finite value, the value itself comes back as the mantissa, the exponent is 0 and
        // the text empty.
        SplitExponentN(value, mantissa, exponent, text);
        EXPECT_TRUE(std::isnan(value) ? std::isnan(mantissa) : mantissa == value);
        EXPECT_EQ(exponent, 0);
        EXPECT_EQ(text, "");
        // The float overload behaves the same for these values.
        SplitExponentN(static_cast<float>(value), mantissa, exponent, text);
        EXPECT_TRUE(std::isnan(value) ? std::isnan(mantissa) : mantissa == value);
        EXPECT_EQ(exponent, 0);
    }
}

// Date serials: day 0 is 30 Dec 1899 (the serials below checked with Python's datetime).
TEST(Formatting, DateToDMYAndDigitsToInt) {
    struct DateCase {
        const char* name;
        double date;
        const char* text;
    };
    // Zero gives an empty text, and the time of day is dropped. The day part is cut toward zero:
    // -1.5 becomes -1, one day before day 0, so 29 Dec; flooring to -2 would give 28 Dec. The year
    // is padded to four digits.
    const DateCase dates[] = {
        {"ZeroIsEmpty", 0, ""},
        {"WorkedDate", 38053, "07-03-2004"},
        {"Millennium", 36526, "01-01-2000"},
        {"DayOne", 1, "31-12-1899"},
        {"No1900LeapDay", 61, "01-03-1900"},
        {"TimeOfDayIgnored", 36526.75, "01-01-2000"},
        {"NegativeSerial", -1.5, "29-12-1899"},
        {"YearPadded", -657434, "01-01-0100"},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateToDMY(c.date), c.text);
    }

    struct DigitsCase {
        const char* name;
        const char* text;
        int16_t value;
    };
    // Every digit in the text is joined and everything else is skipped, so "12a3" is 123 and "N/A"
    // is 0.
    const DigitsCase digits[] = {
        {"Code", "F01", 1},     {"Mixed", "12a3", 123},      {"Empty", "", 0},
        {"NoDigits", "N/A", 0}, {"Largest", "32767", 32767},
    };
    for (const DigitsCase& c : digits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DigitsToInt(c.text), c.value);
    }
    // 32768 is one past the int16 range and must raise Overflow rather than wrap.
    ExpectOverflow([] { DigitsToInt("F32768"); });
}

// The general number text rule of our design notes, by hand.
TEST(Formatting, NumberTextGeneralForm) {
    struct FloatCase {
        const char* name;
        float value;
        const char* text;
    };
    // Floats show up to 7 significant digits and doubles 15, with no binary noise. A float stays
    // plain from 1E-04 up to 9999999 and a double up to 999999999999999. Beyond that the exponent
    // form has at least two exponent digits: E+07, E-05, E+100.
    const FloatCase floats[] = {
        {"Fraction", 0.25f, "0.25"},
        {"NoBinaryNoise", 0.1f, "0.1"},
        {"Whole", 3.0f, "3"},
        {"Zero", 0.0f, "0"},
        {"Negative", -0.1f, "-0.1"},
        {"UndefinedFactor", 1e9f, "1E+09"},
        {"SmallExponent", 2.5e-5f, "2.5E-05"},
        {"SmallestPlain", 1e-4f, "0.0001"},
        {"LargestPlain", 9999999.0f, "9999999"},
        {"FirstExponent", 1e7f, "1E+07"},
        {"SevenDigits", 12345678.0f, "1.234568E+07"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
    struct DoubleCase {
        const char* name;
        double value;
        const char* text;
    };
    // RoundsUpToExponent: 999999999999999.9 rounds to 15 digits as 1E+15, so it leaves plain form.
    // FloatWidened shows the binary value of 0.1f to 15 digits.
    const DoubleCase doubles[] = {
        {"NoBinaryNoise", 0.1, "0.1"},
        {"Third", 1.0 / 3.0, "0.333333333333333"},
        {"LargestPlain", 999999999999999.0, "999999999999999"},
        {"FirstExponent", 1e15, "1E+15"},
        {"RoundsUpToExponent", 999999999999999.9, "1E+15"},
        {"ThreeDigitExponent", 1e100, "1E+100"},
        {"TinyNegative", -1.5e-300, "-1.5E-300"},
        {"FloatWidened", static_cast<double>(0.1f), "0.100000001490116"},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

TEST(Formatting, ValReadsTheLeadingNumber) {
    struct Case {
        const char* name;
        const char* text;
        double value;
    };
    // Val skips leading blanks and reads the longest leading number with a point decimal. A comma
    // or a second point ends it, and a dangling exponent letter is dropped ("1e" is 1). Underflow
    // and zero mantissas give 0, even with "0e999".
    const Case cases[] = {
        {"TrailingText", "12.5abc", 12.5},
        {"LeadingBlanks", "  -3", -3},
        {"NoNumber", "abc", 0},
        {"Empty", "", 0},
        {"BarePoint", ".5", 0.5},
        {"Exponent", "1e3", 1000},
        {"ExponentThenText", "1E-2x", 0.01},
        {"CommaEndsNumber", "1,5", 1},
        {"PlusSign", "+7", 7},
        {"DanglingExponent", "1e", 1},
        {"SignOnly", "-", 0},
        {"SecondPointEnds", "1.2.3", 1.2},
        {"Underflow", "1e-999", 0},
        {"ZeroHugeExponent", "0e999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Val(c.text), c.value);
    }
    // 1e999 is beyond the double range and raises 6.
    ExpectOverflow([] { Val("1e999"); });
}

TEST(Formatting, CIntAndCLngRoundHalvesToEven) {
    struct Case {
        const char* name;
        double value;
        int32_t rounded;
    };
    // Halves go to the even neighbour: 6.5 gives 6, 7.5 gives 8, -2.5 gives -2. -32768.5 goes to
    // -32768, which fits.
    const Case cases16[] = {
        {"SixAndHalf", 6.5, 6},
        {"SevenAndHalf", 7.5, 8},
        {"NegativeHalf", -2.5, -2},
        {"NearTop", 32767.4, 32767},
        {"BottomHalfToEven", -32768.5, -32768},
    };
    for (const Case& c : cases16) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CInt(c.value), c.rounded);
    }
    // -2147483648.5 goes to the even -2147483648, the smallest int32.
    EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(CLng(2.5), 2);
    // 32767.5 goes to the even 32768 and -32768.6 to -32769, both outside int16; NaN and 1e300
    // raise too.
    const double overflows16[] = {32767.5, -32768.6, std::numeric_limits<double>::quiet_NaN(), 1e300};
    for (double v : overflows16)
        ExpectOverflow([v] { CInt(v); });
    // 2147483647.5 goes to the even 2147483648, one past int32.
    ExpectOverflow([] { CLng(2147483647.5); });
    ExpectOverflow([] { CLng(std::numeric_limits<double>::infinity()); });
}

// The quick fixed-decimal text against FormatNum: random magnitudes, the
// rounding thresholds (k + 1/2) / 10^decimals and their nearest neighbours
// on either side, and the values at the ends of the quick path's range.
TEST(Formatting, FixedTextIsFormatNum) {
    // A fixed seed gives the same values on every run.
    std::mt19937_64 gen(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> places(0, 6);
    std::uniform_int_distribution<int> magnitude(-7, 15);
    NumberBuffer buffer;
    std::string pattern;
    int mismatches = 0;
    // The lambda is generic, so float arguments reach the float overloads. It counts every
    // mismatch but reports only the first ten, in hex so the exact bits show.
    auto check = [&](auto value, int decimals) {
        // For example, 3 decimals give the pattern "0.000" and 0 gives "0".
        pattern = decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
        const std::string expected = FormatNum(value, pattern);
        const std::string_view text = FixedText(value, decimals, buffer);
        if (text != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << " with " << decimals << " decimals: \"" << text
                          << "\", FormatNum \"" << expected << "\"";
    };
    // some 2.8 million values; the sanitizer build, several times slower, checks a share
#if defined(__SANITIZE_ADDRESS__)
    const int trials = 60000;
#else
    const int trials = 400000;
#endif
    for (int trial = 0; trial < trials; ++trial) {
        const int decimals = places(gen);
        const double sign = trial % 2 == 0 ? 1.0 : -1.0;
        // Magnitudes run from 10^-7 to 10^15 times a draw in [0, 1), with signs alternating from
        // trial to trial.
        const double random = sign * unit(gen) * std::pow(10.0, magnitude(gen));
        check(random, decimals);
        check(static_cast<float>(random), decimals);
        // a threshold with as many whole digits as the text digits allow
        const double scale = std::pow(10.0, decimals);
        const double wholeDigits = std::pow(10.0, std::uniform_int_distribution<int>(0, 14 - decimals)(gen));
        // Whole digits stay below 10^(14 - decimals), so the tie fits in 15 text digits. Decimals
        // 2 and a draw of 1234 give (1234 + 0.5) / 100 = 12.345. Its neighbours by nextafter lie
        // just toward zero and just away from it.
        const double threshold = sign * (std::floor(unit(gen) * wholeDigits) + 0.5) / scale;
        for (double near :
             {threshold, std::nextafter(threshold, 0.0), std::nextafter(threshold, 2 * threshold)})
            check(near, decimals);
        const float thresholdF = static_cast<float>(threshold);
        // The float forms are tried only while the threshold times 10^decimals is under 10^6,
        // within a float's 7 digits.
        if (std::fabs(threshold) * scale < 1e6)
            for (float near :
                 {thresholdF, std::nextafter(thresholdF, 0.0f), std::nextafter(thresholdF, 2 * thresholdF)})
                check(near, decimals);
    }
    // Signed zeros, subnormals, ties, values around 10^14 and 10^15, huge values, NaN and both
    // infinities.
    const double specials[] = {0.0,
                               -0.0,
                               1e-320,
                               -1e-320,
                               0.5,
                               -0.5,
                               0.05,
                               0.0049999999999999999,
                               99999999999999.5,
                               1e14,
                               1e15,
                               123456789012345.67,
                               1e300,
                               -1e300,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    for (double value : specials)
        for (int decimals = 0; decimals <= 9; ++decimals) {
            check(value, decimals);
            check(static_cast<float>(value), decimals);
        }
}

// Numbers must read and write the same under a locale whose decimal sign is a comma.
TEST(Formatting, TextIsTheSameUnderACommaLocale) {
    // Installed comma locales are tried in turn; setlocale returns null for one that is not
    // installed.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    std::string active;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            active = name;
            break;
        }
    if (active.empty()) {
        // None installed: compile one into the test folder.
        const std::filesystem::path folder = FreshTestFolder("CommaLocale");
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // std::system returns -1 only when no shell could be run, so the compiled locale folder
        // must also exist.
        if (std::system(command.c_str()) != -1 && std::filesystem::exists(folder / "de_DE.UTF-8")) {
            // LOCPATH sends the C library's locale lookup to the test folder.
            setenv("LOCPATH", folder.c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
                active = "de_DE.UTF-8";
        }
    }
    if (active.empty())
        GTEST_SKIP() << "no locale with a decimal comma is available";
    // Both the C and the C++ global locale are switched, so printf-style and stream formatting
    // would both use the comma.
    std::locale::global(std::locale(active));

    char probe[16];
    // Confirms the switch took effect before checking anything else.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the comma locale is not in effect";

    // The expected texts are the same ones the C locale gives in the tests above.
    EXPECT_EQ(FormatNum(1.23456, "0.000"), " 1.235");
    EXPECT_EQ(FormatNum(-1.5f, "0.0"), "-1.5");
    EXPECT_EQ(FormatSignificant(123456.0, 4), " 123.5E+03");
    EXPECT_EQ(NumberText(2.5e-5f), "2.5E-05");
    EXPECT_EQ(NumberText(0.25), "0.25");
    EXPECT_EQ(Val("6.5"), 6.5);

    // Restores the point locale and LOCPATH so that later tests are not affected.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

// The words a reader takes as numbers: Val must read them to their end.
TEST(Formatting, IsNumberTextWantsValToReadTheWholeText) {
    struct Case {
        const char* name;
        const char* text;
        bool number;
    };
    // A leading blank is allowed but a trailing one is not, and "D" counts as an exponent letter
    // like "E". Val("1e") reads 1, but "1E" is rejected, because the dangling letter is left
    // unread.
    const Case cases[] = {
        {"Integer", "12", true},
        {"Decimal", "-0.25", true},
        {"BarePoint", ".5", true},
        {"TrailingPoint", "123.", true},
        {"Exponent", "3.2E-04", true},
        {"LowerExponent", "1e3", true},
        {"DExponent", "1D2", true},
        {"PlusSign", "+7", true},
        {"LeadingBlank", " 4", true},
        {"LetterO", "1.0O12", false},
        {"TrailingLetters", "0.98xx", false},
        {"Empty", "", false},
        {"SignOnly", "-", false},
        {"PointOnly", ".", false},
        {"DanglingExponent", "1E", false},
        {"ExponentSignOnly", "1E+", false},
        {"ExponentFirst", "E5", false},
        {"TwoExponents", "1E2E3", false},
        {"SecondPoint", "1.2.3", false},
        {"Comma", "1,5", false},
        {"TrailingBlank", "4 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumberText(c.text), c.number);
    }
}

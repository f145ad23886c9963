/*
 * Tests text rounding of decimal numbers. RoundNumberText rounds a number's mantissa to a number
 * of places and leaves text that is not a plain number unchanged. NumberTextDecimals counts the
 * mantissa's places, or gives -1 for such text. RoundDigitsHalfUp rounds a digit run in place.
 * RoundedDecimalDigits places the point in digits that come with an exponent.
 */
#include "DecimalText.h"

#include <gtest/gtest.h>

// Expected texts worked by hand: the digits past the last place kept decide,
// 5 and above round away from zero; blanks, sign and exponent stay.
TEST(DecimalText, RoundNumberTextRoundsTheMantissaOnItsDigits) {
    struct Case {
        const char* name;
        const char* text;
        int decimals;
        const char* rounded;
    };
    // CarryAllTheWay traced: 99.95 at 0 places keeps "99", and the next digit 9 rounds up. The
    // carry runs through both nines, giving "00" plus a leading 1, which is 100. ExponentCarry
    // does the same on the mantissa 9.96 to give 10.0 before E-05.
    const Case cases[] = {
        {"UpAtNine", "1.007912", 3, "1.008"},
        {"DownAtFour", "1.007412", 3, "1.007"},
        {"HalfAwayFromZero", "1.0125", 3, "1.013"},
        {"JustBelowHalf", "1.01249", 3, "1.012"},
        {"NegativeHalf", "-1.0125", 3, "-1.013"},
        {"FixedFormBlank", " 12.35", 1, " 12.4"},
        {"CarryIntoWhole", "9.96", 1, "10.0"},
        {"CarryAllTheWay", "99.95", 0, "100"},
        {"NoPlacesLeft", "1.007912", 0, "1"},
        {"FractionHalf", "0.25", 1, "0.3"},
        {"NegativeToZero", "-0.0004", 3, "-0.000"},
        {"BarePoint", ".55", 1, ".6"},
        {"ExponentKept", "1.5E-05", 0, "2E-05"},
        {"ExponentMantissa", "1.234567E+09", 2, "1.23E+09"},
        {"ExponentCarry", "9.96E-05", 1, "10.0E-05"},
        {"EngineeringForm", " 123.45E-06", 1, " 123.5E-06"},
        {"TrailingBlankKept", "0.125 ", 2, "0.13 "},
        {"FewerPlacesUnchanged", "1.5", 3, "1.5"},
        {"SamePlacesUnchanged", "1.500", 3, "1.500"},
        {"IntegerUnchanged", "123456", 0, "123456"},
        {"NameUnchanged", "KX1.0079", 2, "KX1.0079"},
        {"LetterInsideUnchanged", "1.0O12", 1, "1.0O12"},
        {"DanglingExponentUnchanged", "1.25E", 1, "1.25E"},
        {"TwoPointsUnchanged", "1.2.3", 0, "1.2.3"},
        {"EmptyUnchanged", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundNumberText(c.text, c.decimals), c.rounded);
    }
}

TEST(DecimalText, NumberTextDecimalsCountsTheMantissasPlaces) {
    struct Case {
        const char* name;
        const char* text;
        int decimals;
    };
    // Only the mantissa counts: "2.5E-05" has 1 place, and "12." has 0. A blank inside, a comma, a
    // name or a lone sign or point gives -1.
    const Case cases[] = {
        {"General", "1.007912", 6},  {"Fixed", " 1.008", 3},     {"Negative", "-4.5", 1},
        {"Exponent", "2.5E-05", 1},  {"Integer", "1E+09", 0},    {"TrailingPoint", "12.", 0},
        {"Blanks", " 0.0 ", 1},      {"Name", "S 2", -1},        {"SignOnly", "-", -1},
        {"PointOnly", ".", -1},      {"Empty", "", -1},          {"Comma", "1,5", -1},
        {"ExponentFirst", "E5", -1}, {"InnerBlank", "1 .5", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberTextDecimals(c.text), c.decimals);
    }
}

// Worked by hand: the digits kept, the digit after them, the digits after
// rounding and whether the carry ran out of the first.
TEST(DecimalText, RoundDigitsHalfUpCarriesThroughNines) {
    struct Case {
        const char* name;
        const char* kept;
        char next;
        const char* rounded;
        bool carriedOut;
    };
    // A carry out of the first digit leaves all zeros and returns true: "99" with '5' becomes
    // "00". With no kept digits, a next digit of 5 or more counts as that carry.
    const Case cases[] = {
        {"Below", "12", '4', "12", false},   {"Half", "12", '5', "13", false},   {"Above", "12", '9', "13", false},
        {"Carry", "1299", '5', "1300", false}, {"AllNines", "99", '5', "00", true}, {"NinesBelow", "99", '4', "99", false},
        {"Nothing", "", '5', "", true},      {"NothingBelow", "", '4', "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string digits = c.kept;
        // The digits are rounded in place in the string's buffer, so the string itself holds the
        // result.
        EXPECT_EQ(RoundDigitsHalfUp(digits.data(), digits.size(), c.next), c.carriedOut);
        EXPECT_EQ(digits, c.rounded);
    }
}

// The digits as FormatNum hands them over: the first one stands for 10^exponent.
TEST(DecimalText, RoundedDecimalDigitsPlacesThePoint) {
    // The third argument is the places after the point, and the fourth the fewest integer digits.
    // "1234" with exponent 1 is 12.34, which gives 12.3 at one place.
    EXPECT_EQ(RoundedDecimalDigits("1234", 1, 1, 1), "12.3");
    EXPECT_EQ(RoundedDecimalDigits("5", -2, 1, 1), "0.1"); // 0.05
    // 0.005 to one place looks at the digit 0 after the kept 0.0, so it stays 0.0.
    EXPECT_EQ(RoundedDecimalDigits("5", -3, 1, 1), "0.0"); // 0.005
    EXPECT_EQ(RoundedDecimalDigits("", 0, 2, 1), "0.00");  // zero
    // 0.25 rounds to 0.3, and with no integer digit asked for it is written ".3".
    EXPECT_EQ(RoundedDecimalDigits("25", -1, 1, 0), ".3"); // no integer digit asked for
    EXPECT_EQ(RoundedDecimalDigits("7", 3, 0, 1), "7000");
}

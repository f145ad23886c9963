/*
 * Checks the colour helpers against values worked by hand: splitting, blending with a clamped
 * fraction, the RainbowColor and ColorRamp3 scales, GrayColor, and HSV conversion both ways. A
 * ColorRef keeps red in its low byte and blue in its high byte; this is why 0x0000FF converts to
 * hue 0 and 0xFF0000 to hue 240. Halves round to even, and some products are taken in single
 * precision, so a few components differ from what double arithmetic would give.
 */
#include "ColorFunctions.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

TEST(ColorFunctions, SplitAndBlend) {
    // The low byte 0x56 comes out as red and the high byte 0x12 as blue.
    EXPECT_EQ(SplitRGB(0x123456), (ColorRGB{0x56, 0x34, 0x12}));

    // Expected components worked by hand; float columns emulate single precision.
    struct Case {
        const char* name;
        ColorRef color1;
        ColorRef color2;
        float fraction;
        ColorRef blended;
        float limited;
    };
    // The fraction weights color1 and one minus it weights color2, so AboveOne, clamped to 1,
    // gives color1 alone, and BelowZero, clamped to 0, gives color2 alone.
    const Case cases[] = {
        // R 255 x 0.25 = 63.75 -> 64, B 255 x 0.75 = 191.25 -> 191.
        {"Quarter", 0x0000FF, 0xFF0000, 0.25f, 0xBF0040, 0.25f},
        {"AboveOne", 0x0000FF, 0xFF0000, 1.7f, 0x0000FF, 1.0f},
        {"BelowZero", 0x0000FF, 0xFF0000, -0.3f, 0xFF0000, 0.0f},
        // 1.5 -> 2 and 2.5 -> 2: halves to even.
        {"HalvesToEven", 0x000503, 0x000000, 0.5f, 0x000202, 0.5f},
        // 255 x (1 - 0.1f) is 229.49999962 in double but 229.5 in float -> 230.
        {"FloatProduct", 0x000000, 0x0000FF, 0.1f, 0x0000E6, 0.1f},
        // 5 x 0.7f is 3.49999994 in double but 3.5 in float -> 4.
        {"FloatProductUp", 0x000005, 0x000000, 0.7f, 0x000004, 0.7f},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The fraction is copied because BlendColors clamps the value it is given in place;
        // limited is the value expected back.
        float fraction = row.fraction;
        EXPECT_EQ(BlendColors(row.color1, row.color2, fraction), row.blended);
        EXPECT_EQ(fraction, row.limited);
    }
}

TEST(ColorFunctions, ScalesAndGrey) {
    struct Case {
        const char* name;
        // Each row names the scale it calls, so both scales share one loop.
        ColorRef (*function)(float);
        float value;
        ColorRef color;
    };
    // RainbowColor runs from blue at 0 through cyan, green and yellow to red at 1 and clamps
    // outside that range. ColorRamp3 runs from red through green to blue.
    const Case cases[] = {
        {"RainbowOne", RainbowColor, 1.0f, 0x0000FF},
        {"RainbowThreeQuarters", RainbowColor, 0.75f, 0x00FFFF},
        {"RainbowHalf", RainbowColor, 0.5f, 0x00FF00},
        {"RainbowQuarter", RainbowColor, 0.25f, 0xFFFF00},
        {"RainbowZero", RainbowColor, 0.0f, 0xFF0000},
        {"RainbowAbove", RainbowColor, 1.5f, 0x0000FF},
        {"RainbowBelow", RainbowColor, -1.0f, 0xFF0000},
        // t = 0.125: half way red to yellow, G 127.5 -> 128.
        {"RainbowRedYellow", RainbowColor, 0.875f, 0x0080FF},
        {"RampZero", ColorRamp3, 0.0f, 0x0000FF},
        // R 127.5 -> 128, G 127.5 -> 128.
        {"RampQuarter", ColorRamp3, 0.25f, 0x008080},
        {"RampHalf", ColorRamp3, 0.5f, 0x00FF00},
        {"RampOne", ColorRamp3, 1.0f, 0xFF0000},
        {"RampAbove", ColorRamp3, 2.0f, 0xFF0000},
        {"RampBelow", ColorRamp3, -1.0f, 0x0000FF},
        {"RampLargestBlue", ColorRamp3, 64.0f, 0xFF0000},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.function(row.value), row.color);
    }
    // ColorRamp3 clamps 64 and -1 but raises for values this far out: both 65 and -70 give
    // RuntimeError number 6.
    for (const float value : {65.0f, -70.0f}) {
        SCOPED_TRACE(value);
        try {
            ColorRamp3(value);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 6);
        }
    }
    // 0 and 1 both give white, 256 and above give black, and 128 gives 0x80 in every component.
    EXPECT_EQ(GrayColor(0), 0xFFFFFF);
    EXPECT_EQ(GrayColor(1), 0xFFFFFF);
    EXPECT_EQ(GrayColor(128), 0x808080);
    EXPECT_EQ(GrayColor(256), 0x000000);
    EXPECT_EQ(GrayColor(300), 0x000000) << "a negative component packs as 0";
}

TEST(ColorFunctions, HsvBothWays) {
    // Worked by hand from the conversion tables; round() takes halves to even.
    struct ToRgb {
        const char* name;
        ColorHSV hsv;
        ColorRGB rgb;
    };
    // Hue is in degrees and saturation and value are in percent. A hue of 360 wraps back to red,
    // while a negative hue gives black.
    const ToRgb toRgb[] = {
        {"Red", {0, 100, 100}, {255, 0, 0}},
        {"Yellow", {60, 100, 100}, {255, 255, 0}},
        {"Green", {120, 100, 100}, {0, 255, 0}},
        {"Blue", {240, 100, 100}, {0, 0, 255}},
        // B = 0 - round(255 x -0.5) = 128.
        {"Rose", {330, 100, 100}, {255, 0, 128}},
        {"FullCircle", {360, 100, 100}, {255, 0, 0}},
        // v = 127.5 -> 128.
        {"Grey", {0, 0, 50}, {128, 128, 128}},
        // s = v/2: m = 127.5, p = round(127.5) = 128, G = 128 + round(63.75) = 192.
        {"PaleOrange", {30, 50, 100}, {255, 192, 128}},
        {"NegativeHue", {-60, 100, 100}, {0, 0, 0}},
    };
    for (const ToRgb& row : toRgb) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HSVToRGB(row.hsv), row.rgb);
    }
    struct ToHsv {
        const char* name;
        ColorRef color;
        ColorHSV hsv;
    };
    // The packed colour is read with red in its low byte. Rounding can give a hue of 360, and grey
    // and black come out with hue 0 and saturation 0.
    const ToHsv toHsv[] = {
        {"Magenta", 0xFF00FF, {300, 100, 100}},
        {"Rose", 0x8000FF, {330, 100, 100}},
        {"Red", 0x0000FF, {0, 100, 100}},
        {"Green", 0x00FF00, {120, 100, 100}},
        {"Blue", 0xFF0000, {240, 100, 100}},
        // -0.2353 + 360 rounds to 360.
        {"RedWithBlue", 0x0100FF, {360, 100, 100}},
        // Tie of R and G takes the R formula: 60 / 255 x 255 = 60.
        {"Yellow", 0x00FFFF, {60, 100, 100}},
        {"Grey", 0x808080, {0, 0, 50}},
        // d = 1 of 200: S = round(0.5) = 0; V = round(78.43) = 78.
        {"HalfPercentDown", 0xC7C7C8, {0, 0, 78}},
        // d = 3 of 200: S = round(1.5) = 2.
        {"HalfPercentUp", 0xC5C5C8, {0, 2, 78}},
        {"Black", 0x000000, {0, 0, 0}},
    };
    for (const ToHsv& row : toHsv) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RGBToHSV(row.color), row.hsv);
    }
}

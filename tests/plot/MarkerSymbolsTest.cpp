/*
 * Tests DrawSymbol, which draws the plot marker chosen by a 16-bit code on a
 * RecordingDeviceContext. It takes a float centre and size, a fill colour, a pen colour, a pen
 * width passed by reference and a pen style. Codes pick base shapes, and two-digit codes add a
 * dot, plus, cross or bar inside a square, triangle or circle. Codes from 1000 up draw an azimuth
 * line, -1 sets one pixel, and 91 to 99 draw a letter or digit. Any other code tried draws
 * nothing. Coordinates round half to even, and out-of-range centres raise error 6 before any call
 * is made.
 */
#include "MarkerSymbols.h"
#include "RecordingDeviceContext.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Green = 0x00FF00;

} // namespace

TEST(MarkerSymbols, EveryCodeDrawsItsShapes) {
    // Centre (100, 50), size 10 (h = 5, 0.1 s = 1, 0.354 s = 3.54, 0.2887 s = 2.887,
    // 0.7113 s = 7.113), corners worked by hand and rounded halves to even.
    struct Case {
        const char* name;
        int code;
        Lines drawing;
    };
    // These parts are shared by the combined codes. With size 10 about (100, 50), the square and
    // circle span 95 to 105, the dot has radius 1, and the inner cross reaches 3.54 out (96.46 ->
    // 96, 103.54 -> 104).
    const Lines square{"Polygon 95,45,95,55,105,55,105,45"};
    const Lines circle{"Ellipse 95,45,105,55"};
    const Lines dot{"Ellipse 99,49,101,51"};
    const Lines plus{"MoveToEx 100,45", "LineTo 100,55", "MoveToEx 95,50", "LineTo 105,50"};
    const Lines inner{"MoveToEx 96,46", "LineTo 104,54", "MoveToEx 96,54", "LineTo 104,46"};
    const Lines vbar{"MoveToEx 100,45", "LineTo 100,55"};
    const Lines hbar{"MoveToEx 95,50", "LineTo 105,50"};
    // The base lies at y + 2.887 = 52.887 -> 53 and the apex at y - 7.113 = 42.887 -> 43, with a
    // base half-width of 5.
    const Lines triangle{"Polygon 95,53,100,43,105,53"};
    // join appends b to a copy of a, so a combined code draws the outline first and then its inner
    // mark.
    const auto join = [](Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"Diamond", 0, {"Polygon 100,45,105,50,100,55,95,50"}},
        {"Square", 1, square},
        {"SquareDot", 11, join(square, dot)},
        {"SquarePlus", 12, join(square, plus)},
        {"SquareCross", 13, join(square, inner)},
        {"SquareVertical", 14, join(square, vbar)},
        {"SquareHorizontal", 15, join(square, hbar)},
        {"Triangle", 2, triangle},
        {"TriangleDot", 21, join(triangle, dot)},
        {"Circle", 3, circle},
        {"CircleDot", 31, join(circle, dot)},
        {"CirclePlus", 32, join(circle, plus)},
        {"CircleCross", 33, join(circle, inner)},
        {"CircleVertical", 34, join(circle, vbar)},
        {"CircleHorizontal", 35, join(circle, hbar)},
        {"HorizontalTick", 4, hbar},
        {"LeftHalfTick", 41, {"MoveToEx 100,50", "LineTo 95,50"}},
        {"RightHalfTick", 42, {"MoveToEx 100,50", "LineTo 105,50"}},
        {"VerticalTick", 6, vbar},
        {"LowerHalfTick", 61, {"MoveToEx 100,50", "LineTo 100,55"}},
        {"UpperHalfTick", 62, {"MoveToEx 100,50", "LineTo 100,45"}},
        {"Plus", 7, plus},
        {"Cross", 8, {"MoveToEx 95,45", "LineTo 105,55", "MoveToEx 95,55", "LineTo 105,45"}},
        // Azimuth a: (x + 10 sin a, y - 10 cos a).
        {"AzimuthNorth", 1000, {"MoveToEx 100,50", "LineTo 100,40"}},
        {"AzimuthEast", 1090, {"MoveToEx 100,50", "LineTo 110,50"}},
        {"AzimuthSouth", 1180, {"MoveToEx 100,50", "LineTo 100,60"}},
        {"Azimuth30", 1030, {"MoveToEx 100,50", "LineTo 105,41"}}, // 5, 8.66
        // 31767 degrees is 87 degrees round the circle: (9.986, -0.524).
        {"Azimuth32767", 32767, {"MoveToEx 100,50", "LineTo 110,49"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingDeviceContext dc;
        std::int32_t width = 2;
        // The width of 2 goes in by reference, and every shape is then checked for that width and
        // the two colours.
        DrawSymbol(dc, static_cast<std::int16_t>(row.code), 100.0f, 50.0f, 10, Green, Red, width, 0);
        EXPECT_EQ(dc.Drawing(), row.drawing);
        EXPECT_EQ(dc.Problems(), Lines{});
        for (const DcCall& call : dc.Calls()) {
            // Every shape call, not just the first, must use pen style 0, width 2 in Red and a
            // solid Green brush.
            if (call.Name == "Polygon" || call.Name == "Ellipse" || call.Name == "LineTo") {
                EXPECT_EQ(call.Pen, (PenDesc{0, 2, Red}));
                EXPECT_EQ(call.Brush, (BrushDesc{false, Green}));
            }
        }
    }
}

TEST(MarkerSymbols, CodesWithoutShapeDrawAndCreateNothing) {
    // These are codes next to ones that have shapes, plus negative codes other than -1; none of
    // them has a shape.
    for (const int code : {5, 9, 10, 16, 20, 22, 30, 36, 40, 43, 60, 63, 90, 100, 999, -2, -32768}) {
        SCOPED_TRACE(code);
        RecordingDeviceContext dc;
        std::int32_t width = 0;
        DrawSymbol(dc, static_cast<std::int16_t>(code), 10, 10, 10, Green, Red, width, 0);
        EXPECT_TRUE(dc.Calls().empty());
        EXPECT_EQ(width, 1) << "a width of 0 becomes 1 whatever the code";
    }
}

TEST(MarkerSymbols, PenWidthSizeRoundingAndBlackFill) {
    RecordingDeviceContext dc;
    std::int32_t width = 3;
    // Size 9: h = 4.5, so 95.5 -> 96 and 104.5 -> 104 (halves to even).
    DrawSymbol(dc, 1, 100.0f, 50.0f, 9, 0, Red, width, 2);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(dc.Drawing(), (Lines{"Polygon 96,46,96,54,104,54,104,46"}));
    // The last argument, 2, becomes the pen style, and the in/out width of 3 is used unchanged.
    EXPECT_EQ(dc.Calls("Polygon").at(0).Pen, (PenDesc{2, 3, Red}));

    // Triangle at the origin: 2.887 -> 3, -7.113 -> -7.
    dc.Clear();
    DrawSymbol(dc, 2, 0.0f, 0.0f, 10, 0, Red, width, 0);
    EXPECT_EQ(dc.Drawing(), (Lines{"Polygon -5,3,0,-7,5,3"}));

    // Fill colour 0 fills black here, unlike DrawCircle.
    dc.Clear();
    DrawSymbol(dc, 3, 0.0f, 0.0f, 10, 0, Red, width, 0);
    EXPECT_EQ(dc.Calls("Ellipse").at(0).Brush, (BrushDesc{false, 0}));
}

TEST(MarkerSymbols, PixelCodeSetsOnePixelInTheFillColour) {
    RecordingDeviceContext dc;
    std::int32_t width = 1;
    // The pixel goes at the rounded centre (2.5 -> 2, 3.5 -> 4) in the fill colour Green, 65280,
    // and no pen or brush is created.
    DrawSymbol(dc, -1, 2.5f, 3.5f, 10, Green, Red, width, 0);
    EXPECT_EQ(dc.Described(), (Lines{"SetPixel 2,4,65280"}));
}

TEST(MarkerSymbols, TextSymbolsDrawLettersOnTheirBoxAndDigitsAlone) {
    RecordingDeviceContext dc;
    std::int32_t width = 1;
    // Code 95 first fills a white box of size 10, then writes "E" at x 100 on the box's lower
    // edge, y 50 + 5 = 55.
    DrawSymbol(dc, 95, 100.0f, 50.0f, 10, Green, Red, width, 0);
    EXPECT_EQ(dc.Described(),
              (Lines{// the white box, its objects gone at once
                     "CreatePen 0,1,16777215", "CreateSolidBrush 16777215", "SelectObject 1",
                     "SelectObject 2", "Polygon 95,45,95,55,105,55,105,45", "SelectObject 1007",
                     "SelectObject 1000", "DeleteObject 1", "DeleteObject 2",
                     // the caller's pen and brush around the letter of height 14 on the box's lower edge
                     "CreatePen 0,1,255", "CreateSolidBrush 65280", "SelectObject 3", "SelectObject 4",
                     "CreateFont 14,0,0,0,400,0,0,0,0 'Arial'", "SelectObject 5", "SetTextAlign 30",
                     "SetTextColor 255", "TextOut 100,55 'E'", "SelectObject 1013", "DeleteObject 5",
                     "SelectObject 1007", "SelectObject 1000", "DeleteObject 3", "DeleteObject 4"}));
    EXPECT_EQ(dc.Problems(), Lines{});

    struct Case {
        int code;
        const char* drawing;
    };
    // With size 40 the text goes at y 50 + 40 / 2 = 70. Codes up to 96 also draw the box, while 97
    // to 99 do not.
    const Case cases[] = {{91, "TextOut 100,70 'X'"}, {92, "TextOut 100,70 'Y'"}, {93, "TextOut 100,70 'Z'"},
                          {94, "TextOut 100,70 'N'"}, {96, "TextOut 100,70 'D'"}, {97, "TextOut 100,70 '1'"},
                          {98, "TextOut 100,70 '2'"}, {99, "TextOut 100,70 '3'"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.code);
        dc.Clear();
        DrawSymbol(dc, static_cast<std::int16_t>(row.code), 100.0f, 50.0f, 40, Green, Red, width, 0);
        EXPECT_EQ(dc.Drawing().back(), row.drawing);
        EXPECT_EQ(dc.Calls("Polygon").size(), row.code <= 96 ? 1u : 0u);
        // Letters stay 14 high whatever the size; digits take the size.
        EXPECT_EQ(dc.Calls("CreateFont").at(0).Args.at(0), row.code <= 96 ? 14 : 40);
        EXPECT_EQ(dc.Problems(), Lines{});
    }
}

TEST(MarkerSymbols, OverflowRaisesErrorSixBeforeAnythingIsCreated) {
    // A centre x of 3e9 is out of int range for each kind of code tried: square, circle, plus,
    // azimuth, text box and pixel.
    for (const int code : {1, 3, 7, 1045, 95, -1}) {
        SCOPED_TRACE(code);
        RecordingDeviceContext dc;
        std::int32_t width = 1;
        try {
            DrawSymbol(dc, static_cast<std::int16_t>(code), 3e9f, 0.0f, 10, Green, Red, width, 0);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 6);
        }
        EXPECT_TRUE(dc.Calls().empty());
    }
}

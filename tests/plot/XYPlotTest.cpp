#include "XYPlot.h"

#include "PlotTestSupport.h"
#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The main window's pane: left 60, bottom 245, 285 wide, 205 high, so the unit point
// (u, v) lies at (60 + 285 u, 245 - 205 v).
const PlotFrame Pane{60, 245, 285, 205};

PlotAxis Axis(double min, double max, double major, double minor, const std::string& title = "",
              const std::string& unit = "") {
    return AxisOf(min, max, min, major, minor, title, unit);
}

struct Plot {
    List1<double> X, Y, Z;
    PlotAxis XAxis = Axis(0, 10, 2, 1, "Kmean", "SI");
    PlotAxis YAxis = Axis(0, 1, 0.2, 0, "P");
    PlotAxis ZAxis = Axis(0, 1, 0.5, 0, "T");
    XYPlotLayers Layers;
    XYPlotStyle Style;
    PlotFrame Frame = Pane;

    // A fresh recording of one call.
    std::unique_ptr<RecordingDeviceContext> Draw() const {
        auto dc = std::make_unique<RecordingDeviceContext>();
        DrawXYPlot(*dc, Frame, {X, Y, Z, static_cast<int16_t>(X.UBound())}, XAxis, YAxis, ZAxis, Layers,
                   Style);
        EXPECT_TRUE(dc->Problems().empty());
        return dc;
    }
};

} // namespace

// Positions worked by hand from (60 + 285 u, 245 - 205 v), rounded halves to even:
// title (0.45, 1.08) -> (188.25, 23.6); x labels (u, -0.015) -> y 248.075; x title
// (0.5, -0.16) -> (202.5, 277.8); y labels (-0.02, v - 0.015) -> x 54.3;
// y title (-0.14, 0.5) -> (20.1, 142.5). Heights: title 1.5 x 14 = 21, x title 15.4 -> 15.
TEST(XYPlot, FrameLayerTexts) {
    Plot plot;
    plot.Layers.Frame = true;
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    const std::vector<std::string> expected = {
        "TextOut 188,24",        "TextOut 60,248 ' 0'",          "TextOut 117,248 ' 2'",
        "TextOut 174,248 ' 4'",  "TextOut 231,248 ' 6'",         "TextOut 288,248 ' 8'",
        "TextOut 345,248 ' 10'", "TextOut 202,278 'Kmean [SI]'", "TextOut 54,248 ' 0.0'",
        "TextOut 54,207 ' 0.2'", "TextOut 54,166 ' 0.4'",        "TextOut 54,125 ' 0.6'",
        "TextOut 54,84 ' 0.8'",  "TextOut 54,43 ' 1.0'",         "TextOut 20,142 'P'",
    };
    EXPECT_EQ(Described(dc, "TextOut"), expected);

    const std::vector<DcCall> texts = dc.Calls("TextOut");
    EXPECT_EQ(texts[0].Font.Height, 21);
    EXPECT_EQ(texts[0].Font.Weight, 700);
    EXPECT_EQ(texts[1].TextAlign, 6);
    EXPECT_EQ(texts[7].Font.Height, 15);
    EXPECT_EQ(texts[7].Font.Weight, 600);
    EXPECT_EQ(texts[8].TextAlign, 26);
    EXPECT_EQ(texts[14].Font.Escapement, 900);
    EXPECT_EQ(texts[14].Font.Height, 14);
}

// Background polygon over the frame; x ticks symbol 62 of 285 / 30 = 9.5 -> 10 (half 5)
// and minor 4.75 -> 5 (half 2.5, 242.5 -> 242); y ticks symbol 42 of 10 to the right;
// the outline last, as four lines.
TEST(XYPlot, FrameLayerShapes) {
    Plot plot;
    plot.Layers.Frame = true;
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    const std::vector<std::string> drawing = dc.Drawing();
    ASSERT_FALSE(drawing.empty());
    EXPECT_EQ(drawing[0], "Polygon 60,245,345,245,345,40,60,40");
    EXPECT_EQ(dc.Calls("Polygon")[0].Pen.Style, PenStyle::Null);
    EXPECT_EQ(dc.Calls("Polygon")[0].Brush.Color, 0xFFFFFF);

    const std::vector<std::string> lines = Described(dc, "LineTo");
    // 6 major + 11 minor x ticks, 6 y ticks, 4 outline lines
    ASSERT_EQ(lines.size(), 6u + 11u + 6u + 4u);
    EXPECT_EQ(lines[0], "LineTo 60,240");
    EXPECT_EQ(lines[5], "LineTo 345,240");
    EXPECT_EQ(lines[7], "LineTo 88,242"); // minor tick at 1: x 88.5 -> 88
    EXPECT_EQ(lines[17], "LineTo 65,245");
    const std::vector<std::string> outline(drawing.end() - 8, drawing.end());
    EXPECT_EQ(outline, (std::vector<std::string>{"MoveToEx 60,245", "LineTo 345,245", "MoveToEx 345,245",
                                                 "LineTo 345,40", "MoveToEx 345,40", "LineTo 60,40",
                                                 "MoveToEx 60,40", "LineTo 60,245"}));
}

// A negative height (y grows upwards; bottom 40, so y = 40 + 205 v): x ticks 61 point
// into the frame, x labels on their base line (30), y labels by their top edge (2),
// the x title at v = -0.04 -> 31.8, and the colour bar has no lines.
TEST(XYPlot, NegativeHeightTurnsTicksAndAlignments) {
    Plot plot;
    plot.Frame = {60, 40, 285, -205};
    plot.Layers.Frame = true;
    plot.Layers.ColorCoding = true;
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    const std::vector<std::string> lines = Described(dc, "LineTo");
    EXPECT_EQ(lines[0], "LineTo 60,45");
    EXPECT_EQ(TextsAligned(dc, 30).size(), 1u + 6u + 1u + 2u); // title, x labels, x title, two turned titles
    EXPECT_EQ(TextsAligned(dc, 2).size(), 6u + 3u);            // y and colour-scale labels
    EXPECT_TRUE(TextsAligned(dc, 6).empty());
    EXPECT_EQ(Described(dc, "TextOut")[7], "TextOut 202,32 'Kmean [SI]'");
    // 6 + 11 x ticks, 6 y ticks, 4 outline lines and 3 colour-scale ticks: no bar lines
    EXPECT_EQ(lines.size(), 6u + 11u + 6u + 4u + 3u);
}

// Label texts by the rules of the scale: decimals from the step's exponent (at most
// three), 10^t with Log, and with Sci the value over 10^eM, eM the engineering exponent
// of the maximum (0.00036 -> 360E-06, eM = -6; step 2E-05, eS = -5; d = -1 -> "0"), so
// the tick at 0.0003 reads 300 and the title carries E-06.
TEST(XYPlot, TickLabelTexts) {
    struct Case {
        const char* name;
        PlotAxis axis;
        bool log, sci;
        size_t index;
        const char* label;
        const char* title;
    };
    const Case cases[] = {
        {"StepTwoTenths", Axis(0, 1, 0.2, 0, "A"), false, false, 1, " 0.2", "A"},
        {"StepTwenty", Axis(0, 100, 20, 0, "A", "m"), false, false, 1, " 20", "A [m]"},
        // the labels of every second step fit: 0.0002 reads 0.000
        {"StepOneTenThousandth", Axis(0, 0.001, 0.0001, 0, "A"), false, false, 1, " 0.000", "A"},
        {"Negative", Axis(-1, 1, 0.5, 0, "A"), false, false, 1, "-0.5", "A"},
        {"Log", Axis(0, 3, 1, 0, "A"), true, false, 2, " 100", "A"},
        // labels fit at every second step only: 0.00028 is the eighth
        {"SciMicro", Axis(0, 0.00036, 0.00002, 0, "Kmean", "SI"), false, true, 7, " 280", "Kmean [E-06 SI]"},
        {"SciNoUnit", Axis(0, 0.00036, 0.00002, 0, "Kmean"), false, true, 7, " 280", "Kmean E-06"},
        {"SciKilo", Axis(0, 4500, 500, 0, "F"), false, true, 3, " 1.5", "F E+03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot plot;
        plot.Layers.Frame = true;
        plot.XAxis = c.axis;
        plot.XAxis.Log = c.log;
        plot.XAxis.Sci = c.sci;
        const auto recording = plot.Draw();
        const RecordingDeviceContext& dc = *recording;
        const std::vector<std::string> labels = TextsAligned(dc, 6);
        ASSERT_GT(labels.size(), c.index);
        EXPECT_EQ(labels[c.index], c.label);
        EXPECT_EQ(dc.Calls("TextOut")[labels.size() + 1].Text, c.title);
    }
}

// Regression: x labels closer than their widths painted over each other; each
// tick keeps its mark, and labels stand every 1, 2, 5, 10... steps, the least
// that fits (here eleven labels of 5 x 7 = 35 units by the recording's metric,
// 28.5 apart: every second).
TEST(XYPlot, XLabelsNeverOverlapAndEveryTickKeepsItsMark) {
    Plot plot;
    plot.Layers.Frame = true;
    plot.XAxis = Axis(1, 1.2, 0.02, 0, "P");
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    EXPECT_EQ(TextsAligned(dc, 6),
              (std::vector<std::string>{" 1.00", " 1.04", " 1.08", " 1.12", " 1.16", " 1.20"}));
    EXPECT_EQ(OverlappingLabels(dc, 6), "");
    // 11 x ticks, 6 y ticks, 4 outline lines
    EXPECT_EQ(dc.Calls("LineTo").size(), 11u + 6u + 4u);
}

// A tick walk with step 0 stops after 101 ticks, all at the same place.
TEST(XYPlot, TickWalkWithZeroStepEnds) {
    Plot plot;
    plot.Layers.Frame = true;
    plot.XAxis.Major = 0;
    plot.XAxis.Minor = 0;
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    EXPECT_EQ(TextsAligned(dc, 6).size(), 101u);
}

// The zero line of x at u = -Xmin / (Xmax - Xmin), when the limits differ in sign.
TEST(XYPlot, ZeroLines) {
    struct Case {
        const char* name;
        double min, max;
        const char* from; // the line after the background and the title
        const char* to;
    };
    const Case cases[] = {
        {"Straddling", -1, 1, "MoveToEx 202,245", "LineTo 202,40"}, // u = 0.5 -> 202.5 -> 202
        {"FromZero", 0, 1, "MoveToEx 60,245", "LineTo 60,40"},      // along the left edge
        {"BothPositive", 1, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot plot;
        plot.Layers.Frame = true;
        plot.XAxis = Axis(c.min, c.max, 10, 0);
        plot.XAxis.MinTick = 100; // no ticks: only the zero line draws before the title
        plot.XAxis.ZeroLine = true;
        const auto recording = plot.Draw();
        const RecordingDeviceContext& dc = *recording;
        const std::vector<std::string> drawing = dc.Drawing();
        if (c.from) {
            EXPECT_EQ(drawing[2], c.from);
            EXPECT_EQ(drawing[3], c.to);
        } else {
            EXPECT_EQ(drawing[2].substr(0, 7), "TextOut"); // straight to the x title
        }
    }
}

// The line layer is cut at the frame: (-5, 5) (5, 5) (15, 5) on 0..10 x 0..10 gains the border
// points (0, 5) and (10, 5); only the inside run is drawn: u 0, 0.5, 1 -> x 60, 202.5, 345,
// v 0.5 -> y 142.5, halves to even. A line leaving and re-entering is drawn in two pieces
// ending on the border: (2, 2) (12, 5) (2, 8) crosses x = 10 at y 4.4 and 5.6
// -> (345, 154.8) and (345, 130.2).
TEST(XYPlot, LineLayerIsClippedToTheFrame) {
    struct Case {
        const char* name;
        List1<double> x, y;
        std::vector<std::string> polylines;
    };
    const Case cases[] = {
        {"Through", ListOf({-5, 5, 15}), ListOf({5, 5, 5}), {"Polyline 60,142,202,142,345,142"}},
        {"OutAndBack",
         ListOf({2, 12, 2}),
         ListOf({2, 5, 8}),
         {"Polyline 117,204,345,155", "Polyline 345,130,117,81"}},
        {"AllOutside", ListOf({-5, -3}), ListOf({5, 5}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot plot;
        plot.X = c.x;
        plot.Y = c.y;
        plot.YAxis = Axis(0, 10, 2, 0);
        plot.Layers.Lines = true;
        plot.Style.LineColor = 0xFFFF00;
        const auto recording = plot.Draw();
        const RecordingDeviceContext& dc = *recording;
        EXPECT_EQ(Described(dc, "Polyline"), c.polylines);
        for (const DcCall& call : dc.Calls("Polyline"))
            EXPECT_EQ(call.Pen.Color, 0xFFFF00);
    }
}

// A single point draws no line; symbols need one point.
TEST(XYPlot, LayersNeedEnoughPoints) {
    Plot plot;
    plot.X = ListOf({5});
    plot.Y = ListOf({5});
    plot.Layers.Lines = true;
    EXPECT_TRUE(plot.Draw()->Calls().empty());
}

// Symbols: a point on the border is drawn, one a thousandth of the range outside is not.
// Diamond of 12 at (5, 0.5) -> (202.5, 142.5): corners +-6, halves to even.
// Colour coding: RainbowColor((z - 0) / (1 - 0)): z 1 red, z 0 blue.
TEST(XYPlot, SymbolLayerDrawsPointsInsideOrOnTheBorder) {
    Plot plot;
    plot.X = ListOf({5, 10, 10.01, 0});
    plot.Y = ListOf({0.5, 1, 0.5, 0});
    plot.Z = ListOf({1, 0, 0.5, 0});
    plot.Layers.Symbols = true;
    plot.Layers.ColorCoding = true;
    plot.ZAxis = Axis(0, 1, 0.5, 0);
    plot.Style.SymbolFillColor = 0x00FFFF;
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    const std::vector<DcCall> polygons = dc.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].Describe(), "Polygon 202,136,208,142,202,148,196,142");
    EXPECT_EQ(polygons[0].Brush.Color, 0x0000FF);
    EXPECT_EQ(polygons[1].Brush.Color, 0xFF0000);
    EXPECT_EQ(polygons[2].Describe(), "Polygon 60,239,66,245,60,251,54,245");

    // without Z values the plain fill colour is used, and the colour bar is still drawn
    plot.Z.Erase();
    const auto plain = plot.Draw();
    EXPECT_EQ(plain->Calls("Polygon")[0].Brush.Color, 0x00FFFF);
    EXPECT_GE(plain->Calls("LineTo").size(), 206u);
}

// Fault pinned: a value equal to an axis bound that no float holds exactly (0.9,
// 1E-4) fell just outside once rounded to float, and its specimen had no symbol.
TEST(XYPlot, SymbolOnABoundThatNoFloatHoldsIsDrawn) {
    for (const double bound : {0.9, 1e-4, 0.3}) {
        SCOPED_TRACE(bound);
        Plot plot;
        plot.XAxis = Axis(bound, 2 * bound, bound / 2, bound);
        plot.YAxis = Axis(bound, 2 * bound, bound / 2, bound);
        plot.X = ListOf({bound, 2 * bound});
        plot.Y = ListOf({bound, 2 * bound});
        plot.Layers.Symbols = true;
        const auto recording = plot.Draw();
        EXPECT_EQ(recording->Calls("Polygon").size(), 2u);
    }
}

// Colour bar: one line per unit of height (0..205: 206 lines) from (400, 245 - j) to
// (410, 245 - j), blue at the bottom, red at the top. Scale frame at 345 + 60 = 405:
// labels at x 405 - 5.7 = 399.3, height 14 x 0.9 = 12.6 -> 13; ticks 42 at x 400 of
// 285 / 15 = 19 (end 409.5 -> 410); the turned title at 405 - 39.9 = 365.1.
TEST(XYPlot, ColorScale) {
    Plot plot;
    plot.Layers.ColorCoding = true;
    plot.ZAxis = Axis(0, 1, 0.5, 0, "T");
    const auto recording = plot.Draw();
    const RecordingDeviceContext& dc = *recording;
    const std::vector<DcCall> lines = dc.Calls("LineTo");
    ASSERT_EQ(lines.size(), 206u + 3u);
    EXPECT_EQ(lines[0].Describe(), "LineTo 410,245");
    EXPECT_EQ(lines[0].Pen.Color, 0xFF0000);
    EXPECT_EQ(lines[205].Describe(), "LineTo 410,40");
    EXPECT_EQ(lines[205].Pen.Color, 0x0000FF);
    EXPECT_EQ(lines[206].Describe(), "LineTo 410,245");
    // label y: v - 0.015 = 0.485 -> 245 - 99.425 = 145.575 -> 146
    const std::vector<std::string> expected = {
        "TextOut 399,248 ' 0.0'",
        "TextOut 399,146 ' 0.5'",
        "TextOut 399,43 ' 1.0'",
        "TextOut 365,142 'T'",
    };
    EXPECT_EQ(Described(dc, "TextOut"), expected);
    EXPECT_EQ(dc.Calls("TextOut")[0].Font.Height, 13);
}

TEST(XYPlot, EmptyRangeDrawsNothing) {
    Plot plot;
    plot.X = ListOf({1, 2});
    plot.Y = ListOf({1, 2});
    plot.Layers = {true, true, true, true, true, true, true, true, true};
    plot.XAxis.Max = plot.XAxis.Min;
    EXPECT_TRUE(plot.Draw()->Calls().empty());
    plot.XAxis = Axis(0, 10, 2, 1);
    plot.YAxis.Max = -1;
    EXPECT_TRUE(plot.Draw()->Calls().empty());
}

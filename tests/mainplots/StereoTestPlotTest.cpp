#include "StereoTestPlot.h"
#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr ColorRef Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

const NetPlacement Net{200, 200, 320, 320, 2};

// Values: the first 0, the second 2, every other 1. Directions: the first east
// on the primitive, the third south on it, every other vertical (the centre).
std::unique_ptr<TestReadingsRecord> ThreeColours() {
    auto r = std::make_unique<TestReadingsRecord>();
    for (int i = 1; i <= 640; ++i) {
        r->Readings1[i] = 1;
        r->Readings2[i] = 0;
        r->Readings3[i] = 90;
    }
    r->Readings1[1] = 0;
    r->Readings1[2] = 2;
    r->Readings2[1] = 90;
    r->Readings3[1] = 0;
    r->Readings2[3] = 180;
    r->Readings3[3] = 0;
    return r;
}

struct Mark {
    int X1, Y1, X2, Y2;
    ColorRef Color;
};

// The data circles: ellipses smaller than the net's primitive circle.
std::vector<Mark> Circles(const RecordingDeviceContext& dc) {
    std::vector<Mark> out;
    for (const DcCall& c : dc.Calls("Ellipse"))
        if (c.Args[2] - c.Args[0] < 100)
            out.push_back({c.Args[0], c.Args[1], c.Args[2], c.Args[3], c.Brush.Color});
    return out;
}

// The colour bar's ticks: lines in a colour (the net's own marks are black).
std::vector<Mark> BarTicks(const RecordingDeviceContext& dc) {
    std::vector<Mark> out;
    const auto& calls = dc.Calls();
    for (size_t i = 1; i < calls.size(); ++i)
        if (calls[i].Name == "LineTo" && calls[i - 1].Name == "MoveToEx" && calls[i].Pen.Color != 0)
            out.push_back({calls[i - 1].Args[0], calls[i - 1].Args[1], calls[i].Args[0], calls[i].Args[1],
                           calls[i].Pen.Color});
    return out;
}

} // namespace

TEST(StereoTestPlot, CirclesColouredByValueAtTheirDirections) {
    RecordingDeviceContext dc;
    StereoTestPlot(dc, Net, 9, 14, *ThreeColours());
    EXPECT_TRUE(dc.Problems().empty());
    const std::vector<Mark> circles = Circles(dc);
    ASSERT_EQ(circles.size(), 320u);
    // size 9 x 1.2 = 10.8 -> 11: corners 5.5 either side, halves to even.
    // East on the primitive: (200 + 160, 200); the centre; south: (200, 200 + 160).
    struct Expected {
        int index;
        int x1, y1, x2, y2;
        ColorRef fill;
    };
    const Expected expected[] = {
        {0, 354, 194, 366, 206, Red},
        {1, 194, 194, 206, 206, Blue},
        {2, 194, 354, 206, 366, Green},
        {319, 194, 194, 206, 206, Green},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        const Mark& m = circles[static_cast<size_t>(e.index)];
        EXPECT_EQ(m.X1, e.x1);
        EXPECT_EQ(m.Y1, e.y1);
        EXPECT_EQ(m.X2, e.x2);
        EXPECT_EQ(m.Y2, e.y2);
        EXPECT_EQ(m.Color, e.fill);
    }
    EXPECT_EQ(dc.Calls("SetBkMode").at(0).Args.at(0), BkMode::Transparent);
}

TEST(StereoTestPlot, ColourBarRunsRedToBlueUpTheLowerLeft) {
    // the bar depends only on the step number: two different data sets draw the same bar
    auto other = ThreeColours();
    other->Readings1[5] = -40;
    RecordingDeviceContext first, second;
    StereoTestPlot(first, Net, 9, 14, *ThreeColours());
    StereoTestPlot(second, Net, 9, 14, *other);
    const std::vector<Mark> bar = BarTicks(first);
    ASSERT_EQ(bar.size(), 320u);
    const std::vector<Mark> bar2 = BarTicks(second);
    ASSERT_EQ(bar2.size(), 320u);
    for (size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(bar[i].Y1, bar2[i].Y1);
        EXPECT_EQ(bar[i].Color, bar2[i].Color);
    }
    // net x -1.04: 200 - 166.4 = 33.6, tick 14 wide: 26.6 .. 40.6 -> 27 .. 41.
    // Step 1 at net y 1/1100 - 1.05: 200 + 167.85 -> 368; step 320: 200 + 121.45 -> 321.
    EXPECT_EQ(bar.front().X1, 27);
    EXPECT_EQ(bar.front().X2, 41);
    EXPECT_EQ(bar.front().Y1, 368);
    EXPECT_EQ(bar.back().Y1, 321);
    EXPECT_EQ(bar.back().Color, Blue);
    // step 1 of 320 is all but pure red
    EXPECT_EQ(bar.front().Color & 0xFF0000, 0);
    EXPECT_GT(bar.front().Color & 0xFF, 0xF0);
    for (size_t i = 1; i < bar.size(); ++i)
        EXPECT_LE(bar[i].Y1, bar[i - 1].Y1) << i;
}

TEST(StereoTestPlot, NoRangeOfValuesDrawsNothing) {
    auto empty = std::make_unique<TestReadingsRecord>();
    auto equal = ThreeColours();
    for (int i = 1; i <= 320; ++i)
        equal->Readings1[i] = 7.5;
    // only the first 320 values count: a wider value beyond them gives no range
    equal->Readings1[321] = 100;
    for (const TestReadingsRecord* r : {empty.get(), equal.get()}) {
        RecordingDeviceContext dc;
        StereoTestPlot(dc, Net, 9, 14, *r);
        EXPECT_TRUE(dc.Calls().empty());
    }
}

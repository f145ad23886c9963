#include "ContourDrawing.h"
#include "ContourDensity.h"
#include "ContourGrid.h"
#include "ContourTestSupport.h"
#include "QPainterDeviceContext.h"
#include "RecordingDeviceContext.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr ColorRef Red = 255;

// The same density at every inside node, or one from a rule.
void SetDensities(const std::function<float(int i, int j)>& density) {
    for (int i = 0; i <= 303; ++i)
        for (int j = 0; j <= 303; ++j) {
            ContourNode& node = ContourGrid(i, j);
            node.Density = node.Inside ? density(i, j) : 0;
            node.Level = 0;
            node.Colour = 0;
        }
}

// Per component c1 f + c2 (1 - f), halves to even: the blend towards white.
ColorRef Blend(ColorRef colour, float f) {
    auto part = [f](int c1) { return static_cast<int>(std::nearbyint(c1 * f + 255 * (1 - f))); };
    return part(colour & 0xFF) | (part((colour >> 8) & 0xFF) << 8) | (part((colour >> 16) & 0xFF) << 16);
}

std::vector<std::string> Texts(const RecordingDeviceContext& dc) {
    std::vector<std::string> texts;
    for (const DcCall& call : dc.Calls("TextOut"))
        texts.push_back(std::to_string(call.Args[0]) + "," + std::to_string(call.Args[1]) + " " + call.Text);
    return texts;
}

class ContourDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ContourNodeTotal = ContourGrid_Build(0, 300, 3); }
};

} // namespace

TEST(ContourLevels, StepBoundariesAndTopFollowTheLargestDensity) {
    struct Case {
        const char* name;
        float m;
        float step;
        int bounds;
        int top;
        const char* caption;
    };
    const Case cases[] = {
        {"TwoAndAHalf", 2.5f, 1, 1, 2, " 1 2"},
        {"JustBelowTen", 9.99f, 1, 8, 9, " 1 2 3 4 5 6 7 8 9"},
        {"Ten", 10, 1, 9, 10, " 1 2 3 4 5 6 7 8 9 10"},
        {"Twenty", 20, 2, 9, 19, " 1 3 5 7 9 11 13 15 17 19"},
        {"TwentyFive", 25, 2, 12, 25, " 1 3 5 7 9 11 13 15 17 19 21 23 25"},
        {"Fifty", 50, 4, 12, 49, " 1 5 9 13 17 21 25 29 33 37 41 45 49"},
        {"Hundred", 100, 7, 14, 99, " 1 8 15 22 29 36 43 50 57 64 71 78 85 92 99"},
        {"Thousand", 1000, 71, 14, 995, " 1 72 143 214 285 356 427 498 569 640 711 782 853 924 995"},
        {"NearlyUniform", 1.5f, 1, 0, 1, " 1"},
        // a mean that rounds just above the maximum still leaves one level
        {"JustBelowOne", 0.99999994f, 1, 0, 1, " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourLevels levels = ContourLevels_Choose(c.m);
        EXPECT_EQ(levels.Step, c.step);
        EXPECT_EQ(levels.Bounds, c.bounds);
        EXPECT_EQ(levels.Top, c.top);
        EXPECT_EQ(levels.Slots, static_cast<int>(std::floor(c.m / c.step)) + 1);
        EXPECT_EQ(ContourLevels_Caption(levels), c.caption);
        EXPECT_EQ(levels.At(levels.Bounds + 2), 0.0f);
    }
}

// M = 40 gives s = 3, m = 13, T = 40: density 7.5 lies in band 2, f = ((2 - 1) 3 + 1) / 40.
TEST_F(ContourDrawing, DiscreteBandsShareOneColourFromSixToJustBelowNine) {
    ASSERT_EQ(ContourLevels_Choose(40).Top, 40);
    struct Case {
        float density;
        float f;
    };
    const Case cases[] = {
        {7.5f, 4.0f / 40}, {6, 4.0f / 40}, {8.99f, 4.0f / 40}, {9, 7.0f / 40}, {40, 37.0f / 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        SetDensities([&](int, int) { return c.density; });
        RecordingDeviceContext dc;
        DrawContours(dc, ContourGrid, {40, 1, 1, false, 10, 2});
        EXPECT_EQ(ContourGrid(150, 150).Colour, Blend(Red, c.f));
        EXPECT_EQ(ContourGrid(150, 150).Level, static_cast<int>(c.density / 3));
    }
    // continuous: the density over M
    SetDensities([](int, int) { return 7.5f; });
    RecordingDeviceContext dc;
    DrawContours(dc, ContourGrid, {40, 3, 0, false, 10, 2});
    EXPECT_EQ(ContourGrid(150, 150).Colour, Blend(0xFF0000, 7.5f / 40));
}

TEST_F(ContourDrawing, ContourLinesBlackenTheLowerAndRightSideOfABoundary) {
    // level 1 left of column 150, level 2 from it on
    SetDensities([](int i, int) { return i < 150 ? 1.2f : 2.5f; });
    RecordingDeviceContext dc;
    DrawContours(dc, ContourGrid, {2.5f, 1, 0, true, 10, 2});
    struct Case {
        const char* name;
        int i;
        int j;
        bool black;
    };
    const Case cases[] = {
        {"LastNodeOfTheLowerBand", 149, 150, true},
        {"FirstNodeOfTheUpperBand", 150, 150, false},
        {"Inside", 100, 100, false},
        // outside nodes have level 0, so the rim turns black towards them below and right only
        {"LowerRightRim", 256, 256, true},
        {"UpperLeftRim", 44, 44, false},
        {"Bottom", 150, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ContourGrid(c.i, c.j).Inside);
        EXPECT_EQ(ContourGrid(c.i, c.j).Colour == 0, c.black);
    }
    ASSERT_FALSE(ContourGrid(257, 256).Inside);
    ASSERT_TRUE(ContourGrid(45, 44).Inside && ContourGrid(44, 45).Inside);
}

// M = 2.5: levels 1 and 2, T = 2. The bar reaches 1 / 2.5 at x = 40 + 0.4 280 = 152
// and passes 2 / 2.5 after x = 264; beyond the last level the band value is 1.
TEST_F(ContourDrawing, LegendLabelsTheBandChangesAndNamesMaximumAndCount) {
    SetDensities([](int, int) { return 1.0f; });
    for (bool contours : {false, true}) {
        SCOPED_TRACE(contours);
        RecordingDeviceContext dc;
        const std::string caption = DrawContours(dc, ContourGrid, {2.5f, 1, 1, contours, 12, 2});
        EXPECT_EQ(caption, " 1 2");
        EXPECT_TRUE(dc.Problems().empty());
        EXPECT_EQ(dc.Calls("SetPixel").size(), 70681u);
        const std::vector<std::string> texts = Texts(dc);
        const std::vector<std::string> tail(texts.end() - 6, texts.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"40,362 0", "152,362 1", "265,362 2", "328,348 Max",
                                                  "328,362  2.5", "300,310 N =  12"}));
        // the bar's lines: black at the band changes with contours, else the band colour
        std::vector<ColorRef> tick;
        for (const DcCall& call : dc.Calls("LineTo"))
            if (call.Args[1] == 360 && (call.Args[0] == 152 || call.Args[0] == 265 || call.Args[0] == 100))
                tick.push_back(call.Pen.Color);
        const std::vector<ColorRef> expected =
            contours ? std::vector<ColorRef>{Blend(Red, 0), 0, 0}
                     : std::vector<ColorRef>{Blend(Red, 0), Blend(Red, 0.5f), Red};
        EXPECT_EQ(tick, expected);
        // the hollow frame of the bar comes last
        EXPECT_EQ(dc.Drawing().back(), "Polygon 40,350,320,350,320,360,40,360");
    }
}

// A picture to look at: a cluster of 60 Kmax directions about (40, 35),
// counted with the smoothing 64 and drawn with contour lines.
TEST_F(ContourDrawing, PictureOfAClusterShowsItsPeakWhereTheDataAre) {
    const List1<ContourNode> data = ClusterNodes(60, 11, 40, 35, 10);
    const ContourCountResult count = ContourDensity_Count(ContourGrid, data, 60, 64);
    ASSERT_EQ(count.Status, ContourCountStatus::Counted);
    QImage image(362, 385, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainterDeviceContext dc(image);
        DrawContours(dc, ContourGrid, {count.MaxDensity, 1, 0, true, 60, 2});
        PlotContourData(dc, data, 60, 1);
    }
    const std::filesystem::path out = TestOutputFolder() / "contour-cluster.png";
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(out.string())));
    // the densest node lies near the cluster's centre (40, 35), a far node stays white
    int bestI = 150, bestJ = 150;
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 300; ++j)
            if (ContourGrid(i, j).Inside && ContourGrid(i, j).Density > ContourGrid(bestI, bestJ).Density) {
                bestI = i;
                bestJ = j;
            }
    EXPECT_EQ(ContourGrid(bestI, bestJ).Density, count.MaxDensity);
    const ContourNode& best = ContourGrid(bestI, bestJ);
    const double cosine = best.X * std::cos(35 / 57.29578) * std::cos(40 / 57.29578) +
                          best.Y * std::cos(35 / 57.29578) * std::sin(40 / 57.29578) +
                          best.Z * std::sin(35 / 57.29578);
    EXPECT_LT(std::acos(cosine) * 57.29578, 6.0);
    const QColor far = image.pixelColor(180 - 100, 180 + 60);
    EXPECT_EQ(far, QColor(Qt::white));
}

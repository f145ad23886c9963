#include "Histogram.h"

#include "MetafileDeviceContext.h"
#include "PlotTestSupport.h"
#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

const PlotFrame Pane{60, 245, 285, 205};

PlotAxis Classes(double min, double max, double first, double width, const std::string& title = "D",
                 const std::string& unit = "") {
    return AxisOf(min, max, first, width, 0, title, unit);
}

std::unique_ptr<RecordingDeviceContext> Draw(const List1<double>& values, const PlotAxis& axis) {
    auto dc = std::make_unique<RecordingDeviceContext>();
    HistogramStyle style;
    style.BarFillColor = 0x808080;
    DrawHistogram(*dc, Pane, values, axis, style);
    EXPECT_TRUE(dc->Problems().empty());
    return dc;
}

// The texts of a metafile's TEXTOUT records (0x0521) drawn with the text
// alignment, set by SETTEXTALIGN (0x012E). After the 9-word header each record
// is its size in words (32 bits, little-endian), its function and its words; a
// TEXTOUT's are the byte count, the bytes (padded to whole words), y and x.
std::vector<std::string> MetafileTexts(const std::string& bytes, int alignment) {
    const auto word = [&bytes](size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * at]) |
                                          static_cast<unsigned char>(bytes[2 * at + 1]) << 8);
    };
    std::vector<std::string> texts;
    int align = 0;
    for (size_t at = 9; 2 * at + 6 <= bytes.size();) {
        const std::uint32_t size = word(at) | std::uint32_t(word(at + 1)) << 16;
        const std::uint16_t function = word(at + 2);
        if (function == 0x012E)
            align = word(at + 3);
        if (function == 0x0521 && align == alignment)
            texts.push_back(bytes.substr(2 * (at + 4), word(at + 3)));
        if (size < 3)
            break;
        at += size;
    }
    return texts;
}

} // namespace

// Regression: a value on a class boundary was counted in both classes, so the bars
// added up to more than the values. Classes are [b, b + w), the last barred one
// [330, 360] closed; 361 falls in the label-only class [360, 390); -1 in none.
TEST(Histogram, BoundaryValueCountedOnce) {
    const List1<double> values = ListOf({0, 30, 30, 60, 359.5, 360, 361, -1});
    const std::vector<int> counts = HistogramCounts(values, Classes(0, 360, 0, 30));
    ASSERT_EQ(counts.size(), 13u);
    const std::vector<int> expected = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 7);
}

// Declinations in classes of 30 on 0..360: twelve bars; of the thirteen boundary
// labels " 0" .. " 360" (format "0", leading blank) at y 245 + 0.015 * 205 = 248.075,
// every second one, since " 150" at 178.75 -> 179 and " 180" at 202.5 -> 202 (even)
// are 23 units apart and their boxes of 4 x 7 = 28 units (the recording's metric) overlap.
// Counts 1, 3, 1 give AxisScale(0, 3): step 0.5, limits 0 and 3.5. The bar of class
// 30..60: x 60 + 285 / 12 = 83.75 -> 84 to 60 + 47.5 = 107.5 -> 108, top
// 245 - 205 * 3 / 3.5 = 69.29 -> 69.
TEST(Histogram, DeclinationClasses) {
    const auto recording = Draw(ListOf({10, 30, 30, 45, 359}), Classes(0, 360, 0, 30, "Dec", "deg"));
    const RecordingDeviceContext& dc = *recording;
    const std::vector<std::string> labels = TextsAligned(dc, 6);
    EXPECT_EQ(labels, (std::vector<std::string>{" 0", " 60", " 120", " 180", " 240", " 300", " 360"}));

    const std::vector<DcCall> polygons = dc.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 1u + 12u); // background and bars
    EXPECT_EQ(polygons[1].Describe(), "Polygon 60,245,84,245,84,186,60,186");
    EXPECT_EQ(polygons[2].Describe(), "Polygon 84,245,108,245,108,69,84,69");
    EXPECT_EQ(polygons[3].Describe(), "Polygon 108,245,131,245,131,245,108,245");
    EXPECT_EQ(polygons[2].Brush.Color, 0x808080);

    // count labels 0.0 .. 3.5 by the step's exponent, right-aligned at x 54.3
    const std::vector<std::string> counts = TextsAligned(dc, 26);
    ASSERT_EQ(counts.size(), 8u);
    EXPECT_EQ(counts[1], " 0.5");
    EXPECT_EQ(counts[7], " 3.5");
    const std::vector<std::string> titles = TextsAligned(dc, 30);
    EXPECT_EQ(titles, (std::vector<std::string>{"", "", "Dec [deg]", "Counts"}));
    EXPECT_EQ(dc.Calls("TextOut").back().Font.Escapement, 900);
}

// Regression: the Kmean histogram of 32,767 specimens (classes of 2E-04 on 0 to
// 2.2E-03, labels in E-06) read "0 200 400 600 80( 100 120 ...": each label's box
// painted over its left neighbour's last digit. Labels stand every 1, 2, 5, 10...
// classes, the least that fits; where all fit, all stay.
TEST(Histogram, BoundaryLabelsNeverOverlap) {
    struct Case {
        const char* name;
        double min, max, width;
        bool sci;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"KmeanCrowded", 0, 0.0022, 0.0002, true, {" 0", " 400", " 800", " 1200", " 1600", " 2000"}},
        {"KmeanFits",
         0,
         0.0014,
         0.0002,
         true,
         {" 0", " 200", " 400", " 600", " 800", " 1000", " 1200", " 1400"}},
        {"InclinationsFit",
         0,
         90,
         10,
         false,
         {" 0", " 10", " 20", " 30", " 40", " 50", " 60", " 70", " 80", " 90"}},
        // eleven labels of 5 x 7 = 35 units (the recording's metric), 28.5 apart
        {"FactorFineSteps", 1, 1.2, 0.02, false, {" 1.00", " 1.04", " 1.08", " 1.12", " 1.16", " 1.20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotAxis axis = Classes(c.min, c.max, c.min, c.width, "K");
        axis.Sci = c.sci;
        const auto recording = Draw(ListOf({(c.min + c.max) / 2}), axis);
        EXPECT_EQ(TextsAligned(*recording, 6), c.labels);
        EXPECT_EQ(OverlappingLabels(*recording, 6), "");
    }
}

// The thinning follows the context the histogram is drawn on. Classes of 0.02
// on 1 to 1.2 over 320 units put the eleven labels 32 apart: the recording's
// fixed metric makes " 1.00" 35 units wide, so every second one stays; a
// metafile measures in Arial (29 units, see PlotAxisTest) and keeps them all.
TEST(Histogram, LabelsThinByTheMetricOfTheContextDrawnOn) {
    const PlotFrame wide{60, 245, 320, 205};
    const PlotAxis axis = Classes(1, 1.2, 1, 0.02, "P");
    HistogramStyle style;
    RecordingDeviceContext recording;
    DrawHistogram(recording, wide, ListOf({1.1}), axis, style);
    EXPECT_EQ(TextsAligned(recording, 6),
              (std::vector<std::string>{" 1.00", " 1.04", " 1.08", " 1.12", " 1.16", " 1.20"}));
    EXPECT_EQ(OverlappingLabels(recording, 6), "");

    MetafileDeviceContext metafile;
    metafile.SetWindowExtEx(900, 800);
    metafile.SetMapMode(MapMode::Anisotropic);
    DrawHistogram(metafile, wide, ListOf({1.1}), axis, style);
    EXPECT_EQ(MetafileTexts(metafile.CloseMetaFile(), 6),
              (std::vector<std::string>{" 1.00", " 1.02", " 1.04", " 1.06", " 1.08", " 1.10", " 1.12",
                                        " 1.14", " 1.16", " 1.18", " 1.20"}));
}

// Count ticks: 285 / 30 = 9.5 -> 10 and 285 / 60 = 4.75 -> 5 (end 62.5 -> 62).
TEST(Histogram, CountTickSizes) {
    const auto recording = Draw(ListOf({10, 30, 30, 45, 359}), Classes(0, 360, 0, 30));
    const RecordingDeviceContext& dc = *recording;
    std::vector<std::string> ticks;
    for (const DcCall& call : dc.Calls("LineTo"))
        if (call.Args[1] == 245)
            ticks.push_back(call.Describe());
    // major tick at 0, minor tick at 0, then the outline's bottom and left lines
    EXPECT_EQ(ticks, (std::vector<std::string>{"LineTo 65,245", "LineTo 62,245", "LineTo 345,245",
                                               "LineTo 60,245"}));
}

// With the exponent flag the labels are divided by the engineering power of ten of
// the class width: 5E-05 is " 50.0E-06", so 3.5E-04 reads 350 (format "0").
TEST(Histogram, ExponentLabels) {
    PlotAxis axis = Classes(3.5e-4, 6e-4, 3.5e-4, 5e-5, "Kmean", "SI");
    axis.Sci = true;
    const auto recording = Draw(ListOf({4e-4, 4.2e-4}), axis);
    const RecordingDeviceContext& dc = *recording;
    EXPECT_EQ(TextsAligned(dc, 6),
              (std::vector<std::string>{" 350", " 400", " 450", " 500", " 550", " 600"}));
    EXPECT_EQ(TextsAligned(dc, 30)[2], "Kmean [E-06 SI]");
    axis.Unit.clear();
    EXPECT_EQ(TextsAligned(*Draw(ListOf({4e-4}), axis), 30)[2], "Kmean E-06");
}

TEST(Histogram, DegenerateInputs) {
    // an empty axis draws nothing at all
    EXPECT_TRUE(Draw(ListOf({1, 2}), Classes(5, 5, 0, 1))->Calls().empty());
    EXPECT_TRUE(Draw(ListOf({1, 2}), Classes(5, 4, 0, 1))->Calls().empty());
    // a class width of 0 ends after 101 classes
    EXPECT_EQ(TextsAligned(*Draw(ListOf({1}), Classes(0, 10, 1, 0)), 6).size(), 101u);
    // no values: the count axis is that of AxisScale(0, 0), labels 0 and 2
    EXPECT_EQ(TextsAligned(*Draw(List1<double>{}, Classes(0, 10, 0, 5)), 26),
              (std::vector<std::string>{" 0", " 2"}));
}

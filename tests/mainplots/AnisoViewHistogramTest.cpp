#include "AnisoViewHistogram.h"

#include "AnisoSettings.h"

#include "GridCells.h"
#include "GridControl.h"
#include "Histogram.h"
#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The pane's frame as the main window passes it: PlotX0, PlotY0 + 60, PlotWidth,
// PlotHeight + 60.
const PlotFrame Pane{60, 305, 285, 265};

struct Drawn {
    PlotAxis Axis;
    std::unique_ptr<RecordingDeviceContext> Dc = std::make_unique<RecordingDeviceContext>();
    std::vector<DcCall> Bars() const {
        std::vector<DcCall> polygons = Dc->Calls("Polygon");
        if (!polygons.empty())
            polygons.erase(polygons.begin()); // the white plot area
        return polygons;
    }
};

// A results grid whose column `col` holds the texts, headed "H<col>".
Drawn DrawColumn(int col, const std::vector<std::string>& texts) {
    GridControl grid;
    grid.SetCols(24);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRows(static_cast<int>(texts.size()));
    grid.SetText(-1, col, 'H' + std::to_string(col));
    for (size_t r = 0; r < texts.size(); ++r)
        grid.SetText(static_cast<int>(r), col, texts[r]);
    Drawn d;
    d.Axis = AnisoView_DrawHistogram(*d.Dc, GridControlCells(grid), col, Pane, 14);
    EXPECT_TRUE(d.Dc->Problems().empty());
    return d;
}

int Counted(const std::vector<std::string>& texts, const PlotAxis& axis) {
    List1<double> values;
    for (const std::string& t : texts)
        values.Append(std::stod(t));
    const std::vector<int> counts = HistogramCounts(values, axis);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

} // namespace

// Ranges by column kind. Scaled ranges worked by hand from the axis rule
// (raw = range / 10, step 2, 5 or 10 times a power of ten, min floored to the
// step, max = (round(max / step) + 1) step), then the column's fixed bounds.
TEST(AnisoViewHistogram, RangesByColumn) {
    AnisoSet = DefaultAnisoSettings(); // T and U in slots 5 and 6
    struct Case {
        const char* name;
        int col;
        std::vector<std::string> texts;
        double min, max, start, step;
        const char* unit;
        bool sci;
        ColorRef bar;
    };
    const Case cases[] = {
        // raw 0.05: step 0.05; 0.25 .. (15 + 1) 0.05
        {"Kmean", 3, {"0.25", "0.75"}, 0.25, 0.8, 0.25, 0.05, "SI", true, 0xFF00FF},
        // raw 0.028: step 0.05; 1.0 .. 1.35, then the minimum 1
        {"FactorFromOne", 4, {"1.02", "1.3"}, 1, 1.35, 1, 0.05, "", false, 0xFFFF00},
        // raw 0.09: step 0.1; 0.5 .. (14 + 1) 0.1; a minimum below 1 is kept
        {"FactorBelowOne", 7, {"0.5", "1.4"}, 0.5, 1.5, 0.5, 0.1, "", false, 0xFFFF00},
        // -1 .. 1 before scaling (step 0.5), -1 .. 1 after; 1.5 lies outside
        {"ShapeSlot", 8, {"0.2", "1.5"}, -1, 1, -1, 0.5, "", false, 0xFFFF00},
        // raw 0.05: 1 .. (30 + 1) 0.05; slot 7 has no fixed bound
        {"SlotSeven", 10, {"1", "1.5"}, 1, 1.55, 1, 0.05, "", false, 0xFFFF00},
        {"KmaxDec", 12, {"10", "350"}, 0, 360, 0, 30, "deg", false, 0x0000FF},
        {"KintInc", 15, {"10", "80"}, 0, 90, 0, 10, "deg", false, 0x00FF00},
        {"KminDec", 16, {"10"}, 0, 360, 0, 30, "deg", false, 0xFF0000},
        // raw 1 (exponent 0 + 1): step 10 / 5 = 2, but the power of ten is
        // exp(ln 10) = 10.000000000000002, so 2 / step floors to 0; max (6 + 1) 2
        {"FTest", 18, {"2", "12"}, 0, 14, 0, 2, "", false, 0x808080},
        {"Angle", 22, {"2", "12"}, 0, 14, 0, 2, "deg", false, 0x808080},
        // no entry chosen: column 2 from 0; raw 97.6: step 100; 0 .. (10 + 1) 100
        {"NoChoice", 2, {"976"}, 0, 1100, 0, 100, "Hz", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = DrawColumn(c.col, c.texts);
        EXPECT_NEAR(d.Axis.Min, c.min, 1e-9);
        EXPECT_NEAR(d.Axis.Max, c.max, 1e-9);
        EXPECT_NEAR(d.Axis.MinTick, c.start, 1e-9);
        EXPECT_NEAR(d.Axis.Major, c.step, 1e-9);
        EXPECT_EQ(d.Axis.Title, 'H' + std::to_string(c.col));
        EXPECT_EQ(d.Axis.Unit, c.unit);
        EXPECT_EQ(d.Axis.Sci, c.sci);
        const std::vector<DcCall> bars = d.Bars();
        ASSERT_FALSE(bars.empty());
        EXPECT_EQ(bars.front().Brush.Color, c.bar);
    }
}

// Regression: the minimum forced to 1 for factor slots 1 to 4 put factors
// below 1 left of the axis, so they drew nothing.
TEST(AnisoViewHistogram, FactorsBelowOneAreCounted) {
    const std::vector<std::string> texts = {"0.5", "0.75", "1.5"};
    const Drawn d = DrawColumn(5, texts);
    EXPECT_LT(d.Axis.Min, 0.5);
    EXPECT_EQ(Counted(texts, d.Axis), 3);
}

// Declination classes of 30: twelve bars from x 60 in steps of 285 / 12; the
// bar of 0..30 holds the two values 10 and 20 and reaches the top of the count
// axis AxisScale(0, 2) = 0 .. 2.5: y 305 - 265 * 2 / 2.5 = 93.
TEST(AnisoViewHistogram, DeclinationBars) {
    const Drawn d = DrawColumn(14, {"10", "20", "100"});
    const std::vector<DcCall> bars = d.Bars();
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_EQ(bars[0].Describe(), "Polygon 60,305,84,305,84,93,60,93");
    EXPECT_EQ(bars[0].Brush.Color, 0x00FF00);
    EXPECT_EQ(bars[0].Pen.Color, 0);
}

// An undefined factor reads back from its grid text 1E+09 and widens the range.
TEST(AnisoViewHistogram, UndefinedFactorWidensRange) {
    const Drawn d = DrawColumn(11, {"1.1", "1E+09"});
    EXPECT_GE(d.Axis.Max, 1e9);
}

// An empty grid draws no bar with a height: the fixed ranges keep their frame.
TEST(AnisoViewHistogram, EmptyGrid) {
    const Drawn dec = DrawColumn(12, {});
    EXPECT_EQ(dec.Axis.Min, 0);
    EXPECT_EQ(dec.Axis.Max, 360);
    for (const DcCall& bar : dec.Bars())
        EXPECT_EQ(bar.Args[1], bar.Args[5]) << bar.Describe(); // no height
    const Drawn kmean = DrawColumn(3, {});
    for (const DcCall& bar : kmean.Bars())
        EXPECT_EQ(bar.Args[1], bar.Args[5]) << bar.Describe();
}

// Fault pinned: slots 5 and 6 kept the range -1..1 whatever factor stood there,
// so P in slot 5 drew no bar. The factor code in the slot decides, in every
// factor slot: a shape factor in slot 1 or 8 runs -1..1 as well.
TEST(AnisoViewHistogram, FactorSlotsTakeTheRangeOfTheirFactor) {
    struct Case {
        const char* name;
        int col;
        int16_t code;
        double min, max;
    };
    const Case cases[] = {
        {"TInSlotFive", 8, 31, -1, 1},
        {"UInSlotSix", 9, 32, -1, 1},
        // P: raw 0.03, step 0.05; 1.0 .. (26 + 1) 0.05, no fixed bound
        {"PInSlotFive", 8, 4, 1, 1.35},
        {"PInSlotSix", 9, 4, 1, 1.35},
        {"TInSlotOne", 4, 31, -1, 1},
        {"UInSlotEight", 11, 32, -1, 1},
    };
    const std::vector<std::string> texts = {"1.01", "1.31"};
    AnisoSet = DefaultAnisoSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnisoSet.FactorIndex[c.col - 3] = c.code;
        const Drawn d = DrawColumn(c.col, texts);
        EXPECT_NEAR(d.Axis.Min, c.min, 1e-9);
        EXPECT_NEAR(d.Axis.Max, c.max, 1e-9);
        if (c.code == 4) {
            EXPECT_EQ(Counted(texts, d.Axis), 2);
            EXPECT_FALSE(d.Bars().empty());
        }
    }
    AnisoSet = DefaultAnisoSettings();
}

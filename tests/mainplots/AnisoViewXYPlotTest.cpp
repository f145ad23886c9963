#include "AnisoViewXYPlot.h"

#include "AnisoSettings.h"
#include "ColorFunctions.h"
#include "GridCells.h"
#include "RecordingDeviceContext.h"
#include "ScopedAnisoSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pane's frame as the main window passes it: PlotX0, PlotY0, PlotWidth, PlotHeight.
const PlotFrame Pane{60, 245, 285, 205};
constexpr ColorRef Cyan = 0xFFFF00, Yellow = 0x00FFFF, White = 0xFFFFFF;

// A results grid in memory: headers "H<col>", the ID column -1 numbering the
// rows' records, cells set per (row, column); unset cells are empty.
class FakeCells : public GridCells {
public:
    explicit FakeCells(const std::vector<int>& ids) : mHeaders{"ID"} {
        for (int id : ids)
            mIds.push_back(std::to_string(id));
        for (int col = 0; col < 24; ++col)
            mHeaders.push_back('H' + std::to_string(col));
    }
    int Rows() const override { return static_cast<int>(mIds.size()); }
    std::string_view View(int row, int col) const override {
        if (row == -1)
            return mHeaders[static_cast<size_t>(col + 1)];
        if (col == -1)
            return mIds[static_cast<size_t>(row)];
        auto found = mCells.find({row, col});
        return found == mCells.end() ? std::string_view() : std::string_view(found->second);
    }
    void SetColumn(int col, const std::vector<std::string>& texts) {
        for (size_t r = 0; r < texts.size(); ++r)
            mCells[{static_cast<int>(r), col}] = texts[r];
    }

private:
    std::vector<std::string> mIds, mHeaders; // column -1 by row; row -1 by column from -1
    std::map<std::pair<int, int>, std::string> mCells;
};

SpecimenList Records(int count) {
    SpecimenList list;
    list.ReDim(count);
    for (int i = 1; i <= count; ++i) {
        list[i].Index = static_cast<int16_t>(i);
        list[i].InUse = true;
    }
    return list;
}

XYPlotOptions Options(int16_t x, int16_t y, int16_t color = 0) {
    XYPlotOptions o;
    o.Frame = Pane;
    o.Pane = 3;
    o.XIndex = x;
    o.YIndex = y;
    o.ColorIndex = color;
    o.SymbolCode = 0; // diamond
    o.SymbolSize = 12;
    o.FontSize = 14;
    return o;
}

// The diamonds drawn, in order: (centre x, centre y, fill). The first polygon
// of a draw is the white plot area.
struct Marker {
    int X, Y;
    ColorRef Fill;
};
std::vector<Marker> Markers(const RecordingDeviceContext& dc) {
    std::vector<Marker> out;
    for (const DcCall& call : dc.Calls("Polygon"))
        if (call.Args.size() == 8 && call.Brush.Color != White)
            out.push_back({call.Args[0], call.Args[3], call.Brush.Color});
    return out;
}

} // namespace

// Each variable's axis rule applied to two data values. Scaled bounds worked by
// hand from the scaling rule (raw = range / 10, step 2, 5 or 10 times a power
// of ten, minimum floored to the step, maximum = (round(max / step) + 1) step),
// then the variable's fixed bounds; the start keeps its scaled value.
TEST(AnisoViewXYPlot, AxisRulesByVariable) {
    struct Case {
        const char* name;
        int16_t index;
        std::vector<std::string> texts;
        double min, max, start, step, minor;
        const char* title;
        const char* unit;
        bool sci, zero;
    };
    const Case cases[] = {
        // rows 1, 2, from 0: raw 0.2, step 0.5, minor 0.1; 0 .. (4 + 1) 0.5
        {"RunningNumber", 0, {"", ""}, 0, 2.5, 0, 0.5, 0.1, "#", "", false, false},
        // 0 .. 40 before scaling: raw 4, step 5, minor 1; max (8 + 1) 5
        {"Field", 1, {"10", "40"}, 0, 45, 0, 5, 1, "H1", "A/m", false, false},
        // raw 0.0003: step 0.0005, minor 0.0001; 0.0003 .. (13 + 1) 0.0005 = 0.007
        {"Kmean", 3, {"0.0036", "0.0066"}, 0.0035, 0.007, 0.0035, 0.0005, 0.0001, "H3", "SI", true, false},
        // 1 .. 1.3 before: raw 0.03, step 0.05; max (26 + 1) 0.05
        {"FactorSlotOne", 4, {"1.02", "1.3"}, 1, 1.35, 1, 0.05, 0.01, "H4", "", false, false},
        // slot 5 holds T (the default settings): -1 .. 1 before: raw 0.2,
        // step 0.5, minor 0.1; start -1
        {"ShapeSlot", 8, {"0.2", "0.5"}, -1, 1, -1, 0.5, 0.1, "H8", "", false, true},
        {"KmaxDec", 12, {"100", "120"}, 0, 360, 0, 30, 10, "H12", "deg", false, false},
        {"KintInc", 15, {"5", "8"}, 0, 90, 0, 10, 2, "H15", "deg", false, false},
        // raw 0.9: step 1, minor 0.2; 2 .. (11 + 1) 1
        {"FTest", 18, {"2", "11"}, 2, 12, 2, 1, 0.2, "H18", "", false, false},
        // an undefined factor widens the data range: raw 1e8 less a little,
        // step 1e8, minor 2e7; 0 .. (10 + 1) 1e8
        {"UndefinedFactor", 10, {"1.1", "1E+09"}, 0, 1.1e9, 0, 1e8, 2e7, "H10", "", false, false},
        // an empty cell reads 0; raw 0.2: step 0.5; 0 .. (4 + 1) 0.5
        {"EmptyCell", 11, {"", "2"}, 0, 2.5, 0, 0.5, 0.1, "H11", "", false, false},
        // no choice: the ID column, no unit, no rule; raw 0.1: 1 .. (10 + 1) 0.2
        {"NoChoice", -1, {"", ""}, 1, 2.2, 1, 0.2, 0.1, "ID", "", false, false},
    };
    ScopedAnisoSettings defaults(DefaultAnisoSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCells cells({1, 2});
        cells.SetColumn(c.index, c.texts);
        SpecimenList records = Records(2);
        RecordingDeviceContext dc;
        const XYPlotDrawn drawn =
            AnisoView_DisplayXYPlot(dc, cells, records, Options(c.index, c.index, c.index));
        EXPECT_TRUE(dc.Problems().empty());
        for (const PlotAxis* axis : {&drawn.X, &drawn.Y, &drawn.Color}) {
            const double tolerance = 1e-9 * std::max(1.0, std::abs(c.max));
            if (axis == &drawn.Color && c.index == 0) {
                // the "#" colour scale ends at the last row, unrounded
                EXPECT_EQ(axis->Min, 0);
                EXPECT_EQ(axis->Max, 2);
            } else {
                EXPECT_NEAR(axis->Min, c.min, tolerance);
                EXPECT_NEAR(axis->Max, c.max, tolerance);
            }
            EXPECT_NEAR(axis->MinTick, c.start, tolerance);
            EXPECT_NEAR(axis->Major, c.step, tolerance);
            EXPECT_NEAR(axis->Minor, c.minor, tolerance);
            EXPECT_EQ(axis->Title, c.title);
            EXPECT_EQ(axis->Unit, c.unit);
            EXPECT_EQ(axis->Sci, c.sci);
            EXPECT_EQ(axis->ZeroLine, c.zero);
        }
    }
}

// A factor below 1 in slots 1 to 4 keeps its own minimum, so its point is drawn.
TEST(AnisoViewXYPlot, FactorBelowOneStaysOnTheAxis) {
    FakeCells cells({1, 2});
    cells.SetColumn(5, {"0.5", "1.4"});
    SpecimenList records = Records(2);
    RecordingDeviceContext dc;
    const XYPlotDrawn drawn = AnisoView_DisplayXYPlot(dc, cells, records, Options(5, 0));
    EXPECT_LE(drawn.X.Min, 0.5);
    EXPECT_EQ(Markers(dc).size(), 2u);
}

// The passes: frame, cyan line in grid order, unselected cyan, selected yellow
// on top. Declination 0..360 over x 60..345: 90 -> 131.25, 180 -> 202.5 -> 202
// (halves to even), 270 -> 273.75 -> 274.
TEST(AnisoViewXYPlot, PassesAndPositions) {
    FakeCells cells({3, 1, 2});
    cells.SetColumn(12, {"90", "180", "270"});
    cells.SetColumn(13, {"0", "45", "90"});
    SpecimenList records = Records(3);
    records[1].Selected = true;
    XYPlotOptions options = Options(12, 13);
    options.ConnectPoints = true;
    RecordingDeviceContext dc;
    const XYPlotDrawn drawn = AnisoView_DisplayXYPlot(dc, cells, records, options);
    EXPECT_TRUE(dc.Problems().empty());
    EXPECT_EQ(dc.Calls("SetBkMode").front().Args[0], BkMode::Transparent);

    // inclination 0..90 over y 245..40: 0 -> 245, 45 -> 142.5 -> 142, 90 -> 40
    const std::vector<Marker> markers = Markers(dc);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].X, 131); // record 3, first row
    EXPECT_EQ(markers[0].Y, 245);
    EXPECT_EQ(markers[0].Fill, Cyan);
    EXPECT_EQ(markers[1].X, 274); // record 2, third row
    EXPECT_EQ(markers[1].Y, 40);
    EXPECT_EQ(markers[1].Fill, Cyan);
    EXPECT_EQ(markers[2].X, 202); // record 1, selected: drawn last
    EXPECT_EQ(markers[2].Y, 142);
    EXPECT_EQ(markers[2].Fill, Yellow);

    const std::vector<DcCall> lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Pen.Color, Cyan);
    EXPECT_EQ(lines[0].Describe(), "Polyline 131,245,202,142,274,40");

    EXPECT_EQ(records[3].PlotX[3], 90);
    EXPECT_EQ(records[1].PlotY[3], 45);
    EXPECT_EQ(records[2].PlotX[3], 270);
    EXPECT_EQ(records[2].PlotX[4], 0); // another pane's slot is not touched
    EXPECT_EQ(drawn.Records, (std::vector<int16_t>{3, 1, 2}));
}

// No rows: frame and axes, no point, and no record's position changes.
TEST(AnisoViewXYPlot, NoRowsDrawsFrameOnly) {
    FakeCells cells({});
    SpecimenList records = Records(2);
    records[1].PlotX[3] = 7;
    records[1].PlotY[3] = 8;
    RecordingDeviceContext dc;
    const XYPlotDrawn drawn = AnisoView_DisplayXYPlot(dc, cells, records, Options(12, 13));
    EXPECT_TRUE(dc.Problems().empty());
    EXPECT_FALSE(dc.Calls("Polygon").empty()); // the white plot area
    EXPECT_TRUE(Markers(dc).empty());
    EXPECT_FALSE(dc.Calls("TextOut").empty());
    EXPECT_EQ(records[1].PlotX[3], 7);
    EXPECT_EQ(records[1].PlotY[3], 8);
    EXPECT_TRUE(drawn.Records.empty());
}

// A record without a grid row (hidden in the shown view) keeps its old
// position but is not among the pane's plotted records.
TEST(AnisoViewXYPlot, RecordWithoutRowIsNotPlotted) {
    FakeCells cells({2});
    cells.SetColumn(3, {"0.001"});
    SpecimenList records = Records(2);
    records[1].PlotX[4] = 0.5;
    XYPlotOptions options = Options(3, 0);
    options.Pane = 4;
    RecordingDeviceContext dc;
    const XYPlotDrawn drawn = AnisoView_DisplayXYPlot(dc, cells, records, options);
    EXPECT_EQ(records[1].PlotX[4], 0.5);
    EXPECT_EQ(records[2].PlotX[4], 0.001);
    EXPECT_EQ(records[2].PlotY[4], 1);
    EXPECT_EQ(drawn.Records, (std::vector<int16_t>{2}));
}

// With "#" on X every marker sits on its own row's vertex of the line, the
// selected ones too.
TEST(AnisoViewXYPlot, RunningNumberMarkersOnLineVertices) {
    FakeCells cells({1, 2, 3, 4});
    cells.SetColumn(13, {"10", "20", "30", "40"});
    SpecimenList records = Records(4);
    records[2].Selected = true;
    records[4].Selected = true;
    XYPlotOptions options = Options(0, 13);
    options.ConnectPoints = true;
    RecordingDeviceContext dc;
    AnisoView_DisplayXYPlot(dc, cells, records, options);
    const std::vector<DcCall> lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<int>& v = lines[0].Args;
    ASSERT_EQ(v.size(), 8u);
    const std::vector<Marker> markers = Markers(dc); // rows 1, 3, then 2, 4
    ASSERT_EQ(markers.size(), 4u);
    const int rowOf[] = {0, 2, 1, 3};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(markers[k].X, v[static_cast<size_t>(2 * rowOf[k])]);
        EXPECT_EQ(markers[k].Y, v[static_cast<size_t>(2 * rowOf[k] + 1)]);
    }
    EXPECT_EQ(records[3].PlotX[3], 3);
}

// Colour coding fills the unselected points by the rainbow and draws the
// colour bar, also when every point is selected; selected points stay yellow.
TEST(AnisoViewXYPlot, ColorCoding) {
    struct Case {
        const char* name;
        bool allSelected;
    };
    for (const Case& c : {Case{"SomeSelected", false}, Case{"AllSelected", true}}) {
        SCOPED_TRACE(c.name);
        FakeCells cells({1, 2, 3});
        cells.SetColumn(12, {"10", "20", "30"});
        cells.SetColumn(13, {"10", "20", "30"});
        SpecimenList records = Records(3);
        records[3].Selected = true;
        if (c.allSelected)
            records[1].Selected = records[2].Selected = true;
        XYPlotOptions options = Options(12, 13, 0);
        options.ColorCoding = true;
        RecordingDeviceContext dc;
        const XYPlotDrawn drawn = AnisoView_DisplayXYPlot(dc, cells, records, options);
        EXPECT_EQ(drawn.Color.Min, 0);
        EXPECT_EQ(drawn.Color.Max, 3);
        const std::vector<Marker> markers = Markers(dc);
        ASSERT_EQ(markers.size(), 3u);
        if (!c.allSelected) {
            // rows 1 and 2 of a 0..3 scale: 1/3 and 2/3 of the ramp
            EXPECT_EQ(markers[0].Fill, RainbowColor(1.0f / 3));
            EXPECT_EQ(markers[1].Fill, RainbowColor(2.0f / 3));
        }
        EXPECT_EQ(markers.back().Fill, Yellow);
        // the bar: one line per pixel of height right of the frame, red at the top
        int barLines = 0;
        for (const DcCall& call : dc.Calls("LineTo"))
            if (call.Args[0] == 345 + 65 && call.Pen.Color != 0)
                ++barLines;
        EXPECT_EQ(barLines, 206);
    }
}

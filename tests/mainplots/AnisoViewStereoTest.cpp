#include "AnisoViewStereo.h"

#include "AnisoSettings.h"
#include "GroupStats.h"
#include "RecordingDeviceContext.h"
#include "ScopedAnisoSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

constexpr ColorRef Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF, White = 0xFFFFFF;
constexpr ColorRef Teal = 0xC0C000, Purple = 0x800080;

// A record shown in the geographic system: Kmax east, Kint north, Kmin down.
AnisoSpecimen Shown() {
    AnisoSpecimen s;
    s.InUse = true;
    s.ResultCoor = 2;
    const double dec[3] = {90, 0, 0};
    const double inc[3] = {0, 0, 90};
    for (int k = 1; k <= 3; ++k) {
        s.Re.Dec[k] = dec[k - 1];
        s.Re.Inc[k] = inc[k - 1];
    }
    return s;
}

SpecimenList ListOf(const std::vector<AnisoSpecimen>& records) {
    SpecimenList list;
    for (const AnisoSpecimen& r : records)
        list.Append(r);
    return list;
}

// Nothing but the frame and the data symbols unless a test switches more on.
StereoOptions Plain() {
    StereoOptions o;
    o.Caption = false;
    o.Legend = false;
    return o;
}

// The default factor slots (L, F, P, Pj, T, U, Q, E) for one test, put back after it.
struct DefaultFactors : ScopedAnisoSettings {
    DefaultFactors() : ScopedAnisoSettings(DefaultAnisoSettings()) {}
};

// A colour scale's range as a case table gives it; a zero step: none expected.
struct Range {
    double Min = 0, Max = 0, MinTick = 0, Major = 0, Minor = 0;
};

// An axis whose every bound reads `v`: what an untouched colour axis keeps.
PlotAxis AxisOf(double v) {
    PlotAxis axis;
    axis.Min = axis.Max = axis.MinTick = axis.Major = axis.Minor = v;
    return axis;
}

struct Drawn {
    RecordingDeviceContext Dc;
    PlotAxis Axis = AxisOf(-7);
};

void Draw(Drawn& drawn, const std::vector<AnisoSpecimen>& records, const StereoOptions& options) {
    const SpecimenList list = ListOf(records);
    AnisoView_DisplayStereo(drawn.Dc, list, static_cast<int16_t>(records.size()), options, drawn.Axis);
    EXPECT_TRUE(drawn.Dc.Problems().empty());
}

// Symbols (filled polygons and ellipses) after the net frame's circle.
std::vector<DcCall> Symbols(const RecordingDeviceContext& dc) {
    std::vector<DcCall> out;
    bool frame = true;
    for (const DcCall& call : dc.Calls()) {
        if (call.Name != "Polygon" && call.Name != "Ellipse")
            continue;
        if (frame) {
            frame = false; // the primitive circle
            continue;
        }
        out.push_back(call);
    }
    return out;
}

std::vector<ColorRef> Fills(const std::vector<DcCall>& symbols) {
    std::vector<ColorRef> out;
    for (const DcCall& call : symbols)
        out.push_back(call.Brush.Color);
    return out;
}

Texts TextsOf(const RecordingDeviceContext& dc) {
    Texts out;
    for (const DcCall& call : dc.Calls("TextOut"))
        out.push_back(call.Text);
    return out;
}

std::vector<std::string> TextsAt(const RecordingDeviceContext& dc) {
    std::vector<std::string> out;
    for (const DcCall& call : dc.Calls("TextOut"))
        out.push_back(call.Describe());
    return out;
}

// Polylines drawn with a pen of that colour.
int PolylinesIn(const RecordingDeviceContext& dc, ColorRef color) {
    int n = 0;
    for (const DcCall& call : dc.Calls("Polyline"))
        n += call.Pen.Color == color;
    return n;
}

// Each short line (MoveToEx then LineTo) drawn in that colour, as "x1,y1-x2,y2".
Texts LinesIn(const RecordingDeviceContext& dc, ColorRef color) {
    Texts out;
    const std::vector<DcCall>& calls = dc.Calls();
    for (size_t i = 1; i < calls.size(); ++i) {
        const DcCall& from = calls[i - 1];
        const DcCall& to = calls[i];
        if (from.Name == "MoveToEx" && to.Name == "LineTo" && to.Pen.Color == color)
            out.push_back(std::to_string(from.Args[0]) + "," + std::to_string(from.Args[1]) + "-" +
                          std::to_string(to.Args[0]) + "," + std::to_string(to.Args[1]));
    }
    return out;
}

// The group results are globals: each test that sets them leaves them empty.
struct GroupResultsReset {
    ~GroupResultsReset() {
        GroupMean = {};
        BootResultsValid = false;
        SizeBootLists();
    }
};

} // namespace

// Only records in use, evaluated in the system shown and holding the component
// shown are drawn and counted. Caption anchors worked from (X0 + 155 u, Y0 - 155 v)
// with X0 = 180, Y0 = 190: (-1.1, 0.9) -> (9.5, 50.5) -> (10, 50) and
// (1.1, 0.7) -> (350.5, 81.5) -> (350, 82), halves to even.
TEST(AnisoViewStereo, CaptionCountsShownRecords) {
    struct Case {
        const char* name;
        int16_t component;
        int16_t system;
        std::function<void(AnisoSpecimen&)> change;
        const char* count;
        const char* systemName;
    };
    const Case cases[] = {
        {"AllShown", 1, 2, [](AnisoSpecimen&) {}, "N = 3", "Geographic"},
        {"NotInUse", 1, 2, [](AnisoSpecimen& s) { s.InUse = false; }, "N = 2", "Geographic"},
        {"SelectedCounts", 1, 2, [](AnisoSpecimen& s) { s.Selected = true; }, "N = 3", "Geographic"},
        {"OtherSystem", 1, 4, [](AnisoSpecimen& s) { s.ResultCoor = 4; }, "N = 1", "Tectonic"},
        {"NoOutOfPhase", 2, 2, [](AnisoSpecimen& s) { s.HasIm = true; }, "N = 1", "Geographic"},
        {"NoComponent", 3, 1, [](AnisoSpecimen& s) { s.ResultCoor = 1; }, "N = 0", "Specimen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AnisoSpecimen> records(3, Shown());
        c.change(records[1]);
        StereoOptions o = Plain();
        o.Caption = true;
        o.Component = c.component;
        o.CoorSystem = c.system;
        Drawn drawn;
        Draw(drawn, records, o);
        const std::vector<std::string> texts = TextsAt(drawn.Dc);
        ASSERT_EQ(texts.size(), 4u + 6u);
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.end()),
                  (Texts{"TextOut 10,50 '" + std::string(c.systemName) + "'", "TextOut 10,66 'Coordinate'",
                         "TextOut 10,82 'System'", "TextOut 350,50 'Equal-Area'",
                         "TextOut 350,66 'Projection'", "TextOut 350,82 '" + std::string(c.count) + "'"}));
        const DcCall last = drawn.Dc.Calls("TextOut").back();
        EXPECT_EQ(last.Font.Height, 15); // 14 x 1.1
        EXPECT_EQ(last.TextAlign, 26);
        EXPECT_EQ(drawn.Dc.Calls("TextOut")[4].TextAlign, 24);
    }
}

// Without caption and legend only the frame's four labels are written; the
// background mode is set transparent before anything is drawn.
TEST(AnisoViewStereo, CaptionAndLegendOffLeaveFrameAndData) {
    StereoOptions o = Plain();
    o.FoliCodes = {{"B", true}};
    o.LineCodes = {{"L", true}};
    Drawn drawn;
    Draw(drawn, {Shown()}, o);
    EXPECT_EQ(TextsOf(drawn.Dc), (Texts{"0", "90", "180", "270"}));
    EXPECT_EQ(drawn.Dc.Described()[0], "SetBkMode 1");
    EXPECT_EQ(Symbols(drawn.Dc).size(), 3u);
}

// Unselected records first in their axis colours, then the selected ones in
// yellow on top. Sizes 9, 9 and 9 x 1.2 = 10.8 -> 11; with the file pictures'
// sizes 13, 13 and 15.6 -> 16, and every position scaled by the diameter.
TEST(AnisoViewStereo, SelectedPassFollowsUnselectedAndSizesScale) {
    std::vector<AnisoSpecimen> records(2, Shown());
    records[0].Selected = true;
    {
        Drawn drawn;
        Draw(drawn, records, Plain());
        const std::vector<DcCall> symbols = Symbols(drawn.Dc);
        EXPECT_EQ(Fills(symbols), (std::vector<ColorRef>{Red, Green, Blue, Yellow, Yellow, Yellow}));
        // Kmax east at (335, 190), Kint north at (180, 35), Kmin down at the centre
        // (180, 190); corners at the half units round to the even neighbour
        EXPECT_EQ(symbols[0].Describe(), "Polygon 330,186,330,194,340,194,340,186");
        EXPECT_EQ(symbols[1].Describe(), "Polygon 176,38,180,29,184,38"); // y + 0.2887 s, y - 0.7113 s
        EXPECT_EQ(symbols[2].Describe(), "Ellipse 174,184,186,196");
        for (const DcCall& call : symbols)
            EXPECT_EQ(call.Pen.Color, 0);
    }
    {
        StereoOptions o = Plain();
        o.Placement = {352, 320, 512, 13, 22};
        o.Caption = true;
        Drawn drawn;
        Draw(drawn, records, o);
        const std::vector<DcCall> symbols = Symbols(drawn.Dc);
        ASSERT_EQ(symbols.size(), 6u);
        EXPECT_EQ(symbols[0].Describe(), "Polygon 602,314,602,326,614,326,614,314"); // 608 -/+ 6.5
        EXPECT_EQ(symbols[2].Describe(), "Ellipse 344,312,360,328");
        EXPECT_EQ(drawn.Dc.Calls("TextOut").back().Font.Height, 24); // 22 x 1.1 = 24.2
        // (1.1, 0.7) -> (352 + 281.6, 320 - 179.2)
        EXPECT_EQ(drawn.Dc.Calls("TextOut").back().Describe(), "TextOut 634,141 'N = 2'");
    }
}

// The ellipses take their semi-angles from the block of the component shown and
// their axes, like the symbols their directions, from Re, which the evaluation
// fills for the shown component and system.
// Fault pinned: the ellipses turned about the stored Vec, which is the specimen
// frame's, so in any other system they stood away from their symbols. Here the
// stored Vec puts Kmin at north on the rim, the shown one at the centre.
TEST(AnisoViewStereo, EllipsesFromShownComponentSymbolsFromRe) {
    AnisoSpecimen record = Shown();
    record.HasIm = true;
    for (int k = 1; k <= 3; ++k)
        record.Re.VecCur(k, k) = 1;
    for (AnisoResult* stored : {&record.Re, &record.Im}) {
        stored->Vec(1, 3) = 1; // Kmin north, horizontal
        stored->Vec(3, 1) = 1;
        stored->Vec(2, 2) = 1;
    }
    record.Im.EllA[3] = 12;
    record.Im.EllB[3] = 6;
    StereoOptions o = Plain();
    o.K = {false, false, false, true};
    o.DataEllipses = true;
    for (int16_t component : {1, 2}) {
        SCOPED_TRACE(component);
        o.Component = component;
        Drawn drawn;
        Draw(drawn, {record}, o);
        // Re holds no ellipse (semi-angles 0): nothing in component 1
        EXPECT_EQ(PolylinesIn(drawn.Dc, Blue) > 0, component == 2);
        // a 12 x 6 degree ellipse about the centre (180, 190) of the net of radius 155
        for (const DcCall& call : drawn.Dc.Calls("Polyline"))
            for (size_t i = 0; i + 1 < call.Args.size(); i += 2)
                EXPECT_LT(std::hypot(call.Args[i] - 180, call.Args[i + 1] - 190), 30) << call.Describe();
        ASSERT_EQ(Symbols(drawn.Dc).size(), 1u);
        EXPECT_EQ(Symbols(drawn.Dc)[0].Describe(), "Ellipse 174,184,186,196");
    }
    // switched off with the data
    o.Data = false;
    Drawn drawn;
    Draw(drawn, {record}, o);
    EXPECT_EQ(PolylinesIn(drawn.Dc, Blue), 0);
    EXPECT_TRUE(Symbols(drawn.Dc).empty());
}

// Checked directions stack without gaps: Kmin alone takes the first line,
// (-0.95, -0.85) -> (32.75, 321.75) -> (33, 322); its circle of 11 at
// (-1.05, -0.81) -> (17.25, 315.55) spans 11.75..22.75 and 310.05..321.05.
TEST(AnisoViewStereo, LegendStacksCheckedDirections) {
    StereoOptions o = Plain();
    o.Legend = true;
    o.K = {false, false, false, true};
    Drawn drawn;
    Draw(drawn, {}, o);
    EXPECT_EQ(TextsAt(drawn.Dc).back(), "TextOut 33,322 'Min'");
    ASSERT_EQ(Symbols(drawn.Dc).size(), 1u);
    EXPECT_EQ(Symbols(drawn.Dc)[0].Describe(), "Ellipse 12,310,23,321");
    EXPECT_EQ(Symbols(drawn.Dc)[0].Brush.Color, Blue);

    o.K = {false, true, true, true};
    Drawn all;
    Draw(all, {}, o);
    EXPECT_EQ(TextsAt(all.Dc), (Texts{"TextOut 180,32 '0'", "TextOut 338,195 '90'", "TextOut 180,347 '180'",
                                      "TextOut 22,195 '270'", "TextOut 33,322 'Max'", "TextOut 33,337 'Int'",
                                      "TextOut 33,353 'Min'"}));
}

// The line joins the records shown, in record order; others are left out
// instead of pulling the line to the device origin.
// Kmax east at (335, 190), north at (180, 35).
TEST(AnisoViewStereo, ConnectingLineSkipsRecordsNotShown) {
    std::vector<AnisoSpecimen> records(3, Shown());
    records[1].InUse = false;
    records[2].Re.Dec[1] = 0;
    StereoOptions o = Plain();
    o.K = {false, true, false, false};
    o.DataLines = true;
    Drawn drawn;
    Draw(drawn, records, o);
    ASSERT_EQ(drawn.Dc.Calls("Polyline").size(), 1u);
    EXPECT_EQ(drawn.Dc.Calls("Polyline")[0].Describe(), "Polyline 335,190,180,35");
    EXPECT_EQ(drawn.Dc.Calls("Polyline")[0].Pen.Color, Red);

    Drawn single;
    Draw(single, {Shown()}, o);
    EXPECT_TRUE(single.Dc.Calls("Polyline").empty());
}

// Regression: in the out-of-phase view the line joined records without an
// out-of-phase tensor at their in-phase directions, where no symbol stands.
// Records 1 and 3 hold one (Kmax east, then north), record 2 none (south).
TEST(AnisoViewStereo, OutOfPhaseLineJoinsExactlyTheDrawnSymbols) {
    std::vector<AnisoSpecimen> records(3, Shown());
    records[0].HasIm = true;
    records[1].Re.Dec[1] = 180;
    records[2].HasIm = true;
    records[2].Re.Dec[1] = 0;
    StereoOptions o = Plain();
    o.K = {false, true, false, false};
    o.DataLines = true;
    struct Case {
        const char* name;
        int16_t component;
        const char* line;
        size_t symbols;
    };
    const Case cases[] = {
        {"InPhase", 1, "Polyline 335,190,180,345,180,35", 3},
        {"OutOfPhase", 2, "Polyline 335,190,180,35", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o.Component = c.component;
        Drawn drawn;
        Draw(drawn, records, o);
        ASSERT_EQ(drawn.Dc.Calls("Polyline").size(), 1u);
        EXPECT_EQ(drawn.Dc.Calls("Polyline")[0].Describe(), c.line);
        EXPECT_EQ(Symbols(drawn.Dc).size(), c.symbols);
    }
}

// Great circles follow chkGC even with the direction's symbols off, yellow for
// the selected records.
TEST(AnisoViewStereo, GreatCirclesFollowTheirOwnBoxes) {
    std::vector<AnisoSpecimen> records(2, Shown());
    records[1].Selected = true;
    StereoOptions o = Plain();
    o.K = {false, false, false, false};
    o.GC = {false, false, false, true};
    Drawn drawn;
    Draw(drawn, records, o);
    EXPECT_GT(PolylinesIn(drawn.Dc, Blue), 0);
    EXPECT_GT(PolylinesIn(drawn.Dc, Yellow), 0);
    EXPECT_EQ(drawn.Dc.Calls("Polyline").front().Pen.Color, Blue);
    EXPECT_EQ(drawn.Dc.Calls("Polyline").back().Pen.Color, Yellow);
}

// A plane dipping east (dip direction 90) strikes north-south. Unselected: one
// tick at azimuth 0, from the primitive's top (180, 35) 9 units outward;
// selected: ticks at 180 and 0. Codes match without regard to case.
TEST(AnisoViewStereo, StrikeTicksAtDipDirectionMinus90) {
    AnisoSpecimen record = Shown();
    record.FoliCode[1] = "b";
    record.FoliAzCur[1] = 90;
    record.FoliDipCur[1] = 30;
    StereoOptions o = Plain();
    o.Data = false;
    o.Foli = {true, false, false, true, false};
    o.FoliCodes = {{"B", true}};
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        record.Selected = selected;
        Drawn drawn;
        Draw(drawn, {record}, o);
        if (selected) {
            EXPECT_EQ(LinesIn(drawn.Dc, Yellow), (Texts{"180,345-180,354", "180,35-180,26"}));
            EXPECT_TRUE(LinesIn(drawn.Dc, Teal).empty());
        } else {
            EXPECT_EQ(LinesIn(drawn.Dc, Teal), (Texts{"180,35-180,26"}));
        }
    }
    // no items in the specimen system
    o.CoorSystem = 1;
    record.ResultCoor = 1;
    Drawn specimen;
    Draw(specimen, {record}, o);
    EXPECT_TRUE(LinesIn(specimen.Dc, Teal).empty());
}

// The first code draws thick solid planes, the second thin dashed ones; from
// the sixth code on the styles and symbols start again, so every code shows.
TEST(AnisoViewStereo, FoliationLooksFollowListPosition) {
    AnisoSpecimen record = Shown();
    record.FoliCode[1] = "A";
    record.FoliCode[2] = "F";
    record.FoliAzCur[1] = 90;
    record.FoliDipCur[1] = 30;
    record.FoliAzCur[2] = 200;
    record.FoliDipCur[2] = 60;
    record.LineCode[1] = "G";
    record.LineTrendCur[1] = 45;
    record.LinePlungeCur[1] = 20;
    StereoOptions o = Plain();
    o.Data = false;
    o.Legend = true;
    o.K = {false, false, false, false};
    o.Foli = {true, true, true, false, true};
    for (const char* code : {"A", "B", "C", "D", "E", "F"})
        o.FoliCodes.push_back({code, std::string(code) == "A" || std::string(code) == "F"});
    o.LineCodes = {{"X", false}, {"G", true}};
    Drawn drawn;
    Draw(drawn, {record}, o);

    std::vector<PenDesc> planePens;
    for (const DcCall& call : drawn.Dc.Calls("Polyline"))
        if (call.Pen.Color == Teal && (planePens.empty() || !(planePens.back() == call.Pen)))
            planePens.push_back(call.Pen);
    EXPECT_EQ(planePens, (std::vector<PenDesc>{{PenStyle::Solid, 3, Teal}, {PenStyle::Dash, 1, Teal}}));

    // two poles (circles with a dot: two ellipses each) and one lineation square with
    // its second mark, each in the legend too
    int poles = 0;
    int lineations = 0;
    for (const DcCall& call : Symbols(drawn.Dc)) {
        poles += call.Pen.Color == Teal && call.Name == "Ellipse";
        lineations += call.Pen.Color == Purple && call.Name == "Polygon";
    }
    EXPECT_EQ(poles, 2 * 2 * 2);
    EXPECT_EQ(lineations, 2);
    // the legend: selected entries only, one line each; (0.68, -0.95) -> (285.4, 337.25)
    EXPECT_EQ(TextsAt(drawn.Dc)[4], "TextOut 285,322 'A'");
    EXPECT_EQ(TextsAt(drawn.Dc)[5], "TextOut 285,337 'F'");
    EXPECT_EQ(TextsAt(drawn.Dc)[6], "TextOut 358,322 'G'");
    // the legend's plane samples after text and pole: (0.87, -0.81) to (1.07, -0.81)
    // -> (314.85, 315.55) to (345.85, 315.55); the second line 0.1 lower
    EXPECT_EQ(LinesIn(drawn.Dc, Teal), (Texts{"315,316-346,316", "315,331-346,331"}));
}

// Scales worked by a separate model of the axis rule (range / 10 -> step of 2, 5
// or 10 times a power of ten, limits widened to whole steps), the fixed bounds
// and the tick walk v = v + step; tick y = round(345 - 155 (v - min) / (max - min)).
TEST(AnisoViewStereo, ColorScaleRangesAndLabels) {
    DefaultFactors factors;
    struct Case {
        const char* name;
        int16_t entry;
        std::vector<double> values;
        Range axis;
        Texts labels;
        const char* title;
    };
    const Case cases[] = {
        {"ShapeT", 8, {0.2, 0.5}, {-1, 1, -1, 0.5, 0.1}, {"-1.0", "-0.5", " 0.0", " 0.5", " 1.0"}, "T"},
        {"Declination",
         12,
         {10, 20},
         {0, 360, 0, 30, 10},
         {" 0", " 30", " 60", " 90", " 120", " 150", " 180", " 210", " 240", " 270", " 300", " 330", " 360"},
         "Kmax_Dec [deg]"},
        {"RunningNumber",
         0,
         {7, 7, 7},
         {0, 3, 0, 0.5, 0.1},
         {" 0.0", " 0.5", " 1.0", " 1.5", " 2.0", " 2.5", " 3.0"},
         "#"},
        // 0.0012 + 4 x 0.0002 drifts; labels are divided by 1E-03
        {"Kmean",
         3,
         {1.25e-3, 2.65e-3},
         {0.0011999999999999992, 0.0027999999999999982, 0.0011999999999999992, 0.00019999999999999987,
          9.999999999999994e-05},
         {" 1.2", " 1.4", " 1.6", " 1.8", " 2.0", " 2.2", " 2.4", " 2.6", " 2.8"},
         "Kmean [E-03 SI]"},
        // -0.6 + 3 x 0.2 leaves a negative residue that prints as "-0.0"
        {"ResidueE",
         11,
         {-0.45, 0.62},
         {},
         {"-0.6", "-0.4", "-0.2", "-0.0", " 0.2", " 0.4", " 0.6", " 0.8"},
         "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AnisoSpecimen> records;
        for (double v : c.values) {
            AnisoSpecimen s = Shown();
            s.Re.Kmean = v;
            s.Factor[5] = static_cast<float>(v);
            s.Factor[8] = static_cast<float>(v);
            s.Re.Dec[1] = v;
            records.push_back(s);
        }
        StereoOptions o = Plain();
        o.ColorCoding = true;
        o.ColorEntry = c.entry;
        Drawn drawn;
        Draw(drawn, records, o);
        Texts labels;
        std::string title;
        for (const DcCall& call : drawn.Dc.Calls("TextOut")) {
            if (call.Font.Escapement == 900)
                title = call.Text;
            else if (call.Font.Height == 13) // 14 x 0.9 = 12.6
                labels.push_back(call.Text);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(title, c.title);
        if (c.axis.Major != 0) {
            EXPECT_EQ(drawn.Axis.Min, c.axis.Min);
            EXPECT_EQ(drawn.Axis.Max, c.axis.Max);
            EXPECT_EQ(drawn.Axis.MinTick, c.axis.MinTick);
            EXPECT_EQ(drawn.Axis.Major, c.axis.Major);
            EXPECT_EQ(drawn.Axis.Minor, c.axis.Minor);
        }
    }
}

// "Default": one column per checked direction, white at the bottom (y 345) and
// full colour at the top (y 190); with Kmax alone x = X0 + r + 65 - 10 = 390, its
// column 400..410 and labels right-aligned at (395, y + 5); title turned at (345, 267.5 -> 268). Fills:
// T = 0.2 on -1..1 gives 0.6 of red over white: (255, 102, 102). The selected
// record stays yellow and is not numbered.
TEST(AnisoViewStereo, ColorScaleDefaultColumnsAndFills) {
    DefaultFactors factors;
    std::vector<AnisoSpecimen> records(2, Shown());
    records[0].Selected = true;
    records[1].Factor[5] = 0.2f;
    StereoOptions o = Plain();
    o.ColorCoding = true;
    o.ColorEntry = 8;
    o.K = {false, true, false, false};
    Drawn drawn;
    Draw(drawn, records, o);
    // only the top line (i = r = 155) is the full colour
    EXPECT_EQ(LinesIn(drawn.Dc, Red), (Texts{"400,190-410,190"}));
    const Texts white = LinesIn(drawn.Dc, White);
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(white.front(), "400,345-410,345");
    const Texts black = LinesIn(drawn.Dc, 0);
    EXPECT_NE(std::find(black.begin(), black.end(), "400,345-410,345"), black.end()); // tick of -1
    EXPECT_EQ(TextsAt(drawn.Dc)[4], "TextOut 395,350 '-1.0'");
    const DcCall title = drawn.Dc.Calls("TextOut").back();
    EXPECT_EQ(title.Describe(), "TextOut 345,268 'T'");
    EXPECT_EQ(title.Font.Weight, 600);
    EXPECT_EQ(title.TextAlign, 30);
    EXPECT_EQ(Fills(Symbols(drawn.Dc)), (std::vector<ColorRef>{RGB(255, 102, 102), Yellow}));

    // "Rainrow": one column at 400..410 whatever is checked, labels at 395 (with
    // three directions "Default" would put them at 375)
    o.Rainbow = true;
    o.K = {false, true, true, true};
    Drawn rainbow;
    Draw(rainbow, records, o);
    EXPECT_EQ(LinesIn(rainbow.Dc, 0xFF0000).front(), "400,345-410,345"); // blue at the bottom
    EXPECT_EQ(TextsAt(rainbow.Dc)[4], "TextOut 395,350 '-1.0'");
}

// Fault pinned: the scale went by the factor slot, not the factor in it: T in
// slot 1 gave Min 1 above Max 0.52, no tick labels and the title "L". The
// range follows the factor code as the XY panes' does; the title is the slot's
// current name.
TEST(AnisoViewStereo, ColorScaleFollowsTheFactorInTheSlot) {
    DefaultFactors factors;
    struct Case {
        const char* name;
        int slot;
        int16_t code;
        const char* label;
        std::vector<double> values;
        Range axis;
        const char* title;
    };
    const Case cases[] = {
        {"TInSlotOne", 1, 31, "T", {0.2, 0.52}, {-1, 1, -1, 0.5, 0.1}, "T"},
        {"UInSlotEight", 8, 32, "Ux", {-0.3, 0.4}, {-1, 1, -1, 0.5, 0.1}, "Ux"},
        // values below 1 in slot 1 keep their own minimum: raw 0.06 -> step
        // 0.1; floor(-4.8) = -5 and (round(1.2) + 1) = 2 steps
        {"BelowOneInSlotOne", 1, 9, "Lx", {-0.48, 0.12}, {-0.5, 0.2, -0.5, 0.1, 0.02}, "Lx"},
        // P from 1 up in slot 1: the lower bound 1; raw 0.031 -> step 0.05, 27 steps
        {"PInSlotOne", 1, 4, "Pk", {1.01, 1.31}, {1, 1.35, 1, 0.05, 0.01}, "Pk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnisoSet = DefaultAnisoSettings();
        AnisoSet.FactorIndex[c.slot] = c.code;
        AnisoSet.FactorLabel[c.slot] = c.label;
        std::vector<AnisoSpecimen> records;
        for (double v : c.values) {
            AnisoSpecimen s = Shown();
            s.Factor[c.slot] = static_cast<float>(v);
            records.push_back(s);
        }
        StereoOptions o = Plain();
        o.ColorCoding = true;
        o.ColorEntry = static_cast<int16_t>(c.slot + 3);
        Drawn drawn;
        Draw(drawn, records, o);
        EXPECT_NEAR(drawn.Axis.Min, c.axis.Min, 1e-12);
        EXPECT_NEAR(drawn.Axis.Max, c.axis.Max, 1e-12);
        EXPECT_NEAR(drawn.Axis.MinTick, c.axis.MinTick, 1e-12);
        EXPECT_NEAR(drawn.Axis.Major, c.axis.Major, 1e-12);
        int labels = 0;
        std::string title;
        for (const DcCall& call : drawn.Dc.Calls("TextOut")) {
            if (call.Font.Escapement == 900)
                title = call.Text;
            else if (call.Font.Height == 13)
                ++labels;
        }
        EXPECT_GE(labels, 5);
        EXPECT_EQ(title, c.title);
    }
}

// With no unselected record shown there is nothing to scale: no scale is drawn
// and the colour axis keeps its values. No checked direction: the title alone.
TEST(AnisoViewStereo, ColorScaleNeedsRecordsAndDirections) {
    std::vector<AnisoSpecimen> records(2, Shown());
    StereoOptions o = Plain();
    o.ColorCoding = true;
    o.ColorEntry = 0;
    for (AnisoSpecimen& r : records)
        r.Selected = true;
    Drawn none;
    Draw(none, records, o);
    EXPECT_EQ(TextsOf(none.Dc).size(), 4u);
    EXPECT_EQ(none.Axis.Max, -7);
    EXPECT_EQ(Fills(Symbols(none.Dc)), std::vector<ColorRef>(6, Yellow));

    records[1].Selected = false;
    o.K = {false, false, false, false};
    Drawn titleOnly;
    Draw(titleOnly, records, o);
    EXPECT_EQ(TextsOf(titleOnly.Dc), (Texts{"0", "90", "180", "270", "#"}));
    EXPECT_TRUE(LinesIn(titleOnly.Dc, Red).empty());
    EXPECT_EQ(titleOnly.Axis.Max, 1); // the one coded record

    o.Data = false; // coding needs the data layer
    o.K = {false, true, true, true};
    Drawn off;
    Draw(off, records, o);
    EXPECT_EQ(TextsOf(off.Dc).size(), 4u);
}

// 500 replicates per axis, filled and outlined in the axis colour (Kmax size 1),
// and three outlines, only after a bootstrap and for data sets of up to 100 records.
TEST(AnisoViewStereo, BootstrapLayerConditions) {
    GroupResultsReset reset;
    SizeBootLists();
    for (int i = 1; i <= 1000; ++i) {
        BootDirs1[i].Dec = 90, BootDirs1[i].Inc = 10;
        BootDirs2[i].Dec = 0, BootDirs2[i].Inc = 10;
        BootDirs3[i].Dec = 0, BootDirs3[i].Inc = 80;
    }
    for (int i = 1; i <= 200; ++i) {
        BootEllipse3[i].Dec = static_cast<float>(1.8 * i);
        BootEllipse3[i].Inc = 75;
    }
    struct Case {
        const char* name;
        bool valid;
        size_t records;
        int clouds;
    };
    const Case cases[] = {
        {"Hundred", true, 100, 500},
        {"HundredAndOne", true, 101, 0},
        {"NoBootstrapYet", false, 10, 0},
    };
    StereoOptions o = Plain();
    o.Data = false;
    o.Bootstrap = true;
    o.BootstrapEllipses = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootResultsValid = c.valid;
        Drawn drawn;
        Draw(drawn, std::vector<AnisoSpecimen>(c.records, Shown()), o);
        int perAxis[4] = {};
        for (const DcCall& call : Symbols(drawn.Dc))
            for (int k = 1; k <= 3; ++k)
                perAxis[k] += call.Brush.Color == (k == 1   ? Red
                                                   : k == 2 ? Green
                                                            : Blue) &&
                              call.Pen.Color == call.Brush.Color;
        EXPECT_EQ(perAxis[1], c.clouds);
        EXPECT_EQ(perAxis[2], c.clouds);
        EXPECT_EQ(perAxis[3], c.clouds);
        EXPECT_EQ(PolylinesIn(drawn.Dc, 0x800000) > 0, c.clouds > 0);
    }
    // the cloud of Kmax has size 1, the others 3: at the centre (180, 190) the
    // square spans 179.5..180.5 -> 180..180, the circle 178.5..181.5 -> 178..182
    BootDirs1[1].Inc = 90;
    BootDirs3[1].Inc = 90;
    BootResultsValid = true;
    Drawn drawn;
    Draw(drawn, {Shown()}, o);
    EXPECT_EQ(Symbols(drawn.Dc)[0].Describe(), "Polygon 180,190,180,190,180,190,180,190");
    EXPECT_EQ(Symbols(drawn.Dc)[2].Describe(), "Ellipse 178,188,182,192");
}

// Mean directions for any group, white with a pen of 2 (sizes 9 x 1.3 = 11.7 -> 12,
// 9 x 1.5 = 13.5 -> 14); their ellipses only from five records on.
TEST(AnisoViewStereo, MeanLayersFollowGroupSize) {
    GroupResultsReset reset;
    GroupMean = {};
    const double dec[3] = {90, 0, 0};
    const double inc[3] = {0, 0, 90};
    for (int k = 1; k <= 3; ++k) {
        GroupMean.Re.Dec[k] = dec[k - 1];
        GroupMean.Re.Inc[k] = inc[k - 1];
        GroupMean.Re.EllA[k] = 10;
        GroupMean.Re.EllB[k] = 5;
    }
    // column k is direction k in (north, east, down)
    GroupMean.Re.Vec(2, 1) = 1; // Kmax east
    GroupMean.Re.Vec(1, 2) = 1; // Kint north
    GroupMean.Re.Vec(3, 3) = 1; // Kmin down
    struct Case {
        const char* name;
        int16_t groupN;
        size_t means;
        bool ellipses;
    };
    const Case cases[] = {{"Empty", 0, 0, false}, {"Four", 4, 3, false}, {"Five", 5, 3, true}};
    StereoOptions o = Plain();
    o.Data = false;
    o.Mean = true;
    o.MeanEllipses = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupMean.GroupN = c.groupN;
        Drawn drawn;
        Draw(drawn, {}, o);
        const std::vector<DcCall> symbols = Symbols(drawn.Dc);
        ASSERT_EQ(symbols.size(), c.means);
        if (c.means > 0) {
            EXPECT_EQ(Fills(symbols), (std::vector<ColorRef>{White, White, White}));
            EXPECT_EQ(symbols[0].Pen, (PenDesc{PenStyle::Solid, 2, Red}));
            EXPECT_EQ(symbols[0].Describe(), "Polygon 329,184,329,196,341,196,341,184"); // 335 -/+ 6
            EXPECT_EQ(symbols[2].Describe(), "Ellipse 173,183,187,197");
        }
        EXPECT_EQ(PolylinesIn(drawn.Dc, Blue) > 0, c.ellipses);
    }
    // the ellipses stand without the mean symbols
    GroupMean.GroupN = 5;
    o.Mean = false;
    Drawn drawn;
    Draw(drawn, {}, o);
    EXPECT_TRUE(Symbols(drawn.Dc).empty());
    EXPECT_GT(PolylinesIn(drawn.Dc, Green), 0);
}

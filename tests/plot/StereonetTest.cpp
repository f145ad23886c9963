#include "Stereonet.h"

#include "RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The main window's net: centre (180, 180), 340 across, radius 170.
const NetPlacement MainNet{180, 180, 340, 340, 2};

std::vector<std::string> Lines(const RecordingDeviceContext& dc) {
    std::vector<std::string> out;
    for (const std::string& call : dc.Drawing())
        if (call.rfind("MoveToEx", 0) == 0 || call.rfind("LineTo", 0) == 0)
            out.push_back(call);
    return out;
}

} // namespace

// Circle: bounding box 180 -/+ 170. Labels: device = (180 + 170 u, 180 - 170 v), so
// "0" at (0, 1.02) -> (180, 6.6) -> (180, 7); "90" at (1.02, -0.03) -> (353.4, 185.1);
// "180" at (0, -1.01) -> (180, 351.7); "270" at (-1.02, -0.03) -> (6.6, 185.1).
TEST(Stereonet, NetFrameCircleAndLabels) {
    RecordingDeviceContext dc;
    DrawNetFrame(dc, MainNet, 0, 12);
    const std::vector<std::string> drawing = dc.Drawing();
    ASSERT_EQ(drawing.size(), 1u + 4u + 36u * 2u);
    EXPECT_EQ(drawing[0], "Ellipse 10,10,350,350");
    EXPECT_EQ(drawing[1], "TextOut 180,7 '0'");
    EXPECT_EQ(drawing[2], "TextOut 353,185 '90'");
    EXPECT_EQ(drawing[3], "TextOut 180,352 '180'");
    EXPECT_EQ(drawing[4], "TextOut 7,185 '270'");

    const std::vector<DcCall> texts = dc.Calls("TextOut");
    const int alignments[] = {30, 24, 6, 26};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].TextAlign, alignments[i]);
        EXPECT_EQ(texts[i].Font.Height, 12);
        EXPECT_EQ(texts[i].Font.FaceName, "Arial");
        EXPECT_EQ(texts[i].Font.Weight, 400);
    }
    const DcCall circle = dc.Calls("Ellipse")[0];
    EXPECT_EQ(circle.Pen.Width, 2);
    EXPECT_TRUE(circle.Brush.Null);
    EXPECT_TRUE(dc.Problems().empty());
}

// Any coordinate system gets the same four labels: the frame takes none.
TEST(Stereonet, NetFrameLabelsAreFixed) {
    RecordingDeviceContext dc;
    DrawNetFrame(dc, {0, 0, 100, 100, 2}, 0xFF, 10);
    std::vector<std::string> texts;
    for (const DcCall& call : dc.Calls("TextOut"))
        texts.push_back(call.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "90", "180", "270"}));
}

// Ticks of size 5 * 340 / 340 = 5 (half 2.5), equal-area radius r = sqrt(1 - sin I)
// with pi the float 3.1415927 and degrees over the float 57.29578. Worked per tick:
// device (180 + 170 r sin D', 180 - 170 r cos D'), rounded to a 32-bit float, then
// the symbol's ends +-2.5, halves to even.
//   I=10 D=0:   r = 0.909038, y = 25.4634           -> 178..182 at y 25
//   I=10 D=180: x = 180.0000056670 (sin of 180/57.29578 is not 0); as a float 180.0,
//               so the right end 182.5 -> 182 (the double would give 183)
//   I=10 D=90:  x = 334.5366, y = 179.9999971665 -> float 180.0 -> 178..182
//               (the double's lower end 177.4999971665 would round to 177)
//   I=10 D=270: y = 180.0000085006 -> float 180.00001526 -> ends 178 and 183
//   I=90: all four at the centre, a cross 178..182.
TEST(Stereonet, NetFrameTicksThroughFloatPositions) {
    RecordingDeviceContext dc;
    DrawNetFrame(dc, MainNet, 0, 12);
    const std::vector<std::string> lines = Lines(dc);
    ASSERT_EQ(lines.size(), 72u);
    const std::vector<std::string> firstFour = {
        "MoveToEx 178,25",  "LineTo 182,25",  // I 10, D 0: horizontal tick
        "MoveToEx 178,335", "LineTo 182,335", // D 180
        "MoveToEx 335,178", "LineTo 335,182", // D 90: vertical tick
        "MoveToEx 25,178",  "LineTo 25,183",  // D 270
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), firstFour);
    const std::vector<std::string> centre = {
        "MoveToEx 178,180", "LineTo 182,180", "MoveToEx 178,180", "LineTo 182,180",
        "MoveToEx 180,178", "LineTo 180,182", "MoveToEx 180,178", "LineTo 180,182",
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()), centre);
    for (const DcCall& call : dc.Calls("LineTo"))
        EXPECT_EQ(call.Pen.Width, 1);
}

// 5 * 300 / 340 = 4.41 -> ticks of 4: the I = 90 cross spans 148..152 around (150, 150).
TEST(Stereonet, NetFrameTickSizeFollowsDiameter) {
    RecordingDeviceContext dc;
    DrawNetFrame(dc, {150, 150, 300, 300, 2}, 0, 12);
    const std::vector<std::string> lines = Lines(dc);
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[68], "MoveToEx 150,148");
    EXPECT_EQ(lines[69], "LineTo 150,152");
}

// Circle symbol (code 3, size 10) at the projected point; positions worked by hand on
// the main net: inclination 0 lies on the primitive circle (r = 1), 90 at the centre.
TEST(Stereonet, PlotDirectionPlacesTheSymbol) {
    struct Case {
        const char* name;
        double dec, inc;
        const char* ellipse;
    };
    const Case cases[] = {
        {"East", 90, 0, "Ellipse 345,175,355,185"},
        {"North", 0, 0, "Ellipse 175,5,185,15"},
        {"Down", 123, 90, "Ellipse 175,175,185,185"},
        // r = sqrt(1 - sin 30) = 0.70711: y = 180 + 120.21 = 300.21
        {"South30", 180, 30, "Ellipse 175,295,185,305"},
        // no hemisphere change: -30 is drawn by its |I| at its own declination
        {"UpperSouth30", 180, -30, "Ellipse 175,295,185,305"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDeviceContext dc;
        int32_t penWidth = 0;
        PlotDirection(dc, MainNet, c.dec, c.inc, 3, 10, 0xFF, 0, penWidth, 0);
        EXPECT_EQ(dc.Drawing(), std::vector<std::string>{c.ellipse});
        EXPECT_EQ(penWidth, 1); // a width of 0 is drawn as 1 and handed back
    }
}

/*
 * Tests the export of the combined graphics picture. DrawGraphicsPicture places the stereonet, the
 * histogram and two XY plots on one device through drawer callbacks, and GraphicsMetafile wraps
 * that drawing in a placeable metafile. NotingDrawers stands in for the real drawers: it records
 * each call's placement as text and draws one shape per pane. The tests compare these texts with
 * the expected clipboard, metafile and bitmap pages, check which checkbox values let a pane in,
 * and check the metafile's header bytes and word counts.
 */
#include "GraphicsExport.h"

#include "RecordingDeviceContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Six decimals, trailing zeros dropped: a position a few ulps off a whole unit
// reads as that unit.
std::string Number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    std::string text(buffer, end);
    // Trailing zeros go first and a bare dot after them, so "220.000000" becomes "220",
    // "12.800000" becomes "12.8", and "0.000000" becomes "0." and then "0". Fixed format with
    // precision 6 always writes a dot, so the zeros of the whole part are never stripped.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The layout cases use this form, for example "530,340 320x240": left and bottom, then width and
// height.
std::string Frame(const PlotFrame& f) {
    return Number(f.Left) + "," + Number(f.Bottom) + " " + Number(f.Width) + "x" + Number(f.Height);
}

// Drawers that note their arguments and mark their place on the device: the
// net's bounding box, a plot's frame.
struct NotingDrawers {
    Texts Notes;

    GraphicsPaneDrawers Drawers() {
        GraphicsPaneDrawers d;
        d.StereoDrawer = [this](DeviceContext& dc, const StereoPlacement& p) {
            Notes.push_back("stereo " + Number(p.X0) + "," + Number(p.Y0) + " d" + Number(p.Diameter) + " s" +
                            std::to_string(p.SymbolSize) + " f" + std::to_string(p.FontSize));
            // The ellipse is the net's bounding box, the centre plus or minus half the diameter
            // with fractions cut off. At 220,200 with d320 it runs from 60,40 to 380,360.
            const int r = static_cast<int>(p.Diameter / 2);
            dc.Ellipse(static_cast<int>(p.X0) - r, static_cast<int>(p.Y0) - r, static_cast<int>(p.X0) + r,
                       static_cast<int>(p.Y0) + r);
        };
        d.HistogramDrawer = [this](DeviceContext& dc, const PlotFrame& f, int16_t font) {
            Notes.push_back("histogram " + Frame(f) + " f" + std::to_string(font));
            MarkFrame(dc, f);
        };
        // The pane argument is the XY plot's pane number, so the notes read xy3 and xy4.
        d.XYPlotDrawer = [this](DeviceContext& dc, int16_t pane, const PlotFrame& f, int16_t symbol,
                                int16_t font) {
            Notes.push_back("xy" + std::to_string(pane) + " " + Frame(f) + " s" + std::to_string(symbol) +
                            " f" + std::to_string(font));
            MarkFrame(dc, f);
        };
        return d;
    }

    // The frame's Bottom is its lower edge, so the rectangle's top is Bottom minus Height. The
    // histogram at 530,340 320x240 is marked from 530,100 to 850,340.
    static void MarkFrame(DeviceContext& dc, const PlotFrame& f) {
        dc.Rectangle(static_cast<int>(f.Left), static_cast<int>(f.Bottom - f.Height),
                     static_cast<int>(f.Left + f.Width), static_cast<int>(f.Bottom));
    }
};

// All four boxes ticked, for the layout test, where pane choice is not under test.
const GraphicsPanes AllPanes{true, true, true, true};

} // namespace

TEST(GraphicsExport, LayoutsOfTheClipboardAndTheFiles) {
    // Positions and lengths are the base page's times the scale; sizes are
    // [size x scale] with halves to even: [8 x 1.6] = [12.8] = 13,
    // [10 x 1.6] = 16, [14 x 1.6] = [22.4] = 22.
    struct LayoutCase {
        const char* name;
        GraphicsLayout layout;
        int width, height;
        Texts notes;
    };
    const LayoutCase cases[] = {
        {"Clipboard",
         ClipboardGraphicsLayout(),
         900,
         800,
         {"stereo 220,200 d320 s8 f16", "histogram 530,340 320x240 f14", "xy3 60,620 320x200 s10 f14",
          "xy4 530,620 320x200 s10 f14"}},
        {"Metafile",
         FileGraphicsLayout(MetafileGraphicsScale),
         900,
         800,
         {"stereo 220,200 d320 s8 f14", "histogram 530,340 320x240 f14", "xy3 60,620 320x180 s10 f14",
          "xy4 530,620 320x180 s10 f14"}},
        {"Bitmap",
         FileGraphicsLayout(BitmapGraphicsScale),
         1440,
         1280,
         {"stereo 352,320 d512 s13 f22", "histogram 848,544 512x384 f22", "xy3 96,992 512x288 s16 f22",
          "xy4 848,992 512x288 s16 f22"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout.PageWidth, c.width);
        EXPECT_EQ(c.layout.PageHeight, c.height);
        // Fresh drawers and device for each case, so notes and calls from the previous layout do
        // not carry over.
        NotingDrawers noting;
        RecordingDeviceContext dc;
        DrawGraphicsPicture(dc, AllPanes, c.layout, noting.Drawers());
        EXPECT_EQ(noting.Notes, c.notes);
    }
}

TEST(GraphicsExport, ScaledPlacementRoundsMarksAndTexts) {
    // the combined picture's net at s = 1.6: [9 s] = [14.4] = 14, [16 s] = [25.6] = 26
    const StereoPlacement p = ScaledStereoPlacement(200, 200, 320, 9, 16, 1.6);
    EXPECT_DOUBLE_EQ(p.X0, 320);
    EXPECT_DOUBLE_EQ(p.Diameter, 512);
    EXPECT_EQ(p.SymbolSize, 14);
    EXPECT_EQ(p.FontSize, 26);
}

TEST(GraphicsExport, OnlyTickedBoxesPutTheirPanesInThePicture) {
    // box values: 0 clear, 1 ticked, 2 greyed
    struct PaneCase {
        const char* name;
        int stereo, histogram, xy1, xy2;
        Texts panes;
    };
    const PaneCase cases[] = {
        {"AllTicked", 1, 1, 1, 1, {"stereo", "histogram", "xy3", "xy4"}},
        {"XYPlot1Alone", 0, 0, 1, 0, {"xy3"}},
        {"GreyedLeftOut", 2, 1, 2, 1, {"histogram", "xy4"}},
        {"NoneTicked", 0, 2, 0, 2, {}},
    };
    for (const PaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotingDrawers noting;
        RecordingDeviceContext dc;
        DrawGraphicsPicture(dc, GraphicsPanesOf(c.stereo, c.histogram, c.xy1, c.xy2),
                            ClipboardGraphicsLayout(), noting.Drawers());
        Texts drawn;
        // Only the first word of each note, the pane's name, is kept, so the check covers which
        // panes were drawn and in what order.
        for (const std::string& note : noting.Notes)
            drawn.push_back(note.substr(0, note.find(' ')));
        EXPECT_EQ(drawn, c.panes);
        // Each noting drawer draws exactly one shape, so the number of recorded drawing calls
        // equals the number of panes drawn.
        EXPECT_EQ(dc.Drawing().size(), c.panes.size()) << "each pane draws on the one device";
    }
}

TEST(GraphicsExport, MetafileIsPlaceableNineByEightInchPage) {
    NotingDrawers noting;
    // Only the stereonet is ticked, so the body holds just its ellipse record.
    const std::string bytes = GraphicsMetafile(GraphicsPanesOf(1, 0, 0, 0),
                                               FileGraphicsLayout(MetafileGraphicsScale), noting.Drawers());
    // The file needs at least the 22-byte placeable header and the 18-byte metafile header before
    // fixed offsets are read.
    ASSERT_GT(bytes.size(), 22u + 18u);
    // key, handle 0, box 0, 0, 900, 800, 100 units per inch, 0, checksum 0x57D1
    EXPECT_EQ(HexBytes(bytes.substr(0, 22)),
              "D7 CD C6 9A 00 00 00 00 00 00 84 03 20 03 64 00 00 00 00 00 D1 57");
    // the metafile's own size field counts 16-bit words
    EXPECT_EQ(DWordAt(bytes, 22 + 6), (bytes.size() - 22) / 2);
    // after the 18-byte header: window extent 800, 900 (y first) and mapping mode 8
    EXPECT_EQ(HexBytes(bytes.substr(22 + 18, 18)), "05 00 00 00 0C 02 20 03 84 03 04 00 00 00 03 01 08 00");
    // the net's mark: an ellipse record (0x0418) of its bounding box
    EXPECT_NE(bytes.find(std::string("\x07\x00\x00\x00\x18\x04", 6)), std::string::npos);
    // The last six bytes are the end record: a size of 3 words and function 0.
    EXPECT_EQ(HexBytes(bytes.substr(bytes.size() - 6)), "03 00 00 00 00 00");
}

TEST(GraphicsExport, MetafileWithoutPanesIsAnEmptyPageOfTheSameSize) {
    NotingDrawers noting;
    // The histogram box is greyed (2), which counts as unticked, so nothing is drawn. The
    // clipboard layout still gives the same 900 by 800 box.
    const std::string bytes =
        GraphicsMetafile(GraphicsPanesOf(0, 2, 0, 0), ClipboardGraphicsLayout(), noting.Drawers());
    EXPECT_TRUE(noting.Notes.empty());
    EXPECT_EQ(HexBytes(bytes.substr(0, 22)),
              "D7 CD C6 9A 00 00 00 00 00 00 84 03 20 03 64 00 00 00 00 00 D1 57");
    // header, extent, mapping mode, end record: 9 + 5 + 4 + 3 words
    EXPECT_EQ(bytes.size(), 22u + 2 * (9 + 5 + 4 + 3));
    // 9 + 5 + 4 + 3 = 21 words, which matches (bytes.size() - 22) / 2.
    EXPECT_EQ(DWordAt(bytes, 22 + 6), 21u);
}

#include "PlotPaneMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const PlotFrame Pane{60, 245, 285, 205};
const PaneLimits DecInc{0, 360, 0, 90};

} // namespace

// Pixels to data: x 60..345 onto 0..360, y 245 (bottom)..40 onto 0..90; values
// from the linear map (px - 60) / 285 * 360 and (245 - py) / 205 * 90.
TEST(PlotPaneMouse, PaneToDataMapsTheFrameOntoTheBounds) {
    struct Case {
        const char* name;
        double px, py, xd, yd;
    };
    const Case cases[] = {
        {"LowerLeft", 60, 245, 0, 0},
        {"UpperRight", 345, 40, 360, 90},
        {"Centre", 202.5, 142.5, 180, 45},
        {"LeftMargin", 3, 250, -72, -2.1951219512195124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double xd = 0, yd = 0;
        PaneToData(Pane, DecInc, c.px, c.py, xd, yd);
        EXPECT_NEAR(xd, c.xd, 1e-9);
        EXPECT_NEAR(yd, c.yd, 1e-9);
    }
}

// Inside the bounds, edges included, the read-out shows; outside or before
// the first draw (every bound 0) it does not.
TEST(PlotPaneMouse, ReadOutShowsInsideDrawnBoundsOnly) {
    struct Case {
        const char* name;
        PaneLimits limits;
        double xd, yd;
        bool shows;
    };
    const Case cases[] = {
        {"Inside", DecInc, 180, 45, true},
        {"LowerEdge", DecInc, 0, 0, true},
        {"UpperEdge", DecInc, 360, 90, true},
        {"Left", DecInc, -0.001, 45, false},
        {"Above", DecInc, 180, 90.001, false},
        {"NeverDrawn", {}, 0, 0, false},
        {"EmptyXRange", {5, 5, 0, 90}, 5, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOutShows(c.limits, c.xd, c.yd), c.shows);
    }
}

// Kmean on X in exponent form with four significant digits, everything else
// fixed with three decimals; the list entries carry their leading blank.
TEST(PlotPaneMouse, ReadOutTexts) {
    EXPECT_EQ(XReadOut(" Kmean", 3, 1.234e-4), " Kmean =  123.4E-06");
    EXPECT_EQ(XReadOut(" P", 6, 1.0504), " P =  1.050");
    EXPECT_EQ(XReadOut(" #", 0, 2.5), " # =  2.500");
    EXPECT_EQ(YReadOut(" Kmean", 1.234e-4), " Kmean =  0.000");
    EXPECT_EQ(YReadOut(" T", -0.5), " T = -0.500");
}

// The rectangle selects the records the pane plotted, in use, of the shown
// system and, for the out-of-phase component, with that block; edges count
// as inside; everything else ends up unselected.
TEST(PlotPaneMouse, RectangleSelectsShownRecordsOnly) {
    struct Case {
        const char* name;
        double x, y; // the record's position in pane 4
        bool inUse;
        int16_t system;
        bool hasIm;
        bool plotted;
        bool selectedIn[3]; // by component 1, 2
    };
    const Case cases[] = {
        {"Inside", 5, 5, true, 2, true, true, {false, true, true}},
        {"OnLeftEdge", 1, 5, true, 2, true, true, {false, true, true}},
        {"OnUpperCorner", 9, 8, true, 2, true, true, {false, true, true}},
        {"Outside", 10, 5, true, 2, true, true, {false, false, false}},
        {"SetAside", 5, 5, false, 2, true, true, {false, false, false}},
        {"OtherSystem", 5, 5, true, 1, true, true, {false, false, false}},
        {"NoOutOfPhaseBlock", 5, 5, true, 2, false, true, {false, true, false}},
        {"NotPlottedStalePosition", 5, 5, true, 2, true, false, {false, false, false}},
    };
    const int16_t n = static_cast<int16_t>(std::size(cases));
    for (int16_t component : {1, 2}) {
        SpecimenList records;
        records.ReDim(n);
        PaneSelection pane{4, {}, 2, component};
        for (int16_t i = 1; i <= n; ++i) {
            const Case& c = cases[i - 1];
            records[i].PlotX[4] = c.x;
            records[i].PlotY[4] = c.y;
            records[i].InUse = c.inUse;
            records[i].ResultCoor = c.system;
            records[i].HasIm = c.hasIm;
            records[i].Selected = true;
            if (c.plotted)
                pane.PlottedRecords.push_back(i);
        }
        // corners given reversed: (9, 8) to (1, 2)
        const int count = SelectRecordsInRect(records, n, pane, 9, 8, 1, 2);
        int expected = 0;
        for (int16_t i = 1; i <= n; ++i) {
            const Case& c = cases[i - 1];
            SCOPED_TRACE(std::string(c.name) + " component " + std::to_string(component));
            const bool want = c.selectedIn[component];
            EXPECT_EQ(records[i].Selected, want);
            expected += want;
        }
        EXPECT_EQ(count, expected);
    }
}

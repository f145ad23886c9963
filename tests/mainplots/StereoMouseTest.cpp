#include "StereoMouse.h"

#include "Directions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The screen pane: centre (180, 190), diameter 310.
const StereoPlacement Pane{};

// Kmax north (0/0), Kint east (90/0), Kmin down, shown in the geographic system.
AnisoSpecimen Shown(const std::string& name) {
    AnisoSpecimen s;
    s.Name = name;
    s.InUse = true;
    s.ResultCoor = 2;
    s.Re.Dec[2] = 90;
    s.Re.Inc[3] = 90;
    s.Selected = true;
    return s;
}

std::vector<std::string> SelectedNames(const SpecimenList& list) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.UBound(); ++i)
        if (list[i].Selected)
            out.push_back(list[i].Name);
    return out;
}

} // namespace

// Pane points to net points and their read-out. Worked: r = 155; the centre is
// 0/90; (335, 190) lies on the circle at 90/0; a point half way north has
// inclination asin(1 - 0.5^2) = 48.59; (102.5, 267.5) is (-0.5, -0.5): r^2 = 0.5,
// inclination asin(0.5) = 30, declination 180 + 45 = 225. Outside the circle,
// and at the pane's corner (r^2 = 2.86), both texts are empty.
TEST(StereoMouse, ReadoutFollowsTheNet) {
    struct Case {
        const char* name;
        double x, y;
        const char* dec;
        const char* inc;
    };
    const Case cases[] = {
        {"Centre", 180, 190, "Dec =  0.0", "Inc =  90.0"},
        {"OnTheCircle", 335, 190, "Dec =  90.0", "Inc =  0.0"},
        {"JustOutside", 335.01, 190, "", ""},
        {"PaneCorner", 0, 0, "", ""},
        {"HalfWayNorth", 180, 112.5, "Dec =  0.0", "Inc =  48.6"},
        {"SouthWest", 102.5, 267.5, "Dec =  225.0", "Inc =  30.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double xn = 0, yn = 0;
        StereoNetCoordinates(Pane, c.x, c.y, xn, yn);
        const StereoReadout readout = StereoReadoutAt(xn, yn);
        EXPECT_EQ(readout.Dec, c.dec);
        EXPECT_EQ(readout.Inc, c.inc);
    }
}

// Shift 1, Ctrl 2, Alt 4, summed.
TEST(StereoMouse, ModifiersChooseTheAxes) {
    struct Case {
        const char* name;
        int shift;
        std::array<bool, 4> axes;
    };
    const Case cases[] = {
        {"None", 0, {false, true, true, true}},
        {"Shift", 1, {false, false, false, true}},
        {"Ctrl", 2, {false, true, false, false}},
        {"Alt", 4, {false, false, true, false}},
        {"ShiftCtrl", 3, {}},
        {"ShiftAlt", 5, {}},
        {"CtrlAlt", 6, {}},
        {"All", 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StereoSelectionAxes(c.shift), c.axes);
    }
}

// A rectangle round the east point selects by Kint: only shown records, the
// corners in either order, its edges inside; the old selection goes.
TEST(StereoMouse, RectangleSelectsShownRecords) {
    SpecimenList list;
    list.Append(Shown("A"));
    AnisoSpecimen aside = Shown("Aside");
    aside.InUse = false;
    list.Append(aside);
    AnisoSpecimen other = Shown("OtherSystem");
    other.ResultCoor = 4;
    list.Append(other);
    AnisoSpecimen noIm = Shown("NoOutOfPhase");
    list.Append(noIm);
    AnisoSpecimen far = Shown("Far");
    far.Re.Dec[2] = 100;
    far.Selected = false;
    list.Append(far);

    double ex = 0, ey = 0;
    ProjectDirection(2, 90, 0, ex, ey); // Kint's point, just inside x = 1
    StereoOptions o;
    struct Case {
        const char* name;
        int16_t component;
        int shift;
        double x1, y1, x2, y2;
        std::vector<std::string> selected;
    };
    const std::vector<std::string> shown{"A", "NoOutOfPhase"};
    const Case cases[] = {
        {"Drag", 1, 0, 0.9, -0.05, 1.1, 0.05, shown},
        {"Reversed", 1, 0, 1.1, 0.05, 0.9, -0.05, shown},
        {"LeftEdge", 1, 0, ex, ey, 1.1, 0.05, shown},
        {"AltTestsKint", 1, 4, 0.9, -0.05, 1.1, 0.05, shown},
        {"CtrlTestsKmax", 1, 2, 0.9, -0.05, 1.1, 0.05, {}},
        {"ShiftCtrl", 1, 3, -2, -2, 2, 2, {}},
        {"ComponentTwo", 2, 0, 0.9, -0.05, 1.1, 0.05, {"A"}},
    };
    list[1].HasIm = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= list.UBound(); ++i)
            list[i].Selected = true;
        o.Component = c.component;
        EXPECT_TRUE(SelectStereoRecords(list, 5, o, c.shift, c.x1, c.y1, c.x2, c.y2));
        EXPECT_EQ(SelectedNames(list), c.selected);
    }

    // Kint unchecked: Alt tests nothing; "Data" off: the selection stays
    o.Component = 1;
    o.K[2] = false;
    SelectStereoRecords(list, 5, o, 0, 0.9, -0.05, 1.1, 0.05);
    EXPECT_TRUE(SelectedNames(list).empty());
    o.Data = false;
    list[5].Selected = true;
    EXPECT_FALSE(SelectStereoRecords(list, 5, o, 0, -2, -2, 2, 2));
    EXPECT_EQ(SelectedNames(list), (std::vector<std::string>{"Far"}));
}

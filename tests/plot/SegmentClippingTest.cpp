/*
 * Checks segment intersection and polyline clipping against points worked by hand. Coords splits
 * point pairs into the 1-based List1 columns these functions take, and Zip joins them back for
 * comparison. IntersectSegments returns how many common points it found and fills ix and iy;
 * ClipPolylineToRect copies a polyline and inserts its crossings with an outline's edges, in the
 * order of the edges.
 */
#include "SegmentClipping.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Takes the x or the y of each pair, in order.
List1<double> Coords(const Points& points, bool wantX) {
    List1<double> out;
    for (const auto& p : points)
        out.Append(wantX ? p.first : p.second);
    return out;
}

// Reads indices 1 to x.UBound(), as List1 is 1-based; y needs at least as many entries as x.
Points Zip(const List1<double>& x, const List1<double>& y) {
    Points out;
    for (int i = 1; i <= x.UBound(); ++i)
        out.emplace_back(x[i], y[i]);
    return out;
}

} // namespace

// Segment pairs and their common points worked by hand.
TEST(SegmentClipping, IntersectSegmentsCases) {
    struct Case {
        const char* name;
        double s[8];
        Points expected;
    };
    // For collinear overlaps the rows expect the first segment's end before the second's start,
    // (10,0) then (5,0); collinear segments that only touch give one point, apart ones none.
    const Case cases[] = {
        {"Crossing", {0, 0, 10, 10, 0, 10, 10, 0}, {{5, 5}}},
        {"Parallel", {0, 0, 10, 0, 0, 1, 10, 1}, {}},
        {"TwoVerticals", {1, 0, 1, 5, 2, 0, 2, 5}, {}},
        {"CollinearOverlap", {0, 0, 10, 0, 5, 0, 20, 0}, {{10, 0}, {5, 0}}},
        {"CollinearTouching", {0, 0, 5, 0, 5, 0, 9, 0}, {{5, 0}}},
        {"CollinearVerticalOverlap", {2, 0, 2, 10, 2, 4, 2, 20}, {{2, 10}, {2, 4}}},
        {"CollinearApart", {0, 0, 1, 0, 2, 0, 3, 0}, {}},
        {"CrossingBeyondEnd", {0, 0, 4, 4, 0, 10, 10, 0}, {}},
        {"VerticalAndHorizontal", {3, 0, 3, 10, 0, 4, 10, 4}, {{3, 4}}},
        {"HorizontalAndVertical", {0, 4, 10, 4, 3, 0, 3, 10}, {{3, 4}}},
        {"MeetAtEndPoint", {0, 0, 5, 5, 5, 5, 10, 0}, {{5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List1<double> ix, iy;
        const auto& s = c.s;
        // A count of 0 leaves ix and iy unchecked, since the expected list is empty.
        const int16_t count = IntersectSegments(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], ix, iy);
        EXPECT_EQ(count, static_cast<int16_t>(c.expected.size()));
        if (count > 0) {
            EXPECT_EQ(Zip(ix, iy), c.expected);
        }
    }
}

// ix and iy start with (7,8): when no common point is found, nothing is appended and nothing is
// cleared.
TEST(SegmentClipping, IntersectSegmentsLeavesOutputAloneWhenNothingFound) {
    List1<double> ix, iy;
    ix.Append(7);
    iy.Append(8);
    EXPECT_EQ(IntersectSegments(0, 0, 10, 0, 0, 1, 10, 1, ix, iy), 0);
    EXPECT_EQ(Zip(ix, iy), (Points{{7, 8}}));
}

// Outline (0,0) (10,0) (10,10) (0,10); edges in this order, the closing edge
// (0,10)-(0,0) last, so a left-edge crossing follows a right-edge one.
TEST(SegmentClipping, ClipPolylineToRectInsertsCrossingsInEdgeOrder) {
    const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* name;
        Points polyline;
        Points expected;
    };
    // ox and oy start with 99, which no expected list holds, so the output is replaced rather than
    // appended to. CrossesRightThenLeft expects (10,5) before (0,5) although (0,5) lies nearer the
    // start, and PointOnOutline and the corner rows expect a crossing on the outline only once.
    const Case cases[] = {
        {"EntersThroughClosingEdge", {{-5, 5}, {5, 5}}, {{-5, 5}, {0, 5}, {5, 5}}},
        {"CrossesRightThenLeft", {{-5, 5}, {15, 5}}, {{-5, 5}, {10, 5}, {0, 5}, {15, 5}}},
        {"Inside", {{1, 1}, {9, 9}}, {{1, 1}, {9, 9}}},
        {"PointOnOutline", {{0, 5}, {5, 5}, {15, 5}}, {{0, 5}, {5, 5}, {10, 5}, {15, 5}}},
        {"ThroughCornerOnce", {{-5, -5}, {5, 5}}, {{-5, -5}, {0, 0}, {5, 5}}},
        {"DiagonalThroughTwoCorners", {{-5, -5}, {15, 15}}, {{-5, -5}, {0, 0}, {10, 10}, {15, 15}}},
        {"AlongBottomEdge", {{-5, 0}, {15, 0}}, {{-5, 0}, {0, 0}, {10, 0}, {15, 0}}},
        {"SinglePoint", {{3, 4}}, {{3, 4}}},
        {"ZeroLengthSegment", {{-5, 5}, {-5, 5}}, {{-5, 5}, {-5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List1<double> ox, oy;
        ox.Append(99);
        oy.Append(99);
        ClipPolylineToRect(Coords(c.polyline, true), Coords(c.polyline, false), Coords(square, true),
                           Coords(square, false), ox, oy);
        EXPECT_EQ(Zip(ox, oy), c.expected);
    }
}

// A star-shaped outline meets one segment in more than ten points; every crossing is kept.
TEST(SegmentClipping, ClipPolylineToRectKeepsMoreThanTenCrossings) {
    // The outline zigzags between y = -1 and y = 1 from x = 0 to 12, then drops to (12.5,-20); the
    // segment y = 0 from x = -1 to 13 crosses each of the twelve zigzag edges at a half unit, and
    // no other edge.
    Points zigzag;
    for (int i = 0; i <= 12; ++i)
        zigzag.emplace_back(i, (i % 2 == 0) ? -1.0 : 1.0);
    zigzag.emplace_back(12.5, -20);
    List1<double> ox, oy;
    ClipPolylineToRect(Coords({{-1, 0}, {13, 0}}, true), Coords({{-1, 0}, {13, 0}}, false),
                       Coords(zigzag, true), Coords(zigzag, false), ox, oy);
    // Start point, twelve crossings, end point.
    ASSERT_EQ(ox.UBound(), 1 + 12 + 1);
    // The crossings come in edge order, which here is increasing x: first 0.5, last 11.5.
    EXPECT_EQ(ox[2], 0.5);
    EXPECT_EQ(ox[13], 11.5);
}

/*
 * Tests the GDI-style drawing helpers by running each one on a RecordingDeviceContext, which logs
 * every call as text, and comparing that log with an expected sequence. The table tests check that
 * each helper creates its pen, brush or font, selects it, draws, selects the stock defaults again
 * and deletes what it created, in that order. Other tests check that coordinates round half to
 * even and that out-of-range input raises error 6 before any call is made. Further tests cover the
 * polyline point limit, the text state a label leaves behind, and PrintStatus on a Qt Canvas.
 */
#include "DrawPrimitives.h"
#include "Canvas.h"
#include "RecordingDeviceContext.h"
#include "RuntimeError.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Colours use the ColorRef layout, so Red's 0x0000FF is logged as 255 and Blue's 0xFF0000 as
// 16711680.
constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Blue = 0xFF0000;

} // namespace

TEST(DrawPrimitives, ObjectsAreCreatedSelectedRestoredAndDeletedInOrder) {
    // Handle numbers: created objects count from 1; stock objects are 1000 + index
    // (1005 null brush, 1000 white brush, 1007 black pen: the defaults).
    struct Case {
        const char* name;
        std::function<void(DeviceContext&)> draw;
        Lines calls;
    };
    // Each expected list is the whole Described() log. For example, a circle at (10, 20) with
    // radius 5 gives Ellipse 5,15,15,25. A hollow circle still creates its solid brush but selects
    // the null stock brush 1005 instead. DrawRectangle wraps four edges, each with its own pen,
    // inside an outer pen 1; because x is 3 at both corners, two of the edges are zero length. The
    // rotated label differs from the plain one only by escapement 900.
    const Case cases[] = {
        {"CircleFilled",
         [](DeviceContext& dc) { DrawCircle(dc, 10, 20, 5, 0, Red, Blue, 2); },
         {"CreatePen 0,2,255", "CreateSolidBrush 16711680", "SelectObject 1", "SelectObject 2",
          "Ellipse 5,15,15,25", "SelectObject 1007", "SelectObject 1000", "DeleteObject 1",
          "DeleteObject 2"}},
        {"CircleHollowStillMakesItsBrush",
         [](DeviceContext& dc) { DrawCircle(dc, 10, 20, 5, 2, Red, 0, 1); },
         {"CreatePen 2,1,255", "CreateSolidBrush 0", "SelectObject 1", "GetStockObject 5",
          "SelectObject 1005", "Ellipse 5,15,15,25", "SelectObject 1007", "SelectObject 1000",
          "DeleteObject 1", "DeleteObject 2"}},
        {"Line",
         [](DeviceContext& dc) { DrawLine(dc, 1, 2, 30, 40, 1, Red, 1); },
         {"CreatePen 1,1,255", "SelectObject 1", "MoveToEx 1,2", "LineTo 30,40", "SelectObject 1007",
          "DeleteObject 1"}},
        {"FillRectangleCornerOrder",
         [](DeviceContext& dc) { FillRectangle(dc, 10, 20, 1, 2, 5, 0, Blue, 1); },
         {"CreatePen 5,1,0", "CreateSolidBrush 16711680", "SelectObject 1", "SelectObject 2",
          "Polygon 10,20,1,20,1,2,10,2", "SelectObject 1007", "SelectObject 1000", "DeleteObject 1",
          "DeleteObject 2"}},
        {"RectangleIsFourLinesInsideAnOuterPen",
         [](DeviceContext& dc) { DrawRectangle(dc, 3, 0, 3, 9, 0, Red, 1); },
         {"CreatePen 0,1,255", "SelectObject 1", "CreatePen 0,1,255", "SelectObject 2",
          "MoveToEx 3,0",      "LineTo 3,0",     "SelectObject 1",    "DeleteObject 2",
          "CreatePen 0,1,255", "SelectObject 3", "MoveToEx 3,0",      "LineTo 3,9",
          "SelectObject 1",    "DeleteObject 3", "CreatePen 0,1,255", "SelectObject 4",
          "MoveToEx 3,9",      "LineTo 3,9",     "SelectObject 1",    "DeleteObject 4",
          "CreatePen 0,1,255", "SelectObject 5", "MoveToEx 3,9",      "LineTo 3,0",
          "SelectObject 1",    "DeleteObject 5", "SelectObject 1007", "DeleteObject 1"}},
        {"Label",
         [](DeviceContext& dc) { DrawLabel(dc, "N", 10, 20, 14, "Arial", 600, Red, 30); },
         {"CreateFont 14,0,0,0,600,0,0,0,0 'Arial'", "SelectObject 1", "SetTextAlign 30", "SetTextColor 255",
          "TextOut 10,20 'N'", "SelectObject 1013", "DeleteObject 1"}},
        {"LabelRotated",
         [](DeviceContext& dc) { DrawLabelRotated(dc, "Counts", 5, 6, 16, "Arial", 400, 0, 30); },
         {"CreateFont 16,0,900,0,400,0,0,0,0 'Arial'", "SelectObject 1", "SetTextAlign 30", "SetTextColor 0",
          "TextOut 5,6 'Counts'", "SelectObject 1013", "DeleteObject 1"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingDeviceContext dc;
        row.draw(dc);
        // Described() includes the arguments of every call, so any extra, missing or reordered
        // call makes the row fail.
        EXPECT_EQ(dc.Described(), row.calls);
        EXPECT_EQ(dc.Problems(), Lines{});
    }
}

TEST(DrawPrimitives, CoordinatesRoundHalvesToEven) {
    // 2.5 -> 2, 3.5 -> 4, -0.5 -> 0, 1e9 + 0.5 -> 1e9.
    RecordingDeviceContext dc;
    // This earlier move sets the position that DrawLine must save into LastPoint.
    dc.MoveToEx(7, 8);
    // Drawing() lists only drawing calls, so the pen creation and selection do not appear in the
    // expected lines.
    DrawLine(dc, 2.5, 3.5, -0.5, 1000000000.5, 0, 0, 1);
    EXPECT_EQ(dc.Drawing(), (Lines{"MoveToEx 7,8", "MoveToEx 2,4", "LineTo 0,1000000000"}));
    EXPECT_EQ(LastPoint, (POINT{7, 8})) << "the previous position goes to LastPoint";
    // Sums are formed before rounding: 10 - 2.5 = 7.5 -> 8, 10 + 2.5 = 12.5 -> 12.
    dc.Clear();
    // With radius 2.5 about (10, 10), the box comes out 4 wide even though the diameter is 5,
    // because both edges round to even.
    DrawCircle(dc, 10, 10, 2.5, 0, 0, 0, 1);
    EXPECT_EQ(dc.Drawing(), (Lines{"Ellipse 8,8,12,12"}));
}

// In each case one coordinate, or a corner derived from a radius, falls outside the 32-bit int
// range, or the input is NaN. The helper must throw RuntimeError 6 "Overflow" while the recorder
// is still empty.
TEST(DrawPrimitives, OverflowRaisesErrorSixBeforeAnythingIsCreated) {
    struct Case {
        const char* name;
        std::function<void(DeviceContext&)> draw;
    };
    const Case cases[] = {
        {"LineEnd", [](DeviceContext& dc) { DrawLine(dc, 0, 0, 2147483647.5, 0, 0, 0, 1); }},
        {"CircleRadius", [](DeviceContext& dc) { DrawCircle(dc, 0, 0, 3e9, 0, 0, Red, 1); }},
        {"RectangleCorner", [](DeviceContext& dc) { DrawRectangle(dc, 0, 0, 1, -3e9, 0, 0, 1); }},
        {"FillRectangleCorner", [](DeviceContext& dc) { FillRectangle(dc, 0, 0, 1e10, 1, 0, 0, Red, 1); }},
        {"LabelPosition", [](DeviceContext& dc) { DrawLabel(dc, "A", 0, 5e9, 14, "Arial", 400, 0, 24); }},
        {"NotANumber", [](DeviceContext& dc) { DrawLine(dc, std::nan(""), 0, 0, 0, 0, 0, 1); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingDeviceContext dc;
        try {
            row.draw(dc);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 6);
            EXPECT_EQ(error.Description(), "Overflow");
        }
        // Calls() with no filter holds every recorded call, so an empty list shows the check
        // happened before even the pen was created.
        EXPECT_TRUE(dc.Calls().empty());
    }
    // The largest coordinate that fits still draws.
    RecordingDeviceContext dc;
    // 2147483647.4 rounds down to INT_MAX and -2147483648.0 is exactly INT_MIN, so both fit. In
    // the LineEnd case, 2147483647.5 rounds to the even 2147483648, which overflows.
    DrawLine(dc, 0, 0, 2147483647.4, -2147483648.0, 0, 0, 1);
    EXPECT_EQ(dc.Drawing().back(), "LineTo 2147483647,-2147483648");
}

// A List1 of points is passed in. Up to 32767 points are drawn; 32768 raises error 6 before
// anything is drawn.
TEST(DrawPrimitives, PolylineCountsItsPoints) {
    List1<POINT> points;
    RecordingDeviceContext dc;
    DrawPolyline(dc, points, 0, Red, 1);
    EXPECT_TRUE(dc.Calls().empty()) << "an empty list creates no pen";

    points.Append({1, 2});
    DrawPolyline(dc, points, 0, Red, 1);
    EXPECT_EQ(dc.Drawing(), (Lines{"Polyline 1,2"}));

    // The recorded Polyline carries an x and a y for each point, so 32767 points give 65534
    // arguments.
    points.ReDim(32767);
    dc.Clear();
    DrawPolyline(dc, points, 0, Red, 1);
    EXPECT_EQ(dc.Calls("Polyline").at(0).Args.size(), 2u * 32767);

    points.ReDim(32768);
    dc.Clear();
    try {
        DrawPolyline(dc, points, 0, Red, 1);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 6);
    }
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(DrawPrimitives, LabelAlignmentStaysSetForTheNextText) {
    RecordingDeviceContext dc;
    // Setting this before the label lets the test see whether DrawLabel changes the background
    // mode.
    dc.SetBkMode(BkMode::Transparent);
    DrawLabel(dc, "A", 1, 2, 14, "Arial", 400, Red, 30);
    // The recorder stamps this plain TextOut with the DC's current state, which shows that
    // DrawLabel leaves alignment 30 and the Red text colour in place.
    dc.TextOut(5, 5, "B");
    const DcCall next = dc.Calls("TextOut").back();
    EXPECT_EQ(next.TextAlign, 30);
    EXPECT_EQ(next.TextColor, Red);
    EXPECT_EQ(next.BkMode, BkMode::Transparent) << "the background mode is not touched";
}

// PrintStatus takes the back colour by reference. A value of 0 is replaced by the form's Window
// palette colour, and that colour is written back to the caller.
TEST(DrawPrimitives, PrintStatusPaintsTheWindowBackgroundAndKeepsTheToolTip) {
    QWidget form;
    QPalette palette = form.palette();
    // In ColorRef form, 192,192,192 is 0xC0C0C0, the value expected back in back.
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    form.setPalette(palette);
    Canvas* box = new Canvas(&form);
    box->SetSizePixels(200, 20);

    ColorRef back = 0;
    PrintStatus(*box, back, Red, "Ready", "First tip");
    EXPECT_EQ(back, 0xC0C0C0) << "0 is replaced by the form's background";
    // The far corner pixel (199, 19) is away from the text, so it shows the painted background.
    EXPECT_EQ(box->Image().pixel(199, 19), qRgb(192, 192, 192));
    EXPECT_EQ(box->ToolTipText(), "First tip");
    bool hasText = false;
    // The text is drawn in Red from the left, so finding one pure red pixel in the left half
    // proves the text was printed.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            hasText |= box->Image().pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(hasText);
    EXPECT_EQ(box->CurrentX(), 0);
    EXPECT_GT(box->CurrentY(), 0) << "one line printed";

    ColorRef white = 0xFFFFFF;
    // A non-zero back colour is used as given and left unchanged, and the text is black this time.
    PrintStatus(*box, white, 0, "Next", "");
    EXPECT_EQ(white, 0xFFFFFF);
    EXPECT_EQ(box->Image().pixel(199, 19), qRgb(255, 255, 255));
    EXPECT_EQ(box->ToolTipText(), "First tip") << "an empty tip keeps the previous one";
    EXPECT_FALSE(box->Image().pixelColor(0, 0) == QColor(255, 0, 0)) << "the box was cleared";
}

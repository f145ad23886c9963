#pragma once

#include "Arrays.h"
#include "DeviceContext.h"
#include "Stereonet.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

// The pen of a curve on the net, handed to DrawPolyline for every piece.
struct NetPen {
    int32_t Style = PenStyle::Solid;
    int16_t Width = 1;
    ColorRef Color = 0;
};

// A curve on the net sampled without a device: the pieces that DrawPolyline
// receives, in order, each with its pen style. Tracing reads nothing shared
// and writes only the trace, so curves can be traced on several threads and
// drawn afterwards in their order. A sample that raises an error ends the
// tracing: the pieces finished before it are kept and the error is raised
// when the trace is drawn.
struct NetCurveTrace {
    struct Piece {
        int32_t Style = PenStyle::Solid;
        size_t End = 0; // the piece's points run from the previous piece's End
    };
    std::vector<POINT> Points;
    std::vector<Piece> Pieces;
    std::exception_ptr Failure;
};

// Draws every piece of the trace with DrawPolyline in its style and the pen's
// width and colour, then raises the error that ended the tracing, if any.
void DrawNetCurve(DeviceContext& dc, const NetCurveTrace& trace, const NetPen& pen);

// The great circle normal to the pole (declination, inclination in degrees),
// sampled at t = 0, 1, 1 + step, ... <= 360 degrees (step 2: 181 points). Unless
// keepUpper, upper-hemisphere samples are drawn through their opposite direction, so
// the lower half-circle shows (twice). The curve is cut wherever the samples change
// side of the horizontal, never drawn as a chord across the net. A step below 1 is
// taken as 1.
void DrawCircleOnNet(DeviceContext& dc, const NetPlacement& net, int16_t step, bool keepUpper, double poleDec,
                     double poleInc, const NetPen& pen);
// The pieces DrawCircleOnNet draws with a pen of this style, into trace (replaced).
void TraceCircleOnNet(NetCurveTrace& trace, const NetPlacement& net, int16_t step, bool keepUpper,
                      double poleDec, double poleInc, int32_t style);

// One polyline through the directions decs[i], incs[i] (degrees) in list order, a
// negative inclination drawn at its opposite direction. Where the inclination
// changes sign the path is closed on the primitive circle at the last point's
// azimuth and resumed at the opposite point. Lists of unequal length are read up to
// the shorter; empty lists draw nothing.
void DrawDirectionPath(DeviceContext& dc, const NetPlacement& net, const List1<double>& decs,
                       const List1<double>& incs, const NetPen& pen);

// The confidence ellipse around principal direction `axis` (1 to 3, a column of
// vectors), semi-angle A (degrees) towards direction m and B towards j, with
// j = (axis mod 3) + 1 and m = (j mod 3) + 1, turned by -rotation degrees. Sampled every degree from 0 to 360
// after a first point at 0 (362 points), cut at the primitive circle like DrawCircleOnNet. Nothing for A = 0
// or B = 0. An axis outside 1..3 raises run-time error 9.
void DrawConfidenceEllipse(DeviceContext& dc, const NetPlacement& net, bool keepUpper, double semiA,
                           double semiB, double rotation, int16_t axis, const Arr2<double, 3, 3>& vectors,
                           const NetPen& pen);
// The pieces DrawConfidenceEllipse draws with a pen of this style, into trace (replaced).
void TraceConfidenceEllipse(NetCurveTrace& trace, const NetPlacement& net, bool keepUpper, double semiA,
                            double semiB, double rotation, int16_t axis, const Arr2<double, 3, 3>& vectors,
                            int32_t style);

/*
 * Finds where two segments meet and uses that to insert a polyline's crossings with a closed
 * outline. IntersectSegments puts each segment in slope-intercept or vertical form. It then
 * computes one candidate point or detects a collinear overlap, and keeps only points inside both
 * segments' boxes. Deliver reduces the result to at most two distinct points and writes them
 * 1-based into IX and IY. ClipPolylineToRect calls IntersectSegments for every polyline segment
 * against every outline edge, reusing one pair of buffers, and keeps each crossing of a segment
 * once.
 */
#include "SegmentClipping.h"

#include "PlotGeometry.h"

#include <vector>

namespace {

// y = M x + Q, or x = Q for a vertical (or zero-length) segment.
struct LineForm {
    bool Vertical;
    double M;
    double Q;
};

// Q comes from the two ends without first computing M. For (0, 1)-(2, 5): dx = 2, M = 4 / 2 = 2
// and Q = (2 * 1 - 0 * 5) / 2 = 1, giving y = 2x + 1.
LineForm LineOf(double xa, double ya, double xb, double yb) {
    const double dx = xb - xa;
    if (dx == 0)
        return {true, 0, xa};
    return {false, (yb - ya) / dx, (xb * ya - xa * yb) / dx};
}

struct Point2 {
    double X;
    double Y;
};

// Up to four ends can arrive from a collinear overlap, some equal. Only the first point and the
// first later one that differs from it are kept. An empty list returns 0 before ReDim, so the
// caller's buffers keep their old contents.
int16_t Deliver(const std::vector<Point2>& found, List1<double>& IX, List1<double>& IY) {
    if (found.empty())
        return 0;
    std::vector<Point2> out{found.front()};
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i].X != out[0].X || found[i].Y != out[0].Y) {
            out.push_back(found[i]);
            break;
        }
    }
    IX.ReDim(static_cast<int>(out.size()));
    IY.ReDim(static_cast<int>(out.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        IX[static_cast<int>(i) + 1] = out[i].X;
        IY[static_cast<int>(i) + 1] = out[i].Y;
    }
    return static_cast<int16_t>(out.size());
}

} // namespace

int16_t IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, List1<double>& IX, List1<double>& IY) {
    const LineForm a = LineOf(x1, y1, x2, y2);
    const LineForm b = LineOf(x3, y3, x4, y4);
    bool collinear = false;
    bool candidate = false;
    double x = 0;
    double y = 0;
    if (a.Vertical && !b.Vertical) {
        x = a.Q;
        y = b.M * x + b.Q;
        candidate = true;
    } else if (b.Vertical && !a.Vertical) {
        x = b.Q;
        y = a.M * x + a.Q;
        candidate = true;
    } else if (a.Vertical && b.Vertical) {
        collinear = a.Q == b.Q;
    } else if (a.M - b.M != 0) {
        x = (b.Q - a.Q) / (a.M - b.M);
        y = a.M * x + a.Q;
        candidate = true;
    } else {
        collinear = a.Q == b.Q;
    }

    std::vector<Point2> found;
    if (candidate) {
        // The line point counts only if it lies within both segments' bounding boxes, which ends
        // it on both segments.
        if (PointInRect(x, y, x1, y1, x2, y2) && PointInRect(x, y, x3, y3, x4, y4))
            found.push_back({x, y});
    } else if (collinear) {
        // Each end lying inside the other segment's box bounds the overlap. For (0, 0)-(4, 0) and
        // (2, 0)-(6, 0), this finds (4, 0) from the second end and (2, 0) from the third.
        if (PointInRect(x1, y1, x3, y3, x4, y4))
            found.push_back({x1, y1});
        if (PointInRect(x2, y2, x3, y3, x4, y4))
            found.push_back({x2, y2});
        if (PointInRect(x3, y3, x1, y1, x2, y2))
            found.push_back({x3, y3});
        if (PointInRect(x4, y4, x1, y1, x2, y2))
            found.push_back({x4, y4});
    }
    return Deliver(found, IX, IY);
}

void ClipPolylineToRect(const List1<double>& X, const List1<double>& Y, const List1<double>& PX,
                        const List1<double>& PY, List1<double>& OX, List1<double>& OY) {
    const int n = X.UBound();
    const int m = PX.UBound();
    OX.Erase();
    OY.Erase();
    List1<double> ix;
    List1<double> iy;
    // Segment i runs from point i to point i + 1, so the last point is appended once, after the
    // loop.
    for (int i = 1; i <= n - 1; ++i) {
        OX.Append(X[i]);
        OY.Append(Y[i]);
        const double sx1 = X[i], sy1 = Y[i], sx2 = X[i + 1], sy2 = Y[i + 1];
        std::vector<Point2> accepted;
        for (int j = 1; j <= m; ++j) {
            // The last vertex connects back to the first, which closes the outline.
            const int next = (j == m) ? 1 : j + 1;
            const int count = IntersectSegments(sx1, sy1, sx2, sy2, PX[j], PY[j], PX[next], PY[next], ix, iy);
            for (int k = 1; k <= count; ++k) {
                if (!PointInSegmentBox(ix[k], iy[k], sx1, sy1, sx2, sy2))
                    continue;
                bool repeated = false;
                for (const Point2& p : accepted)
                    repeated = repeated || Distance2D(p.X, p.Y, ix[k], iy[k]) == 0;
                if (!repeated)
                    accepted.push_back({ix[k], iy[k]});
            }
        }
        for (const Point2& p : accepted) {
            OX.Append(p.X);
            OY.Append(p.Y);
        }
    }
    // With n = 0 there is no segment and nothing to append, so OX and OY stay empty.
    if (n >= 1) {
        OX.Append(X[n]);
        OY.Append(Y[n]);
    }
}

#pragma once

#include "Arrays.h"

#include <cstdint>

// Common points of the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), double
// precision, exact comparisons, borders included: 0, 1 or 2 (the two ends of a
// collinear overlap). IX and IY are resized to 1..result; with 0 they are untouched.
int16_t IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, List1<double>& IX, List1<double>& IY);

// The polyline (X, Y) with, after each point, the crossings of the following
// segment with the closed outline (PX, PY) inserted, in outline-edge order (the
// closing edge last), not sorted along the segment. Crossings at a segment's ends
// and repeated points of one segment are left out. OX and OY are replaced.
// X must hold at least one point, PX at least two vertices.
void ClipPolylineToRect(const List1<double>& X, const List1<double>& Y, const List1<double>& PX,
                        const List1<double>& PY, List1<double>& OX, List1<double>& OY);

#pragma once

#include <cstdint>

// Small numeric helpers of the plots. Coordinates are doubles; comparisons are exact.

// True when value lies between a and b (either order): strictly, or bounds included.
bool InRange(double value, double a, double b, bool strict);

// True when lo < value < hi for the bounds a and b in either order.
bool StrictlyBetween(double value, double a, double b);

// True when (x, y) lies in the rectangle with corners (x1, y1), (x2, y2), border included.
bool PointInRect(double x, double y, double x1, double y1, double x2, double y2);

// For a point known to lie on the line through the segment: true when it lies
// strictly inside the segment. A zero-length segment gives false; for a vertical
// segment only y is tested, for a horizontal one only x.
bool PointInSegmentBox(double x, double y, double x1, double y1, double x2, double y2);

double Distance2D(double x1, double y1, double x2, double y2);

// The line through the points as y = k x + q; false (k, q untouched) when vertical.
bool LineSlopeOffset(double x1, double y1, double x2, double y2, double& k, double& q);

// The line through the points as a x + y = c; false (a, c untouched) when vertical.
bool LineCoefficients(double x1, double y1, double x2, double y2, double& a, double& c);

// Maps x so that x1 goes to X1 and x2 to X2, and y so that y1 goes to Y1 and y2 to Y2:
// X = x ((X2 - X1) / (x2 - x1)) + (X1 x2 - x1 X2) / (x2 - x1), Y likewise, in exactly
// this order of operations. X and Y may alias x and y. An empty range (x1 = x2 or
// y1 = y2) raises error 11 "Division by zero", or error 6 "Overflow" when the target
// range is empty as well, instead of giving infinities.
void MapPoint(double x, double y, double x1, double y1, double X1, double Y1, double x2, double y2, double X2,
              double Y2, double& X, double& Y);

// Rewrites the corners so that x1 <= x2 and y1 <= y2, each axis on its own.
void OrderRectCorners(double& x1, double& y1, double& x2, double& y2);

// Euclidean distance computed in double, returned in single precision.
// size x scale rounded to a whole size, halves to even ([12.8] = 13, [22.4] = 22);
// the sizes of marks and texts drawn at a scale. Beyond the 16-bit range raises
// run-time error 6 "Overflow".
int16_t ScaledSize(double size, double scale);

float Distance3D(double x1, double y1, double z1, double x2, double y2, double z2);

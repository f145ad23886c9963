#pragma once

// Round-numbered axis for the range minimum..maximum: a major step of 2, 5 or 10
// times a power of ten (about ten intervals), its minor step, and limits rounded
// outwards to whole steps. On return minimum and firstTick hold the lower limit
// (floor to the step) and maximum the upper limit, one step above the multiple
// nearest the old maximum (halves to even). Equal bounds scale by maximum / 10.
// A minimum above the maximum keeps the reversed order.
void AxisScale(double& minimum, double& maximum, double& firstTick, double& majorStep, double& minorStep);

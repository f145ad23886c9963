#pragma once

#include "DeviceContext.h"
#include "Stereonet.h"

#include <cstdint>

// The device point of a direction on the net: ProjectToDevice in whole units,
// halves to even. A point beyond 32-bit units raises run-time error 6.
POINT NetDevicePoint(const NetPlacement& net, double declination, double inclination);

// The unrounded device position of a sample vector w (any length) by the
// directions' own functions: VectorToDir, the opposite direction for an upward
// one (unless keepUpper), ProjectToDevice. inclination is the sample's own,
// before any opposite.
void ExactNetPosition(const NetPlacement& net, bool keepUpper, const double (&w)[3], double& x, double& y,
                      double& inclination);
// ExactNetPosition in whole units, as NetDevicePoint rounds: the reference that
// the fast points must match.
POINT ExactNetPoint(const NetPlacement& net, bool keepUpper, const double (&w)[3], double& inclination);

// Which code computes the fast points: Best and Avx2 take AVX2 where the
// processor has it (NetPointsAvx2Available), Scalar never. Both give the same
// points and the same Ok flags.
enum class NetPointPath { Best, Scalar, Avx2 };

// A sample's device point from FastNetPoints. Where Ok is false the fast path
// could not be sure and ExactNetPoint decides.
struct FastPoint {
    POINT At{};
    bool Ok = false;
};

// The device points of the samples (w0[i], w1[i], w2[i]), i < n, as
// ExactNetPoint gives them with keepUpper false, computed without its inverse
// and forward trigonometry on an equal-area net. Every point given Ok equals
// ExactNetPoint's; on a net of another projection type none is Ok.
void FastNetPoints(const NetPlacement& net, NetPointPath path, int n, const double* w0, const double* w1,
                   const double* w2, FastPoint* out);

// Whether this processor runs the AVX2 path.
bool NetPointsAvx2Available();

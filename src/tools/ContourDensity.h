#pragma once

#include "Arrays.h"
#include "ContourGrid.h"
#include "ContourNode.h"

#include <cstdint>
#include <functional>

// The density count of the contour window on the counting grid built with
// ContourGrid_Build(0, 300, 3): lattice nodes 0, 3, ..., 300 in both
// directions are counted, the nodes between them interpolated.

// The smoothing constant of the contour window's count.
extern int16_t ContourK;

enum class ContourCountStatus {
    Counted,
    // a kernel sum or the lattice mean left the float range (smoothing too large)
    OutOfRange,
    // every lattice sum is 0 (smoothing too strongly negative)
    Vanished,
};

struct ContourCountResult {
    ContourCountStatus Status = ContourCountStatus::Counted;
    int32_t NodesCounted = 0; // inside lattice nodes
    float MeanDensity = 0;    // lattice mean before normalisation
    float MaxDensity = 0;     // largest normalised density of an inside node
};

// Counts data(1..dataCount) with smoothing k: at every inside lattice node the
// float sum, in list order, of e^(k c²) (double) with c = |node · direction|
// rounded to float, each partial sum rounded to float. Rows, then columns are
// interpolated linearly between lattice nodes (an end value of 0 takes the
// other end's value, so the rims are filled flat), and every inside node is
// divided by the lattice mean. Each count starts from zero densities, so equal
// data give equal densities. On success writes Density of every node of the
// grid; on failure leaves the grid untouched.
// progress(insideNodesDone) runs on the calling thread only, with rising values
// ending at NodesCounted. threads: 0 picks one per core, 1 counts serially;
// the densities are the same for every thread count.
ContourCountResult ContourDensity_Count(ContourNodeGrid& grid, const List1<ContourNode>& data, int dataCount,
                                        int16_t k, const std::function<void(int32_t)>& progress = {},
                                        int threads = 0);

// e^x in double for -120 <= x <= 100, at most one unit in the last place from std::exp;
// vectorisable. Outside that range clamped to it (e^-120 and e^100 still
// leave a float sum unchanged or overflow it as the true value would).
double ContourDensity_Exp(double x);

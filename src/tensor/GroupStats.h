#pragma once

#include "AnisoSpecimen.h"
#include "ContourNode.h"
#include "MatrixMath.h"

#include <cstdint>

// The group results of the last redisplay, in the layout of a specimen record.
// GroupMean: GroupN, Re.K(1..3), Re.Vec, Re.Dec/Inc, Factor(1..8),
// FactorMean/FactorSD(0 Kmean, 1..8 factors) on every call; Re.EllA/EllB/EllC
// (Jelinek 95 % ellipses, degrees) only for groups of at least 5.
extern AnisoSpecimen GroupMean;
// GroupBoot.Re.EllA/EllB(1..3): bootstrap semi-angles in degrees, 0 when no
// bootstrap was computed.
extern AnisoSpecimen GroupBoot;

// True when the last call ran the bootstrap (2 to 100 tensors). Only then do
// the lists below hold directions: BootDirs1..3 1000 entries (replicates in
// 1..500), BootEllipse1..3 the 200 outline points about Kmax, Kint, Kmin
// (Dec and Inc only). Otherwise the lists are empty and GroupBoot's angles 0.
extern bool BootResultsValid;
extern List1<ContourNode> BootDirs1, BootDirs2, BootDirs3;
extern List1<ContourNode> BootEllipse1, BootEllipse2, BootEllipse3;

// Start-up: sizes BootDirs1..3 to 1000 and BootEllipse1..3 to 200 entries,
// none valid yet.
void SizeBootLists();

// The group statistics of the records 1..count that are in use and were last
// evaluated in coorSystem (for component 2: that also have an out-of-phase
// tensor): the mean of their Re.TensorCur with Jelinek ellipses, the
// bootstrap, and over the same records the mean and sample deviation of the
// shown component's Kmean (Re or Im) and of the eight factors (1E9 left out).
// Selection flags do not enter.
void ComputeGroupStatistics(const SpecimenList& specimens, int16_t count, int16_t coorSystem,
                            int16_t component);

// Mean tensor of the columns of tensors (6 x n), its principal values k(1..3),
// eigenvectors vec (columns, lower hemisphere) and directions; for n >= 5 the
// Jelinek 95 % ellipse semi-angles ellA, ellB and orientation ellC in degrees
// (left alone for n < 5; 90, 90, 0 for an axis whose principal value equals
// another, where the direction is not determined).
void GroupTensorStatistics(const Matrix& tensors, Arr2<double, 3, 3>& vec, Arr1<double, 6>& k,
                           Arr1<double, 3>& dec, Arr1<double, 3>& inc, Arr1<double, 3>& ellA,
                           Arr1<double, 3>& ellB, Arr1<double, 3>& ellC);

// 95 % critical value of F(2, n), n >= 1 (below 1 taken as 1): the published
// table to four decimals for n <= 20, fitted curves beyond.
double FCritical95(int16_t n);

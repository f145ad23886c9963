#pragma once

#include "Arrays.h"

// A 3 x 3 matrix of the bootstrap, indexed (row, column); vectors are columns.
using Mat3 = Arr2<double, 3, 3>;

// Eigenvalues (descending; of equal values the later moves forward) and
// eigenvectors (columns, signs as the rotations leave them) of the symmetric
// matrix, by cyclic Jacobi with at most 50 sweeps. Destroys the elements
// above the diagonal; those below are not read.
void Jacobi(Mat3& matrix, Arr1<double, 3>& values, Mat3& vectors);

// Outlines(p)(c, j): coordinate c of outline point p (1..nPoints) of the 95 %
// confidence region about axis j, from the replicate eigenvectors
// bootVectors(1..nBoot), all in the frame where mean axis j is coordinate
// axis j. A negative along-axis component bootVectors(r)(j, j) is turned
// positive in place. nPoints is a multiple of 4, at most 200; points 1 and
// nPoints/2 + 1 lie at the ends of the first semi-axis, nPoints/4 + 1 and
// 3 nPoints/4 + 1 at the ends of the second. A cloud without spread towards an
// axis gives a region of no width that way; one with no along-axis component
// gives every point at the axis itself.
void BootEllipses(List1<Mat3>& bootVectors, int nBoot, int nPoints, List1<Mat3>& outlines);

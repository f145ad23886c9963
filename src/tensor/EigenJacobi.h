#pragma once

#include "MatrixMath.h"

// Eigenvalues and eigenvectors of the symmetric matrix A (n >= 2) by cyclic
// Jacobi rotations with a shrinking threshold. D gets the eigenvalues on its
// diagonal in descending order (ties keep the diagonal's order) and zeros
// elsewhere; column k of V is the unit eigenvector of D(k, k), turned so that
// its last component is not negative. D and V are resized to A's shape.
// Stops after MaxJacobiSweeps sweeps, so a non-finite input cannot hang it
// (its result is then meaningless). Well separated 3 x 3 input ends within a
// few dozen sweeps, but a nearly isotropic one (diagonal 1 +- 1e-8, off-diagonal
// elements up to 1e-8) reaches the cap in about 40 % of random cases: the
// threshold rounds to 0 there and would only end by underflow, after up to ~700
// sweeps. What the capped solver returns is accurate to rounding all the same.
void EigenJacobi(const Matrix& A, Matrix& D, Matrix& V);

constexpr int MaxJacobiSweeps = 100;

#pragma once

#include "AnisoSettings.h"
#include "Arrays.h"
#include "MatrixMath.h"

#include <cstdint>

// The least-squares tensor of a rotating-specimen measurement: 640 readings, each
// the tensor projected on the field direction of its measuring position (64
// positions of 5.625 degrees per turn of the angle A; a second angle B turns
// 2.6 times as fast).

constexpr int Positions640 = 640;

// Fills the 640 x 6 design matrix M (sized by the caller): row i holds
// (L1², L2², L3², 2 L1 L2, 2 L2 L3, 2 L1 L3) of the unit field direction L of
// position i, starting StartAngle degrees and Turns turns past the zero position.
// pi enters as the float 3.1415927.
void Build640DesignMatrix(double StartAngle, int16_t Turns, Matrix& M);

// x / (1 - x / 3): the demagnetizing correction for a sphere.
void AdjustReading(double& x);

// x * (Multiplier / Divisor), the quotient rounded to a float; x unchanged when
// Divisor is 0.
void ScaleReading(double& x, float Divisor, float Multiplier);

// Fits the tensor to Readings + Offset (positions from -4.3 degrees): principal
// values with 95 % errors, confidence semi-angles EllA (Kmax: E13, Kint: E12,
// Kmin: E23) and EllB (E12, E23, E13), F statistics (F, F12, F23, F13), the
// demagnetizing correction when settings.DemagFac, then everything normalised by
// the mean absolute principal value; Tensor is in specimen coordinates.
// notRead and notWritten keep the argument order of the callers.
// Returns false, with non-finite outputs, for a degenerate fit: a singular
// design, two equal principal values or a perfect fit (no residual).
bool FitTensorFromReadings(const Arr1<double, Positions640>& Readings, double notRead, double Offset,
                           const AnisoSettings& settings, double& Kmean, double& KmeanErr,
                           TensorVector& Tensor, Arr1<double, 6>& K, Arr1<double, 6>& KErr,
                           Arr1<double, 3>& EllA, Arr1<double, 3>& EllB, Arr1<double, 3>& notWritten,
                           Arr0<double, 3>& FTest);

#pragma once

#include "MatrixMath.h"

#include <cstdint>

// Frame: x north, y east, z down. Declination D in degrees clockwise from
// north, inclination I in degrees positive downward. Degrees and radians
// convert with the float 57.29578 (and pi is the float 3.1415927), so results
// carry these constants in their last digits: due north reads D = -0.0000071.

// R (resized to 3 x 3) = right-hand rotation by angle degrees about the axis n
// (1 To 3, used as given, not normalised).
void AxisRotationMatrix(const Vector& n, double angle, Matrix& R);

// R (resized to 3 x 3) turns specimen coordinates into geographic ones for the
// orientation angles az, dip (degrees) and the parameters P1 to P3.
// P2 other than 0 or 90 ignores the dip. Any 16-bit parameters are accepted.
void SpecimenRotationMatrix(double az, double dip, int16_t P1, int16_t P2, int16_t P3, Matrix& R);

// (x, y, z) = r (cos I cos D, cos I sin D, sin I).
void DirToVector(double r, double D, double I, double& x, double& y, double& z);
// length of the vector, D and I of its direction. D is 180 minus an angle in
// (-180, 180], so it can stray a few millionths outside [0, 360).
void VectorToDir(double x, double y, double z, double& D, double& I, double& length);
// The same without the length (the vector is not normalised first).
void VectorToDecInc(double x, double y, double z, double& D, double& I);
// Dec(k), Inc(k) of column k of the 3 x 3 matrix M.
void ColumnsToDirections(const Matrix& M, Arr1<double, 3>& Dec, Arr1<double, 3>& Inc);

// Net point (x east, y north, radius 1) of a direction. type 0: linear
// (D / 90, I / 90); 1: equal angle; 2: equal area. An upper-hemisphere
// direction is drawn by |I| at its own declination. Other types write nothing.
void ProjectDirection(int16_t type, double D, double I, double& x, double& y);
// Direction whose equal-area point is (x, y); D in [0, 360). A point outside
// the net gives a negative inclination.
void UnprojectPoint(double x, double y, double& D, double& I);

// Angle between two directions in degrees, 0 to 180; equal directions give 0.
double AngleBetween(double D1, double I1, double D2, double I2);
// Angle between two lineations and the pole of the plane holding both (the
// direction of their cross product, not turned down; (0, 0) for equal ones).
void PlaneFromLineations(double D1, double I1, double D2, double I2, double& PoleD, double& PoleI,
                         double& Angle);
// Pole <-> plane: D2 = D - 180 (plus 360 when negative), I2 = 90 - I.
void PoleToPlane(double D, double I, double& D2, double& I2);
// An upward direction is replaced by its antipode.
void ToLowerHemisphere(double D, double I, double& D2, double& I2);

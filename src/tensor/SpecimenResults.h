#pragma once

#include "AnisoSpecimen.h"
#include "MatrixMath.h"

#include <cstdint>
#include <string>

// Coordinate systems of an evaluation (ResultCoor).
namespace CoorSystems {
constexpr int16_t Specimen = 1, Geographic = 2, Paleogeographic = 3, Tectonic = 4;
} // namespace CoorSystems

// Evaluates the component's tensor (1 Re, 2 Im) in coorSystem (1..4): writes
// Re.TensorCur, Re.Dec/Inc, the current planes and lineations 1 and 2,
// and ResultCoor = the system actually reached (0 when the specimen system is
// not available; 2 when the codes match no plane or lineation of the record).
// foliCode and lineCode are matched without regard to case; lineCode "0"
// means the strike line of the reference plane. foliPlane 1 turns the
// reference plane horizontal, 2 vertical. The tectonic system turns the
// lineation to north, or east when lineDirEast != 0; lineDirBoth != 0 lets it
// use the nearer end. Records of the program "Merux" hold geographic tensors.
// Re.Vec and Im.Vec are left as they are: they belong to the stored tensors.
// False, changing nothing, for component 2 without an out-of-phase tensor.
bool ComputeSpecimenResults(AnisoSpecimen& record, int16_t coorSystem, int16_t component,
                            const std::string& foliCode, const std::string& lineCode, int16_t foliPlane,
                            int16_t lineDirBoth, int16_t lineDirEast);

// Two foliation or lineation codes are the same code when they match letter
// for letter without regard to case (Windows-1252 letters included).
bool SameCode(const std::string& a, const std::string& b);

// R (3 x 3) that turns the plane (dip direction fAz, dip fDip) horizontal and
// keeps the lineation (lTr, lPl) at its trend; degrees. strikeFlag 90 takes
// fAz as a strike.
void OrientationMatrix(double fAz, double fDip, double lTr, double lPl, Matrix& R, int16_t strikeFlag);

// R = a turn about the downward vertical adding angle degrees to every declination.
void VerticalRotation(double angle, Matrix& R);

// The tensor vector with principal values k1..k3 and the directions (D1, I1)
// of k1 and (D3, I3) of k3, at float precision. Turns the four angles from
// degrees into radians in the caller's variables.
void TensorFromPrincipal(float k1, float k2, float k3, float& D1, float& I1, float& D3, float& I3,
                         TensorVector& tensor);

// Turns Re.Tensor and Im.Tensor by +90 degrees about the specimen's z axis.
void RotateSpecimenTensor(AnisoSpecimen& record);

#pragma once

#include "BootEllipses.h"
#include "MatrixMath.h"

// Parametric bootstrap of a group's mean tensor. tensors (6 x count) holds
// one tensor vector per column. The group's tensors are expressed in the
// principal frame of their mean; nBoot replicate groups of count pseudo-tensors
// are drawn with the component means and sample deviations there, reading
// GaussTable from entry 1 on every call (so results repeat exactly); the
// table is filled first if start-up has not done it.
// Writes: meanTensor, meanVectors (columns, descending, column 3 = 1 x 2),
// meanValues; bootTensors(r), bootVectors(r), bootValues(r) for r = 1..nBoot
// in the input frame, each replicate's axes in descending order; bootLimits
// (j, 1..2) the 2.5 % and 97.5 % limits of eigenvalue j (mean frame); and
// outlines(1..nPoints) (see BootEllipses) turned into the input frame.
// Lists must already hold nBoot and nPoints entries. For count <= 1 nothing
// is written. Prints the resampling time into the main window's status box 3
// when there is a main window. nBoot * count * 6 must not exceed the table.
void BootStrap(const Matrix& tensors, Mat3& meanTensor, Mat3& meanVectors, Arr1<double, 3>& meanValues,
               List1<Mat3>& bootTensors, List1<Mat3>& bootVectors, List1<Arr1<double, 3>>& bootValues,
               Arr2<double, 3, 2>& bootLimits, List1<Mat3>& outlines, int count, int nBoot, int nPoints);

// Each of the first n matrices A becomes R^T A R, with A and every partial
// sum rounded to float.
void RotTensors(List1<Mat3>& set, int n, const Mat3& R);
// Each of the first n matrices P becomes R^T P (its columns turned by R^T),
// rounded as RotTensors.
void RotVectors(List1<Mat3>& set, int n, const Mat3& R);
// limits(j, 1), limits(j, 2): the 2.5 % and 97.5 % quantiles of
// samples(1..n)(j): with h = p n, the mean of elements h and h + 1 of the
// sorted values when h is whole, else element trunc(h) + 1.
void BootPercentiles(const List1<Arr1<double, 3>>& samples, int n, Arr2<double, 3, 2>& limits);

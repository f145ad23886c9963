#pragma once

#include "Arrays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A matrix of doubles indexed (row, column), both from 1. Routines read the
// shape from the matrix itself. Up to 36 elements live inline, so the 3 x 3
// and 6 x 6 matrices of the evaluation never allocate.
// An index outside the shape raises run-time error 9.
class Matrix {
public:
    Matrix() = default;
    Matrix(int rows, int cols) { Resize(rows, cols); }
    Matrix(const Matrix& other) { *this = other; }
    Matrix& operator=(const Matrix& other);

    int Rows() const { return mRows; }
    int Cols() const { return mCols; }
    // Sets the shape; every element becomes 0.
    void Resize(int rows, int cols);

    double& operator()(int r, int c) { return Data()[Slot(r, c)]; }
    double operator()(int r, int c) const { return Data()[Slot(r, c)]; }
    // The Rows() x Cols() elements row by row, for loops whose indexes stay
    // inside the shape by construction.
    double* Elements() { return Data(); }
    const double* Elements() const { return Data(); }

private:
    size_t Slot(int r, int c) const {
        if (r < 1 || r > mRows || c < 1 || c > mCols)
            RaiseError(ErrorNumber::SubscriptOutOfRange, "Matrix", "Subscript out of range");
        return static_cast<size_t>((r - 1) * mCols + (c - 1));
    }
    double* Data() { return mHeap.empty() ? mInline.data() : mHeap.data(); }
    const double* Data() const { return mHeap.empty() ? mInline.data() : mHeap.data(); }

    int mRows = 0;
    int mCols = 0;
    std::array<double, 36> mInline{};
    std::vector<double> mHeap;
};

// A vector of doubles indexed from 1; an index outside raises run-time error 9.
// Up to 6 elements live inline, so the directions of the evaluation never allocate.
class Vector {
public:
    Vector() = default;
    explicit Vector(int length) { Size(length < 0 ? 0 : length); }
    Vector(std::initializer_list<double> items) {
        Size(static_cast<int>(items.size()));
        std::copy(items.begin(), items.end(), Data());
    }

    int Length() const { return mLength; }
    double& operator[](int i) { return Data()[Slot(i)]; }
    double operator[](int i) const { return Data()[Slot(i)]; }

private:
    void Size(int length) {
        mLength = length;
        if (static_cast<size_t>(length) > mInline.size())
            mHeap.assign(static_cast<size_t>(length), 0.0);
    }
    size_t Slot(int i) const {
        if (i < 1 || i > Length())
            RaiseError(ErrorNumber::SubscriptOutOfRange, "Vector", "Subscript out of range");
        return static_cast<size_t>(i - 1);
    }
    double* Data() { return mHeap.empty() ? mInline.data() : mHeap.data(); }
    const double* Data() const { return mHeap.empty() ? mInline.data() : mHeap.data(); }

    int mLength = 0;
    std::array<double, 6> mInline{};
    std::vector<double> mHeap;
};

// A symmetric tensor as K11, K22, K33, K12, K23, K13.
using TensorVector = Arr1<double, 6>;

// The 3 x 3 matrix of a fixed record field, and back.
Matrix ToMatrix(const Arr2<double, 3, 3>& m);
void FromMatrix(const Matrix& m, Arr2<double, 3, 3>& out);

// Shape mismatches below raise run-time error 999 with the source "Sub " and
// the routine's name, and compute nothing.

// B(j, i) = A(i, j). Description "Matrix dimension mismatch".
void Transpose(const Matrix& A, Matrix& B);
// B = A with a column negated when flag is set and its last element is below 0
// (a last element of exactly 0 keeps its sign). B may be A. Shapes that differ
// show the plain message box "Error 13" and write nothing.
void NormalizeColumnSigns(const Matrix& A, Matrix& B, bool flag);
// C = A B, summed in index order from 0. C must not be A or B.
void Mxmpy(const Matrix& A, const Matrix& B, Matrix& C);
// v = A u; v may be u.
void Mvmpy(const Matrix& A, const Vector& u, Vector& v);
// C = A B A^T with both stages rounded to 32-bit floats, so a rotated tensor
// carries float precision. C may be A or B.
void Mxabat(const Matrix& A, const Matrix& B, Matrix& C);
// flag != 1: M (3 x 3) from the tensor vector v; flag = 1: v from M.
void TensorVectorConvert(Matrix& M, TensorVector& v, int16_t flag);
// det(A) when row or col is 0, else the signed cofactor of (row, col), by
// expansion over permutations. More than 10 rows raises error 9.
double Cofactor(const Matrix& A, int16_t row, int16_t col);
// det = det(A); Ainv = A^-1 by the adjugate, or a copy of A when det = 0.
void InvertMatrix(const Matrix& A, Matrix& Ainv, double& det);
void ZeroVector(Vector& v);
void ZeroMatrix(Matrix& M);
// s = sum of u(i) v(i) in index order.
void Vvmpy(const Vector& u, const Vector& v, double& s);

// Radians. Where these return a constant, pi is the float 3.1415927.
// ArcSin takes |1 - x^2| under the root, so it is finite for any x but +-1.
double ArcSin(double x);
// Arguments beyond [-1, 1] (rounding of a cosine) are taken as -1 or 1.
double ArcCos(double x);
// Angle of the point (x, y) in (-pi, pi]; 0 for (0, 0).
double ArcTan2(double y, double x);

// The float constants of the direction arithmetic, widened to double.
constexpr double PiF = static_cast<double>(3.1415927f);
constexpr double DegF = static_cast<double>(57.29578f);

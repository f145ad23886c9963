/*
 * Dense matrix and vector arithmetic on 1-based Matrix and Vector objects, plus angle helpers for
 * the direction work. Every routine reads its shapes from its arguments, and the checked ones go
 * through CheckShape before anything is written. Mxabat is the sandwich product that rotates
 * tensors: it works on the raw row-major Elements() buffers through AbatElements and rounds both
 * of its stages to float. Cofactor expands determinants and signed cofactors over permutations,
 * and InvertMatrix builds the adjugate from it. TensorVectorConvert maps between the six-element
 * tensor vector and a symmetric 3 x 3 matrix.
 */
#include "MatrixMath.h"

#include "MessageBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Raises only when ok is false. The source becomes "Sub " plus the routine, so callers pass just
// the bare routine name.
void CheckShape(bool ok, const char* routine, const char* description = "Dimension mismatch") {
    if (!ok)
        RaiseError(ErrorNumber::DimensionMismatch, std::string("Sub ") + routine, description);
}

} // namespace

// Copies the shape and both stores. Data() picks the heap only when it is non-empty, so copying
// mHeap together with mInline keeps the copy reading from the same kind of store as the source.
Matrix& Matrix::operator=(const Matrix& other) {
    if (this == &other)
        return *this;
    mRows = other.mRows;
    mCols = other.mCols;
    mInline = other.mInline;
    mHeap = other.mHeap;
    return *this;
}

// Negative sizes clamp to 0. A 6 x 6 shape (36 elements) stays inline and empties the heap, so
// Data() switches back to mInline. A 7 x 6 shape (42 elements) moves to a fresh zeroed heap
// vector.
void Matrix::Resize(int rows, int cols) {
    mRows = rows < 0 ? 0 : rows;
    mCols = cols < 0 ? 0 : cols;
    const size_t count = static_cast<size_t>(mRows) * static_cast<size_t>(mCols);
    if (count <= mInline.size()) {
        // the inline elements past the shape are never read
        std::fill_n(mInline.begin(), count, 0.0);
        mHeap.clear();
    } else {
        mHeap.assign(count, 0.0);
    }
}

Matrix ToMatrix(const Arr2<double, 3, 3>& m) {
    Matrix out(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            out(i, j) = m(i, j);
    return out;
}

// Copies through the bounds-checked operator, so a source smaller than 3 x 3 raises the subscript
// error.
void FromMatrix(const Matrix& m, Arr2<double, 3, 3>& out) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            out(i, j) = m(i, j);
}

void Transpose(const Matrix& A, Matrix& B) {
    CheckShape(B.Rows() == A.Cols() && B.Cols() == A.Rows(), "Transpose", "Matrix dimension mismatch");
    for (int i = 1; i <= A.Rows(); ++i)
        for (int j = 1; j <= A.Cols(); ++j)
            B(j, i) = A(i, j);
}

// Each column's sign depends only on its bottom element: with flag set, a column ending in -0.4 is
// negated whole. The multiplier is taken before the inner loop writes, which is why B may be the
// same object as A.
void NormalizeColumnSigns(const Matrix& A, Matrix& B, bool flag) {
    if (A.Rows() != B.Rows() || A.Cols() != B.Cols()) {
        MsgBox("Error 13");
        return;
    }
    for (int j = 1; j <= A.Cols(); ++j) {
        const double multiplier = (flag && A(A.Rows(), j) < 0) ? -1.0 : 1.0;
        for (int i = 1; i <= A.Rows(); ++i)
            B(i, j) = A(i, j) * multiplier;
    }
}

void Mxmpy(const Matrix& A, const Matrix& B, Matrix& C) {
    CheckShape(B.Rows() == A.Cols() && C.Rows() == A.Rows() && C.Cols() == B.Cols(), "Mxmpy");
    for (int i = 1; i <= C.Rows(); ++i)
        for (int j = 1; j <= C.Cols(); ++j) {
            double s = 0;
            for (int k = 1; k <= A.Cols(); ++k)
                s = s + A(i, k) * B(k, j);
            C(i, j) = s;
        }
}

// Results go into the temporary t and reach v only at the end, so when v is u, later rows still
// read the original u.
void Mvmpy(const Matrix& A, const Vector& u, Vector& v) {
    CheckShape(v.Length() == A.Rows() && u.Length() == A.Cols(), "Mvmpy");
    Vector t(v.Length());
    for (int i = 1; i <= v.Length(); ++i) {
        double s = 0;
        for (int k = 1; k <= A.Cols(); ++k)
            s = s + A(i, k) * u[k];
        t[i] = s;
    }
    v = t;
}

namespace {

// The sum of x[l] * y[l] in order of l, in double.
template <int N, typename T> double Dot(const double* x, const T* y, int m) {
    // A positive N replaces the run-time count, so the loop has a constant trip count.
    if constexpr (N > 0)
        m = N;
    double s = 0;
#pragma GCC unroll 6
    for (int l = 0; l < m; ++l)
        s = s + x[l] * static_cast<double>(y[l]);
    return s;
}

// Mxabat on the elements; N > 0 fixes both dimensions at N so that the loops
// unroll. t1 holds m floats, t2 n * n.
template <int N>
void AbatElements(const double* a, const double* b, int n, int m, float* t1, float* t2) {
    if constexpr (N > 0)
        n = m = N;
    // For row i of A, t1[k] = sum over l of A(i,l) B(k,l), which is column i of B A^T. Then t2 at
    // row j, column i is row j of A dotted with t1, which equals (A B A^T)(j, i). Each stage is
    // cast to float.
    for (int i = 0; i < n; ++i) {
        const double* ai = a + i * m;
#pragma GCC unroll 6
        for (int k = 0; k < m; ++k)
            t1[k] = static_cast<float>(Dot<N>(ai, b + k * m, m));
#pragma GCC unroll 6
        for (int j = 0; j < n; ++j)
            t2[j * n + i] = static_cast<float>(Dot<N>(a + j * m, t1, m));
    }
}

} // namespace

// Stages the result in t2 rather than in C and copies it only at the end, which is what lets C be
// A or B.
void Mxabat(const Matrix& A, const Matrix& B, Matrix& C) {
    const int n = A.Rows();
    const int m = A.Cols();
    CheckShape(C.Rows() == n && C.Cols() == n && B.Rows() == m && B.Cols() == m, "Mxabat");
    // float on purpose: a rotated tensor must carry 32-bit precision
    constexpr int Inline = 6;
    std::array<float, Inline> t1Inline{};
    std::array<float, Inline * Inline> t2Inline{};
    std::vector<float> t1Heap, t2Heap;
    float* t1 = t1Inline.data();
    float* t2 = t2Inline.data();
    // Scratch stays on the stack up to 6 x 6. A larger n or m switches both buffers to heap
    // vectors of m and n * n floats.
    if (n > Inline || m > Inline) {
        t1Heap.assign(static_cast<size_t>(m), 0.0f);
        t2Heap.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
        t1 = t1Heap.data();
        t2 = t2Heap.data();
    }
    // Only the 3 x 3 case takes the fixed-size instantiation; every other shape, 6 x 6 included,
    // uses the run-time loop.
    if (n == 3 && m == 3)
        AbatElements<3>(A.Elements(), B.Elements(), n, m, t1, t2);
    else
        AbatElements<0>(A.Elements(), B.Elements(), n, m, t1, t2);
    std::copy(t2, t2 + static_cast<ptrdiff_t>(n) * n, C.Elements());
}

// j is the next index cyclically: i = 1, 2, 3 give j = 2, 3, 1, so v[4], v[5], v[6] pair with
// (1,2), (2,3) and (3,1). Building M writes all nine elements and mirrors the off-diagonals.
// Reading back uses only the diagonal and those three entries.
void TensorVectorConvert(Matrix& M, TensorVector& v, int16_t flag) {
    for (int i = 1; i <= 3; ++i) {
        const int j = (i % 3) + 1;
        if (flag != 1) {
            M(i, i) = v[i];
            M(i, j) = v[i + 3];
            M(j, i) = M(i, j);
        } else {
            v[i] = M(i, i);
            v[i + 3] = M(i, j);
        }
    }
}

double Cofactor(const Matrix& A, int16_t row, int16_t col) {
    const int n = A.Rows();
    // index tables of ten entries, as the expansion was designed for
    Arr1<int, 10> r, c, q;
    // Rows and columns start as identity maps, and every permutation counter q starts at 1.
    for (int i = 1; i <= n; ++i) {
        r[i] = i;
        c[i] = i;
        q[i] = 1;
    }
    int m = n;
    double tau = 1;
    // Deleting a row shifts the later indexes up by one: n = 3 and row = 2 give r = 1, 3. The sign
    // is (-1)^(row + col).
    if (row != 0 && col != 0) {
        m = n - 1;
        tau = ((row + col) % 2 == 0) ? 1.0 : -1.0;
        for (int i = row; i <= m; ++i)
            r[i] = r[i] + 1;
        for (int j = col; j <= m; ++j)
            c[j] = c[j] + 1;
    }
    double sum = 0;
    double sigma = 1;
    // Visits each of the m! column permutations once; the sum order is part of the result.
    for (;;) {
        // Product along the current permutation. It stops at the first zero factor, since the term
        // is then 0.
        double p = 1;
        for (int i = 1; i <= m; ++i) {
            p = p * A(r[i], c[i]);
            if (p == 0)
                break;
        }
        sum = sum + p * sigma;
        // With m of 1 or 0 there is a single term. For n = 1 and row = col = 1, m is 0, the empty
        // product gives 1, and the cofactor is 1.
        if (m <= 1)
            break;
        // Counters at their limit are reset and their earlier swap undone, which flips sigma. If
        // every counter is exhausted, all permutations have been summed.
        int k = 2;
        for (; k <= m; ++k) {
            if (q[k] < k)
                break;
            std::swap(c[k - 1], c[k]);
            sigma = -sigma;
            q[k] = 1;
        }
        if (k > m)
            break;
        // A single transposition flips the parity and hence sigma. The other branch rotates the
        // three columns h-1, h and k, an even permutation, so sigma stays.
        if (q[k] == 1) {
            std::swap(c[1], c[k]);
            sigma = -sigma;
            q[k] = 2;
        } else {
            const int h = q[k];
            const int t = c[h - 1];
            c[h - 1] = c[k];
            c[k] = c[h];
            c[h] = t;
            q[k] = h + 1;
        }
    }
    return sum * tau;
}

// Entry (i, j) of the inverse uses the cofactor of (j, i), since the adjugate is the transposed
// cofactor matrix. With det = 0 no cofactors are computed.
void InvertMatrix(const Matrix& A, Matrix& Ainv, double& det) {
    const int n = A.Rows();
    det = Cofactor(A, 0, 0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            Ainv(i, j) =
                det != 0 ? Cofactor(A, static_cast<int16_t>(j), static_cast<int16_t>(i)) / det : A(i, j);
}

void ZeroVector(Vector& v) {
    for (int i = 1; i <= v.Length(); ++i)
        v[i] = 0;
}

void ZeroMatrix(Matrix& M) {
    for (int i = 1; i <= M.Rows(); ++i)
        for (int j = 1; j <= M.Cols(); ++j)
            M(i, j) = 0;
}

void Vvmpy(const Vector& u, const Vector& v, double& s) {
    CheckShape(u.Length() == v.Length(), "Vvmpy");
    s = 0;
    for (int i = 1; i <= u.Length(); ++i)
        s = s + u[i] * v[i];
}

// Exact +-1 return before the root would divide by zero. Otherwise asin(x) = atan(x / sqrt(1 -
// x^2)).
double ArcSin(double x) {
    if (x == 1)
        return PiF / 2;
    if (x == -1)
        return -PiF / 2;
    return std::atan(x / std::sqrt(std::fabs(1 - x * x)));
}

double ArcCos(double x) {
    // rounding can carry the cosine of equal directions just past 1
    if (x >= 1)
        return 0;
    if (x <= -1)
        return PiF;
    // acos(x) = pi/2 - asin(x). Here pi/2 is 2 atan(1) in full double, unlike the clamped ends,
    // which use PiF; x = 0 returns exactly that pi/2.
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double ArcTan2(double y, double x) {
    if (x == 0) {
        if (y == 0)
            return 0;
        return (y > 0 ? 1.0 : -1.0) * PiF / 2;
    }
    double angle = std::atan(y / x);
    // atan alone covers only the right half-plane, so for x < 0 the angle moves by PiF. (y, x) =
    // (1, -1) gives -pi/4 + PiF, about 3pi/4; (-1, -1) gives pi/4 - PiF.
    if (x < 0)
        angle = y >= 0 ? angle + PiF : angle - PiF;
    return angle;
}

#include "EigenJacobi.h"

#include <array>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Storage of `size` items: inline when the dimension N is fixed, else on the heap.
template <class T, int N, int Size>
using Items = std::conditional_t<(N > 0), std::array<T, static_cast<size_t>(Size)>, std::vector<T>>;

// An n x n matrix, 1-based. Indexes come from the loops below and stay
// inside, so they are not checked: the solver runs once per specimen.
// N > 0 fixes n at N, so the matrix lives on the stack and the loops unroll.
template <int N> class Square {
public:
    explicit Square(int n) : mN(N > 0 ? N : n) {
        if constexpr (N == 0)
            mItems.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
    }
    double& operator()(int i, int j) { return mItems[static_cast<size_t>((i - 1) * Dim() + (j - 1))]; }
    double operator()(int i, int j) const { return mItems[static_cast<size_t>((i - 1) * Dim() + (j - 1))]; }

private:
    int Dim() const {
        if constexpr (N > 0)
            return N;
        return mN;
    }
    int mN;
    Items<double, N, N * N> mItems{};
};

struct Tolerances {
    double thr;
    double tol;
};

template <int N> Tolerances StartTolerances(const Square<N>& B, int n) {
    double ms = 0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j)
            ms = ms + 2 * B(i, j) * B(i, j);
    ms = ms / (n * n - n);
    double t = 0;
    double q = 0;
    for (int i = 1; i <= n; ++i) {
        t = t + B(i, i);
        q = q + B(i, i) * B(i, i);
    }
    const double var = (q - t * t / n) / n;
    const double tol = var + ms >= 0 ? 1E-10 * std::sqrt((var + ms) / 2) : 0;
    return {ms >= 0 ? std::sqrt(ms) : 0, tol};
}

// One rotation of the pair (i, j), i < j, on B and the accumulated W.
template <int N> void Rotate(Square<N>& B, Square<N>& W, int n, int i, int j) {
    const double aii = B(i, i);
    const double ajj = B(j, j);
    const double aij = B(i, j);
    const double mu = (aii - ajj) / 2;
    double omega = mu == 0 ? -1 : -(mu > 0 ? 1.0 : -1.0) * aij / std::sqrt(mu * mu + aij * aij);
    if (omega < -1)
        omega = -1;
    const double s = omega / std::sqrt(2 * (1 + std::sqrt(1 - omega * omega)));
    const double c = std::sqrt(1 - s * s);
#pragma GCC unroll 6
    for (int k = 1; k <= n; ++k) {
        if (k == i || k == j)
            continue;
        const double bki = B(k, i);
        const double bkj = B(k, j);
        B(j, k) = B(k, j) = s * bki + c * bkj;
        B(i, k) = B(k, i) = c * bki - s * bkj;
    }
#pragma GCC unroll 6
    for (int k = 1; k <= n; ++k) {
        const double wki = W(k, i);
        const double wkj = W(k, j);
        W(k, j) = s * wki + c * wkj;
        W(k, i) = c * wki - s * wkj;
    }
    B(i, i) = aii * c * c + ajj * s * s - 2 * aij * s * c;
    B(j, j) = aii * s * s + ajj * c * c + 2 * aij * s * c;
    B(i, j) = B(j, i) = c * s * (aii - ajj) + aij * (c * c - s * s);
}

template <int N> void Solve(const Matrix& A, Matrix& D, Matrix& V) {
    const int n = N > 0 ? N : A.Rows();
    Square<N> B(n);
    Square<N> W(n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            B(i, j) = A(i, j);
            W(i, j) = i == j ? 1 : 0;
        }
    Tolerances t = StartTolerances(B, n);
    bool rotated = false;
    int sweeps = 0;
    do {
        rotated = false;
#pragma GCC unroll 6
        for (int j = 2; j <= n; ++j)
#pragma GCC unroll 6
            for (int i = 1; i < j; ++i)
                if (std::fabs(B(i, j)) > t.thr) {
                    rotated = true;
                    Rotate(B, W, n, i, j);
                }
        if (t.thr > t.tol && !rotated)
            t.thr = t.thr / n;
        ++sweeps;
    } while ((t.thr > t.tol || rotated) && sweeps < MaxJacobiSweeps);

    Items<double, N, N + 1> e{};
    Items<int, N, N + 1> p{};
    if constexpr (N == 0) {
        e.resize(static_cast<size_t>(n) + 1);
        p.resize(static_cast<size_t>(n) + 1);
    }
    for (int k = 1; k <= n; ++k) {
        e[static_cast<size_t>(k)] = B(k, k);
        p[static_cast<size_t>(k)] = k;
    }
    // Bubble sort, descending; equal values are never swapped.
    for (int pass = 2; pass <= n; ++pass) {
        bool swapped = false;
        for (int k = 1; k <= n - pass + 1; ++k) {
            const size_t a = static_cast<size_t>(k);
            if (e[a] < e[a + 1]) {
                std::swap(e[a], e[a + 1]);
                std::swap(p[a], p[a + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    D.Resize(n, n);
    V.Resize(n, n);
    for (int k = 1; k <= n; ++k) {
        const int src = p[static_cast<size_t>(k)];
        const double multiplier = W(n, src) < 0 ? -1.0 : 1.0;
        for (int i = 1; i <= n; ++i)
            V(i, k) = W(i, src) * multiplier;
        D(k, k) = e[static_cast<size_t>(k)];
    }
}

} // namespace

// The tensors of the evaluation are 3 x 3 and the ellipses' matrices 2 x 2.
void EigenJacobi(const Matrix& A, Matrix& D, Matrix& V) {
    switch (A.Rows()) {
    case 2:
        Solve<2>(A, D, V);
        break;
    case 3:
        Solve<3>(A, D, V);
        break;
    default:
        Solve<0>(A, D, V);
    }
}

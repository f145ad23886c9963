#include "EigenJacobi.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// An n x n matrix, 1-based. Indexes come from the loops below and stay
// inside, so they are not checked: the solver runs once per specimen.
class Square {
public:
    explicit Square(int n) : mN(n), mItems(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0) {}
    double& operator()(int i, int j) { return mItems[static_cast<size_t>((i - 1) * mN + (j - 1))]; }
    double operator()(int i, int j) const { return mItems[static_cast<size_t>((i - 1) * mN + (j - 1))]; }

private:
    int mN;
    std::vector<double> mItems;
};

struct Tolerances {
    double thr;
    double tol;
};

Tolerances StartTolerances(const Square& B, int n) {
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
void Rotate(Square& B, Square& W, int n, int i, int j) {
    const double aii = B(i, i);
    const double ajj = B(j, j);
    const double aij = B(i, j);
    const double mu = (aii - ajj) / 2;
    double omega = mu == 0 ? -1 : -(mu > 0 ? 1.0 : -1.0) * aij / std::sqrt(mu * mu + aij * aij);
    if (omega < -1)
        omega = -1;
    const double s = omega / std::sqrt(2 * (1 + std::sqrt(1 - omega * omega)));
    const double c = std::sqrt(1 - s * s);
    for (int k = 1; k <= n; ++k) {
        if (k == i || k == j)
            continue;
        const double bki = B(k, i);
        const double bkj = B(k, j);
        B(j, k) = B(k, j) = s * bki + c * bkj;
        B(i, k) = B(k, i) = c * bki - s * bkj;
    }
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

} // namespace

void EigenJacobi(const Matrix& A, Matrix& D, Matrix& V) {
    const int n = A.Rows();
    Square B(n);
    Square W(n);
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
        for (int j = 2; j <= n; ++j)
            for (int i = 1; i < j; ++i)
                if (std::fabs(B(i, j)) > t.thr) {
                    rotated = true;
                    Rotate(B, W, n, i, j);
                }
        if (t.thr > t.tol && !rotated)
            t.thr = t.thr / n;
        ++sweeps;
    } while ((t.thr > t.tol || rotated) && sweeps < MaxJacobiSweeps);

    std::vector<double> e(static_cast<size_t>(n) + 1);
    std::vector<int> p(static_cast<size_t>(n) + 1);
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

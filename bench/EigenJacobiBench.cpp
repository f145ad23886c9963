// EigenJacobi against Eigen's SelfAdjointEigenSolver on the same 32,767
// random symmetric tensors (Eigen is used here only, as the yardstick).
#include "EigenJacobi.h"

#include <Eigen/Eigenvalues>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int TensorCount = 32767;

// The six independent components of a symmetric 3×3 tensor: the diagonal first, then the
// off-diagonal pairs 12, 23 and 13.
struct Tensor6 {
    double k11, k22, k33, k12, k23, k13;
};

const std::vector<Tensor6>& Tensors() {
    // Built once on the first call. The fixed seed gives both benchmarks the same tensors in every
    // run.
    static const std::vector<Tensor6> tensors = [] {
        std::mt19937 gen(1);
        std::uniform_real_distribution<double> diag(0.8, 1.2);
        // Each row's off-diagonals add up to at most 0.2 against a diagonal of at least 0.8, so
        // every eigenvalue lies between 0.6 and 1.4.
        std::uniform_real_distribution<double> off(-0.1, 0.1);
        std::vector<Tensor6> out(TensorCount);
        for (Tensor6& t : out)
            t = {diag(gen), diag(gen), diag(gen), off(gen), off(gen), off(gen)};
        return out;
    }();
    return tensors;
}

void BM_EigenJacobi(benchmark::State& state) {
    // Allocated once outside the loop, so only filling and solving are timed.
    Matrix a(3, 3), d(3, 3), v(3, 3);
    for (auto _ : state) {
        for (const Tensor6& t : Tensors()) {
            a(1, 1) = t.k11;
            a(2, 2) = t.k22;
            a(3, 3) = t.k33;
            // Each off-diagonal goes into both halves to keep the matrix symmetric.
            a(1, 2) = a(2, 1) = t.k12;
            a(2, 3) = a(3, 2) = t.k23;
            a(1, 3) = a(3, 1) = t.k13;
            EigenJacobi(a, d, v);
            benchmark::DoNotOptimize(d(1, 1));
        }
    }
    state.SetItemsProcessed(state.iterations() * TensorCount);
}

void BM_EigenSelfAdjoint(benchmark::State& state) {
    Eigen::Matrix3d a;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    for (auto _ : state) {
        for (const Tensor6& t : Tensors()) {
            a << t.k11, t.k12, t.k13, t.k12, t.k22, t.k23, t.k13, t.k23, t.k33;
            solver.compute(a);
            // Eigen returns the eigenvalues in increasing order, so index 2 is the largest.
            // Reading it keeps the solve from being optimised away.
            benchmark::DoNotOptimize(solver.eigenvalues()(2));
        }
    }
    state.SetItemsProcessed(state.iterations() * TensorCount);
}

} // namespace

BENCHMARK(BM_EigenJacobi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSelfAdjoint)->Unit(benchmark::kMillisecond);

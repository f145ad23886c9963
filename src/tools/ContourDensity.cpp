#include "ContourDensity.h"

#include "PlotGeometry.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <thread>
#include <vector>

int16_t ContourK = 64;

namespace {

// every third node in both directions is counted
constexpr int LatticeStep = 3;
// nodes counted side by side, one per vector lane
constexpr int Lanes = 16;
// blocks a thread takes at a time; the progress moves on after each
constexpr int ChunkBlocks = 4;
constexpr int MaxThreads = 8;

// The inside lattice nodes in counting order, their cosines lane by lane in
// blocks of Lanes (the last block padded with zero vectors).
struct Lattice {
    std::vector<int> I, J;
    std::vector<double> X, Y, Z; // floats, widened once
    int Blocks() const { return static_cast<int>(X.size()) / Lanes; }
};

Lattice InsideLattice(const ContourNodeGrid& grid, int n) {
    Lattice lattice;
    for (int i = grid.LBound(); i <= n; i += LatticeStep)
        for (int j = grid.LBound(); j <= n; j += LatticeStep) {
            const ContourNode& node = grid(i, j);
            if (!node.Inside)
                continue;
            lattice.I.push_back(i);
            lattice.J.push_back(j);
            lattice.X.push_back(node.X);
            lattice.Y.push_back(node.Y);
            lattice.Z.push_back(node.Z);
        }
    const size_t padded = (lattice.X.size() + Lanes - 1) / Lanes * Lanes;
    lattice.X.resize(padded, 0);
    lattice.Y.resize(padded, 0);
    lattice.Z.resize(padded, 0);
    return lattice;
}

// The directions' cosines as separate lists, in list order.
struct Directions {
    std::vector<float> X, Y, Z;
};

Directions DirectionCosines(const List1<ContourNode>& data, int count) {
    Directions d;
    for (int n = 1; n <= count; ++n) {
        d.X.push_back(data[n].X);
        d.Y.push_back(data[n].Y);
        d.Z.push_back(data[n].Z);
    }
    return d;
}

// Branch-free, so that the lane loop below vectorises; every step is an
// IEEE operation, so each lane gives the same bits on every instruction set.
inline double KernelExp(double x) {
    constexpr double InvLn2 = 0x1.71547652b82fep0;
    constexpr double Shift = 0x1.8p52; // rounds x / ln 2 to an integer in the low bits
    constexpr double Ln2Hi = 0x1.62e42fee00000p-1;
    constexpr double Ln2Lo = 0x1.a39ef35793c76p-33;
    x = x > -120.0 ? x : -120.0;
    x = x < 100.0 ? x : 100.0;
    double kd = x * InvLn2 + Shift;
    const uint64_t bits = std::bit_cast<uint64_t>(kd);
    kd -= Shift;
    // kd * Ln2Hi is exact for |kd| < 2^11, and so is the first subtraction
    const double r = (x - kd * Ln2Hi) - kd * Ln2Lo;
    // (e^r - 1 - r) / r² by its Taylor series to r^11 / 13!, |r| <= 0.35
    double q = 1.0 / 6227020800.0;
    q = q * r + 1.0 / 479001600.0;
    q = q * r + 1.0 / 39916800.0;
    q = q * r + 1.0 / 3628800.0;
    q = q * r + 1.0 / 362880.0;
    q = q * r + 1.0 / 40320.0;
    q = q * r + 1.0 / 5040.0;
    q = q * r + 1.0 / 720.0;
    q = q * r + 1.0 / 120.0;
    q = q * r + 1.0 / 24.0;
    q = q * r + 1.0 / 6.0;
    q = q * r + 0.5;
    const double y = 1.0 + (r + (r * r) * q);
    const double scale = std::bit_cast<double>((bits + 1023) << 52);
    return y * scale;
}

// The float sums of Lanes nodes over all directions. Each lane adds its terms
// in list order; only the lanes run side by side. The wider clones compute the
// same operations, so the sums do not depend on the processor.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
CountBlock(const Lattice& lattice, int block, const Directions& d, double k, float* sums) {
    const double* nx = &lattice.X[static_cast<size_t>(block) * Lanes];
    const double* ny = &lattice.Y[static_cast<size_t>(block) * Lanes];
    const double* nz = &lattice.Z[static_cast<size_t>(block) * Lanes];
    float sum[Lanes] = {};
    const size_t count = d.X.size();
    for (size_t n = 0; n < count; ++n) {
        const double dx = d.X[n], dy = d.Y[n], dz = d.Z[n];
        for (int l = 0; l < Lanes; ++l) {
            // float on purpose: the cosine is rounded before it is squared
            const double c = static_cast<float>(std::fabs(nx[l] * dx + ny[l] * dy + nz[l] * dz));
            sum[l] = static_cast<float>(sum[l] + KernelExp(k * (c * c)));
        }
    }
    std::copy(sum, sum + Lanes, sums + static_cast<size_t>(block) * Lanes);
}

// Counts every block; the calling thread reports the progress between its chunks.
std::vector<float> CountLattice(const Lattice& lattice, const Directions& d, double k,
                                const std::function<void(int32_t)>& progress, int threads) {
    const int blocks = lattice.Blocks();
    const int32_t nodes = static_cast<int32_t>(lattice.I.size());
    std::vector<float> sums(lattice.X.size(), 0);
    std::atomic<int> nextChunk{0};
    std::atomic<int32_t> done{0};
    auto work = [&](bool report) {
        for (;;) {
            const int first = nextChunk.fetch_add(ChunkBlocks);
            if (first >= blocks)
                return;
            const int last = std::min(first + ChunkBlocks, blocks);
            for (int b = first; b < last; ++b)
                CountBlock(lattice, b, d, k, sums.data());
            const int32_t counted = std::min(last * Lanes, nodes) - first * Lanes;
            const int32_t total = done.fetch_add(counted) + counted;
            if (report && progress)
                progress(total);
        }
    };
    if (threads <= 0)
        threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min(MaxThreads, std::max(1, blocks / ChunkBlocks)));
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&] { work(false); });
    work(true);
    helpers.clear(); // joins
    if (progress)
        progress(nodes);
    return sums;
}

// The densities of the whole grid, one slot per node, zero before the count.
class DensityField {
public:
    DensityField(int lo, int hi)
        : mLo(lo), mSide(hi - lo + 1), mValues(static_cast<size_t>(mSide * mSide), 0) {}
    float& operator()(int i, int j) { return mValues[static_cast<size_t>((i - mLo) * mSide + (j - mLo))]; }

private:
    int mLo, mSide;
    std::vector<float> mValues;
};

// The two nodes between a and b (3 apart) on the line through both ends; an
// end of 0 takes the other end's value.
void FillBetween(float a, float b, float& first, float& second, int position) {
    float d1 = a, d2 = b;
    if (d1 == 0)
        d1 = d2;
    if (d2 == 0)
        d2 = d1;
    double slope = 0, offset = 0;
    LineSlopeOffset(position, d1, position + LatticeStep, d2, slope, offset);
    first = static_cast<float>(slope * (position + 1) + offset);
    second = static_cast<float>(slope * (position + 2) + offset);
}

// Rows first, then every column; a pair is filled when either end is inside,
// so the nodes before the first inside lattice node of a row or column get the
// current count too.
void Interpolate(const ContourNodeGrid& grid, DensityField& field, int lo, int n) {
    for (int j = lo; j <= n; j += LatticeStep)
        for (int i = lo; i + LatticeStep <= n; i += LatticeStep)
            if (grid(i, j).Inside || grid(i + LatticeStep, j).Inside)
                FillBetween(field(i, j), field(i + LatticeStep, j), field(i + 1, j), field(i + 2, j), i);
    for (int i = lo; i <= n; ++i)
        for (int j = lo; j + LatticeStep <= n; j += LatticeStep)
            if (grid(i, j).Inside || grid(i, j + LatticeStep).Inside)
                FillBetween(field(i, j), field(i, j + LatticeStep), field(i, j + 1), field(i, j + 2), j);
}

} // namespace

double ContourDensity_Exp(double x) {
    return KernelExp(x);
}

ContourCountResult ContourDensity_Count(ContourNodeGrid& grid, const List1<ContourNode>& data, int dataCount,
                                        int16_t k, const std::function<void(int32_t)>& progress,
                                        int threads) {
    const int lo = grid.LBound(), n = grid.UBound() - LatticeStep;
    const Lattice lattice = InsideLattice(grid, n);
    const std::vector<float> sums = CountLattice(
        lattice, DirectionCosines(data, std::min(dataCount, data.UBound())), k, progress, threads);

    ContourCountResult result;
    result.NodesCounted = static_cast<int32_t>(lattice.I.size());
    DensityField field(lo, grid.UBound());
    float total = 0;
    for (int32_t m = 0; m < result.NodesCounted; ++m) {
        const float density = sums[static_cast<size_t>(m)];
        if (!std::isfinite(density))
            return {ContourCountStatus::OutOfRange, result.NodesCounted, 0, 0};
        field(lattice.I[static_cast<size_t>(m)], lattice.J[static_cast<size_t>(m)]) = density;
        total += density;
    }
    if (!std::isfinite(total))
        return {ContourCountStatus::OutOfRange, result.NodesCounted, 0, 0};
    const float mean = result.NodesCounted ? total / static_cast<float>(result.NodesCounted) : 0.0f;
    // a subnormal mean has lost its digits: the quotients below would be noise
    if (mean < FLT_MIN)
        return {ContourCountStatus::Vanished, result.NodesCounted, 0, 0};
    result.MeanDensity = mean;

    Interpolate(grid, field, lo, n);
    for (int i = lo; i <= grid.UBound(); ++i)
        for (int j = lo; j <= grid.UBound(); ++j) {
            float density = field(i, j);
            if (grid(i, j).Inside && i <= n && j <= n) {
                density /= mean;
                result.MaxDensity = std::max(result.MaxDensity, density);
            }
            grid(i, j).Density = density;
        }
    return result;
}

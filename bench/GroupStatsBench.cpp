// Filling the deviate table, and the group statistics of one redisplay: 100
// specimens (with the bootstrap) and 32,767 (Jelinek only).
#include "AnisoSettings.h"
#include "GaussTable.h"
#include "GroupStats.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void BM_FillGaussTable(benchmark::State& state) {
    for (auto _ : state) {
        List1<float> table;
        BasicRandom rnd;
        BuildGaussTable(table, rnd);
        benchmark::DoNotOptimize(table[GaussTableSize]);
    }
}

// Builds n in-use specimens in coordinate system 2, with tensors near diag(1.1, 1.0, 0.9). Normal
// noise with standard deviation 0.01 from a fixed seed gives every run the same group.
SpecimenList Group(int n) {
    SpecimenList list;
    list.ReDim(n);
    std::mt19937 gen(11);
    std::normal_distribution<double> noise(0, 0.01);
    for (AnisoSpecimen& s : list) {
        s.InUse = true;
        s.ResultCoor = 2;
        s.Re.Kmean = 1e-4;
        const double t[6] = {1.1 + noise(gen),  1.0 + noise(gen), 0.9 + noise(gen),
                             0.02 + noise(gen), noise(gen),       -0.01 + noise(gen)};
        // t is zero-based and TensorCur one-based, so t[0] becomes component 1.
        for (int i = 1; i <= 6; ++i)
            s.Re.TensorCur[i] = t[i - 1];
        // Factor f is 1 + 0.01·f: factor 3 is 1.03.
        for (int f = 1; f <= 8; ++f)
            s.Factor[f] = 1.0f + static_cast<float>(f) * 0.01f;
    }
    return list;
}

void BM_ComputeGroupStatistics(benchmark::State& state) {
    // Settings, deviate table and boot lists are prepared once, outside the timed loop.
    AnisoSet = DefaultAnisoSettings();
    FillGaussTable();
    SizeBootLists();
    const int n = static_cast<int>(state.range(0));
    const SpecimenList list = Group(n);
    for (auto _ : state) {
        // n is narrowed to int16_t, and 32,767 is the largest value that type holds.
        ComputeGroupStatistics(list, static_cast<int16_t>(n), 2, 1);
        benchmark::DoNotOptimize(GroupMean.Re.EllA[1]);
    }
}

} // namespace

BENCHMARK(BM_FillGaussTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeGroupStatistics)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

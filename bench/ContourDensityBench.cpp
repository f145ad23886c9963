#include "ContourDensity.h"
#include "ContourGrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

// The density count of the contour window for 1,000 and 10,000 directions, on
// all cores and on one. "per_node_dir" is the time per inside lattice node and
// direction (in seconds with a unit prefix: "450ps" is 0.45 ns).

namespace {

// Directions scattered about a mean by a fixed generator, so every run counts alike.
List1<ContourNode> Cluster(int count) {
    List1<ContourNode> data;
    data.ReDim(count);
    uint32_t state = 12345;
    auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    for (int n = 1; n <= count; ++n) {
        const double dec = (30 + 40 * (uniform() - 0.5)) / 57.29578;
        const double inc = (40 + 30 * (uniform() - 0.5)) / 57.29578;
        ContourNode& node = data[n];
        node.X = static_cast<float>(std::cos(inc) * std::cos(dec));
        node.Y = static_cast<float>(std::cos(inc) * std::sin(dec));
        node.Z = static_cast<float>(std::sin(inc));
        node.Inside = true;
    }
    return data;
}

void BM_CountDensity(benchmark::State& state) {
    static const int16_t total = ContourGrid_Build(0, 300, 3);
    const int count = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const List1<ContourNode> data = Cluster(count);
    for (auto _ : state)
        benchmark::DoNotOptimize(ContourDensity_Count(ContourGrid, data, count, 64, {}, threads));
    const double pairs = static_cast<double>(total) * count;
    state.counters["per_node_dir"] =
        benchmark::Counter(pairs * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// threads 0: one per core; 1: the serial count
BENCHMARK(BM_CountDensity)
    ->ArgNames({"directions", "threads"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

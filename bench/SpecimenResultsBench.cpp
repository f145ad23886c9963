// Factors plus evaluation of 32,767 specimens, as one redisplay does them,
// in each of the four coordinate systems.
#include "AnisoFactors.h"
#include "RandomRecords.h"
#include "SpecimenResults.h"

#include <benchmark/benchmark.h>

namespace {

// Built on the first call and shared by every run and every coordinate system; each run evaluates
// the same records in place, overwriting the results of the run before.
SpecimenList& Records() {
    static SpecimenList list = RandomRecords(MaxSpecimens);
    return list;
}

void BM_EvaluateAndFactors(benchmark::State& state) {
    // state.range(0) is the coordinate system, 1 to 4 from DenseRange below.
    const auto system = static_cast<int16_t>(state.range(0));
    Arr1<int16_t, 8> slots;
    // The eight factor formulas in slot order, the same as DefaultAnisoSettings gives.
    const int16_t codes[8] = {9, 13, 4, 2, 31, 32, 24, 28};
    for (int i = 1; i <= 8; ++i)
        slots[i] = codes[i - 1];
    SpecimenList& records = Records();
    for (auto _ : state) {
        for (AnisoSpecimen& s : records) {
            ComputeAnisoFactors(s, slots, 1);
            ComputeSpecimenResults(s, system, 1, "S1", "L1", 1, 0, 0);
        }
        // Reads one result so that the evaluation loop is not optimised away.
        benchmark::DoNotOptimize(records[1].Re.Dec[1]);
    }
    // One item is one specimen, so the rate is specimens per second.
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

} // namespace

BENCHMARK(BM_EvaluateAndFactors)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

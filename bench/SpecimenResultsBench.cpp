// Factors plus evaluation of 32,767 specimens, as one redisplay does them,
// in each of the four coordinate systems.
#include "AnisoFactors.h"
#include "SpecimenResults.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

SpecimenList& Records() {
    static SpecimenList list = [] {
        SpecimenList out;
        out.ReDim(MaxSpecimens);
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> diag(0.9, 1.1), off(-0.05, 0.05), az(0, 360), dip(0, 80);
        for (AnisoSpecimen& s : out) {
            const double t[6] = {diag(gen), diag(gen), diag(gen), off(gen), off(gen), off(gen)};
            for (int i = 1; i <= 6; ++i)
                s.Re.Tensor[i] = t[i - 1];
            s.InUse = true;
            for (int c = 1; c <= 4; ++c)
                s.CoorAvail[c] = true;
            s.OrientAz = static_cast<float>(az(gen));
            s.OrientInc = static_cast<float>(dip(gen));
            s.P[1] = 6;
            s.P[3] = 6;
            s.FoliCode[1] = "S1";
            s.FoliAz[1] = static_cast<float>(az(gen));
            s.FoliDip[1] = static_cast<float>(dip(gen));
            s.LineCode[1] = "L1";
            s.LineTrend[1] = static_cast<float>(az(gen));
            s.LinePlunge[1] = static_cast<float>(dip(gen) / 2);
        }
        return out;
    }();
    return list;
}

void BM_EvaluateAndFactors(benchmark::State& state) {
    const auto system = static_cast<int16_t>(state.range(0));
    Arr1<int16_t, 8> slots;
    const int16_t codes[8] = {9, 13, 4, 2, 31, 32, 24, 28};
    for (int i = 1; i <= 8; ++i)
        slots[i] = codes[i - 1];
    SpecimenList& records = Records();
    for (auto _ : state) {
        for (AnisoSpecimen& s : records) {
            ComputeAnisoFactors(s, slots, 1);
            ComputeSpecimenResults(s, system, 1, "S1", "L1", 1, 0, 0);
        }
        benchmark::DoNotOptimize(records[1].Re.Dec[1]);
    }
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

} // namespace

BENCHMARK(BM_EvaluateAndFactors)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

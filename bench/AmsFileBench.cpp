/*
 * Times SaveAmsFile and ReadAmsFile on files in the system's temporary folder. LargestDataSet
 * builds MaxSpecimens records whose contents follow from each record's index. The save benchmark
 * writes them on every iteration. Each read benchmark writes its file once before timing, reads it
 * into a fresh list on each iteration and deletes it afterwards.
 */
#include "AmsFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

// Reading and writing a .ams file of the largest data set (32,767 records), and
// reading a file of two records, as the open commands and the fuzz targets do
// most often.

namespace {

// Both large-file benchmarks share this path, so the read benchmark's own write replaces whatever
// the save benchmark left there.
std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "fabrilo-bench-32767.ams").string();
}

SpecimenList LargestDataSet() {
    SpecimenList list;
    list.ReDim(MaxSpecimens);
    for (int i = 1; i <= MaxSpecimens; ++i) {
        AnisoSpecimen& s = list[i];
        s.Name = 'S' + std::to_string(i);
        s.Instrument = "KX1";
        s.CoorAvail[1] = s.CoorAvail[2] = true;
        s.OrientAz = static_cast<float>(i % 360);
        s.FoliCode[1] = 'S';
        for (int k = 1; k <= 6; ++k)
            s.Re.Tensor[k] = s.Im.Tensor[k] = 1.0 / (i + k);
    }
    return list;
}

void BM_SaveAmsFile(benchmark::State& state) {
    const SpecimenList list = LargestDataSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveAmsFile(BenchFile(), list, false, false));
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}
BENCHMARK(BM_SaveAmsFile)->Unit(benchmark::kMillisecond);

void BM_ReadAmsFile(benchmark::State& state) {
    // Written once before the loop, so only the reading is timed.
    SaveAmsFile(BenchFile(), LargestDataSet(), false, false);
    for (auto _ : state) {
        SpecimenList list;
        int16_t count = 0;
        benchmark::DoNotOptimize(ReadAmsFile(BenchFile(), list, count));
    }
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_ReadAmsFile)->Unit(benchmark::kMillisecond);

void BM_ReadSmallAmsFile(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "fabrilo-bench-2.ams").string();
    SpecimenList two = LargestDataSet();
    two.ReDimPreserve(2);
    SaveAmsFile(path, two, false, false);
    for (auto _ : state) {
        SpecimenList list;
        int16_t count = 0;
        benchmark::DoNotOptimize(ReadAmsFile(path, list, count));
    }
    // The file holds two records, so each iteration counts 2 items.
    state.SetItemsProcessed(state.iterations() * 2);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadSmallAmsFile)->Unit(benchmark::kMicrosecond);

} // namespace

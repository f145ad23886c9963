// The stereonet of 100 to 32,767 specimens drawn into an off-screen picture
// the size of the pane, as the pane's redraw draws it: the symbols only, as
// the pane opens, and with every box of its panel ticked (great circles of all
// three directions, connecting lines, specimen ellipses, colour coding, mean
// tensor with its great circles and ellipses, bootstrap with its outlines,
// foliation planes, poles and strikes, lineations), without and with the
// foliation and lineation codes selected in the panel's lists. Times are
// wall-clock with the process's CPU time beside them, since the drawing runs
// on all the cores it may use.
#include "AnisoViewStereo.h"
#include "GroupStats.h"
#include "QPainterDeviceContext.h"
#include "RandomRecords.h"
#include "SpecimenResults.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

const SpecimenList& EvaluatedRecords() {
    static const SpecimenList records = [] {
        SpecimenList list = RandomRecords(MaxSpecimens);
        for (AnisoSpecimen& s : list)
            ComputeSpecimenResults(s, 2, 1, "S1", "L1", 1, 0, 0);
        GiveEllipses(list);
        return list;
    }();
    return records;
}

void DrawStereo(benchmark::State& state, const StereoOptions& options) {
    const auto count = static_cast<int16_t>(state.range(0));
    const SpecimenList& records = EvaluatedRecords();
    // the group results of these records, as the redisplay leaves them for the pane
    SizeBootLists();
    ComputeGroupStatistics(records, count, 2, 1);
    QImage image(413, 380, QImage::Format_RGB32);
    PlotAxis axis;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainterDeviceContext dc(image);
        AnisoView_DisplayStereo(dc, records, count, options, axis);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_StereoSymbols(benchmark::State& state) {
    DrawStereo(state, StereoOptions{});
}

StereoOptions EveryBoxTicked() {
    StereoOptions o;
    o.GC = {false, true, true, true};
    o.DataLines = true;
    o.DataEllipses = true;
    o.ColorCoding = true;
    o.ColorEntry = 3;
    o.Mean = true;
    o.MeanEllipses = true;
    o.Bootstrap = true;
    o.BootstrapEllipses = true;
    return o; // the foliation and lineation boxes are ticked by default
}

void BM_StereoEveryLayer(benchmark::State& state) {
    DrawStereo(state, EveryBoxTicked());
}

// The records' foliation "S1" and lineation "L1" selected in the lists: a
// plane (thick pen), pole and strike tick and a lineation symbol per record.
void BM_StereoEveryLayerCodes(benchmark::State& state) {
    StereoOptions o = EveryBoxTicked();
    o.FoliCodes = {{"S1", true}};
    o.LineCodes = {{"L1", true}};
    DrawStereo(state, o);
}

// wall-clock and process CPU time in milliseconds
void Clocks(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

void LayerSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(MaxSpecimens)->Apply(Clocks);
}

} // namespace

BENCHMARK(BM_StereoSymbols)->Arg(100)->Arg(MaxSpecimens)->Apply(Clocks);
BENCHMARK(BM_StereoEveryLayer)->Apply(LayerSizes);
BENCHMARK(BM_StereoEveryLayerCodes)->Apply(LayerSizes);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the labels
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

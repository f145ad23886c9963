// The main window's redisplay of 32,767 specimens (code lists, factors and
// evaluation, group statistics, results grid, data table, group statistics
// window, histogram, XY plots) beside the bare eigen pass over the same
// tensors, the results-grid fill alone, one XY pane drawn alone and the four
// panes drawn again. After the runs it prints the redisplay's time as a
// multiple of the eigen pass's.
#include "AnisoSettings.h"
#include "AnisoViewGrid.h"
#include "AnisoViewXYPlot.h"
#include "Canvas.h"
#include "EigenJacobi.h"
#include "GridCells.h"
#include "GridControl.h"
#include "RandomRecords.h"
#include "ViewState.h"
#include "frmFabrilo.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void LoadRandomRecords() {
    ClearData();
    Specimens = RandomRecords(MaxSpecimens);
    SpecimenCount = MaxSpecimens;
    NumberSpecimens(Specimens, SpecimenCount);
}

frmFabrilo& LoadedWindow() {
    frmFabrilo& main = Forms::Fabrilo();
    if (!main.Loaded()) {
        AnisoSet = DefaultAnisoSettings();
        main.Form_Load();
        gMainForm = &main;
        LoadRandomRecords();
    }
    return main;
}

void BM_DisplayData(benchmark::State& state) {
    frmFabrilo& main = LoadedWindow();
    CoorSystem = 2;
    for (auto _ : state)
        main.DisplayData(false);
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

void BM_EigenPass(benchmark::State& state) {
    LoadedWindow();
    Matrix a(3, 3), d(3, 3), v(3, 3);
    for (auto _ : state) {
        for (const AnisoSpecimen& s : Specimens) {
            const Arr1<double, 6>& t = s.Re.Tensor;
            a(1, 1) = t[1];
            a(2, 2) = t[2];
            a(3, 3) = t[3];
            a(1, 2) = a(2, 1) = t[4];
            a(2, 3) = a(3, 2) = t[5];
            a(1, 3) = a(3, 1) = t[6];
            EigenJacobi(a, d, v);
            benchmark::DoNotOptimize(d(1, 1));
        }
    }
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

void BM_FillGrid(benchmark::State& state) {
    frmFabrilo& main = LoadedWindow();
    CoorSystem = 2;
    main.DisplayData(false); // every record evaluated once
    GridControl grid;
    grid.SetCols(24);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (auto _ : state)
        AnisoView_FillGrid(grid);
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

// Kmean against P with the connecting line, as the first XY pane starts.
void BM_XYPlotPane(benchmark::State& state) {
    frmFabrilo& main = LoadedWindow();
    CoorSystem = 2;
    main.DisplayData(false);
    XYPlotOptions options;
    options.Frame = main.PlotLayout.Frame();
    options.XIndex = 3;
    options.YIndex = 6;
    options.ColorIndex = 0;
    options.ConnectPoints = true;
    const GridControlCells cells(*main.scgAnisoView);
    for (auto _ : state) {
        main.XYPlot1().picXYPlot->Cls();
        AnisoView_DisplayXYPlot(main.XYPlot1().picXYPlot->hDC(), cells, Specimens, options);
    }
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

// The four panes of the main window drawn again, as a view option redraws them.
void BM_AllPlots(benchmark::State& state) {
    frmFabrilo& main = LoadedWindow();
    CoorSystem = 2;
    main.DisplayData(false);
    for (auto _ : state)
        main.AnisoView_DisplayAllPlots();
    state.SetItemsProcessed(state.iterations() * MaxSpecimens);
}

} // namespace

BENCHMARK(BM_DisplayData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYPlotPane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlots)->Unit(benchmark::kMillisecond);

namespace {

// The console output, keeping each benchmark's last wall time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio() const {
        const auto display = mTimes.find("BM_DisplayData"), eigen = mTimes.find("BM_EigenPass");
        if (display != mTimes.end() && eigen != mTimes.end() && eigen->second > 0)
            std::printf("DisplayData / EigenPass = %.2f\n", display->second / eigen->second);
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}

#include "GridControl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

// Filling a results-sized grid (32,767 rows of 25 cells) with redrawing off,
// as the display pipeline does after every change.
static void GridFillFullDataSet(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    // kept to the end of the process: destroying it after Qt's own statics crashes
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    GridControl grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(24);
    grid.resize(800, 600);
    grid.show();
    const std::string value = "0.9876543";
    for (auto _ : state) {
        grid.SetRedraw(false);
        grid.SetRows(0);
        grid.SetRows(32767);
        for (int r = 0; r < 32767; ++r) {
            grid.SetText(r, -1, std::to_string(r + 1));
            for (int c = 0; c < 24; ++c)
                grid.SetText(r, c, value);
        }
        grid.SetRedraw(true);
        QApplication::processEvents();
    }
}
BENCHMARK(GridFillFullDataSet)->Unit(benchmark::kMillisecond);

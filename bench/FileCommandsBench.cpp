// The file and view commands on the largest data set (32,767 records), end to
// end through the menu's actions with a scripted file dialog and the window's
// repaint: File > Open in a fresh window; File > Open over another data set
// with the data table open and the first XY pane coloured and connected;
// File > Reload in that view; one coordinate-system switch (View menu); the
// data editor's opening (F2): made, laid out, filled and painted once.
#include "WindowBenchMain.h"

#include "AnisoSpecimen.h"
#include "frmEditData.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

namespace {

const std::string& FileA() {
    static const std::string path = LargestAmsFile("fabrilo-bench-open-a.ams", 3);
    return path;
}

const std::string& FileB() {
    static const std::string path = LargestAmsFile("fabrilo-bench-open-b.ams", 5);
    return path;
}

// An empty window: the fresh program's state before its first Open.
void EmptyWindow(frmFabrilo& main) {
    ClearData();
    main.DisplayData(true);
    QCoreApplication::processEvents();
}

void BM_OpenFresh(benchmark::State& state) {
    frmFabrilo& main = ShownMainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        EmptyWindow(main);
        state.ResumeTiming();
        OpenThroughMenu(main, FileA());
    }
}

void BM_OpenOverLoaded(benchmark::State& state) {
    frmFabrilo& main = ShownMainWindow();
    OpenThroughMenu(main, FileA());
    UserViewOpen(main);
    bool second = true;
    for (auto _ : state) {
        OpenThroughMenu(main, second ? FileB() : FileA());
        second = !second;
    }
}

void BM_Reload(benchmark::State& state) {
    frmFabrilo& main = ShownMainWindow();
    OpenThroughMenu(main, FileA());
    UserViewOpen(main);
    for (auto _ : state) {
        main.mnuReload->trigger();
        QCoreApplication::processEvents();
    }
}

// Between the specimen and the geographic system, in turn.
void BM_CoordinateSwitch(benchmark::State& state) {
    frmFabrilo& main = ShownMainWindow();
    OpenThroughMenu(main, FileA());
    UserViewOpen(main);
    int system = 1;
    for (auto _ : state) {
        system = system == 1 ? 2 : 1;
        main.mnuView[static_cast<size_t>(system)]->trigger();
        QCoreApplication::processEvents();
    }
}

void BM_OpenDataEditor(benchmark::State& state) {
    frmFabrilo& main = ShownMainWindow();
    OpenThroughMenu(main, FileA());
    for (auto _ : state) {
        frmEditData& editor = Forms::EditData();
        editor.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenOverLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoordinateSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDataEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    RunBenchmarksAndExit(argc, argv);
}

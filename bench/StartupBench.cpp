#include "Clock.h"
#include "ContourGrid.h"
#include "Fabrilo.h"
#include "FormRegistry.h"
#include "GaussTable.h"
#include "MessageBox.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

QApplication& App() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    // kept to the end of the process: destroying it after Qt's own statics crashes
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void ShowAndCloseBareWindow() {
    QWidget window;
    window.resize(1024, 741);
    window.show();
    QCoreApplication::processEvents();
    window.close();
}

} // namespace

// The first bare window of the process: it pays Qt's one-time set-up (fonts,
// style), as the start-up does when it runs first.
static void FirstBareWindowOfTheRun(benchmark::State& state) {
    App();
    for (auto _ : state) ShowAndCloseBareWindow();
}
BENCHMARK(FirstBareWindowOfTheRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole start-up without its 2 s pause: folders, log, settings, the main
// window loaded and shown, splash, contour grid and the 2,000,000 deviates.
// It runs once per process (the deviate table is filled once per run).
static void StartUpWithoutPause(benchmark::State& state) {
    App();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "fabrilo-startup-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ScopedProgramFolder folders(folder, folder / "home");
    ScopedSleep noPause([](int) {});
    ScriptedMessageBoxes boxes;
    for (auto _ : state) {
        Main();
        QCoreApplication::processEvents();
    }
    Forms::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(StartUpWithoutPause)->Iterations(1)->Unit(benchmark::kMillisecond);

// The yardstick: a bare window of the same size shown and closed.
static void BareWindowShownAndClosed(benchmark::State& state) {
    App();
    for (auto _ : state) ShowAndCloseBareWindow();
}
BENCHMARK(BareWindowShownAndClosed)->Unit(benchmark::kMillisecond);

// The two start-up tables on their own, for the share they take.
static void ContourGridOfStartUp(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ContourGrid_Build(0, 300, 3));
}
BENCHMARK(ContourGridOfStartUp)->Unit(benchmark::kMillisecond);

static void DeviateTableOfStartUp(benchmark::State& state) {
    List1<float> table;
    for (auto _ : state) {
        BasicRandom random;
        BuildGaussTable(table, random);
        benchmark::DoNotOptimize(table[1]);
    }
}
BENCHMARK(DeviateTableOfStartUp)->Unit(benchmark::kMillisecond);

#pragma once

// The main of a benchmark program over the program's windows.

#include "LoadedProgram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Runs the benchmarks asked for on the program's application, after
// `prepare` (what no run should time), then ends the process without
// destructors: the windows and the data set go with it.
[[noreturn]] inline void RunBenchmarksAndExit(int argc, char** argv, const std::function<void()>& prepare = {}) {
    StartApplication(argc, argv);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr); // _Exit flushes no stream, and piped output is buffered
    std::_Exit(0);
}

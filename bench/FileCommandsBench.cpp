// The file and view commands on the largest data set (32,767 records), end to
// end through the menu's actions with a scripted file dialog and the window's
// repaint: File > Open as the first command of a fresh program (a child
// process), with its resident memory after; File > Open in an emptied window;
// File > Open over another data set with the data table open and the first XY
// pane coloured and connected; File > Reload in that view; one
// coordinate-system switch (View menu); the data editor's opening (F2): made,
// laid out, filled and painted once. The files are written before any timing.
#include "WindowBenchMain.h"

#include "AnisoSpecimen.h"
#include "frmEditData.h"
#include "Clock.h"
#include "Fabrilo.h"
#include "FabriloApplication.h"
#include "ParallelFor.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

constexpr std::string_view FirstOpenOption = "--first-open=";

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

// A line of /proc/self/status such as "VmRSS:" in MB (the kernel gives kB).
double StatusMB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) {
            std::string_view number(line);
            number.remove_prefix(std::min(number.find_first_of("0123456789"), number.size()));
            double kb = 0;
            std::from_chars(number.data(), number.data() + number.size(), kb);
            return kb / 1024.0;
        }
    return 0;
}

// User and system time of all the process's threads so far, and their page
// faults (minor ones: fresh pages touched; major ones: read from disk).
struct Usage {
    double CpuSeconds = 0, PageFaults = 0;
};

Usage ProcessUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

// The child: the program's start-up as main() runs it (its 2 s pause left
// out, its folders in a temporary folder), then File > Open of `path` through
// the menu and the window's repaint. Prints the open's seconds (wall clock,
// then the CPU time of all threads), the resident size after it (VmRSS) and
// at its peak so far (VmHWM) in MB, and the open's page faults.
int FirstOpenChild(int& argc, char** argv, const std::string& path) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new FabriloApplication(argc, argv); // kept to the end of the process, as in StartApplication
    ClearUpperVectorState();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fabrilo-first-open-bench";
    std::filesystem::create_directories(folder);
    ScopedProgramFolder folders(folder, folder / "home");
    ScopedSleep noPause([](int) {});
    ScriptedMessageBoxes boxes;
    Main();
    QCoreApplication::processEvents();
    const Usage before = ProcessUsage();
    const auto start = std::chrono::steady_clock::now();
    OpenThroughMenu(Forms::Fabrilo(), path);
    const std::chrono::duration<double> open = std::chrono::steady_clock::now() - start;
    const Usage after = ProcessUsage();
    // numbers in the C form whatever the locale Qt took on
    std::string line;
    for (const double value : {open.count(), after.CpuSeconds - before.CpuSeconds, StatusMB("VmRSS:"),
                               StatusMB("VmHWM:"), after.PageFaults - before.PageFaults}) {
        char text[32];
        line.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
        line += ' ';
    }
    line += std::to_string(SpecimenCount) + '\n';
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    std::_Exit(0); // the windows and the data set go with the process
}

struct FirstOpenResult {
    double Seconds = 0, CpuSeconds = 0, ResidentMB = 0, PeakMB = 0, PageFaults = 0;
    int Count = 0;
};

// Runs this program again as the child; false when it failed.
bool RunFirstOpenChild(const std::string& path, FirstOpenResult& result) {
    std::string command = std::filesystem::read_symlink("/proc/self/exe").string();
    command.insert(0, 1, '"');
    command.append("\" \"").append(FirstOpenOption).append(path).append("\" 2>/dev/null");
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, child) != nullptr;
    const int status = pclose(child);
    if (!read || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const char* at = line;
    const char* end = line + std::char_traits<char>::length(line);
    for (double* value :
         {&result.Seconds, &result.CpuSeconds, &result.ResidentMB, &result.PeakMB, &result.PageFaults}) {
        const auto parsed = std::from_chars(at, end, *value);
        if (parsed.ec != std::errc())
            return false;
        at = parsed.ptr + 1;
    }
    return std::from_chars(at, end, result.Count).ec == std::errc();
}

// The first command of a fresh program: its memory is new, so the open pays
// for every page it touches. Timed from the menu command to the repainted
// window; the counters give the resident size after the open.
void BM_FirstOpen(benchmark::State& state) {
    FirstOpenResult sum;
    for (auto _ : state) {
        FirstOpenResult result;
        if (!RunFirstOpenChild(FileA(), result) || result.Count != MaxSpecimens) {
            state.SkipWithError("the child program did not open the file");
            return;
        }
        state.SetIterationTime(result.Seconds);
        sum.CpuSeconds += result.CpuSeconds;
        sum.ResidentMB += result.ResidentMB;
        sum.PeakMB += result.PeakMB;
        sum.PageFaults += result.PageFaults;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["open_cpu_ms"] = 1000 * sum.CpuSeconds / runs;
    state.counters["VmRSS_MB"] = sum.ResidentMB / runs;
    state.counters["VmHWM_MB"] = sum.PeakMB / runs;
    state.counters["open_page_faults"] = sum.PageFaults / runs;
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

BENCHMARK(BM_FirstOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_OpenFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenOverLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoordinateSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDataEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(FirstOpenOption))
        return FirstOpenChild(argc, argv,
                              std::string(std::string_view(argv[1]).substr(FirstOpenOption.size())));
    // written now, so that no run times the writing of its file
    RunBenchmarksAndExit(argc, argv, [] {
        FileA();
        FileB();
    });
}

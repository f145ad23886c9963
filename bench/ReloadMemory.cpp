// Peak memory of File > Reload on the largest data set (32,767 records) with
// the data table open and the first XY pane coloured and connected: the
// resident size once the data set is open and shown (steady), and the peak
// during the reload, as MB and as a multiple of the steady size.
#include "LoadedProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The kernel's peak resident size of the process, reset to the present size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    StartApplication(argc, argv);
    const std::string file = LargestAmsFile("fabrilo-bench-reload.ams", 3);
    frmFabrilo& main = ShownMainWindow();
    OpenThroughMenu(main, file);
    UserViewOpen(main);
    main.mnuReload->trigger(); // what a reload leaves behind is the steady state
    QCoreApplication::processEvents();
    const double steady = ResidentMB();
    ResetPeak();
    main.mnuReload->trigger();
    QCoreApplication::processEvents();
    const double peak = PeakMB();
    std::printf("steady, data set shown   %8.1f MB\n", steady);
    std::printf("peak during a reload     %8.1f MB\n", peak);
    std::printf("after the reload         %8.1f MB\n", ResidentMB());
    std::printf("peak / steady = %.2f\n", peak / steady);
    std::fflush(stdout);
    std::_Exit(0);
}

// Peak memory of the redisplay: the program's own memory with no data, the
// deviate table, 32,767 records, and the peak once they are evaluated and
// shown (main window, results grid, data table, group statistics window).
// Prints each step's resident size in MB and the peak against the sum of
// what the program must hold.
#include "AnisoSettings.h"
#include "GaussTable.h"
#include "LoadedProgram.h"
#include "RandomRecords.h"
#include "ViewState.h"
#include "frmFabrilo.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Resident size now, from the second field of /proc/self/statm (pages).
double ResidentMB() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (!statm || std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
        resident = 0;
    if (statm)
        std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Peak resident size of the process so far (ru_maxrss is in kB on Linux).
double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    StartApplication(argc, argv);

    frmFabrilo& main = Forms::Fabrilo();
    AnisoSet = DefaultAnisoSettings();
    main.Form_Load();
    gMainForm = &main;
    CoorSystem = 2;
    ClearData();
    main.DisplayData(false); // the tool windows exist, empty
    const double empty = ResidentMB();

    FillGaussTable();
    const double deviates = ResidentMB() - empty;

    const double beforeRecords = ResidentMB();
    Specimens = RandomRecords(MaxSpecimens);
    SpecimenCount = MaxSpecimens;
    NumberSpecimens(Specimens, SpecimenCount);
    const double records = ResidentMB() - beforeRecords;

    const double beforeShown = ResidentMB();
    main.DisplayData(false);
    const double shown = ResidentMB() - beforeShown;
    const double peak = PeakMB();

    const double needed = empty + deviates + records;
    std::printf("empty program      %8.1f MB\n", empty);
    std::printf("deviate table      %8.1f MB\n", deviates);
    std::printf("%d records     %8.1f MB (%zu bytes a record in place)\n", MaxSpecimens, records,
                sizeof(AnisoSpecimen));
    std::printf("evaluated, shown   %8.1f MB more (grids, lists, group statistics)\n", shown);
    std::printf("peak resident      %8.1f MB\n", peak);
    std::printf("peak / (program + table + records) = %.2f\n", peak / needed);
    std::fflush(stdout);
    std::_Exit(0); // the windows and the data set go with the process
}

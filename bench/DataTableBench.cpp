// Sorting the data table of the largest data set (32,767 records) by one
// heading, as the user does it: the data table open over the main window after
// File > Open, and a double-click on the heading's cell (press, release,
// double-click, release, each through the grid's mouse handling, so the two
// releases pass the selection on and redraw the plots), the window's repaint
// included. BM_SortDataTable sorts a table just filled by the redisplay, whose
// rows are not formatted yet; BM_SortDataTableAgain one sorted before by
// another heading; BM_SortHandlerAlone is the window's handler alone (the sort
// and the repaint, no plots); BM_SortDataTableEveryLayer the double-click with
// every layer of the stereonet on (every box of its panel ticked, every code of
// its lists selected, records with confidence ellipses) and no record
// selected, where a redraw of the panes costs seconds. The argument is the column: 0 the
// names (text), 4 "Km", 18 the first factor, 31 "E13" (numbers).
#include "WindowBenchMain.h"

#include "AnisoSpecimen.h"
#include "GridControl.h"
#include "StereoPane.h"
#include "frmDataTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

const std::string& LargestFile() {
    static const std::string path = LargestAmsFile("fabrilo-bench-sort.ams", 3);
    return path;
}

// The main window with the largest data set open and the data table shown.
GridControl& OpenDataTable() {
    frmFabrilo& main = ShownMainWindow();
    if (SpecimenCount != MaxSpecimens) {
        OpenThroughMenu(main, LargestFile());
        UserViewOpen(main);
    }
    return *Forms::DataTable().scgAnisoView;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Scrolls a column of the scrolling part into sight, as the user does first.
void ShowColumn(GridControl& grid, int col) {
    if (col >= grid.SplitCols()) {
        QTableView* cells = grid.DataView();
        cells->scrollTo(cells->model()->index(cells->rowAt(0), col - grid.SplitCols()));
    }
    QCoreApplication::processEvents();
}

// The events of a double-click on the upper heading of col, and the repaint after.
void DoubleClickHeading(GridControl& grid, int col) {
    const auto [view, at] = grid.CellInView(-grid.FixedRows(), col);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        SendMouse(view->viewport(), type, at);
    QCoreApplication::processEvents();
}

// Times action(grid, col) on a table just filled by the redisplay: in data-set
// order, its rows not yet formatted, the column in sight.
template <class Action> void TimeOnFreshTable(benchmark::State& state, const Action& action) {
    GridControl& grid = OpenDataTable();
    const int col = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Forms::Fabrilo().DisplayData(false);
        ShowColumn(grid, col);
        state.ResumeTiming();
        action(grid, col);
    }
    if (grid.Rows() != MaxSpecimens)
        state.SkipWithError("the table does not hold every record");
}

void BM_SortDataTable(benchmark::State& state) {
    TimeOnFreshTable(state, DoubleClickHeading);
}

void BM_SortDataTableAgain(benchmark::State& state) {
    GridControl& grid = OpenDataTable();
    const int col = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const int before = col == 0 ? 4 : 0;
        ShowColumn(grid, before);
        DoubleClickHeading(grid, before);
        ShowColumn(grid, col);
        state.ResumeTiming();
        DoubleClickHeading(grid, col);
    }
}

// The window's double-click handler alone: the sort and the repaint, without
// the plots that the two releases redraw.
void BM_SortHandlerAlone(benchmark::State& state) {
    TimeOnFreshTable(state, [](GridControl& grid, int col) {
        Forms::DataTable().scgAnisoView_CellDblClick(-grid.FixedRows(), col);
        QCoreApplication::processEvents();
    });
}

// Ticks every layer's box of the stereonet's panel (its export box is no
// layer) and selects every foliation and lineation code of its lists.
void EveryStereoLayerOn(StereoPane& pane) {
    std::vector<QCheckBox*> boxes = {
        pane.chkMean, pane.chkMeanEllipses, pane.chkBootStrap, pane.chkBootstrapEllips,
        pane.chkData, pane.chkDataEllipses, pane.chkDataLines, pane.chkStereoColorCoding};
    for (size_t k = 1; k <= 3; ++k)
        boxes.insert(boxes.end(), {pane.chkK[k], pane.chkGC[k]});
    boxes.insert(boxes.end(), pane.chkFoli.begin(), pane.chkFoli.end());
    boxes.insert(boxes.end(), pane.chkCaption.begin(), pane.chkCaption.end());
    for (QCheckBox* box : boxes)
        for (int click = 0; click < 3 && box->checkState() != Qt::Checked; ++click)
            box->click();
    pane.lstFoli->selectAll();
    pane.lstLine->selectAll();
    QCoreApplication::processEvents();
}

void BM_SortDataTableEveryLayer(benchmark::State& state) {
    OpenDataTable();
    GiveEllipses(Specimens); // the written file has none
    EveryStereoLayerOn(Forms::Fabrilo().Stereo());
    for (int i = 1; i <= SpecimenCount; ++i)
        Specimens[i].Selected = false;
    TimeOnFreshTable(state, DoubleClickHeading);
    for (int i = 1; i <= SpecimenCount; ++i)
        if (Specimens[i].Selected)
            state.SkipWithError("a record was selected");
}

} // namespace

BENCHMARK(BM_SortDataTable)->Arg(0)->Arg(4)->Arg(18)->Arg(31)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortDataTableAgain)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortHandlerAlone)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Last: its ticked boxes and ellipses stay for whatever runs after it. A few
// iterations: the untimed redisplay before each redraws every layer for seconds.
BENCHMARK(BM_SortDataTableEveryLayer)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    RunBenchmarksAndExit(argc, argv);
}

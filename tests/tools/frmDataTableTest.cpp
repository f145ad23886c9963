/*
 * Exercises the data-table tool window: its creation over the main window and the grid's column
 * layout, sorting by a header double-click, row selection reaching the records, closing, and row
 * alignment when scrolled to the end. Each test makes a ToolWindowOwner main window and gets the
 * form through Forms::DataTable(). It loads records with LoadDataSet and fills the grid with
 * DataTable_FillGrid before it inspects the grid. The form stays loaded between accesses. Only a
 * close followed by FlushDeletes unloads it, so the next access builds a fresh, empty form.
 */
#include "frmDataTable.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "BusyCursor.h"
#include "DataSetSupport.h"
#include "DataTable.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "RecordTestSupport.h"
#include "ToolWindowOwner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds an in-use record with a name and a Kmean. Kmean is what the Km column (column 4) sorts
// on: 3e-3 > 5e-4 > 2e-4 > 1e-5 gives the order 3, 4, 1, 2 below.
AnisoSpecimen Record(const std::string& name, double kmean = 0) {
    AnisoSpecimen specimen;
    specimen.Name = name;
    // Only in-use records get a row, so a record with InUse false is left out of the grid.
    specimen.InUse = true;
    specimen.ResultCoor = 2;
    specimen.Re.Kmean = kmean;
    return specimen;
}

} // namespace

TEST(frmDataTable, FirstAccessCreatesItHiddenOverTheMainWindowWithItsLayout) {
    ToolWindowOwner main;
    main.window.setGeometry(100, 200, 900, 700);
    // The factor labels are set before the first access, so the header is built with them ("F1"
    // over column 18).
    for (int i = 1; i <= 8; ++i)
        AnisoSet.FactorLabel[i] = 'F' + std::to_string(i);
    // The first access creates the form, but it stays hidden until shown.
    frmDataTable& form = Forms::DataTable();
    EXPECT_TRUE(Forms::IsLoaded("frmDataTable"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Data Table");
    EXPECT_EQ(form.cmdCLOSE->text(), "CLOSE");
    // 50 and 1200 twips are 3 and 80 pixels; 100 and 1300 twips 7 and 87 (rounded)
    EXPECT_EQ(form.pos(), QPoint(103, 280));
    // The width and height lose those 7 and 87 pixels: 900 − 7 = 893 and 700 − 87 = 613.
    EXPECT_EQ(form.size(), QSize(893, 613));

    const GridControl& grid = *form.scgAnisoView;
    // No data is loaded yet, so only the two fixed header rows exist.
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 32);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.BackColor(), 255);
    EXPECT_EQ(grid.BackColorSel(), 0xFFFF);
    EXPECT_EQ(grid.SplitCols(), 4);
    EXPECT_FALSE(grid.ShowSplit());
    // Negative rows address the fixed rows: -2 is the visible upper header and -1 the hidden lower
    // one, which still carries the column names. Column -1 is the fixed ID column.
    EXPECT_TRUE(grid.RowHidden(-1));
    EXPECT_FALSE(grid.RowHidden(-2));
    EXPECT_EQ(grid.Text(-2, 0), "Specimen");
    EXPECT_EQ(grid.Text(-2, 18), "F1");
    EXPECT_EQ(grid.Text(-1, 12), "Kmax_Dec");

    // Widths, hidden columns, header colours (RGB values, red in the low
    // byte), spans and line colours of the column table.
    struct ColumnCase {
        int col;
        int width;
        bool hidden;
        int32_t upperColor; // -1: the fixed cells' default
        int span;
        int32_t line;
        Qt::Alignment align;
    };
    // Column 2 is expected to keep the default header colour, so it serves as the reference for
    // every case marked -1.
    const int32_t defaultHeader = grid.CellBackColor(-2, 2);
    const ColumnCase cases[] = {
        {-1, 30, false, -1, 1, -1, Qt::AlignHCenter},
        {0, 130, false, -1, 1, 0, Qt::AlignLeft},
        {1, 45, true, -1, 1, -1, Qt::AlignHCenter},
        {2, 45, false, -1, 1, -1, Qt::AlignRight},
        {3, 45, false, -1, 1, 0, Qt::AlignRight},
        {4, 85, false, -1, 1, 0, Qt::AlignRight},
        {5, 75, true, -1, 1, -1, Qt::AlignRight},
        {7, 75, true, -1, 1, 0x0000FF, Qt::AlignRight},
        {9, 75, true, -1, 1, 0x00FF00, Qt::AlignRight},
        {11, 75, true, -1, 1, 0x0000FF, Qt::AlignRight},
        {12, 47, false, 0xC0C0FF, 2, -1, Qt::AlignRight},
        {13, 47, false, 0xC0C0FF, 1, 0x00FF00, Qt::AlignRight},
        {14, 47, false, 0xC0FFC0, 2, -1, Qt::AlignRight},
        {15, 47, false, 0xC0FFC0, 1, 0xFF0000, Qt::AlignRight},
        {16, 47, false, 0xFFC0C0, 2, -1, Qt::AlignRight},
        {17, 47, false, 0xFFC0C0, 1, 0xFFFF00, Qt::AlignRight},
        {18, 47, false, 0xFFFFC0, 1, -1, Qt::AlignRight},
        {25, 47, false, 0xFFFFC0, 1, 0, Qt::AlignRight},
        {26, 75, false, -1, 1, -1, Qt::AlignRight},
        {28, 75, false, -1, 1, 0, Qt::AlignRight},
        {29, 50, false, -1, 1, -1, Qt::AlignRight},
        {31, 50, false, -1, 1, 0, Qt::AlignRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(grid.ColWidth(c.col), c.width);
        EXPECT_EQ(grid.ColHidden(c.col), c.hidden);
        EXPECT_EQ(grid.CellBackColor(-2, c.col), c.upperColor == -1 ? defaultHeader : c.upperColor);
        EXPECT_EQ(grid.ColSpan(-2, c.col), c.span);
        EXPECT_EQ(grid.ColLineColor(c.col), c.line);
        // Header alignment does not use c.align: column 0 is left-aligned and every other column
        // is centred. c.align is checked on a data row below.
        EXPECT_EQ(grid.TextAlignment(-2, c.col) & Qt::AlignHorizontal_Mask,
                  c.col == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    // data alignments need a data row
    LoadDataSet({Record("A")});
    DataTable_FillGrid(*form.scgAnisoView, 2, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(grid.TextAlignment(0, c.col) & Qt::AlignHorizontal_Mask, c.align);
    }
}

TEST(frmDataTable, HeaderDoubleClickSortsDescendingNamesAsTextOthersAsNumbers) {
    ToolWindowOwner main;
    frmDataTable& form = Forms::DataTable();
    GridControl& grid = *form.scgAnisoView;
    LoadDataSet({Record("9", 2e-4), Record("10", 1e-5), Record("Beta", 3e-3), Record("alpha", 5e-4)});
    // Factor[1] is shown in column 18. An undefined factor leaves its cell empty.
    Specimens[2].Factor[1] = UndefinedFactor;
    Specimens[3].Factor[1] = 2.0f;
    Specimens[4].Factor[1] = -1.0f;
    DataTable_FillGrid(grid, 2, 1);

    struct SortCase {
        const char* name;
        int row;
        int col;
        std::vector<std::string> ids;
    };
    const SortCase cases[] = {
        // text order: "alpha" > "Beta" > "9" > "10"; numbers would put 10 first
        {"NameAsText", -2, 0, {"4", "3", "1", "2"}},
        {"KmNumeric", -2, 4, {"3", "4", "1", "2"}},
        {"DataCellDoesNotSort", 0, 0, {"3", "4", "1", "2"}},
        // the empty cell of an undefined factor goes after the numbers
        {"FactorEmptyLast", -2, 18, {"3", "1", "4", "2"}},
        {"IdNumeric", -2, -1, {"4", "3", "2", "1"}},
    };
    // The cases run in order on the same grid. A case that sorts nothing, such as
    // DataCellDoesNotSort, therefore still shows the order the previous case left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emit grid.CellDblClick(c.row, c.col);
        EXPECT_EQ(GridColumn(grid, -1), c.ids);
        // Redraw is expected to be on again after each sort.
        EXPECT_TRUE(grid.Redraw());
    }
    // the next filling restores data-set order
    DataTable_FillGrid(grid, 2, 1);
    EXPECT_EQ(GridColumn(grid, -1), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(frmDataTable, DoubleClickOnAHeadingSortsUnderTheWaitCursor) {
    ToolWindowOwner main;
    frmDataTable& form = Forms::DataTable();
    GridControl& grid = *form.scgAnisoView;
    // The form is shown and events are processed so that its views exist before the grid is
    // filled.
    form.show();
    QApplication::processEvents();
    LoadDataSet({Record("b", 2e-4), Record("c", 1e-5), Record("a", 3e-3)});
    DataTable_FillGrid(grid, 2, 1);
    QApplication::processEvents();
    // the views learn the sorted rows by a reset of their models
    std::vector<bool> busyAtReset;
    // Records, at each reset of the data view's model, whether the wait cursor is up. Exactly one
    // reset under the wait cursor is expected per sort.
    QObject::connect(grid.DataView()->model(), &QAbstractItemModel::modelReset,
                     [&busyAtReset] { busyAtReset.push_back(BusyCursorShown()); });

    struct HeadingCase {
        const char* name;
        int col;
        std::vector<std::string> ids;
    };
    const HeadingCase cases[] = {
        {"KmInTheScrollingPart", 4, {"3", "1", "2"}},
        {"SpecimenInTheFrozenPart", 0, {"2", "1", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        busyAtReset.clear();
        // The double-click goes through the real view rather than an emitted signal. Column 4 lies
        // in the scrolling part and column 0 in the frozen part.
        DoubleClickCellInView(grid, -2, c.col);
        EXPECT_EQ(GridColumn(grid, -1), c.ids);
        EXPECT_EQ(busyAtReset, std::vector<bool>{true});
        // After the sort the wait cursor is gone and no override cursor is left on the
        // application.
        EXPECT_FALSE(BusyCursorShown());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(frmDataTable, RowSelectionReachesTheRecordsAndIsAnnounced) {
    ToolWindowOwner main;
    frmDataTable& form = Forms::DataTable();
    // The spy's first argument is a bool: whether the release changed any record's Selected flag.
    QSignalSpy announced(&form, &frmDataTable::SelectionChanged);
    GridControl& grid = *form.scgAnisoView;
    form.show();
    QApplication::processEvents();

    std::vector<AnisoSpecimen> records;
    for (int i = 1; i <= 5; ++i)
        records.push_back(Record('S' + std::to_string(i)));
    records[1].InUse = false; // record 2: no row, but selected before
    records[1].Selected = true;
    LoadDataSet(records);
    DataTable_FillGrid(grid, 2, 1);
    emit grid.CellDblClick(-2, -1); // rows now show records 5, 4, 3, 1
    QApplication::processEvents();

    // each release is announced, with whether it changed a record's flag
    const auto lastChanged = [&announced] { return announced.takeLast().at(0).toBool(); };
    // After the sort, row 0 holds record 5. A plain click replaces the selection, so record 2's
    // earlier flag is cleared.
    ClickRow(grid, 0, Qt::NoModifier);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{5}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_TRUE(lastChanged()); // record 2 unselected, 5 selected
    EXPECT_TRUE(grid.Redraw());

    // Row 3 holds record 1, and a Ctrl-click adds it to the selection.
    ClickRow(grid, 3, Qt::ControlModifier);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{1, 5}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_TRUE(lastChanged());
    // Row 1 holds record 4. A plain click drops the others.
    ClickRow(grid, 1, Qt::NoModifier);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{4}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_TRUE(lastChanged());
    ClickRow(grid, 1, Qt::NoModifier); // the same row again
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{4}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_FALSE(lastChanged());

    // a row whose ID cell names no record selects nothing
    grid.SetText(2, -1, "99");
    grid.SetRowSelected(2, true);
    form.scgAnisoView_MouseUp(1, 1, 0, 0);
    EXPECT_EQ(SelectedRecords(), (std::vector<int>{4}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_FALSE(lastChanged());

    // no data: nothing to clear; the release is still announced, as changing nothing
    LoadDataSet({});
    DataTable_FillGrid(grid, 2, 1);
    form.scgAnisoView_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(grid.Redraw());
    form.scgAnisoView_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(grid.Redraw());
    ASSERT_EQ(announced.count(), 1);
    EXPECT_FALSE(lastChanged());
}

TEST(frmDataTable, CloseAnnouncesItselfOnceAndReopensEmpty) {
    ToolWindowOwner main;
    // The data set is loaded once, and each case gets its own form from the registry.
    LoadDataSet({Record("A"), Record("B")});

    struct CloseCase {
        const char* name;
        void (*close)(frmDataTable&);
    };
    const CloseCase cases[] = {
        {"Button", [](frmDataTable& form) { form.cmdCLOSE->click(); }},
        {"Escape",
         [](frmDataTable& form) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&form, &esc);
         }},
        {"CloseBox", [](frmDataTable& form) { form.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmDataTable& form = Forms::DataTable();
        QSignalSpy closed(&form, &frmDataTable::Closed);
        form.show();
        DataTable_FillGrid(*form.scgAnisoView, 2, 1);
        ASSERT_EQ(form.scgAnisoView->Rows(), 2);
        // A button click, an Escape key press and a direct close are each expected to announce
        // Closed exactly once.
        c.close(form);
        FlushDeletes();
        EXPECT_FALSE(Forms::IsLoaded("frmDataTable"));
        EXPECT_EQ(closed.count(), 1);
        // The next access builds a new form: hidden, without rows although two records are still
        // loaded, and with its headers rebuilt.
        frmDataTable& again = Forms::DataTable();
        EXPECT_FALSE(again.isVisible());
        EXPECT_EQ(again.scgAnisoView->Rows(), 0);
        EXPECT_EQ(again.scgAnisoView->Text(-2, 0), "Specimen");
    }
}

// Fault pinned: scrolled to the end, the bottom rows showed the values of the next record.
TEST(frmDataTable, ScrolledToTheEndEveryNameStandsBesideItsOwnValues) {
    ToolWindowOwner main;
    main.window.setGeometry(100, 200, 900, 700);
    // 60 rows and 32767 rows are both checked. The form is closed and flushed at the end of each
    // pass, so every pass starts fresh.
    for (int rows : {60, 32767}) {
        SCOPED_TRACE(rows);
        frmDataTable& form = Forms::DataTable();
        GridControl& grid = *form.scgAnisoView;
        FillNumberedRows(grid, rows);
        form.show();
        QApplication::processEvents();
        QScrollBar* bar = grid.DataView()->verticalScrollBar();
        // Turns the wheel over the frozen view until the data view's scroll bar reaches its
        // maximum. The 5000-turn cap bounds the loop if it never gets there.
        for (int k = 0; k < 5000 && bar->value() < bar->maximum(); ++k)
            TurnWheel(grid.FrozenView()->viewport(), 1000, false);
        QApplication::processEvents();
        // An empty string from RowMisalignment means every frozen row lines up with its scrolling
        // row.
        EXPECT_EQ(RowMisalignment(grid), "");
        EXPECT_EQ(grid.LastRow(), rows - 1);
        // Reaches the end a second way, by dragging the slider halfway and then to its maximum.
        DragSlider(bar, bar->maximum() / 2);
        DragSlider(bar, bar->maximum());
        EXPECT_EQ(RowMisalignment(grid), "");
        EXPECT_EQ(grid.LastRow(), rows - 1);
        form.close();
        FlushDeletes();
    }
}

/*
 * Shows the loaded data set in a wide grid whose rows carry the records' selection both ways.
 * Construction lays the grid out empty and places the window over the main window. Double-clicking
 * a header sorts by that column. A press clears every row's selection unless a modifier is held,
 * and the release writes the rows' selection into the records and emits SelectionChanged. Each
 * close path runs through closeEvent, which emits Closed before the form slot is released.
 */
#include "frmDataTable.h"

#include "BusyCursor.h"
#include "DataTable.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "MainFormLink.h"
#include "RecordRows.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t GridBackColor = 255;     // red
constexpr int32_t SelectionColor = 0xFFFF; // yellow

} // namespace

frmDataTable::frmDataTable() {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmDataTable::CreateControls() {
    setWindowTitle("Data Table");
    scgAnisoView = new GridControl(this);
    cmdCLOSE = new QPushButton("CLOSE", this);
    cmdCLOSE->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCLOSE);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scgAnisoView);
    layout->addLayout(buttons);
}

void frmDataTable::ConnectHandlers() {
    connect(scgAnisoView, &GridControl::CellDblClick, this, &frmDataTable::scgAnisoView_CellDblClick);
    connect(scgAnisoView, &GridControl::MouseDown, this, &frmDataTable::scgAnisoView_MouseDown);
    connect(scgAnisoView, &GridControl::MouseUp, this, &frmDataTable::scgAnisoView_MouseUp);
    connect(cmdCLOSE, &QPushButton::clicked, this, &frmDataTable::cmdCLOSE_Click);
}

void frmDataTable::Form_Load() {
    PlaceOverMainWindow();
    LayOutGrid();
}

void frmDataTable::PlaceOverMainWindow() {
    QWidget* owner = gMainForm ? gMainForm->FormWindow() : nullptr;
    if (!owner) {
        // With no main window it only gets a fixed size, 12000 by 7000 twips, and stays unowned.
        resize(TwipsToPixels(12000), TwipsToPixels(7000));
        return;
    }
    // owned, so it stays above the main window and goes with it
    setParent(owner, windowFlags() | Qt::Window);
    QRect main = owner->frameGeometry();
    // This covers the main window below its top 1200 twips with a 50-twip inset at each side. The
    // right edge is left+50+width-100, which is right-50, and the bottom is bottom-100.
    move(main.left() + TwipsToPixels(50), main.top() + TwipsToPixels(1200));
    resize(main.width() - TwipsToPixels(100), main.height() - TwipsToPixels(1300));
}

void frmDataTable::LayOutGrid() {
    GridControl& grid = *scgAnisoView;
    // Redraw stays off until every setting is in, so the grid paints once, with no rows, until it
    // is filled.
    grid.SetRedraw(false);
    grid.SetBackColor(GridBackColor);
    grid.SetRows(0);
    grid.SetCols(32);
    grid.SetFixedCols(1);
    grid.SetFixedRows(2);
    grid.SetBackColorSel(SelectionColor);
    grid.SetAdjustLast(true);
    grid.SetSplitCols(4);
    grid.SetShowSplit(false);
    DataTable_SetColumns(grid);
    grid.SetRowHidden(-1, true);
    DataTable_SetHeaders(grid);
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmDataTable::Form_Unload() {
    emit Closed();
}

void frmDataTable::scgAnisoView_CellDblClick(int row, int col) {
    GridControl& grid = *scgAnisoView;
    // Header rows have negative indices, so only a header cell sorts.
    if (row < 0) {
        const BusyCursor busy;
        grid.SetRedraw(false);
        // names sort as text; numbers as numbers, so "10" comes after "9"
        grid.Sort(col, false, col == 0 ? GridSortCompare::Text : GridSortCompare::Numeric);
        grid.SetRedraw(true);
    }
    grid.Refresh();
}

void frmDataTable::scgAnisoView_MouseDown(int /*button*/, int shift, float /*x*/, float /*y*/) {
    if (shift >= 1)
        return; // a modifier key extends the earlier selection
    GridControl& grid = *scgAnisoView;
    // Redraw is left off here and turned back on by MouseUp, so the clearing and the new selection
    // appear together.
    grid.SetRedraw(false);
    for (int row = 0; row < grid.Rows(); ++row)
        grid.SetRowSelected(row, false);
}

void frmDataTable::scgAnisoView_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    GridControl& grid = *scgAnisoView;
    // the selection made here replaces that of every record, shown or not
    const bool recordsChanged = SelectRecordsFromRows(grid);
    grid.SetRedraw(true);
    grid.Refresh();
    emit SelectionChanged(recordsChanged);
}

void frmDataTable::cmdCLOSE_Click() {
    close();
}

void frmDataTable::closeEvent(QCloseEvent* event) {
    // Closed is emitted before the slot is released, so listeners still see this form.
    Form_Unload();
    Forms::Unload(this);
    event->accept();
}

void frmDataTable::reject() {
    // Routing Esc through close() makes it take the same path as the CLOSE button.
    cmdCLOSE_Click();
}

namespace Forms {

frmDataTable& DataTable() {
    // One slot per process, so every call returns the same live form.
    static FormSlot<frmDataTable> slot("frmDataTable");
    return slot.Get();
}

} // namespace Forms

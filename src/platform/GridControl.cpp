/*
 * GridControl shows one GridCellStore through four table views in a 2 x 2 layout. Each view has
 * its own region model. Fixed rows sit in the upper views and data rows in the lower ones; frozen
 * columns (fixed plus split) sit in the left views and scrolling columns in the right ones. A
 * setter changes the store and then does one of three things: it notifies the models holding the
 * cell, resets every model (when counts or order change), or reapplies geometry, which pushes
 * widths, hidden rows, spans and sizes into the views and lines up their scrolling. Editing runs
 * through StartEdit, EditorOpened, AcceptEdit/Validate and CommitEdit, asking the owner through
 * BeforeEdit, ValidateEdit and CellChange. Mouse events on the viewports become MouseDown,
 * MouseUp, CellDblClick and row selection.
 */
#include "GridControl.h"

#include "Codepage.h"
#include "ColorValue.h"
#include "FontMap.h"
#include "GridDelegate.h"
#include "GridRegionViews.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Left, right and middle give 1, 2 and 4; any other button gives 0.
int ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Shift, Ctrl and Alt add 1, 2 and 4, so Shift+Ctrl gives 3; ClickRow reads the 1 and 2 bits.
int ShiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

GridControl::GridControl(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // Region r goes to layout row r / 2 and column r % 2: regions 0 and 1 on top, 2 and 3 below,
    // matching the numbering RegionOf computes.
    for (int region = 0; region < 4; ++region) {
        mModels[static_cast<size_t>(region)] = new GridRegionModel(*this, region);
        auto* view = new GridView(*this, *this, region);
        view->setModel(mModels[static_cast<size_t>(region)]);
        view->setItemDelegate(new GridDelegate(*this, *mModels[static_cast<size_t>(region)], view));
        mViews[static_cast<size_t>(region)] = view;
        layout->addWidget(view, region / 2, region % 2);
    }
    // The models were made without a parent; parenting them to the control here ties their
    // lifetime to it.
    for (auto* model : mModels)
        model->setParent(this);
    GridView* main = mViews[RegionMain];
    for (GridView* view : mViews) {
        if (view == main)
            continue;
        // followers take the leader's offset in pixels, whatever it is
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // Both the main and the top view hold the scrolling columns with the same local indexes, so a
    // section dragged in the cell view is copied to the header above it.
    connect(main->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { mViews[RegionTop]->setColumnWidth(section, size); });
    // ApplyGeometry later resets the horizontal policy from mScrollHBar.
    main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(MappedFont("MS Sans Serif", 8));
    mRowHeight = RowHeightOf(fontMetrics());
    // Starts with an empty store and runs the full reset, so models and views agree on the counts
    // from the outset.
    Reshape(0, 0, 0, 0);
}

GridControl::~GridControl() {
    // An open editor commits when its view goes; that must happen while the
    // grid is whole, and tell no one who may be gone already.
    blockSignals(true);
    mSyncing = true; // views going one by one have nothing left to follow
    for (GridView* view : mViews)
        view->viewport()->removeEventFilter(this);
    // Each slot is nulled as its view goes, so SyncRegions and eventFilter, which both check for
    // null views, skip what is already deleted.
    for (GridView*& view : mViews) {
        delete view;
        view = nullptr;
    }
}

// For example, a font 13 pixels high gives rows of 19 pixels; every row has this height.
int GridControl::RowHeightOf(const QFontMetrics& metrics) {
    return metrics.height() + 6;
}

// Sums the widths of every column the cell spans from its own column. Widths of 64 and 80 make
// 144; less the grid line that is 143. That rectangle and the first column's margin then go to the
// delegate's text room.
int GridControl::TextRoomWidth(int row, int col) const {
    const int c = mStore.StoreCol(col);
    int width = 0;
    for (int k = 0; k < ColSpan(row, col); ++k)
        width += mStore.ColumnAt(c + k).Width;
    // the grid line takes the cell's last pixel
    return GridDelegate::TextRoom(QRect(0, 0, width - 1, mRowHeight - 1), mStore.ColumnAt(c).Margin).width();
}

// Measures with the control's font against the same room the painter gets, so the answer matches
// what is drawn.
bool GridControl::CellTextFits(int row, int col) const {
    const QString text = mStore.CellAt(mStore.StoreRow(row), mStore.StoreCol(col));
    return fontMetrics().horizontalAdvance(text) <= TextRoomWidth(row, col);
}

// The text as the delegate would paint it in that room, returned as single-byte text.
std::string GridControl::PaintedText(int row, int col) const {
    const QString text = mStore.CellAt(mStore.StoreRow(row), mStore.StoreCol(col));
    return ToCp1252(GridDelegate::PaintedText(text, fontMetrics(), TextRoomWidth(row, col)));
}

void GridControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row height follows the font, so a font change must redo every view's geometry.
        mRowHeight = RowHeightOf(fontMetrics());
        ApplyGeometry();
    }
}

// Split columns are clamped to the data columns here rather than in SetSplitCols. With 1 fixed
// column, a split of 5 and 3 data columns this gives 4; a split set before the columns exist takes
// effect once they do.
int GridControl::FrozenCols() const {
    return mStore.FixedCols() + std::clamp(mSplitCols, 0, mStore.Cols());
}

// The store changes first because the models read their counts from it on reset.
void GridControl::Reshape(int fixedRows, int rows, int fixedCols, int cols) {
    mStore.Resize(fixedRows, rows, fixedCols, cols);
    ResetRegions();
}

void GridControl::SetRows(int rows) {
    Reshape(FixedRows(), rows, FixedCols(), Cols());
}
void GridControl::SetCols(int cols) {
    Reshape(FixedRows(), Rows(), FixedCols(), cols);
}
void GridControl::SetFixedRows(int fixedRows) {
    Reshape(fixedRows, Rows(), FixedCols(), Cols());
}
void GridControl::SetFixedCols(int fixedCols) {
    Reshape(FixedRows(), Rows(), fixedCols, Cols());
}

void GridControl::SetSplitCols(int splitCols) {
    mSplitCols = std::max(splitCols, 0);
    ResetRegions();
}

void GridControl::SetShowSplit(bool show) {
    mShowSplit = show;
    ApplyGeometry();
}

// Every model is reset before the geometry is applied, since local row and column indexes may all
// have moved.
void GridControl::ResetRegions() {
    for (auto* model : mModels)
        model->Reset();
    ApplyGeometry();
}

void GridControl::ApplyGeometry() {
    int frozen = FrozenCols();
    int frozenWidth = 0, fixedHeight = 0;
    // Each stored column is set in two views. Frozen ones go to the left-hand pair under their
    // stored index; the others go to the right-hand pair, shifted by the frozen count. With 2
    // frozen columns, stored column 5 is local column 3.
    for (int c = 0; c < mStore.TotalCols(); ++c) {
        const auto& column = mStore.ColumnAt(c);
        bool isFrozen = c < frozen;
        for (int region : {isFrozen ? RegionCorner : RegionTop, isFrozen ? RegionLeft : RegionMain}) {
            GridView* view = mViews[static_cast<size_t>(region)];
            int local = isFrozen ? c : c - frozen;
            view->setColumnWidth(local, column.Width);
            view->setColumnHidden(local, column.Hidden);
        }
        if (isFrozen && !column.Hidden)
            frozenWidth += column.Width;
    }
    // Fixed rows go to the upper pair under their stored index and data rows to the lower pair
    // shifted by FixedRows. Only visible fixed rows add to the header height.
    for (int r = 0; r < mStore.TotalRows(); ++r) {
        bool isFixed = r < FixedRows();
        bool hidden = mStore.RowHiddenAt(r);
        if (isFixed && !hidden)
            fixedHeight += mRowHeight;
        if (!hidden && !isFixed)
            continue; // data rows are shown unless hidden
        for (int region : {isFixed ? RegionCorner : RegionLeft, isFixed ? RegionTop : RegionMain})
            mViews[static_cast<size_t>(region)]->setRowHidden(isFixed ? r : r - FixedRows(), hidden);
    }
    // Spans are cleared from every view and added again from the store, so a removed span leaves
    // nothing behind.
    for (auto* view : mViews) {
        view->verticalHeader()->setDefaultSectionSize(mRowHeight);
        view->verticalHeader()->setMinimumSectionSize(1);
        view->clearSpans();
    }
    for (const auto& [at, span] : mStore.Spans()) {
        auto [row, col] = at;
        bool isFrozen = col < frozen;
        // The same arithmetic as RegionOf. With 1 fixed row and 2 frozen columns, a span at stored
        // (3, 4) goes to region 3 at local (2, 2).
        int region = (row < FixedRows() ? 0 : 2) + (isFrozen ? 0 : 1);
        int localRow = row < FixedRows() ? row : row - FixedRows();
        int localCol = isFrozen ? col : col - frozen;
        mViews[static_cast<size_t>(region)]->setSpan(localRow, localCol, span.first, span.second);
    }
    GridView* main = mViews[RegionMain];
    main->horizontalHeader()->setStretchLastSection(mAdjustLast);
    main->setHorizontalScrollBarPolicy(mScrollHBar == 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The header views are as tall as the visible fixed rows. They are hidden when there are none,
    // and the corner also when the frozen columns have no width.
    for (int region : {RegionCorner, RegionTop}) {
        mViews[static_cast<size_t>(region)]->setFixedHeight(fixedHeight);
        mViews[static_cast<size_t>(region)]->setVisible(fixedHeight > 0 &&
                                                        (region == RegionTop || frozenWidth > 0));
    }
    // Two pixels are kept for the split line, but only when it is shown and there are split
    // columns beyond the fixed ones.
    int splitLine = mShowSplit && frozen > FixedCols() ? 2 : 0;
    // Frozen columns wider than half the control scroll on their own, so that
    // the scrolling columns keep room to show.
    int cap = std::max(width() / 2, 40);
    bool capped = frozenWidth + splitLine > cap;
    GridView* left = mViews[RegionLeft];
    // a scroll bar under the frozen columns wherever the cells have one, so
    // that both views keep the same height for rows
    left->setHorizontalScrollBarPolicy(capped || mScrollHBar == 1 ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    for (int region : {RegionCorner, RegionLeft}) {
        mViews[static_cast<size_t>(region)]->setFixedWidth(capped ? cap : frozenWidth + splitLine);
        mViews[static_cast<size_t>(region)]->setVisible(frozenWidth > 0 &&
                                                        (region == RegionLeft || fixedHeight > 0));
    }
    // Only the main view stretches its last section, so the top view copies that stretched width
    // to keep the headers over their columns.
    if (mAdjustLast && mStore.TotalCols() > frozen)
        mViews[RegionTop]->setColumnWidth(mStore.TotalCols() - frozen - 1,
                                          main->columnWidth(mStore.TotalCols() - frozen - 1));
    // Runs last, after every size and visibility above, so the followers match the leader's final
    // state.
    SyncRegions();
}

// mSyncing stops a nested call while the views are being lined up; the destructor also sets it to
// stop any further syncing.
void GridControl::SyncRegions() {
    if (mSyncing || !mViews[RegionMain])
        return;
    mSyncing = true;
    SyncRegionViews(*mViews[RegionMain], *mViews[RegionLeft], *mViews[RegionTop], *mViews[RegionCorner]);
    mSyncing = false;
}

void GridControl::ShowDataRow(int row) {
    GridView* main = mViews[RegionMain];
    // Rows outside the data, or a cell view with no columns, leave the scrolling as it is.
    if (row < 0 || row >= Rows() || main->model()->columnCount() == 0)
        return;
    // only the rows move: the columns keep their sideways position
    int across = main->horizontalScrollBar()->value();
    main->scrollTo(main->model()->index(row, 0));
    main->horizontalScrollBar()->setValue(across);
}

// While redraw is off nothing is sent; SetRedraw's Refresh repaints everything when it is turned
// back on.
void GridControl::NotifyCell(int storeRow, int storeCol) {
    if (!mRedraw)
        return;
    auto [region, local] = RegionOf(storeRow, storeCol);
    (void)local;
    mModels[static_cast<size_t>(region)]->Changed(storeRow, storeCol);
}

// Returns the region and the local (row, column) in it. With 1 fixed row and 3 frozen columns,
// stored (4, 5) is region 3 at local (3, 2).
std::pair<int, std::pair<int, int>> GridControl::RegionOf(int storeRow, int storeCol) const {
    bool isFixed = storeRow < FixedRows(), isFrozen = storeCol < FrozenCols();
    int region = (isFixed ? 0 : 2) + (isFrozen ? 0 : 1);
    return {region,
            {isFixed ? storeRow : storeRow - FixedRows(), isFrozen ? storeCol : storeCol - FrozenCols()}};
}

std::string GridControl::Text(int row, int col) const {
    return mStore.Text(row, col);
}

void GridControl::SetText(int row, int col, const std::string& text) {
    mStore.SetText(row, col, text);
    // The store checks the address first, so a bad address raises error 9 before any model is
    // told.
    NotifyCell(mStore.StoreRow(row), mStore.StoreCol(col));
}

// The models told are those whose rows include r: the upper pair for a fixed row and the lower
// pair for a data row, which is what the equality of the two tests selects.
void GridControl::ClearRow(int row) {
    mStore.ClearRow(row);
    int r = mStore.StoreRow(row);
    if (mRedraw)
        for (auto* model : mModels) {
            bool holdsRow =
                (model == mModels[RegionCorner] || model == mModels[RegionTop]) == (r < FixedRows());
            if (holdsRow)
                model->ChangedRow(r);
        }
}

void GridControl::FillRows(int rows, const GridRowWriter& fill) {
    try {
        mStore.FillRows(rows, fill);
    } catch (...) {
        ResetRegions(); // the views must learn the new row count all the same
        throw;
    }
    ResetRegions();
}

void GridControl::FillRowsDeferred(int rows, const GridRowWriter& fixedCells, GridRowWriter dataCells) {
    try {
        mStore.FillRowsDeferred(rows, fixedCells, std::move(dataCells));
    } catch (...) {
        ResetRegions();
        throw;
    }
    ResetRegions();
}

int GridControl::ColWidth(int col) const {
    return mStore.ColumnAt(mStore.StoreCol(col)).Width;
}

// Negative widths become 0. The width lives in two views, so the geometry is applied again.
void GridControl::SetColWidth(int col, int pixels) {
    mStore.ColumnAt(mStore.StoreCol(col)).Width = std::max(pixels, 0);
    ApplyGeometry();
}

bool GridControl::ColHidden(int col) const {
    return mStore.ColumnAt(mStore.StoreCol(col)).Hidden;
}

void GridControl::SetColHidden(int col, bool hidden) {
    mStore.ColumnAt(mStore.StoreCol(col)).Hidden = hidden;
    ApplyGeometry();
}

bool GridControl::RowHidden(int row) const {
    return mStore.RowHidden(row);
}

void GridControl::SetRowHidden(int row, bool hidden) {
    mStore.SetRowHidden(row, hidden);
    int r = mStore.StoreRow(row);
    auto [region, local] = RegionOf(r, 0);
    mViews[static_cast<size_t>(region)]->setRowHidden(local.first, hidden);
    mViews[static_cast<size_t>(region + 1)]->setRowHidden(local.first, hidden);
    // Only a fixed row changes the header height, so only then is the whole geometry redone.
    if (r < FixedRows())
        ApplyGeometry();
}

void GridControl::SetSpan(int row, int col, int rows, int cols) {
    mStore.SetSpan(row, col, rows, cols);
    ApplyGeometry();
}

// The existing row span is kept, so only the width of the join changes.
void GridControl::SetColSpan(int row, int col, int span) {
    SetSpan(row, col, RowSpan(row, col), span);
}

void GridControl::SetRowSpan(int row, int col, int span) {
    SetSpan(row, col, span, ColSpan(row, col));
}

int GridControl::ColSpan(int row, int col) const {
    return mStore.ColSpan(row, col);
}

int GridControl::RowSpan(int row, int col) const {
    return mStore.RowSpan(row, col);
}

int32_t GridControl::ColLineColor(int col) const {
    return mStore.ColumnAt(mStore.StoreCol(col)).LineColor;
}

void GridControl::SetColLineColor(int col, int32_t color) {
    mStore.ColumnAt(mStore.StoreCol(col)).LineColor = color;
    Refresh();
}

void GridControl::SetColAlignment(int col, Qt::Alignment alignment) {
    mStore.ColumnAt(mStore.StoreCol(col)).Align = static_cast<int>(alignment);
    Refresh();
}

void GridControl::SetColHeaderAlignment(int col, Qt::Alignment alignment) {
    mStore.ColumnAt(mStore.StoreCol(col)).HeaderAlign = static_cast<int>(alignment);
    Refresh();
}

// The non-const StyleAt makes the row's styles if it had none.
void GridControl::SetTextAlignment(int row, int col, Qt::Alignment alignment) {
    int r = mStore.StoreRow(row), c = mStore.StoreCol(col);
    mStore.StyleAt(r, c).Align = static_cast<int>(alignment);
    NotifyCell(r, c);
}

Qt::Alignment GridControl::TextAlignment(int row, int col) const {
    return mStore.TextAlignment(row, col);
}

void GridControl::SetRowTextAlign(int row, Qt::Alignment vertical) {
    mStore.SetRowTextAlign(row, vertical);
    Refresh();
}

void GridControl::SetColTextMargin(int col, int pixels) {
    mStore.ColumnAt(mStore.StoreCol(col)).Margin = std::max(pixels, 0);
    Refresh();
}

void GridControl::SetBackColor(int32_t color) {
    mBackColor = color;
    // the control's own background shows only as the border round the cells
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromRgbValue(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

void GridControl::SetHeaderOutlineColor(int32_t color) {
    mHeaderOutline = color;
    Refresh();
}

void GridControl::SetHeaderFontBold(bool bold) {
    mHeaderBold = bold;
    Refresh();
}

// The grid line colour is set through a style sheet on each view, replacing any sheet set there
// before.
void GridControl::SetGridLineColor(int32_t color) {
    const QString rule = "QTableView { gridline-color: " + ColorFromRgbValue(color).name() + "; }";
    for (GridView* view : mViews)
        view->setStyleSheet(rule);
}

void GridControl::SetBackColorSel(int32_t color) {
    mBackColorSel = color;
    Refresh();
}

// A cell without its own colour reports the default. That is FixedCellColor for any cell in a
// fixed row or column, white for data cells, returned as an RGB value.
int32_t GridControl::CellBackColor(int row, int col) const {
    int r = mStore.StoreRow(row), c = mStore.StoreCol(col);
    int32_t own = mStore.StyleAt(r, c).Back;
    if (own != -1)
        return own;
    return RgbValueFromColor(r < FixedRows() || c < FixedCols() ? FixedCellColor : QColor(Qt::white));
}

void GridControl::SetCellBackColor(int row, int col, int32_t color) {
    int r = mStore.StoreRow(row), c = mStore.StoreCol(col);
    mStore.StyleAt(r, c).Back = color;
    NotifyCell(r, c);
}

void GridControl::SetCellForeColor(int row, int col, int32_t color) {
    int r = mStore.StoreRow(row), c = mStore.StoreCol(col);
    mStore.StyleAt(r, c).Fore = color;
    NotifyCell(r, c);
}

bool GridControl::RowSelected(int row) const {
    return mStore.RowSelected(row);
}

// Nothing is repainted when the flag was already as asked, or while redraw is off. Only the lower
// pair of models is told, since fixed rows are never selected.
void GridControl::SetRowSelected(int row, bool selected) {
    if (!mStore.SetRowSelected(row, selected) || !mRedraw)
        return;
    int r = mStore.StoreRow(row);
    mModels[RegionLeft]->ChangedRow(r);
    mModels[RegionMain]->ChangedRow(r);
}

void GridControl::SetAdjustLast(bool adjust) {
    mAdjustLast = adjust;
    ApplyGeometry();
}

void GridControl::SetScrollHBar(int mode) {
    mScrollHBar = mode;
    ApplyGeometry();
}

// Any data row may have moved, so every model is reset.
void GridControl::Sort(int col, bool ascending, GridSortCompare compare) {
    mStore.Sort(col, ascending, compare);
    ResetRegions();
}

GridEditMode GridControl::ColEditMode(int col) const {
    return mStore.ColumnAt(mStore.StoreCol(col)).Edit;
}

void GridControl::SetColEditMode(int col, GridEditMode mode) {
    mStore.ColumnAt(mStore.StoreCol(col)).Edit = mode;
}

void GridControl::SetColDropDownList(int col, const std::vector<std::string>& entries) {
    mStore.ColumnAt(mStore.StoreCol(col)).DropDown = entries;
}

const std::vector<std::string>& GridControl::ColDropDownList(int col) const {
    return mStore.ColumnAt(mStore.StoreCol(col)).DropDown;
}

void GridControl::SetColMaxLength(int col, int chars) {
    mStore.ColumnAt(mStore.StoreCol(col)).MaxLength = std::max(chars, 0);
}

// Switching this off empties the allowed characters entirely, including any set by
// SetColTextLimits.
void GridControl::SetColDigitsOnly(int col, bool digitsOnly) {
    auto& column = mStore.ColumnAt(mStore.StoreCol(col));
    column.AllowedChars = digitsOnly ? "0123456789" : "";
    column.OnePoint = false;
}

void GridControl::SetColDecimalOnly(int col, bool decimalOnly) {
    auto& column = mStore.ColumnAt(mStore.StoreCol(col));
    // Only decimal entry limits typing to one ".".
    column.AllowedChars = decimalOnly ? "0123456789." : "";
    column.OnePoint = decimalOnly;
}

// The selection is kept for the next EditorOpened, which uses it once and clears it.
void GridControl::SetEditSelection(int start, int length) {
    mEditSelStart = std::max(start, 0);
    mEditSelLength = std::max(length, 0);
}

// The owner may cancel through BeforeEdit. Only an edit allowed to open records its cell, which
// AcceptEdit later checks against.
bool GridControl::StartEdit(int row, int col) {
    mEditSelStart = -1; // a selection asked for an edit that never opened
    bool cancel = false;
    emit BeforeEdit(row, col, &cancel);
    if (!cancel) {
        mEditRow = row;
        mEditCol = col;
    }
    return !cancel;
}

// Each new editor starts unrefused. A line editor gets the selection asked for, or else the caret
// at its end. The request is then cleared so later editors start at the end.
void GridControl::EditorOpened(QWidget* editor) {
    mEditor = editor;
    mRefused = false;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (mEditSelStart >= 0)
            line->setSelection(mEditSelStart, mEditSelLength);
        else
            line->end(false);
    }
    mEditSelStart = -1;
    mEditSelLength = 0;
}

// While ValidateEdit runs, this returns the text being checked, so a handler reads the candidate.
// Otherwise it returns the visible line editor's text, or empty.
std::string GridControl::EditText() const {
    if (mValidating)
        return mValidatedText;
    auto* line = qobject_cast<QLineEdit*>(mEditor.data());
    return line && line->isVisible() ? ToCp1252(line->text()) : std::string();
}

// mValidating is set around the signal, which makes AcceptEdit refuse any commit and EditText
// report the candidate.
bool GridControl::Validate(int row, int col, const std::string& text) {
    mValidatedText = text;
    mValidating = true;
    bool cancel = false;
    emit ValidateEdit(row, col, &cancel);
    mValidating = false;
    return !cancel;
}

// Returns true to let the editor commit. Editors that are not line edits, and editors other than
// the current one, are never held.
bool GridControl::AcceptEdit(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || editor != mEditor)
        return true;
    // The owner's message takes the focus from the editor, which would commit
    // it again: while the text is being checked, nothing is taken.
    if (mValidating)
        return false;
    const QString text = line->text();
    // A cell outside the grid, or an unchanged text, commits without asking the owner.
    if (mEditRow >= Rows() || mEditCol >= Cols() || text == FromCp1252(View(mEditRow, mEditCol)))
        return true; // a cell's own text is never refused
    mRefused = !Validate(mEditRow, mEditCol, ToCp1252(text));
    if (!mRefused)
        return true;
    // The refused text is kept so FinishEdit can tell whether the user has changed it since.
    mRefusedText = text;
    // the focus has gone where the user clicked, or to the message: it comes back
    editor->setFocus();
    return false;
}

// An edit is held while its text is being checked or after a refusal, as long as its editor is
// still on screen.
bool GridControl::EditHeld() const {
    return (mValidating || mRefused) && mEditor && mEditor->isVisible();
}

// True when no editor is open. A refused text left unchanged is held again without a second
// ValidateEdit. Otherwise each view closes its editor, which passes through AcceptEdit, and the
// result says whether that let it go.
bool GridControl::FinishEdit() {
    if (!mEditor || !mEditor->isVisible())
        return true;
    auto* line = qobject_cast<QLineEdit*>(mEditor.data());
    if (mRefused && line && line->text() == mRefusedText)
        return false;
    for (GridView* view : mViews)
        view->FinishEdit(mEditor);
    return !EditHeld();
}

bool GridControl::CellEditable(int row, int col) const {
    return mStore.CellEditable(row, col);
}

void GridControl::SetCellEditable(int row, int col, bool editable) {
    mStore.StyleAt(mStore.StoreRow(row), mStore.StoreCol(col)).NotEditable = !editable;
}

void GridControl::SetColTextLimits(int col, int maxLength, const std::string& allowedChars) {
    auto& column = mStore.ColumnAt(mStore.StoreCol(col));
    column.MaxLength = std::max(maxLength, 0);
    column.AllowedChars = allowedChars;
    column.OnePoint = false;
}

bool GridControl::CellChecked(int row, int col) const {
    return mStore.StyleAt(mStore.StoreRow(row), mStore.StoreCol(col)).Checked;
}

// Stored in the cell's style, so setting it makes the row's styles.
void GridControl::SetCellChecked(int row, int col, bool checked) {
    mStore.StyleAt(mStore.StoreRow(row), mStore.StoreCol(col)).Checked = checked;
}

// Only viewport painting is switched; the models still change. Turning redraw back on repaints
// all, to make up for the notifications skipped meanwhile.
void GridControl::SetRedraw(bool redraw) {
    if (mRedraw == redraw)
        return;
    mRedraw = redraw;
    for (auto* view : mViews)
        view->viewport()->setUpdatesEnabled(redraw);
    if (redraw)
        Refresh();
}

void GridControl::Refresh() {
    if (!mRedraw)
        return;
    for (auto* model : mModels)
        model->ChangedAll();
    for (auto* view : mViews)
        view->viewport()->update();
}

// rowAt gives -1 when no row is at the top pixel, which is read as row 0.
int GridControl::FirstRow() const {
    int row = mViews[RegionMain]->rowAt(0);
    return row < 0 ? 0 : row;
}

// The main view is not set to scroll per pixel here, so its scroll-bar value is taken as a row.
void GridControl::SetFirstRow(int row) {
    mViews[RegionMain]->verticalScrollBar()->setValue(std::max(row, 0));
}

// When no row reaches the bottom pixel, the rows end above it, so the last data row is the last
// one shown.
int GridControl::LastRow() const {
    GridView* main = mViews[RegionMain];
    int row = main->rowAt(main->viewport()->height() - 1);
    return row < 0 ? Rows() - 1 : row;
}

// StoreRow only checks the address, raising error 9 outside the grid; every row has the same
// height.
int GridControl::RowHeight(int row) const {
    mStore.StoreRow(row);
    return mRowHeight;
}

QTableView* GridControl::DataView() const {
    return mViews[RegionMain];
}

QTableView* GridControl::FrozenView() const {
    return mViews[RegionLeft];
}

QTableView* GridControl::HeaderView() const {
    return mViews[RegionTop];
}

// The point is the centre of the cell's rectangle in that view's viewport coordinates.
std::pair<QTableView*, QPoint> GridControl::CellInView(int row, int col) const {
    auto [region, local] = RegionOf(mStore.StoreRow(row), mStore.StoreCol(col));
    GridView* view = mViews[static_cast<size_t>(region)];
    return {view, view->visualRect(view->model()->index(local.first, local.second)).center()};
}

// An edit made in code follows the user's path: editable check, BeforeEdit, ValidateEdit (only
// when the text differs), then CommitEdit with its CellChange.
bool GridControl::EditCell(int row, int col, const std::string& text) {
    if (!CellEditable(row, col))
        return false;
    bool cancel = false;
    emit BeforeEdit(row, col, &cancel);
    if (cancel)
        return false;
    if (text != View(row, col) && !Validate(row, col, text))
        return false;
    return CommitEdit(row, col, FromCp1252(text));
}

bool GridControl::CommitEdit(int row, int col, const QString& text) {
    int r = mStore.StoreRow(row), c = mStore.StoreCol(col);
    GridCellText& cell = mStore.TextAt(r, c);
    // a cell opened and left as it was has not changed: its bytes stay, and no CellChange
    if (text == FromCp1252(cell.View()))
        return true;
    // The old text is kept so a cancelled CellChange can put it back.
    GridCellText old = cell;
    cell.Assign(ToCp1252(text));
    bool cancel = false;
    emit CellChange(row, col, &cancel);
    // A CellChange handler may change the store, which can move the cell, so it is looked up again
    // rather than through the reference above.
    if (cancel)
        mStore.TextAt(r, c) = old;
    // The cell is repainted whether the change stayed or was undone.
    NotifyCell(r, c);
    return !cancel;
}

// The header regions give -1, which ClickRow ignores.
int GridControl::DataRowAt(int region, int y) const {
    if (region < RegionLeft)
        return -1;
    return mViews[static_cast<size_t>(region)]->rowAt(y);
}

// Shift with an anchor selects the range from the anchor to the row inclusive, keeping other rows
// and the anchor: anchor 2 and a Shift-click on 5 selects 2 to 5. Ctrl toggles the row alone; a
// plain click selects only that row. Both of these move the anchor to the row.
void GridControl::ClickRow(int row, int shift) {
    if (row < 0 || row >= Rows())
        return;
    const int anchor = mStore.AnchorRow();
    if ((shift & 1) && anchor >= 0) {
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
            SetRowSelected(r, true);
        return;
    }
    if (shift & 2) {
        SetRowSelected(row, !RowSelected(row));
    } else {
        for (int r = 0; r < Rows(); ++r)
            SetRowSelected(r, r == row);
    }
    mStore.SetAnchorRow(row);
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    // the wheel over any part scrolls the cell view, which the others follow
    if (event->type() == QEvent::Wheel && mViews[RegionMain] && watched != mViews[RegionMain]->viewport()) {
        // The cell view's own wheel events pass on normally; forwarded ones scroll it and the
        // followers move with it.
        QApplication::sendEvent(mViews[RegionMain]->viewport(), event);
        return true;
    }
    for (auto* view : mViews) {
        if (!view || watched != view->viewport())
            continue;
        QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            break;
        // a click would move on from a cell whose refused text is still open
        if (EditHeld())
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // MouseDown and MouseUp carry positions in the control's coordinates, while ClickRow and
        // the double click use the viewport's own y.
        QPointF at = view->viewport()->mapTo(this, mouse->position().toPoint());
        int region = view->Region();
        switch (type) {
        case QEvent::MouseButtonPress:
            emit MouseDown(ButtonCode(mouse->button()), ShiftCode(mouse->modifiers()),
                           static_cast<float>(at.x()), static_cast<float>(at.y()));
            if (mouse->button() == Qt::LeftButton)
                ClickRow(DataRowAt(region, mouse->position().toPoint().y()), ShiftCode(mouse->modifiers()));
            break;
        case QEvent::MouseButtonRelease:
            emit MouseUp(ButtonCode(mouse->button()), ShiftCode(mouse->modifiers()),
                         static_cast<float>(at.x()), static_cast<float>(at.y()));
            break;
        case QEvent::MouseButtonDblClick: {
            QModelIndex index = view->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                auto* model = mModels[static_cast<size_t>(region)];
                // Stored indexes less the fixed counts give the grid address: with 1 fixed row,
                // stored row 4 is row 3, and a fixed cell comes out negative.
                emit CellDblClick(model->StoreRow(index.row()) - FixedRows(),
                                  model->StoreCol(index.column()) - FixedCols());
            }
            break;
        }
        default:
            break;
        }
        // Each viewport belongs to one view, so the search ends at the first match.
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GridControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cap on the frozen part is half the control's width, so any resize redoes the geometry.
    ApplyGeometry();
}

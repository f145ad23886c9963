/*
 * Backs the grid's four regions with table models and views that share one cell store and scroll
 * as one. Each GridRegionModel maps its own rows and columns onto store indices: the corner and
 * top regions hold the fixed rows, the left and main regions the data rows, and the corner and
 * left regions the frozen columns. It reads text, colours and alignment from the store and hands
 * edits to the host. GridView asks the host before an editor opens, lets the host check and hold
 * it open, and calls SyncRegions after every scroll or relayout, where SyncRegionViews resizes the
 * followers and copies the cell view's offsets.
 */
#include "GridRegionViews.h"

#include "ColorValue.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// The follower takes the leader's viewport length, range and offset along one axis.
void Follow(QTableView& leader, QTableView& follower, Qt::Orientation orientation) {
    bool vertical = orientation == Qt::Vertical;
    QScrollBar* to = vertical ? follower.verticalScrollBar() : follower.horizontalScrollBar();
    QHeaderView* lead = vertical ? leader.verticalHeader() : leader.horizontalHeader();
    QHeaderView* follow = vertical ? follower.verticalHeader() : follower.horizontalHeader();
    {
        // Blocked so that setting the range and value does not scroll the follower through its own
        // signals, which would run scrollContentsBy and call SyncRegions again.
        const QSignalBlocker block(to);
        // Range is header length minus viewport length, never below 0: a 1000 px header in a 300
        // px viewport scrolls 0..700.
        to->setRange(0, std::max(lead->length() -
                                     (vertical ? leader.viewport()->height() : leader.viewport()->width()),
                                 0));
        to->setValue(lead->offset());
    }
    // The header offset is moved directly because the scroll bar's signals were blocked; the
    // viewport then repaints at the new offset.
    if (follow->offset() != lead->offset()) {
        follow->setOffset(lead->offset());
        follower.viewport()->update();
    }
}

} // namespace

int GridRegionModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Regions below RegionLeft (corner, top) show only the fixed rows; the others show the data
    // rows.
    return mRegion < RegionLeft ? mGrid.Cells().FixedRows() : mGrid.Cells().Rows();
}

int GridRegionModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // With 10 columns in all and 3 frozen, the frozen regions get 3 and the others 7.
    return IsFrozen() ? mGrid.FrozenCols() : mGrid.Cells().TotalCols() - mGrid.FrozenCols();
}

int GridRegionModel::StoreRow(int r) const {
    // With one fixed row, row 0 of a data-row region is store row 1.
    return mRegion < RegionLeft ? r : mGrid.Cells().FixedRows() + r;
}

int GridRegionModel::StoreCol(int c) const {
    return IsFrozen() ? c : mGrid.FrozenCols() + c;
}

int GridRegionModel::LocalRow(int storeRow) const {
    return mRegion < RegionLeft ? storeRow : storeRow - mGrid.Cells().FixedRows();
}

int GridRegionModel::LocalCol(int storeCol) const {
    return IsFrozen() ? storeCol : storeCol - mGrid.FrozenCols();
}

QVariant GridRegionModel::data(const QModelIndex& index, int role) const {
    const GridCellStore& store = mGrid.Cells();
    int row = StoreRow(index.row()), col = StoreCol(index.column());
    const auto& style = store.StyleAt(row, col);
    // FixedCols may be fewer than FrozenCols, so a cell in a frozen column can still count as a
    // data cell.
    bool fixed = row < store.FixedRows() || col < store.FixedCols();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return store.CellAt(row, col);
    case Qt::BackgroundRole:
        // The selection colour wins over the cell's own background, but only for data cells;
        // SelectedAt is indexed by data row. A style colour of -1 means the cell has none of its
        // own.
        if (!fixed && store.SelectedAt(row - store.FixedRows()))
            return ColorFromRgbValue(mGrid.SelectionColor());
        if (style.Back != -1)
            return ColorFromRgbValue(style.Back);
        return fixed ? FixedCellColor : QColor(Qt::white);
    case Qt::ForegroundRole:
        return style.Fore == -1 ? QColor(Qt::black) : ColorFromRgbValue(style.Fore);
    case Qt::TextAlignmentRole:
        // Cast to int so the alignment flags travel in the QVariant as a plain number.
        return static_cast<int>(store.AlignmentAt(row, col));
    default:
        return {};
    }
}

bool GridRegionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole)
        return false;
    // CommitEdit takes data coordinates: with 1 fixed and 3 frozen columns, main column 0 is store
    // column 3 and data column 2.
    return mGrid.CommitEdit(StoreRow(index.row()) - mGrid.Cells().FixedRows(),
                            StoreCol(index.column()) - mGrid.Cells().FixedCols(), value.toString());
}

Qt::ItemFlags GridRegionModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (mGrid.Cells().EditableAt(StoreRow(index.row()), StoreCol(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void GridRegionModel::Reset() {
    // An empty reset makes the views ask again for the row and column counts.
    beginResetModel();
    endResetModel();
}

void GridRegionModel::ChangedAll() {
    // Guarded because a region with no rows or columns has no index to name in dataChanged.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridRegionModel::Changed(int storeRow, int storeCol) {
    // LocalRow and LocalCol turn the store cell back into this region's coordinates.
    QModelIndex at = index(LocalRow(storeRow), LocalCol(storeCol));
    emit dataChanged(at, at);
}

void GridRegionModel::ChangedRow(int storeRow) {
    if (columnCount() > 0)
        emit dataChanged(index(LocalRow(storeRow), 0), index(LocalRow(storeRow), columnCount() - 1));
}

GridView::GridView(QWidget& grid, GridRegionHost& host, int region)
    : QTableView(&grid), mGrid(host), mRegion(region) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Whole-row vertical scrolling keeps the frozen rows aligned row for row with the cell view.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    if (region != RegionMain) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Only the data-row regions (left and main) accept edit triggers; the fixed-row regions never
    // edit.
    setEditTriggers(region >= RegionLeft
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    // The owning grid receives this viewport's mouse events first.
    viewport()->installEventFilter(&grid);
}

void GridView::FitViewport(int width, int height) {
    QMargins margins = viewportMargins();
    // Viewport 300 px wide with no margin, target 250: the right margin becomes 50; a target of
    // 350 gives max(-50, 0), so 0.
    if (width >= 0)
        margins.setRight(std::max(margins.right() + viewport()->width() - width, 0));
    if (height >= 0)
        margins.setBottom(std::max(margins.bottom() + viewport()->height() - height, 0));
    if (margins != viewportMargins())
        setViewportMargins(margins);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The top and corner views ignore scroll requests; the left view has the host scroll the cell
    // view instead.
    if (mRegion == RegionMain)
        QTableView::scrollTo(index, hint);
    else if (mRegion == RegionLeft && index.isValid())
        mGrid.ShowDataRow(index.row());
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // After every scroll the other regions follow this view's new offsets.
    mGrid.SyncRegions();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    mGrid.SyncRegions();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Repeats the base class's conditions so that the host's StartEdit is asked only when an
    // editor would really open.
    bool starts = index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
                  (trigger == AllEditTriggers || (editTriggers() & trigger)) && state() != EditingState;
    if (starts) {
        auto* region = static_cast<GridRegionModel*>(model());
        if (!mGrid.StartEdit(region->StoreRow(index.row()) - mGrid.Cells().FixedRows(),
                             region->StoreCol(index.column()) - mGrid.Cells().FixedCols()))
            return false;
    }
    // A key that starts the edit reaches the editor only once the editor
    // holds the selection BeforeEdit asked for, so the key replaces it.
    QEvent* key = starts && trigger == AnyKeyPressed ? event : nullptr;
    // A starting key is held back from the base class so that it reaches the editor only after
    // EditorOpened.
    if (!QTableView::edit(index, trigger, key ? nullptr : event))
        return false;
    if (!starts)
        return true;
    QWidget* editor = indexWidget(index);
    // Called even when no editor widget came back.
    mGrid.EditorOpened(editor);
    if (key && editor)
        QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, key);
    return true;
}

void GridView::FinishEdit(QWidget* editor) {
    // Editors of other views are ignored: only a child of this viewport is finished here.
    if (!editor || editor->parentWidget() != viewport())
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::commitData(QWidget* editor) {
    // A refused text is not stored; closeEditor then keeps the editor open while the host holds
    // it.
    if (mGrid.AcceptEdit(editor))
        QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // RevertModelCache (Esc) always closes, even while the host holds the editor.
    if (hint != QAbstractItemDelegate::RevertModelCache && mGrid.EditHeld())
        return;
    QTableView::closeEditor(editor, hint);
}

void SyncRegionViews(GridView& main, GridView& left, GridView& top, GridView& corner) {
    // Viewports are sized before the offsets are copied, because Follow reads the leader's
    // viewport size. The corner takes its width from the left view and follows its sideways
    // offset.
    left.FitViewport(-1, main.viewport()->height());
    top.FitViewport(main.viewport()->width(), -1);
    corner.FitViewport(left.viewport()->width(), -1);
    Follow(main, left, Qt::Vertical);
    Follow(main, top, Qt::Horizontal);
    Follow(left, corner, Qt::Horizontal);
}

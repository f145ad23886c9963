#pragma once

#include "GridCellStore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <cstdint>

// The grid's four rectangles of cells: 0 fixed corner, 1 fixed rows over the
// scrolling columns, 2 frozen columns beside the data rows, 3 the scrolling
// data cells.
constexpr int RegionCorner = 0, RegionTop = 1, RegionLeft = 2, RegionMain = 3;

// The background of fixed cells without a colour of their own.
inline const QColor FixedCellColor(240, 240, 240);

// What the region views and their delegates ask of the grid that owns them.
class GridRegionHost {
public:
    virtual const GridCellStore& Cells() const = 0;
    // Fixed columns and split columns: the columns of regions 0 and 2.
    virtual int FrozenCols() const = 0;
    virtual int32_t SelectionColor() const = 0;
    virtual bool HeaderBold() const = 0;
    virtual int32_t HeaderOutline() const = 0;
    // A cell's edit is about to open; false when the owner cancels it.
    virtual bool StartEdit(int row, int col) = 0;
    // The editor an edit opened (null when none shows).
    virtual void EditorOpened(QWidget* editor) = 0;
    // Before an editor's text goes into its cell: false when the owner refuses
    // it, and the editor then stays open.
    virtual bool AcceptEdit(QWidget* editor) = 0;
    // True while an editor is held open: its text is being checked, or was
    // refused. Only Esc closes it then, and the views take no mouse input.
    virtual bool EditHeld() const = 0;
    virtual bool CommitEdit(int row, int col, const QString& text) = 0;
    // Scrolls the cell view, and so the frozen view, until data row `row` shows.
    virtual void ShowDataRow(int row) = 0;
    // A view scrolled or changed its geometry: the others follow the cell view.
    virtual void SyncRegions() = 0;

protected:
    ~GridRegionHost() = default;
};

// One rectangle of the grid's cells as a table model; the four regions share
// the grid's storage, so a frozen column and its row always show the same record.
class GridRegionModel : public QAbstractTableModel {
public:
    GridRegionModel(GridRegionHost& grid, int region) : mGrid(grid), mRegion(region) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Stored cell index of a row or column of this region, and back.
    int StoreRow(int r) const;
    int StoreCol(int c) const;
    int LocalRow(int storeRow) const;
    int LocalCol(int storeCol) const;

    QVariant data(const QModelIndex& index, int role) const override;
    // An edit goes through the host's CommitEdit, which may refuse it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Reset();
    void ChangedAll();
    void Changed(int storeRow, int storeCol);
    void ChangedRow(int storeRow);

private:
    bool IsFrozen() const { return mRegion == RegionCorner || mRegion == RegionLeft; }
    GridRegionHost& mGrid;
    int mRegion;
};

// A region's view: no headers of its own; asks the grid before an edit starts.
class GridView : public QTableView {
public:
    // `grid` (the views' parent) watches the viewport's mouse events.
    GridView(QWidget& grid, GridRegionHost& host, int region);
    int Region() const { return mRegion; }
    // Grows or shrinks the blank strip right of and below the viewport so that
    // the viewport gets this size; -1 leaves a side as it is.
    void FitViewport(int width, int height);
    // Only the cell view scrolls rows: a frozen view shows the row the cell view
    // shows, so it asks the cell view to bring a row into sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Leaves this view's open editor as Enter does (commit, then close);
    // nothing when `editor` is not open here.
    void FinishEdit(QWidget* editor);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    // Asks the host first, and lets a cancelled edit open no editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Every way out of an editor (Enter, Tab, the focus moving away, another
    // current cell) commits here and then closes: the host checks the text
    // first, and an editor it holds stays open unless Esc reverts it.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    GridRegionHost& mGrid;
    int mRegion;
};

// The cell view alone scrolls: its vertical position decides the rows of the
// frozen view, its horizontal position the columns of the header strip, and
// the frozen view's own sideways position that of the corner. A follower gets
// the leader's viewport size, scroll range and offset, so the two never differ
// by a row, not even at the end where the last row aligns with the bottom.
void SyncRegionViews(GridView& main, GridView& left, GridView& top, GridView& corner);

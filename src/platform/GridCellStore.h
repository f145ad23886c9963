#pragma once

#include "GridCellText.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The texts of one data row while GridCellStore::FillRows (or a deferred fill)
// writes it, addressed by column as in the grid (fixed columns negative). A
// column outside the grid raises run-time error 9.
class GridRowCells {
public:
    // fixedCells: the row's fixedCols fixed cells; dataCells: its cols data cells.
    GridRowCells(GridCellText* fixedCells, int fixedCols, GridCellText* dataCells, int cols)
        : mFixed(fixedCells), mData(dataCells), mFixedCols(fixedCols), mCols(cols) {}
    // text is single-byte (Windows-1252), as everywhere in the grid
    void Set(int col, std::string_view text) const {
        if (col < -mFixedCols || col >= mCols)
            OutOfRange();
        (col < 0 ? mFixed[col + mFixedCols] : mData[col]).Assign(text);
    }

private:
    [[noreturn]] static void OutOfRange();
    GridCellText* mFixed;
    GridCellText* mData;
    int mFixedCols, mCols;
};

// Writes the texts of data row `row` into cells (GridCellStore::FillRows).
using GridRowWriter = std::function<void(int row, const GridRowCells& cells)>;

// How the cells of a column are edited.
enum class GridEditMode { None, Text, DropDown };

// How Sort compares two cells: Auto puts the numbers first, in numeric order,
// then the other texts in text order; Numeric the same but texts that are no
// number (empty cells) keep their order; Text compares the texts only. In
// either direction the numbers come before the texts.
enum class GridSortCompare { Auto, Numeric, Text };

// What the grid holds, without any view: the texts, styles, columns, spans,
// hidden rows and row selection of every cell. Cells are addressed as in
// GridControl (data from 0, fixed rows and columns negative); an address
// outside raises run-time error 9. The views read the same cells by stored
// index (fixed ones first, from 0) through the ...At accessors, which do not
// check. Texts are single-byte (Windows-1252); colours RGB values, -1 default.
//
// After FillRowsDeferred the data cells of a row are written the first time
// anything reads or changes them, so every reader sees the texts of an eager
// fill. Such a store may be read from one thread only (the GUI thread): a read
// may write a row. A store with no pending row (FillRows, SetText...) may be
// read from several threads at once.
//
// A row's data cells, and a row's styles, take memory only once one is
// written: a pending row, or a row of default styles, costs no more than its
// fixed cells. A row written whole (FillRows, a deferred row) keeps its data
// texts end to end in one block, until a cell of it is changed.
class GridCellStore {
public:
    struct CellStyle {
        int32_t Back = -1;
        int32_t Fore = -1;
        int Align = 0;
        bool NotEditable = false;
        bool Checked = false;
    };
    struct ColumnInfo {
        int Width = 64;
        bool Hidden = false;
        int Align = 0;
        int HeaderAlign = 0;
        int Margin = 0;
        int32_t LineColor = -1;
        GridEditMode Edit = GridEditMode::None;
        int MaxLength = 0;
        std::string AllowedChars; // empty: any character
        bool OnePoint = false;    // typing adds no second "."
        std::vector<std::string> DropDown;
    };

    int Rows() const { return mRows; }
    int Cols() const { return mCols; }
    int FixedRows() const { return mFixedRows; }
    int FixedCols() const { return mFixedCols; }
    int TotalRows() const { return mFixedRows + mRows; }
    int TotalCols() const { return mFixedCols + mCols; }
    // Counts below 0 are taken as 0. Cells keep their (row, column) address and
    // contents; a change of a fixed count or of the columns drops the spans and
    // the rows' vertical alignments.
    void Resize(int fixedRows, int rows, int fixedCols, int cols);

    // Stored index of a grid address; raises run-time error 9 outside the grid.
    int StoreRow(int row) const;
    int StoreCol(int col) const;

    std::string Text(int row, int col) const;
    // The same text without a copy; it holds until the cell changes.
    std::string_view View(int row, int col) const { return TextViewAt(StoreRow(row), StoreCol(col)); }
    void SetText(int row, int col, std::string_view text);
    void ClearRow(int row);
    // Replaces the data rows: `rows` data rows, each filled by fill(row, cells)
    // from empty, in parallel (fill writes its own row only). No row stays
    // selected. An exception from fill leaves the new row count.
    void FillRows(int rows, const GridRowWriter& fill);
    // The same texts as FillRows, in two parts: fixedCells(row, cells) writes
    // the fixed columns of every row now (in parallel, as FillRows), and
    // dataCells(row, cells) the data columns of a row when one of them is
    // first read or changed (a whole-grid operation such as Sort writes every
    // row first, in parallel). Each writer reaches only its own columns; an
    // empty fixedCells leaves them empty. dataCells is kept until every row is
    // written or the rows are filled again, so it must own what it writes from.
    void FillRowsDeferred(int rows, const GridRowWriter& fixedCells, GridRowWriter dataCells);
    // Data rows not yet written by the deferred fill.
    int PendingRows() const { return mPendingCount; }

    // Joins cells from (row, col) to the right and downward, kept within the
    // header rows or within the data rows; 1 x 1 removes the join.
    void SetSpan(int row, int col, int rows, int cols);
    int ColSpan(int row, int col) const;
    int RowSpan(int row, int col) const;
    // stored (row, col) -> (rows, cols)
    const std::map<std::pair<int, int>, std::pair<int, int>>& Spans() const { return mSpans; }

    // The cell's own alignment, else its column's (header or data), else
    // centred in fixed cells and left in data cells; vertically the row's
    // placement, else centred.
    Qt::Alignment TextAlignment(int row, int col) const;
    void SetRowTextAlign(int row, Qt::Alignment vertical);

    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    // Data rows only: a fixed row is never selected and its flag is not set.
    bool RowSelected(int row) const;
    // True when the flag changed.
    bool SetRowSelected(int row, bool selected);
    // The row a click with Shift extends the selection from; -1 none.
    int AnchorRow() const { return mAnchorRow; }
    void SetAnchorRow(int row) { mAnchorRow = row; }

    // A data cell of a column with an edit mode, unless switched off.
    bool CellEditable(int row, int col) const;

    // Sorts the data rows by one column's texts with their styles, hidden and
    // selected flags; rows that compare equal keep their order. The anchor goes.
    void Sort(int col, bool ascending, GridSortCompare compare);

    // By stored index, unchecked; the data cells of a pending row are written
    // first. The text holds until the cell or its row changes.
    std::string_view TextViewAt(int storeRow, int storeCol) const {
        WriteIfPending(storeRow, storeCol);
        if (storeCol < mFixedCols)
            return mFixedText[FixedIndex(storeRow, storeCol)].View();
        const RowCells& row = mRowCells[static_cast<size_t>(storeRow)];
        const auto col = static_cast<size_t>(storeCol - mFixedCols);
        if (row.Packed)
            return PackedText(row.Packed.get(), col);
        return row.Data ? row.Data[col].View() : std::string_view();
    }
    // The cell for changing: its row's cells (and styles) are made here.
    GridCellText& TextAt(int storeRow, int storeCol) {
        WriteIfPending(storeRow, storeCol);
        if (storeCol < mFixedCols)
            return mFixedText[FixedIndex(storeRow, storeCol)];
        return DataCells(storeRow)[storeCol - mFixedCols];
    }
    QString CellAt(int storeRow, int storeCol) const;
    const CellStyle& StyleAt(int storeRow, int storeCol) const {
        const RowCells& row = mRowCells[static_cast<size_t>(storeRow)];
        return row.Style ? row.Style[static_cast<size_t>(storeCol)] : DefaultStyle;
    }
    CellStyle& StyleAt(int storeRow, int storeCol);
    const ColumnInfo& ColumnAt(int storeCol) const { return mColumns[static_cast<size_t>(storeCol)]; }
    ColumnInfo& ColumnAt(int storeCol) { return mColumns[static_cast<size_t>(storeCol)]; }
    bool RowHiddenAt(int storeRow) const { return mRowHidden[static_cast<size_t>(storeRow)] != 0; }
    bool SelectedAt(int dataRow) const { return mSelected[static_cast<size_t>(dataRow)] != 0; }
    Qt::Alignment AlignmentAt(int storeRow, int storeCol) const;
    bool EditableAt(int storeRow, int storeCol) const;

private:
    // A stored row's data texts, end to end in one block (Packed) or in cells
    // of their own (Data), and its styles, each made when first written. No
    // texts: all empty; no styles: all default.
    struct RowCells {
        // Cols() ends of the texts (from the first text's start), then the texts
        std::unique_ptr<uint16_t[]> Packed;
        std::unique_ptr<GridCellText[]> Data; // Cols()
        std::unique_ptr<CellStyle[]> Style;   // TotalCols()
    };
    static const CellStyle DefaultStyle;

    std::string_view PackedText(const uint16_t* block, size_t col) const {
        const uint16_t start = col == 0 ? 0 : block[col - 1];
        return {reinterpret_cast<const char*>(block + mCols) + start,
                static_cast<size_t>(block[col] - start)};
    }
    // The texts of cells (Cols() of them) in one block; null when they do not
    // fit its 16-bit ends.
    std::unique_ptr<uint16_t[]> Pack(const GridCellText* cells) const;

    size_t FixedIndex(int storeRow, int storeCol) const {
        return static_cast<size_t>(storeRow * mFixedCols + storeCol);
    }
    // The row's data cells, for changing: made from its packed texts, or empty.
    GridCellText* DataCells(int storeRow);
    // Resize for a change of the fixed counts or of the columns.
    void Reshape(int fixedRows, int rows, int fixedCols, int cols);
    void WriteIfPending(int storeRow, int storeCol) const {
        if (mPendingCount != 0 && storeRow >= mFixedRows && storeCol >= mFixedCols &&
            mPending[static_cast<size_t>(storeRow - mFixedRows)])
            WritePending(storeRow - mFixedRows);
    }
    // Empties the fixed cells (fixed) or the data cells (data) of data row
    // `row`, or both, and has write fill them; write reaches no other cell.
    void WriteCells(int row, bool fixed, bool data, const GridRowWriter& write);
    void WritePending(int row) const;
    void WriteAllPending() const;
    void DropPending() const;

    int mRows = 0, mCols = 0, mFixedRows = 0, mFixedCols = 0;
    std::vector<GridCellText> mFixedText; // TotalRows() x FixedCols()
    std::vector<RowCells> mRowCells;      // TotalRows()
    std::vector<char> mSelected;      // data rows
    std::vector<char> mRowHidden;     // stored rows
    std::map<int, int> mRowVAlign;    // stored row -> vertical alignment
    std::vector<ColumnInfo> mColumns; // stored columns
    std::map<std::pair<int, int>, std::pair<int, int>> mSpans;
    int mAnchorRow = -1;
    // the deferred fill: rows whose data cells are still to write, and their writer
    mutable std::vector<char> mPending; // data rows; empty when none pending
    mutable int mPendingCount = 0;
    mutable GridRowWriter mWriter;
};

/*
 * Stores a grid's cell texts, styles, spans and row flags, with fixed rows and columns addressed
 * by negative numbers and data ones from 0. Fixed-column texts sit in one flat array; each row's
 * data texts are packed into one block, unpacked into separate cells once written to, or absent.
 * Rows are filled eagerly in parallel or deferred: then a writer is kept and each data row stays
 * pending until it is read or the shape changes. Sort and Reshape move rows and cells whole
 * instead of copying text.
 */
#include "GridCellStore.h"

#include "Codepage.h"
#include "ParallelFor.h"
#include "RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

namespace {

// True only when the whole text, after trimming blanks at both ends and one leading '+' (which
// from_chars rejects), is a number: " +12.5 " gives 12.5, while "12abc" fails because from_chars
// stops before the end.
bool ParseNumber(std::string_view text, double& value) {
    // the blanks QString::trimmed takes away, as Windows-1252 bytes (0xA0 no-break space)
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

} // namespace

const GridCellStore::CellStyle GridCellStore::DefaultStyle;

void GridRowCells::OutOfRange() {
    RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid column");
}

// With 1 fixed row, row -1 is store row 0 and row 0 is store row 1; rows outside
// -fixedRows..rows-1 raise a subscript error.
int GridCellStore::StoreRow(int row) const {
    if (row < -mFixedRows || row >= mRows)
        RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid row");
    return row + mFixedRows;
}

int GridCellStore::StoreCol(int col) const {
    if (col < -mFixedCols || col >= mCols)
        RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid column");
    return col + mFixedCols;
}

QString GridCellStore::CellAt(int storeRow, int storeCol) const {
    return FromCp1252(TextViewAt(storeRow, storeCol));
}

// The block holds mCols end offsets, then the bytes back to back: texts "ab", "", "cde" give
// offsets 2, 2, 5 and 3 + (5+1)/2 = 6 units. Null above 65,535 bytes, since an offset must fit 16
// bits.
std::unique_ptr<uint16_t[]> GridCellStore::Pack(const GridCellText* cells) const {
    const auto cols = static_cast<size_t>(mCols);
    size_t chars = 0;
    for (size_t c = 0; c < cols; ++c)
        chars += cells[c].View().size();
    if (chars > std::numeric_limits<uint16_t>::max())
        return nullptr;
    auto block = std::make_unique_for_overwrite<uint16_t[]>(cols + (chars + 1) / 2);
    char* text = reinterpret_cast<char*>(block.get() + cols);
    size_t end = 0;
    for (size_t c = 0; c < cols; ++c) {
        const std::string_view cell = cells[c].View();
        std::copy(cell.begin(), cell.end(), text + end);
        end += cell.size();
        block[c] = static_cast<uint16_t>(end);
    }
    return block;
}

// A packed row is unpacked into separate cells, and the packed block is dropped in every case, so
// the returned cells are the row's only copy of its texts.
GridCellText* GridCellStore::DataCells(int storeRow) {
    RowCells& row = mRowCells[static_cast<size_t>(storeRow)];
    if (!row.Data) {
        row.Data = std::make_unique<GridCellText[]>(static_cast<size_t>(mCols));
        if (row.Packed)
            for (size_t c = 0; c < static_cast<size_t>(mCols); ++c)
                row.Data[c].Assign(PackedText(row.Packed.get(), c));
    }
    row.Packed.reset();
    return row.Data.get();
}

GridCellStore::CellStyle& GridCellStore::StyleAt(int storeRow, int storeCol) {
    std::unique_ptr<CellStyle[]>& style = mRowCells[static_cast<size_t>(storeRow)].Style;
    // Styles are allocated on first write, one per column of the whole width, fixed columns
    // included.
    if (!style)
        style = std::make_unique<CellStyle[]>(static_cast<size_t>(TotalCols()));
    return style[static_cast<size_t>(storeCol)];
}

void GridCellStore::Resize(int fixedRows, int rows, int fixedCols, int cols) {
    fixedRows = std::max(fixedRows, 0);
    rows = std::max(rows, 0);
    fixedCols = std::max(fixedCols, 0);
    cols = std::max(cols, 0);
    int newTotalRows = fixedRows + rows;
    if (cols == mCols && fixedRows == mFixedRows && fixedCols == mFixedCols) {
        // Only data rows come or go: the rows that stay are kept as they are.
        mFixedText.resize(static_cast<size_t>(newTotalRows * fixedCols));
        mRowCells.resize(static_cast<size_t>(newTotalRows));
        // the rows that stay keep their pending writes; new rows are empty
        if (mPendingCount != 0) {
            // Added rows are not pending, so the count is taken again; when none remain the writer
            // is released.
            mPending.resize(static_cast<size_t>(rows), 0);
            mPendingCount = static_cast<int>(std::count(mPending.begin(), mPending.end(), 1));
            if (mPendingCount == 0)
                DropPending();
        }
    } else {
        // the writer writes into the present shape
        WriteAllPending();
        Reshape(fixedRows, rows, fixedCols, cols);
    }
    // Hidden flags follow each row's address: from 1 fixed and 3 data rows to 2 fixed and 2 data,
    // rows -1 to 1 keep their flags at store rows 1 to 3 and the new row -2 starts shown.
    std::vector<char> hidden(static_cast<size_t>(newTotalRows), 0);
    for (int r = -std::min(fixedRows, mFixedRows); r < std::min(rows, mRows); ++r)
        hidden[static_cast<size_t>(r + fixedRows)] = mRowHidden[static_cast<size_t>(r + mFixedRows)];
    mRowHidden = std::move(hidden);
    mSelected.resize(static_cast<size_t>(rows), 0);
    mFixedRows = fixedRows;
    mRows = rows;
    mFixedCols = fixedCols;
    mCols = cols;
    if (mAnchorRow >= mRows)
        mAnchorRow = -1;
}

// Cells keep their (row, column) address when the fixed counts or the columns
// change; a fixed cell stays fixed and a data cell data.
void GridCellStore::Reshape(int fixedRows, int rows, int fixedCols, int cols) {
    // Only the overlap of the old and new shape is carried over, by signed address; spans and
    // per-row vertical alignments are all dropped.
    const int newTotalCols = fixedCols + cols;
    std::vector<GridCellText> fixedText(static_cast<size_t>((fixedRows + rows) * fixedCols));
    std::vector<RowCells> rowCells(static_cast<size_t>(fixedRows + rows));
    for (int r = -std::min(fixedRows, mFixedRows); r < std::min(rows, mRows); ++r) {
        const int from = r + mFixedRows, to = r + fixedRows;
        RowCells& oldRow = mRowCells[static_cast<size_t>(from)];
        RowCells& newRow = rowCells[static_cast<size_t>(to)];
        // Unpacked while mCols is still the old count, so its cells can be moved one by one.
        if (oldRow.Packed)
            DataCells(from);
        for (int c = -std::min(fixedCols, mFixedCols); c < 0; ++c)
            fixedText[static_cast<size_t>(to * fixedCols + c + fixedCols)] =
                std::move(mFixedText[FixedIndex(from, c + mFixedCols)]);
        if (oldRow.Data && cols > 0) {
            newRow.Data = std::make_unique<GridCellText[]>(static_cast<size_t>(cols));
            for (int c = 0; c < std::min(cols, mCols); ++c)
                newRow.Data[static_cast<size_t>(c)] = std::move(oldRow.Data[static_cast<size_t>(c)]);
        }
        if (oldRow.Style && newTotalCols > 0) {
            newRow.Style = std::make_unique<CellStyle[]>(static_cast<size_t>(newTotalCols));
            for (int c = -std::min(fixedCols, mFixedCols); c < std::min(cols, mCols); ++c)
                newRow.Style[static_cast<size_t>(c + fixedCols)] =
                    oldRow.Style[static_cast<size_t>(c + mFixedCols)];
        }
    }
    mFixedText = std::move(fixedText);
    mRowCells = std::move(rowCells);
    std::vector<ColumnInfo> columns(static_cast<size_t>(newTotalCols));
    for (int c = -std::min(fixedCols, mFixedCols); c < std::min(cols, mCols); ++c)
        columns[static_cast<size_t>(c + fixedCols)] = mColumns[static_cast<size_t>(c + mFixedCols)];
    mColumns = std::move(columns);
    mSpans.clear();
    mRowVAlign.clear();
}

std::string GridCellStore::Text(int row, int col) const {
    return std::string(View(row, col));
}

void GridCellStore::SetText(int row, int col, std::string_view text) {
    TextAt(StoreRow(row), StoreCol(col)).Assign(text);
}

// Clears the row's fixed texts and drops its data cells, packed or not; its styles, flags and span
// stay.
void GridCellStore::ClearRow(int row) {
    int r = StoreRow(row);
    // a pending row is emptied without being written: the same texts
    if (mPendingCount != 0 && r >= mFixedRows && mPending[static_cast<size_t>(row)]) {
        mPending[static_cast<size_t>(row)] = 0;
        if (--mPendingCount == 0)
            DropPending();
    }
    for (int c = 0; c < mFixedCols; ++c)
        mFixedText[FixedIndex(r, c)].Assign({});
    mRowCells[static_cast<size_t>(r)].Packed.reset();
    mRowCells[static_cast<size_t>(r)].Data.reset();
}

// The fixed cells, when asked for, are emptied and handed to the writer in place; the data texts
// go into a fresh array that is packed afterwards, or kept as it is when too large to pack. Only
// this row's entries change.
void GridCellStore::WriteCells(int row, bool fixed, bool data, const GridRowWriter& write) {
    const int r = row + mFixedRows;
    GridCellText* fixedCells = fixed ? mFixedText.data() + FixedIndex(r, 0) : nullptr;
    if (fixed)
        for (int c = 0; c < mFixedCols; ++c)
            fixedCells[c].Assign({});
    // Without data cells the writer is still called, with an empty data part.
    if (!data || mCols == 0) {
        write(row, GridRowCells(fixedCells, fixed ? mFixedCols : 0, nullptr, 0));
        return;
    }
    RowCells& cells = mRowCells[static_cast<size_t>(r)];
    // The writer starts from empty cells, not from the row's previous texts.
    cells.Packed.reset();
    cells.Data.reset();
    // the texts are written into cells of their own, then packed; what a
    // failing writer wrote stays, as it would in the cells
    auto written = std::make_unique<GridCellText[]>(static_cast<size_t>(mCols));
    const auto keep = [&] {
        cells.Packed = Pack(written.get());
        if (!cells.Packed)
            cells.Data = std::move(written);
    };
    try {
        write(row, GridRowCells(fixedCells, fixed ? mFixedCols : 0, written.get(), mCols));
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

void GridCellStore::FillRows(int rows, const GridRowWriter& fill) {
    // Dropping the old writer before resizing keeps it from writing any row of the new fill.
    DropPending();
    Resize(mFixedRows, rows, mFixedCols, mCols);
    std::fill(mSelected.begin(), mSelected.end(), 0);
    ParallelFor(0, mRows, 128, [&](int row) { WriteCells(row, true, true, fill); });
}

// Fixed cells are written now (only emptied without a fixed writer), data cells dropped, and every
// row marked pending with dataCells kept as the writer; with 0 rows nothing is marked or kept.
void GridCellStore::FillRowsDeferred(int rows, const GridRowWriter& fixedCells, GridRowWriter dataCells) {
    DropPending(); // the old writer's data goes before the rows grow
    Resize(mFixedRows, rows, mFixedCols, mCols);
    std::fill(mSelected.begin(), mSelected.end(), 0);
    const GridRowWriter none = [](int, const GridRowCells&) {};
    // a pending row holds no data cells: its old texts would never be read
    ParallelFor(0, mRows, 128, [&](int row) {
        mRowCells[static_cast<size_t>(row + mFixedRows)].Packed.reset();
        mRowCells[static_cast<size_t>(row + mFixedRows)].Data.reset();
        WriteCells(row, true, false, fixedCells ? fixedCells : none);
    });
    if (mRows == 0)
        return;
    mPending.assign(static_cast<size_t>(mRows), 1);
    mPendingCount = mRows;
    mWriter = std::move(dataCells);
}

// Reading a pending row writes the texts an eager fill would have written:
// to every reader the store holds them already, hence the const methods.
void GridCellStore::WritePending(int row) const {
    auto* self = const_cast<GridCellStore*>(this);
    mPending[static_cast<size_t>(row)] = 0;
    if (--mPendingCount != 0) {
        self->WriteCells(row, false, true, mWriter);
        return;
    }
    // The last pending row moves the writer into a local first, because DropPending clears mWriter
    // and the write still needs it.
    GridRowWriter last = std::move(mWriter);
    DropPending();
    self->WriteCells(row, false, true, last);
}

// Takes out the writer and flags and ends the pending state before writing, then writes each row
// still flagged; rows cleared or already read are skipped.
void GridCellStore::WriteAllPending() const {
    if (mPendingCount == 0)
        return;
    auto* self = const_cast<GridCellStore*>(this);
    GridRowWriter write = std::move(mWriter);
    std::vector<char> pending = std::move(mPending);
    DropPending();
    ParallelFor(0, mRows, 128, [&](int row) {
        if (pending[static_cast<size_t>(row)])
            self->WriteCells(row, false, true, write);
    });
}

void GridCellStore::DropPending() const {
    mPending.clear();
    // Frees the flag array's memory as well as emptying it.
    mPending.shrink_to_fit();
    mPendingCount = 0;
    mWriter = nullptr;
}

void GridCellStore::SetSpan(int row, int col, int rows, int cols) {
    int r = StoreRow(row), c = StoreCol(col);
    // a span stays within its region: the header rows, the data rows
    int lastRow = r < mFixedRows ? mFixedRows : TotalRows();
    std::pair<int, int> span{std::clamp(rows, 1, lastRow - r), std::clamp(cols, 1, TotalCols() - c)};
    if (span.first > 1 || span.second > 1)
        mSpans[{r, c}] = span;
    else
        mSpans.erase({r, c});
}

int GridCellStore::ColSpan(int row, int col) const {
    auto found = mSpans.find({StoreRow(row), StoreCol(col)});
    return found == mSpans.end() ? 1 : found->second.second;
}

int GridCellStore::RowSpan(int row, int col) const {
    auto found = mSpans.find({StoreRow(row), StoreCol(col)});
    return found == mSpans.end() ? 1 : found->second.first;
}

Qt::Alignment GridCellStore::TextAlignment(int row, int col) const {
    return AlignmentAt(StoreRow(row), StoreCol(col));
}

// Taken in order from the cell's style, the column (its header alignment for fixed rows), then
// centred for fixed rows or columns and left otherwise, 0 meaning unset at each step; a vertical
// part is added only when none is set.
Qt::Alignment GridCellStore::AlignmentAt(int r, int c) const {
    const ColumnInfo& column = ColumnAt(c);
    int align = StyleAt(r, c).Align;
    if (align == 0)
        align = r < mFixedRows ? column.HeaderAlign : column.Align;
    if (align == 0)
        align = r < mFixedRows || c < mFixedCols ? Qt::AlignHCenter : Qt::AlignLeft;
    if (!(align & Qt::AlignVertical_Mask)) {
        auto found = mRowVAlign.find(r);
        align |= found != mRowVAlign.end() ? found->second : static_cast<int>(Qt::AlignVCenter);
    }
    return Qt::Alignment(align);
}

void GridCellStore::SetRowTextAlign(int row, Qt::Alignment vertical) {
    // Only the vertical bits are kept, for cells whose own alignment has none.
    mRowVAlign[StoreRow(row)] = static_cast<int>(vertical & Qt::AlignVertical_Mask);
}

bool GridCellStore::RowHidden(int row) const {
    return RowHiddenAt(StoreRow(row));
}

void GridCellStore::SetRowHidden(int row, bool hidden) {
    mRowHidden[static_cast<size_t>(StoreRow(row))] = hidden;
}

bool GridCellStore::RowSelected(int row) const {
    int r = StoreRow(row);
    return r >= mFixedRows && SelectedAt(r - mFixedRows);
}

// True only when the flag changes; fixed rows cannot be selected.
bool GridCellStore::SetRowSelected(int row, bool selected) {
    if (StoreRow(row) < mFixedRows)
        return false;
    char& flag = mSelected[static_cast<size_t>(row)];
    if ((flag != 0) == selected)
        return false;
    flag = selected;
    return true;
}

bool GridCellStore::CellEditable(int row, int col) const {
    return EditableAt(StoreRow(row), StoreCol(col));
}

bool GridCellStore::EditableAt(int r, int c) const {
    if (r < mFixedRows || c < mFixedCols)
        return false;
    return ColumnAt(c).Edit != GridEditMode::None && !StyleAt(r, c).NotEditable;
}

// Puts data row order[k] at row k. Rows are moved whole into new row arrays
// (their cells, styles, fixed texts and flags): a sort of the largest grid
// copies no cell text, only the rows' handles and flags.
void GridCellStore::Sort(int col, bool ascending, GridSortCompare compare) {
    int c = StoreCol(col);
    // Pending rows are written first, so each key is read from its cells.
    WriteAllPending();
    std::vector<int> order(static_cast<size_t>(mRows));
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](int row) { return TextViewAt(row + mFixedRows, c); };
    // Parsed once, and numbers always before texts: comparing number with
    // number but text with text only where both parse ("1A" > "10" > "9" > "1A")
    // is no strict order, and stable_sort may then give any order.
    std::vector<std::pair<bool, double>> number(static_cast<size_t>(mRows), {false, 0.0});
    if (compare != GridSortCompare::Text)
        for (int r = 0; r < mRows; ++r)
            number[static_cast<size_t>(r)].first = ParseNumber(key(r), number[static_cast<size_t>(r)].second);
    // texts compare as Unicode, as the user reads them
    std::vector<QString> texts(static_cast<size_t>(mRows));
    if (compare != GridSortCompare::Numeric)
        for (int r = 0; r < mRows; ++r)
            if (!number[static_cast<size_t>(r)].first)
                texts[static_cast<size_t>(r)] = FromCp1252(key(r));
    // Numbers come before texts in both directions: keys "10", "9", "b", "a" give 9, 10, a, b
    // ascending and 10, 9, b, a descending. Equal keys keep their present order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& x = number[static_cast<size_t>(a)];
        const auto& y = number[static_cast<size_t>(b)];
        if (x.first != y.first)
            return x.first;
        if (x.first)
            return ascending ? x.second < y.second : y.second < x.second;
        if (compare == GridSortCompare::Numeric)
            return false; // texts keep their order after the numbers
        const QString& ta = texts[static_cast<size_t>(a)];
        const QString& tb = texts[static_cast<size_t>(b)];
        return ascending ? ta < tb : tb < ta;
    });
    // rows move whole: their cells and styles go with them, no text is copied
    std::vector<GridCellText> fixedText(mFixedText.size());
    std::vector<RowCells> rowCells(mRowCells.size());
    // Copies, so the fixed rows' hidden flags stay while the data rows' flags are overwritten
    // below.
    std::vector<char> selected(mSelected), hidden(mRowHidden);
    for (int r = 0; r < mFixedRows; ++r) {
        rowCells[static_cast<size_t>(r)] = std::move(mRowCells[static_cast<size_t>(r)]);
        for (int k = 0; k < mFixedCols; ++k)
            fixedText[FixedIndex(r, k)] = std::move(mFixedText[FixedIndex(r, k)]);
    }
    for (int to = 0; to < mRows; ++to) {
        // order[to] is the data row that lands at row to.
        const int from = order[static_cast<size_t>(to)] + mFixedRows, at = to + mFixedRows;
        rowCells[static_cast<size_t>(at)] = std::move(mRowCells[static_cast<size_t>(from)]);
        for (int k = 0; k < mFixedCols; ++k)
            fixedText[FixedIndex(at, k)] = std::move(mFixedText[FixedIndex(from, k)]);
        selected[static_cast<size_t>(to)] = mSelected[static_cast<size_t>(from - mFixedRows)];
        hidden[static_cast<size_t>(at)] = mRowHidden[static_cast<size_t>(from)];
    }
    mFixedText = std::move(fixedText);
    mRowCells = std::move(rowCells);
    mSelected = std::move(selected);
    mRowHidden = std::move(hidden);
    mAnchorRow = -1;
}

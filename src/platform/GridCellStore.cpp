#include "GridCellStore.h"

#include "Codepage.h"
#include "ParallelFor.h"
#include "RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <numeric>

namespace {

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

void GridRowCells::OutOfRange() {
    RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid column");
}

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
    return FromCp1252(TextAt(storeRow, storeCol).View());
}

void GridCellStore::Resize(int fixedRows, int rows, int fixedCols, int cols) {
    fixedRows = std::max(fixedRows, 0);
    rows = std::max(rows, 0);
    fixedCols = std::max(fixedCols, 0);
    cols = std::max(cols, 0);
    int oldTotalCols = TotalCols();
    int newTotalRows = fixedRows + rows, newTotalCols = fixedCols + cols;
    if (oldTotalCols == newTotalCols && fixedRows == mFixedRows && fixedCols == mFixedCols) {
        // Only data rows come or go: keep the storage and grow or cut it at the end.
        mText.resize(static_cast<size_t>(newTotalRows * newTotalCols));
        mStyle.resize(mText.size());
        // the rows that stay keep their pending writes; new rows are empty
        if (mPendingCount != 0) {
            mPending.resize(static_cast<size_t>(rows), 0);
            mPendingCount = static_cast<int>(std::count(mPending.begin(), mPending.end(), 1));
            if (mPendingCount == 0)
                DropPending();
        }
    } else {
        // the writer writes into the present shape
        WriteAllPending();
        // Cells keep their (row, column) address when the fixed counts change.
        std::vector<GridCellText> text(static_cast<size_t>(newTotalRows * newTotalCols));
        std::vector<CellStyle> style(text.size());
        for (int r = -std::min(fixedRows, mFixedRows); r < std::min(rows, mRows); ++r)
            for (int c = -std::min(fixedCols, mFixedCols); c < std::min(cols, mCols); ++c) {
                size_t from = static_cast<size_t>((r + mFixedRows) * oldTotalCols + c + mFixedCols);
                size_t to = static_cast<size_t>((r + fixedRows) * newTotalCols + c + fixedCols);
                text[to] = std::move(mText[from]);
                style[to] = mStyle[from];
            }
        mText = std::move(text);
        mStyle = std::move(style);
        std::vector<ColumnInfo> columns(static_cast<size_t>(newTotalCols));
        for (int c = -std::min(fixedCols, mFixedCols); c < std::min(cols, mCols); ++c)
            columns[static_cast<size_t>(c + fixedCols)] = mColumns[static_cast<size_t>(c + mFixedCols)];
        mColumns = std::move(columns);
        mSpans.clear();
        mRowVAlign.clear();
    }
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

std::string GridCellStore::Text(int row, int col) const {
    return std::string(View(row, col));
}

void GridCellStore::SetText(int row, int col, std::string_view text) {
    TextAt(StoreRow(row), StoreCol(col)).Assign(text);
}

void GridCellStore::ClearRow(int row) {
    int r = StoreRow(row);
    // a pending row is emptied without being written: the same texts
    if (mPendingCount != 0 && r >= mFixedRows && mPending[static_cast<size_t>(row)]) {
        mPending[static_cast<size_t>(row)] = 0;
        if (--mPendingCount == 0)
            DropPending();
    }
    for (int c = 0; c < TotalCols(); ++c)
        TextAt(r, c).Assign({});
}

// Empties stored columns [firstCol, endCol) of data row `row` and has write
// fill them; write reaches no other cell.
void GridCellStore::WriteCells(int row, int firstCol, int endCol, const GridRowWriter& write) {
    GridCellText* cells = &mText[Index(row + mFixedRows, 0)];
    for (int c = firstCol; c < endCol; ++c)
        cells[c].Assign({});
    write(row, GridRowCells(cells + firstCol, mFixedCols - firstCol, endCol - mFixedCols));
}

void GridCellStore::FillRows(int rows, const GridRowWriter& fill) {
    DropPending();
    Resize(mFixedRows, rows, mFixedCols, mCols);
    std::fill(mSelected.begin(), mSelected.end(), 0);
    ParallelFor(0, mRows, 128, [&](int row) { WriteCells(row, 0, TotalCols(), fill); });
}

void GridCellStore::FillRowsDeferred(int rows, const GridRowWriter& fixedCells, GridRowWriter dataCells) {
    DropPending(); // the old writer's data goes before the rows grow
    Resize(mFixedRows, rows, mFixedCols, mCols);
    std::fill(mSelected.begin(), mSelected.end(), 0);
    const GridRowWriter none = [](int, const GridRowCells&) {};
    ParallelFor(0, mRows, 128,
                [&](int row) { WriteCells(row, 0, mFixedCols, fixedCells ? fixedCells : none); });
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
        self->WriteCells(row, mFixedCols, TotalCols(), mWriter);
        return;
    }
    GridRowWriter last = std::move(mWriter);
    DropPending();
    self->WriteCells(row, mFixedCols, TotalCols(), last);
}

void GridCellStore::WriteAllPending() const {
    if (mPendingCount == 0)
        return;
    auto* self = const_cast<GridCellStore*>(this);
    GridRowWriter write = std::move(mWriter);
    std::vector<char> pending = std::move(mPending);
    DropPending();
    ParallelFor(0, mRows, 128, [&](int row) {
        if (pending[static_cast<size_t>(row)])
            self->WriteCells(row, mFixedCols, TotalCols(), write);
    });
}

void GridCellStore::DropPending() const {
    mPending.clear();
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

// Puts data row order[k] at row k in place, each row moving once along its
// cycle: a sort of the largest grid then writes no second copy of its cells.
void GridCellStore::PermuteRows(const std::vector<int>& order) {
    const auto at = [](int i) { return static_cast<size_t>(i); };
    const auto total = static_cast<std::ptrdiff_t>(TotalCols());
    const auto textOf = [&](int row) {
        return mText.begin() + static_cast<std::ptrdiff_t>(Index(row + mFixedRows, 0));
    };
    const auto styleOf = [&](int row) {
        return mStyle.begin() + static_cast<std::ptrdiff_t>(Index(row + mFixedRows, 0));
    };
    std::vector<GridCellText> heldText(at(TotalCols()));
    std::vector<CellStyle> heldStyle(at(TotalCols()));
    std::vector<char> placed(at(mRows), 0);
    for (int start = 0; start < mRows; ++start) {
        if (placed[at(start)] || order[at(start)] == start)
            continue;
        // the cycle's first row waits aside while the rows after it move up
        std::move(textOf(start), textOf(start) + total, heldText.begin());
        std::copy(styleOf(start), styleOf(start) + total, heldStyle.begin());
        const char selected = mSelected[at(start)], hidden = mRowHidden[at(start + mFixedRows)];
        int to = start;
        for (int from = order[at(to)]; from != start; to = from, from = order[at(to)]) {
            std::move(textOf(from), textOf(from) + total, textOf(to));
            std::copy(styleOf(from), styleOf(from) + total, styleOf(to));
            mSelected[at(to)] = mSelected[at(from)];
            mRowHidden[at(to + mFixedRows)] = mRowHidden[at(from + mFixedRows)];
            placed[at(to)] = 1;
        }
        std::move(heldText.begin(), heldText.end(), textOf(to));
        std::copy(heldStyle.begin(), heldStyle.end(), styleOf(to));
        mSelected[at(to)] = selected;
        mRowHidden[at(to + mFixedRows)] = hidden;
        placed[at(to)] = 1;
    }
}

void GridCellStore::Sort(int col, bool ascending, GridSortCompare compare) {
    int c = StoreCol(col);
    WriteAllPending();
    std::vector<int> order(static_cast<size_t>(mRows));
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](int row) { return TextAt(row + mFixedRows, c).View(); };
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
    PermuteRows(order);
    mAnchorRow = -1;
}

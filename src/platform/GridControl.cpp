#include "GridControl.h"

#include "Codepage.h"
#include "ColorValue.h"
#include "FontMap.h"
#include "ParallelFor.h"
#include "RuntimeError.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

constexpr int RegionCorner = 0, RegionTop = 1, RegionLeft = 2, RegionMain = 3;
const QColor FixedCellColor(240, 240, 240);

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

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// A column's limits govern what the user types, never the text a cell already
// holds: opening and leaving a cell keeps its text, however long, whatever its
// characters. A change that puts text in takes only allowed characters and
// may not make the text longer than the limit unless it was longer already.
// Every text the editor has held stays acceptable, so undo and redo always work.
class TypedTextValidator : public QValidator {
public:
    TypedTextValidator(int maxLength, QString allowed, QObject* parent)
        : QValidator(parent), mMaxLength(maxLength), mAllowed(std::move(allowed)) {}

    // The text the editor opens with.
    void Start(const QString& text) {
        mHeld = {text};
        mCurrent = text;
    }

    State validate(QString& input, int& /*pos*/) const override {
        if (input != mCurrent && !mHeld.contains(input) && !Takes(input))
            return Invalid;
        mCurrent = input;
        mHeld.insert(input);
        return Acceptable;
    }

private:
    bool Takes(const QString& input) const {
        // what the change put in: input less the part it shares with the text before
        const qsizetype shortest = std::min(input.size(), mCurrent.size());
        qsizetype head = 0;
        while (head < shortest && input[head] == mCurrent[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shortest - head &&
               input[input.size() - 1 - tail] == mCurrent[mCurrent.size() - 1 - tail])
            ++tail;
        const QStringView typed = QStringView(input).mid(head, input.size() - head - tail);
        if (typed.isEmpty())
            return true; // only taken away
        if (!mAllowed.isEmpty() &&
            std::any_of(typed.begin(), typed.end(), [&](QChar c) { return !mAllowed.contains(c); }))
            return false;
        return mMaxLength <= 0 || input.size() <= mMaxLength || input.size() <= mCurrent.size();
    }

    int mMaxLength;
    QString mAllowed;
    mutable QString mCurrent;
    mutable QSet<QString> mHeld;
};

} // namespace

// One rectangle of the grid's cells as a table model; the four regions share
// the grid's storage, so a frozen column and its row always show the same record.
class GridRegionModel : public QAbstractTableModel {
public:
    GridRegionModel(GridControl& grid, int region) : mGrid(grid), mRegion(region) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return mRegion < RegionLeft ? mGrid.mFixedRows : mGrid.mRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return IsFrozen() ? mGrid.FrozenCols() : mGrid.TotalCols() - mGrid.FrozenCols();
    }
    int StoreRow(int r) const { return mRegion < RegionLeft ? r : mGrid.mFixedRows + r; }
    int StoreCol(int c) const { return IsFrozen() ? c : mGrid.FrozenCols() + c; }
    int LocalRow(int storeRow) const { return mRegion < RegionLeft ? storeRow : storeRow - mGrid.mFixedRows; }
    int LocalCol(int storeCol) const { return IsFrozen() ? storeCol : storeCol - mGrid.FrozenCols(); }

    QVariant data(const QModelIndex& index, int role) const override {
        int row = StoreRow(index.row()), col = StoreCol(index.column());
        const auto& style = mGrid.mStyle[static_cast<size_t>(row * mGrid.TotalCols() + col)];
        bool fixed = row < mGrid.mFixedRows || col < mGrid.mFixedCols;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return mGrid.Cell(row, col);
        case Qt::BackgroundRole:
            if (!fixed && mGrid.mSelected[static_cast<size_t>(row - mGrid.mFixedRows)])
                return ColorFromRgbValue(mGrid.mBackColorSel);
            if (style.Back != -1)
                return ColorFromRgbValue(style.Back);
            return fixed ? FixedCellColor : QColor(Qt::white);
        case Qt::ForegroundRole:
            return style.Fore == -1 ? QColor(Qt::black) : ColorFromRgbValue(style.Fore);
        case Qt::TextAlignmentRole:
            return static_cast<int>(mGrid.TextAlignment(row - mGrid.mFixedRows, col - mGrid.mFixedCols));
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        return mGrid.CommitEdit(StoreRow(index.row()) - mGrid.mFixedRows,
                                StoreCol(index.column()) - mGrid.mFixedCols, value.toString());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        int row = StoreRow(index.row()) - mGrid.mFixedRows, col = StoreCol(index.column()) - mGrid.mFixedCols;
        if (row >= 0 && col >= 0 && mGrid.CellEditable(row, col))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void ChangedAll() {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    void Changed(int storeRow, int storeCol) {
        QModelIndex at = index(LocalRow(storeRow), LocalCol(storeCol));
        emit dataChanged(at, at);
    }
    void ChangedRow(int storeRow) {
        if (columnCount() > 0)
            emit dataChanged(index(LocalRow(storeRow), 0), index(LocalRow(storeRow), columnCount() - 1));
    }

private:
    bool IsFrozen() const { return mRegion == RegionCorner || mRegion == RegionLeft; }
    GridControl& mGrid;
    int mRegion;
};

// A region's view: no headers of its own; asks the grid before an edit starts.
class GridView : public QTableView {
public:
    GridView(GridControl& grid, int region) : QTableView(&grid), mGrid(grid), mRegion(region) {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setFrameShape(QFrame::NoFrame);
        setSelectionMode(QAbstractItemView::NoSelection);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setWordWrap(false);
        if (region != RegionMain) {
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        setEditTriggers(region >= RegionLeft
                            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
        viewport()->installEventFilter(&grid);
    }
    int Region() const { return mRegion; }
    // Grows or shrinks the blank strip right of and below the viewport so that
    // the viewport gets this size; -1 leaves a side as it is.
    void FitViewport(int width, int height) {
        QMargins margins = viewportMargins();
        if (width >= 0)
            margins.setRight(std::max(margins.right() + viewport()->width() - width, 0));
        if (height >= 0)
            margins.setBottom(std::max(margins.bottom() + viewport()->height() - height, 0));
        if (margins != viewportMargins())
            setViewportMargins(margins);
    }
    // Only the cell view scrolls rows: a frozen view shows the row the cell view
    // shows, so it asks the cell view to bring a row into sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (mRegion == RegionMain)
            QTableView::scrollTo(index, hint);
        else if (mRegion == RegionLeft && index.isValid())
            mGrid.ShowDataRow(index.row());
    }

protected:
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        mGrid.SyncRegions();
    }
    void updateGeometries() override {
        QTableView::updateGeometries();
        mGrid.SyncRegions();
    }
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        bool starts = index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
                      (trigger == AllEditTriggers || (editTriggers() & trigger)) && state() != EditingState;
        if (starts) {
            mGrid.mEditSelStart = -1; // a selection asked for an edit that never opened
            auto* region = static_cast<GridRegionModel*>(model());
            bool cancel = false;
            emit mGrid.BeforeEdit(region->StoreRow(index.row()) - mGrid.mFixedRows,
                                  region->StoreCol(index.column()) - mGrid.mFixedCols, &cancel);
            if (cancel)
                return false;
        }
        // A key that starts the edit reaches the editor only once the editor
        // holds the selection BeforeEdit asked for, so the key replaces it.
        QEvent* key = starts && trigger == AnyKeyPressed ? event : nullptr;
        if (!QTableView::edit(index, trigger, key ? nullptr : event))
            return false;
        if (!starts)
            return true;
        QWidget* editor = indexWidget(index);
        mGrid.ApplyEditSelection(editor);
        if (key && editor)
            QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, key);
        return true;
    }

private:
    GridControl& mGrid;
    int mRegion;
};

// Draws the column's text margin and offers the column's drop-down list as editor.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridControl& grid, GridRegionModel& model, QObject* parent)
        : QStyledItemDelegate(parent), mGrid(grid), mModel(model) {}

    // Texts are clipped at the cell's edge, never elided: a text too wide for
    // its cell shows its leading characters, whatever the column's alignment.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& column = mGrid.mColumns[static_cast<size_t>(mModel.StoreCol(index.column()))];
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            QRect room = GridControl::TextRoom(option.rect, column.Margin);
            auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            if (option.fontMetrics.horizontalAdvance(text) > room.width())
                align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            QFont font = option.font;
            if (mGrid.mHeaderBold && mModel.StoreRow(index.row()) < mGrid.mFixedRows)
                font.setBold(true);
            painter->setFont(font);
            painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
            painter->drawText(room, static_cast<int>(align) | Qt::TextSingleLine, text);
        }
        if (mGrid.mHeaderOutline != -1 && mModel.StoreRow(index.row()) < mGrid.mFixedRows) {
            painter->setPen(ColorFromRgbValue(mGrid.mHeaderOutline));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        if (column.LineColor != -1) {
            painter->setPen(ColorFromRgbValue(column.LineColor));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override {
        const auto& column = mGrid.mColumns[static_cast<size_t>(mModel.StoreCol(index.column()))];
        if (column.Edit != GridEditMode::DropDown) {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            line->setValidator(
                new TypedTextValidator(column.MaxLength, FromCp1252(column.AllowedChars), line));
            return line;
        }
        auto* combo = new QComboBox(parent);
        for (const auto& entry : column.DropDown)
            combo->addItem(FromCp1252(entry));
        return combo;
    }

    // The cell's text, whole, as the editor opens (and when the cell changes
    // while it is open).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (auto* typed = dynamic_cast<TypedTextValidator*>(const_cast<QValidator*>(line->validator())))
                typed->Start(text);
            line->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A value the list lacks joins it, so that leaving the cell keeps it;
            // an empty cell shows no entry and stays empty.
            int at = combo->findText(text);
            if (at < 0 && !text.isEmpty()) {
                combo->addItem(text);
                at = combo->count() - 1;
            }
            combo->setCurrentIndex(at);
        }
    }

private:
    GridControl& mGrid;
    GridRegionModel& mModel;
};

GridControl::GridControl(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    for (int region = 0; region < 4; ++region) {
        mModels[static_cast<size_t>(region)] = new GridRegionModel(*this, region);
        auto* view = new GridView(*this, region);
        view->setModel(mModels[static_cast<size_t>(region)]);
        view->setItemDelegate(new GridDelegate(*this, *mModels[static_cast<size_t>(region)], view));
        mViews[static_cast<size_t>(region)] = view;
        layout->addWidget(view, region / 2, region % 2);
    }
    for (auto* model : mModels)
        model->setParent(this);
    GridView* main = mViews[RegionMain];
    for (GridView* view : mViews) {
        if (view == main)
            continue;
        // followers take the leader's offset in pixels, whatever it is
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    connect(main->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { mViews[RegionTop]->setColumnWidth(section, size); });
    main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(MappedFont("MS Sans Serif", 8));
    mRowHeight = RowHeightOf(fontMetrics());
    Resize(0, 0, 0, 0);
}

GridControl::~GridControl() {
    // An open editor commits when its view goes; that must happen while the
    // grid is whole, and tell no one who may be gone already.
    blockSignals(true);
    mSyncing = true; // views going one by one have nothing left to follow
    for (GridView* view : mViews)
        view->viewport()->removeEventFilter(this);
    for (GridView*& view : mViews) {
        delete view;
        view = nullptr;
    }
}

int GridControl::RowHeightOf(const QFontMetrics& metrics) {
    return metrics.height() + 6;
}

QRect GridControl::TextRoom(const QRect& cell, int margin) {
    constexpr int padding = 1; // blank between the cell's edge and its text
    return cell.adjusted(margin + padding, 0, -(margin + padding), 0);
}

bool GridControl::CellTextFits(int row, int col) const {
    int r = StoreRow(row), c = StoreCol(col);
    int width = 0;
    for (int k = 0; k < ColSpan(row, col); ++k)
        width += mColumns[static_cast<size_t>(c + k)].Width;
    // the grid line takes the cell's last pixel
    QRect room = TextRoom(QRect(0, 0, width - 1, mRowHeight - 1), mColumns[static_cast<size_t>(c)].Margin);
    return fontMetrics().horizontalAdvance(Cell(r, c)) <= room.width();
}

void GridControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        mRowHeight = RowHeightOf(fontMetrics());
        ApplyGeometry();
    }
}

int GridControl::FrozenCols() const {
    return mFixedCols + std::clamp(mSplitCols, 0, mCols);
}

int GridControl::StoreRow(int row) const {
    if (row < -mFixedRows || row >= mRows)
        RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid row");
    return row + mFixedRows;
}

int GridControl::StoreCol(int col) const {
    if (col < -mFixedCols || col >= mCols)
        RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid column");
    return col + mFixedCols;
}

QString GridControl::Cell(int storeRow, int storeCol) const {
    return FromCp1252(mText[static_cast<size_t>(storeRow * TotalCols() + storeCol)].View());
}

void GridControl::Resize(int fixedRows, int rows, int fixedCols, int cols) {
    ResizeStorage(fixedRows, rows, fixedCols, cols);
    ResetRegions();
}

void GridControl::ResizeStorage(int fixedRows, int rows, int fixedCols, int cols) {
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
    } else {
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

void GridControl::SetRows(int rows) {
    Resize(mFixedRows, rows, mFixedCols, mCols);
}
void GridControl::SetCols(int cols) {
    Resize(mFixedRows, mRows, mFixedCols, cols);
}
void GridControl::SetFixedRows(int fixedRows) {
    Resize(fixedRows, mRows, mFixedCols, mCols);
}
void GridControl::SetFixedCols(int fixedCols) {
    Resize(mFixedRows, mRows, fixedCols, mCols);
}

void GridControl::SetSplitCols(int splitCols) {
    mSplitCols = std::max(splitCols, 0);
    ResetRegions();
}

void GridControl::SetShowSplit(bool show) {
    mShowSplit = show;
    ApplyGeometry();
}

void GridControl::ResetRegions() {
    for (auto* model : mModels)
        model->Reset();
    ApplyGeometry();
}

void GridControl::ApplyGeometry() {
    int frozen = FrozenCols();
    int frozenWidth = 0, fixedHeight = 0;
    for (int c = 0; c < TotalCols(); ++c) {
        const auto& column = mColumns[static_cast<size_t>(c)];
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
    for (int r = 0; r < TotalRows(); ++r) {
        bool isFixed = r < mFixedRows;
        bool hidden = mRowHidden[static_cast<size_t>(r)] != 0;
        if (isFixed && !hidden)
            fixedHeight += mRowHeight;
        if (!hidden && !isFixed)
            continue; // data rows are shown unless hidden
        for (int region : {isFixed ? RegionCorner : RegionLeft, isFixed ? RegionTop : RegionMain})
            mViews[static_cast<size_t>(region)]->setRowHidden(isFixed ? r : r - mFixedRows, hidden);
    }
    for (auto* view : mViews) {
        view->verticalHeader()->setDefaultSectionSize(mRowHeight);
        view->verticalHeader()->setMinimumSectionSize(1);
        view->clearSpans();
    }
    for (const auto& [at, span] : mSpans) {
        auto [row, col] = at;
        bool isFrozen = col < frozen;
        int region = (row < mFixedRows ? 0 : 2) + (isFrozen ? 0 : 1);
        int localRow = row < mFixedRows ? row : row - mFixedRows;
        int localCol = isFrozen ? col : col - frozen;
        mViews[static_cast<size_t>(region)]->setSpan(localRow, localCol, span.first, span.second);
    }
    GridView* main = mViews[RegionMain];
    main->horizontalHeader()->setStretchLastSection(mAdjustLast);
    main->setHorizontalScrollBarPolicy(mScrollHBar == 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (int region : {RegionCorner, RegionTop}) {
        mViews[static_cast<size_t>(region)]->setFixedHeight(fixedHeight);
        mViews[static_cast<size_t>(region)]->setVisible(fixedHeight > 0 &&
                                                        (region == RegionTop || frozenWidth > 0));
    }
    int splitLine = mShowSplit && frozen > mFixedCols ? 2 : 0;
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
    if (mAdjustLast && TotalCols() > frozen)
        mViews[RegionTop]->setColumnWidth(TotalCols() - frozen - 1,
                                          main->columnWidth(TotalCols() - frozen - 1));
    SyncRegions();
}

// The cell view alone scrolls: its vertical position decides the rows of the
// frozen view, its horizontal position the columns of the header strip, and
// the frozen view's own sideways position that of the corner. A follower gets
// the leader's viewport size, scroll range and offset, so the two never differ
// by a row, not even at the end where the last row aligns with the bottom.
void GridControl::SyncRegions() {
    if (mSyncing || !mViews[RegionMain])
        return;
    mSyncing = true;
    GridView *main = mViews[RegionMain], *left = mViews[RegionLeft];
    GridView *top = mViews[RegionTop], *corner = mViews[RegionCorner];
    left->FitViewport(-1, main->viewport()->height());
    top->FitViewport(main->viewport()->width(), -1);
    corner->FitViewport(left->viewport()->width(), -1);
    Follow(*main, *left, Qt::Vertical);
    Follow(*main, *top, Qt::Horizontal);
    Follow(*left, *corner, Qt::Horizontal);
    mSyncing = false;
}

void GridControl::Follow(QTableView& leader, QTableView& follower, Qt::Orientation orientation) {
    bool vertical = orientation == Qt::Vertical;
    QScrollBar* to = vertical ? follower.verticalScrollBar() : follower.horizontalScrollBar();
    QHeaderView* lead = vertical ? leader.verticalHeader() : leader.horizontalHeader();
    QHeaderView* follow = vertical ? follower.verticalHeader() : follower.horizontalHeader();
    {
        const QSignalBlocker block(to);
        to->setRange(0, std::max(lead->length() -
                                     (vertical ? leader.viewport()->height() : leader.viewport()->width()),
                                 0));
        to->setValue(lead->offset());
    }
    if (follow->offset() != lead->offset()) {
        follow->setOffset(lead->offset());
        follower.viewport()->update();
    }
}

void GridControl::ShowDataRow(int row) {
    GridView* main = mViews[RegionMain];
    if (row < 0 || row >= mRows || main->model()->columnCount() == 0)
        return;
    // only the rows move: the columns keep their sideways position
    int across = main->horizontalScrollBar()->value();
    main->scrollTo(main->model()->index(row, 0));
    main->horizontalScrollBar()->setValue(across);
}

void GridControl::NotifyCell(int storeRow, int storeCol) {
    if (!mRedraw)
        return;
    auto [region, local] = RegionOf(storeRow, storeCol);
    (void)local;
    mModels[static_cast<size_t>(region)]->Changed(storeRow, storeCol);
}

std::pair<int, std::pair<int, int>> GridControl::RegionOf(int storeRow, int storeCol) const {
    bool isFixed = storeRow < mFixedRows, isFrozen = storeCol < FrozenCols();
    int region = (isFixed ? 0 : 2) + (isFrozen ? 0 : 1);
    return {region,
            {isFixed ? storeRow : storeRow - mFixedRows, isFrozen ? storeCol : storeCol - FrozenCols()}};
}

std::string GridControl::Text(int row, int col) const {
    return std::string(mText[static_cast<size_t>(StoreRow(row) * TotalCols() + StoreCol(col))].View());
}

void GridControl::SetText(int row, int col, const std::string& text) {
    int r = StoreRow(row), c = StoreCol(col);
    mText[static_cast<size_t>(r * TotalCols() + c)].Assign(text);
    NotifyCell(r, c);
}

void GridControl::ClearRow(int row) {
    int r = StoreRow(row);
    for (int c = 0; c < TotalCols(); ++c)
        mText[static_cast<size_t>(r * TotalCols() + c)].Assign({});
    if (mRedraw)
        for (auto* model : mModels) {
            bool holdsRow =
                (model == mModels[RegionCorner] || model == mModels[RegionTop]) == (r < mFixedRows);
            if (holdsRow)
                model->ChangedRow(r);
        }
}

void GridRowCells::OutOfRange() {
    RaiseError(ErrorNumber::SubscriptOutOfRange, "GridControl", "Invalid column");
}

void GridControl::FillRows(int rows, const std::function<void(int row, const GridRowCells& cells)>& fill) {
    ResizeStorage(mFixedRows, rows, mFixedCols, mCols);
    std::fill(mSelected.begin(), mSelected.end(), 0);
    const int total = TotalCols();
    try {
        ParallelFor(0, mRows, 128, [&](int row) {
            GridCellText* cells = &mText[static_cast<size_t>((row + mFixedRows) * total)];
            for (int c = 0; c < total; ++c)
                cells[c].Assign({});
            fill(row, GridRowCells(cells, mFixedCols, mCols));
        });
    } catch (...) {
        ResetRegions(); // the views must learn the new row count all the same
        throw;
    }
    ResetRegions();
}

int GridControl::ColWidth(int col) const {
    return mColumns[static_cast<size_t>(StoreCol(col))].Width;
}

void GridControl::SetColWidth(int col, int pixels) {
    mColumns[static_cast<size_t>(StoreCol(col))].Width = std::max(pixels, 0);
    ApplyGeometry();
}

bool GridControl::ColHidden(int col) const {
    return mColumns[static_cast<size_t>(StoreCol(col))].Hidden;
}

void GridControl::SetColHidden(int col, bool hidden) {
    mColumns[static_cast<size_t>(StoreCol(col))].Hidden = hidden;
    ApplyGeometry();
}

bool GridControl::RowHidden(int row) const {
    return mRowHidden[static_cast<size_t>(StoreRow(row))] != 0;
}

void GridControl::SetRowHidden(int row, bool hidden) {
    int r = StoreRow(row);
    mRowHidden[static_cast<size_t>(r)] = hidden;
    auto [region, local] = RegionOf(r, 0);
    mViews[static_cast<size_t>(region)]->setRowHidden(local.first, hidden);
    mViews[static_cast<size_t>(region + 1)]->setRowHidden(local.first, hidden);
    if (r < mFixedRows)
        ApplyGeometry();
}

void GridControl::SetSpan(int row, int col, int rows, int cols) {
    int r = StoreRow(row), c = StoreCol(col);
    // a span stays within its region: the header rows, the data rows
    int lastRow = r < mFixedRows ? mFixedRows : TotalRows();
    std::pair<int, int> span{std::clamp(rows, 1, lastRow - r), std::clamp(cols, 1, TotalCols() - c)};
    if (span.first > 1 || span.second > 1)
        mSpans[{r, c}] = span;
    else
        mSpans.erase({r, c});
    ApplyGeometry();
}

void GridControl::SetColSpan(int row, int col, int span) {
    SetSpan(row, col, RowSpan(row, col), span);
}

void GridControl::SetRowSpan(int row, int col, int span) {
    SetSpan(row, col, span, ColSpan(row, col));
}

int GridControl::ColSpan(int row, int col) const {
    auto found = mSpans.find({StoreRow(row), StoreCol(col)});
    return found == mSpans.end() ? 1 : found->second.second;
}

int GridControl::RowSpan(int row, int col) const {
    auto found = mSpans.find({StoreRow(row), StoreCol(col)});
    return found == mSpans.end() ? 1 : found->second.first;
}

int32_t GridControl::ColLineColor(int col) const {
    return mColumns[static_cast<size_t>(StoreCol(col))].LineColor;
}

void GridControl::SetColLineColor(int col, int32_t color) {
    mColumns[static_cast<size_t>(StoreCol(col))].LineColor = color;
    Refresh();
}

void GridControl::SetColAlignment(int col, Qt::Alignment alignment) {
    mColumns[static_cast<size_t>(StoreCol(col))].Align = static_cast<int>(alignment);
    Refresh();
}

void GridControl::SetColHeaderAlignment(int col, Qt::Alignment alignment) {
    mColumns[static_cast<size_t>(StoreCol(col))].HeaderAlign = static_cast<int>(alignment);
    Refresh();
}

void GridControl::SetTextAlignment(int row, int col, Qt::Alignment alignment) {
    int r = StoreRow(row), c = StoreCol(col);
    mStyle[static_cast<size_t>(r * TotalCols() + c)].Align = static_cast<int>(alignment);
    NotifyCell(r, c);
}

Qt::Alignment GridControl::TextAlignment(int row, int col) const {
    int r = StoreRow(row), c = StoreCol(col);
    const ColumnInfo& column = mColumns[static_cast<size_t>(c)];
    int align = mStyle[static_cast<size_t>(r * TotalCols() + c)].Align;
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

void GridControl::SetRowTextAlign(int row, Qt::Alignment vertical) {
    mRowVAlign[StoreRow(row)] = static_cast<int>(vertical & Qt::AlignVertical_Mask);
    Refresh();
}

void GridControl::SetColTextMargin(int col, int pixels) {
    mColumns[static_cast<size_t>(StoreCol(col))].Margin = std::max(pixels, 0);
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

void GridControl::SetGridLineColor(int32_t color) {
    const QString rule = "QTableView { gridline-color: " + ColorFromRgbValue(color).name() + "; }";
    for (GridView* view : mViews)
        view->setStyleSheet(rule);
}

void GridControl::SetBackColorSel(int32_t color) {
    mBackColorSel = color;
    Refresh();
}

int32_t GridControl::CellBackColor(int row, int col) const {
    int r = StoreRow(row), c = StoreCol(col);
    int32_t own = mStyle[static_cast<size_t>(r * TotalCols() + c)].Back;
    if (own != -1)
        return own;
    return RgbValueFromColor(r < mFixedRows || c < mFixedCols ? FixedCellColor : QColor(Qt::white));
}

void GridControl::SetCellBackColor(int row, int col, int32_t color) {
    int r = StoreRow(row), c = StoreCol(col);
    mStyle[static_cast<size_t>(r * TotalCols() + c)].Back = color;
    NotifyCell(r, c);
}

void GridControl::SetCellForeColor(int row, int col, int32_t color) {
    int r = StoreRow(row), c = StoreCol(col);
    mStyle[static_cast<size_t>(r * TotalCols() + c)].Fore = color;
    NotifyCell(r, c);
}

bool GridControl::RowSelected(int row) const {
    int r = StoreRow(row);
    return r >= mFixedRows && mSelected[static_cast<size_t>(r - mFixedRows)] != 0;
}

void GridControl::SetRowSelected(int row, bool selected) {
    int r = StoreRow(row);
    if (r < mFixedRows)
        return;
    char& flag = mSelected[static_cast<size_t>(row)];
    if ((flag != 0) == selected)
        return;
    flag = selected;
    if (mRedraw) {
        mModels[RegionLeft]->ChangedRow(r);
        mModels[RegionMain]->ChangedRow(r);
    }
}

void GridControl::SetAdjustLast(bool adjust) {
    mAdjustLast = adjust;
    ApplyGeometry();
}

void GridControl::SetScrollHBar(int mode) {
    mScrollHBar = mode;
    ApplyGeometry();
}

void GridControl::Sort(int col, bool ascending, GridSortCompare compare) {
    int c = StoreCol(col);
    std::vector<int> order(static_cast<size_t>(mRows));
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](int row) {
        return mText[static_cast<size_t>((row + mFixedRows) * TotalCols() + c)].View();
    };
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
    int total = TotalCols();
    std::vector<GridCellText> text(mText);
    std::vector<CellStyle> style(mStyle);
    std::vector<char> selected(mSelected), hidden(mRowHidden);
    for (int to = 0; to < mRows; ++to) {
        int from = order[static_cast<size_t>(to)];
        for (int k = 0; k < total; ++k) {
            text[static_cast<size_t>((to + mFixedRows) * total + k)] =
                std::move(mText[static_cast<size_t>((from + mFixedRows) * total + k)]);
            style[static_cast<size_t>((to + mFixedRows) * total + k)] =
                mStyle[static_cast<size_t>((from + mFixedRows) * total + k)];
        }
        selected[static_cast<size_t>(to)] = mSelected[static_cast<size_t>(from)];
        hidden[static_cast<size_t>(to + mFixedRows)] = mRowHidden[static_cast<size_t>(from + mFixedRows)];
    }
    mText = std::move(text);
    mStyle = std::move(style);
    mSelected = std::move(selected);
    mRowHidden = std::move(hidden);
    mAnchorRow = -1;
    ResetRegions();
}

GridEditMode GridControl::ColEditMode(int col) const {
    return mColumns[static_cast<size_t>(StoreCol(col))].Edit;
}

void GridControl::SetColEditMode(int col, GridEditMode mode) {
    mColumns[static_cast<size_t>(StoreCol(col))].Edit = mode;
}

void GridControl::SetColDropDownList(int col, const std::vector<std::string>& entries) {
    mColumns[static_cast<size_t>(StoreCol(col))].DropDown = entries;
}

const std::vector<std::string>& GridControl::ColDropDownList(int col) const {
    return mColumns[static_cast<size_t>(StoreCol(col))].DropDown;
}

void GridControl::SetColMaxLength(int col, int chars) {
    mColumns[static_cast<size_t>(StoreCol(col))].MaxLength = std::max(chars, 0);
}

void GridControl::SetColDigitsOnly(int col, bool digitsOnly) {
    mColumns[static_cast<size_t>(StoreCol(col))].AllowedChars = digitsOnly ? "0123456789" : "";
}

void GridControl::SetEditSelection(int start, int length) {
    mEditSelStart = std::max(start, 0);
    mEditSelLength = std::max(length, 0);
}

void GridControl::ApplyEditSelection(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (mEditSelStart >= 0)
            line->setSelection(mEditSelStart, mEditSelLength);
        else
            line->end(false);
    }
    mEditSelStart = -1;
    mEditSelLength = 0;
}

bool GridControl::CellEditable(int row, int col) const {
    int r = StoreRow(row), c = StoreCol(col);
    if (r < mFixedRows || c < mFixedCols)
        return false;
    return mColumns[static_cast<size_t>(c)].Edit != GridEditMode::None &&
           !mStyle[static_cast<size_t>(r * TotalCols() + c)].NotEditable;
}

void GridControl::SetCellEditable(int row, int col, bool editable) {
    int r = StoreRow(row), c = StoreCol(col);
    mStyle[static_cast<size_t>(r * TotalCols() + c)].NotEditable = !editable;
}

void GridControl::SetColTextLimits(int col, int maxLength, const std::string& allowedChars) {
    auto& column = mColumns[static_cast<size_t>(StoreCol(col))];
    column.MaxLength = std::max(maxLength, 0);
    column.AllowedChars = allowedChars;
}

bool GridControl::CellChecked(int row, int col) const {
    return mStyle[static_cast<size_t>(StoreRow(row) * TotalCols() + StoreCol(col))].Checked;
}

void GridControl::SetCellChecked(int row, int col, bool checked) {
    mStyle[static_cast<size_t>(StoreRow(row) * TotalCols() + StoreCol(col))].Checked = checked;
}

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

int GridControl::FirstRow() const {
    int row = mViews[RegionMain]->rowAt(0);
    return row < 0 ? 0 : row;
}

void GridControl::SetFirstRow(int row) {
    mViews[RegionMain]->verticalScrollBar()->setValue(std::max(row, 0));
}

int GridControl::LastRow() const {
    GridView* main = mViews[RegionMain];
    int row = main->rowAt(main->viewport()->height() - 1);
    return row < 0 ? mRows - 1 : row;
}

int GridControl::RowHeight(int row) const {
    StoreRow(row);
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

bool GridControl::EditCell(int row, int col, const std::string& text) {
    if (!CellEditable(row, col))
        return false;
    bool cancel = false;
    emit BeforeEdit(row, col, &cancel);
    if (cancel)
        return false;
    return CommitEdit(row, col, FromCp1252(text));
}

bool GridControl::CommitEdit(int row, int col, const QString& text) {
    int r = StoreRow(row), c = StoreCol(col);
    GridCellText& cell = mText[static_cast<size_t>(r * TotalCols() + c)];
    // a cell opened and left as it was has not changed: its bytes stay, and no CellChange
    if (text == FromCp1252(cell.View()))
        return true;
    GridCellText old = cell;
    cell.Assign(ToCp1252(text));
    bool cancel = false;
    emit CellChange(row, col, &cancel);
    if (cancel)
        mText[static_cast<size_t>(r * TotalCols() + c)] = old;
    NotifyCell(r, c);
    return !cancel;
}

int GridControl::DataRowAt(int region, int y) const {
    if (region < RegionLeft)
        return -1;
    return mViews[static_cast<size_t>(region)]->rowAt(y);
}

void GridControl::ClickRow(int row, int shift) {
    if (row < 0 || row >= mRows)
        return;
    if ((shift & 1) && mAnchorRow >= 0) {
        for (int r = std::min(mAnchorRow, row); r <= std::max(mAnchorRow, row); ++r)
            SetRowSelected(r, true);
        return;
    }
    if (shift & 2) {
        SetRowSelected(row, !RowSelected(row));
    } else {
        for (int r = 0; r < mRows; ++r)
            SetRowSelected(r, r == row);
    }
    mAnchorRow = row;
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    // the wheel over any part scrolls the cell view, which the others follow
    if (event->type() == QEvent::Wheel && mViews[RegionMain] && watched != mViews[RegionMain]->viewport()) {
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
        auto* mouse = static_cast<QMouseEvent*>(event);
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
                emit CellDblClick(model->StoreRow(index.row()) - mFixedRows,
                                  model->StoreCol(index.column()) - mFixedCols);
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GridControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyGeometry();
}

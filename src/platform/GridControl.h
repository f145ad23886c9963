#pragma once

#include "GridCellStore.h"
#include "GridRegionViews.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTableView;

// The grid control of the windows: cells addressed (row, column), data rows and
// columns from 0, the fixed header rows and columns at negative indexes (-1 next
// to the data, -FixedRows() the topmost). Texts are single-byte (Windows-1252).
// Colours are RGB values with red in the low byte; -1 means the default colour.
// The fixed rows, the fixed columns and the first SplitCols() data columns stay
// in place while the rest scrolls.
class GridControl : public QWidget, private GridRegionHost {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    int Rows() const { return mStore.Rows(); }
    int Cols() const { return mStore.Cols(); }
    int FixedRows() const { return mStore.FixedRows(); }
    int FixedCols() const { return mStore.FixedCols(); }
    // Counts below 0 are taken as 0; cells that remain keep their contents.
    void SetRows(int rows);
    void SetCols(int cols);
    void SetFixedRows(int fixedRows);
    void SetFixedCols(int fixedCols);
    int SplitCols() const { return mSplitCols; }
    void SetSplitCols(int splitCols);
    bool ShowSplit() const { return mShowSplit; }
    void SetShowSplit(bool show);

    // An index outside the grid raises run-time error 9.
    std::string Text(int row, int col) const;
    // The text in place, without a copy: valid until the cell or the grid's shape changes.
    std::string_view View(int row, int col) const { return mStore.View(row, col); }
    void SetText(int row, int col, const std::string& text);
    void ClearRow(int row);
    // Replaces the data rows at once: the grid gets `rows` data rows, and
    // fill(row, cells) writes row's texts into cells, which arrive empty.
    // Rows are filled in parallel, so fill must write its own row only. No
    // row stays selected; cell styles and hidden rows stay as SetRows leaves
    // them. The views hear of it once, at the end.
    void FillRows(int rows, const GridRowWriter& fill);
    // As FillRows, but only the fixed columns are written now, by fixedCells;
    // dataCells writes a row's data columns the first time one is read or
    // changed (GridCellStore::FillRowsDeferred): only for a grid read on the
    // GUI thread alone, and dataCells must own what it writes from.
    void FillRowsDeferred(int rows, const GridRowWriter& fixedCells, GridRowWriter dataCells);
    // Data rows the deferred fill has not written yet.
    int PendingRows() const { return mStore.PendingRows(); }

    int ColWidth(int col) const;
    void SetColWidth(int col, int pixels);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    // Joins `span` cells from (row, col) to the right, or downward, within the
    // header rows or within the data rows; 1 when not joined.
    int ColSpan(int row, int col) const;
    void SetColSpan(int row, int col, int span);
    int RowSpan(int row, int col) const;
    void SetRowSpan(int row, int col, int span);
    // Colour of the vertical line on a column's right side; -1 the default grid line.
    int32_t ColLineColor(int col) const;
    void SetColLineColor(int col, int32_t color);

    // Horizontal alignment of the data cells of a column and of its header cells.
    void SetColAlignment(int col, Qt::Alignment alignment);
    void SetColHeaderAlignment(int col, Qt::Alignment alignment);
    // Alignment of one cell, over the column's.
    void SetTextAlignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment TextAlignment(int row, int col) const;
    // Vertical placement of a whole row's texts (Qt::AlignTop, Qt::AlignVCenter...).
    void SetRowTextAlign(int row, Qt::Alignment vertical);
    // Blank pixels between a column's cell border and its text.
    void SetColTextMargin(int col, int pixels);

    // The control's background, seen as the border round the cells.
    int32_t BackColor() const { return mBackColor; }
    void SetBackColor(int32_t color);
    int32_t BackColorSel() const { return mBackColorSel; }
    // Draws a frame of this colour round every cell of the fixed rows; -1 none.
    int32_t HeaderOutlineColor() const { return mHeaderOutline; }
    void SetHeaderOutlineColor(int32_t color);
    // Texts of the fixed rows in the bold face of the grid's font.
    void SetHeaderFontBold(bool bold);
    // The colour of the lines between cells (RGB value, red in the low byte).
    void SetGridLineColor(int32_t color);
    void SetBackColorSel(int32_t color);
    // The colour the cell shows when not selected (its own or the default).
    int32_t CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, int32_t color);
    void SetCellForeColor(int row, int col, int32_t color);

    // Data rows only; setting a fixed row's flag is ignored.
    bool RowSelected(int row) const;
    void SetRowSelected(int row, bool selected);

    // Stretches the last column to the control's width.
    void SetAdjustLast(bool adjust);
    int ScrollHBar() const { return mScrollHBar; }
    void SetScrollHBar(int mode);

    // Sorts the data rows by one column's texts; rows that compare equal keep
    // their order, so an earlier sort decides among them.
    void Sort(int col, bool ascending, GridSortCompare compare = GridSortCompare::Auto);

    GridEditMode ColEditMode(int col) const;
    void SetColEditMode(int col, GridEditMode mode);
    void SetColDropDownList(int col, const std::vector<std::string>& entries);
    const std::vector<std::string>& ColDropDownList(int col) const;
    // Longest text that typing into the column's cells makes; 0 for no limit.
    // A longer text already in a cell is shown whole and kept unless typed over.
    void SetColMaxLength(int col, int chars);
    // Typing into the column's cells takes the digits 0 to 9 only; a cell's
    // text is never altered by the rule.
    void SetColDigitsOnly(int col, bool digitsOnly);
    // Typing takes the digits 0 to 9 and one decimal point "." (whatever the
    // locale): a second point is refused at the key, as a letter is.
    void SetColDecimalOnly(int col, bool decimalOnly);
    // The selection of the text editor that opens next (called from BeforeEdit):
    // `length` characters from `start`. Without it the caret stands at the end.
    // A key that opens the editor replaces this selection.
    void SetEditSelection(int start, int length);
    // The text of the open text editor; during ValidateEdit the text being
    // checked. "" when no text editor is open.
    std::string EditText() const;
    // Leaves the open editor as Enter does: ValidateEdit, then CellChange.
    // False, the editor staying open, when the text is refused (a text refused
    // before and not changed since is refused again without asking); true when
    // it was taken or no editor is open.
    bool FinishEdit();
    // Cells of an editable column are editable unless switched off here.
    bool CellEditable(int row, int col) const;
    void SetCellEditable(int row, int col, bool editable);
    // The check mark of a cell, kept for the code that reads it back.
    bool CellChecked(int row, int col) const;
    void SetCellChecked(int row, int col, bool checked);

    // Both limits on typing at once: at most maxLength characters (0: no limit)
    // and, when allowedChars is not empty, only those characters.
    void SetColTextLimits(int col, int maxLength, const std::string& allowedChars);

    // With redrawing off nothing repaints; switching it on repaints once.
    bool Redraw() const { return mRedraw; }
    void SetRedraw(bool redraw);
    void Refresh();

    // Top data row shown; the last data row (partly) shown.
    int FirstRow() const;
    void SetFirstRow(int row);
    int LastRow() const;
    int RowHeight(int row) const;
    // True when the cell's text shows whole in its column (or its span) in
    // the grid's font; a longer number is painted rounded (PaintedText), any
    // other longer text shows its leading characters, cut off.
    bool CellTextFits(int row, int col) const;
    // The text the cell paints (GridDelegate::PaintedText): its own text, or a
    // number too long for its column rounded to the places that fit.
    std::string PaintedText(int row, int col) const;

    // Test hooks: the views of the scrolling data cells, of the frozen columns
    // beside them and of the fixed rows above them.
    QTableView* DataView() const;
    QTableView* FrozenView() const;
    QTableView* HeaderView() const;
    // Test hook: the view that shows cell (row, col), header cells included,
    // and the cell's centre in that view's viewport; the cell must be in sight.
    std::pair<QTableView*, QPoint> CellInView(int row, int col) const;
    // Puts the text into a cell as the user's edit does (BeforeEdit,
    // ValidateEdit, CellChange), skipping the cell's editor and its limits.
    bool EditCell(int row, int col, const std::string& text);

signals:
    void BeforeEdit(int row, int col, bool* cancel);
    // A text edit that changes the cell is about to be taken; EditText() holds
    // the new text. Cancelling keeps the editor open with that text and the
    // focus in it; until a text is taken or Esc drops it, a click on the grid
    // only asks again.
    void ValidateEdit(int row, int col, bool* cancel);
    // The cell already holds its new text; cancelling puts the old one back.
    // An edit that leaves the text as it was changes nothing and sends nothing.
    void CellChange(int row, int col, bool* cancel);
    void CellDblClick(int row, int col);
    // Button 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt; pixels.
    // MouseDown comes before the grid's own row selection, MouseUp after it.
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // GridRegionHost
    const GridCellStore& Cells() const override { return mStore; }
    int FrozenCols() const override;
    int32_t SelectionColor() const override { return mBackColorSel; }
    bool HeaderBold() const override { return mHeaderBold; }
    int32_t HeaderOutline() const override { return mHeaderOutline; }
    bool StartEdit(int row, int col) override;
    void EditorOpened(QWidget* editor) override;
    bool AcceptEdit(QWidget* editor) override;
    bool EditHeld() const override;
    // Asks the owner whether `text` may go into (row, col).
    bool Validate(int row, int col, const std::string& text);
    bool CommitEdit(int row, int col, const QString& text) override;
    void ShowDataRow(int row) override;
    void SyncRegions() override;

    static int RowHeightOf(const QFontMetrics& metrics);
    // The pixels a cell's text has in its column (or span).
    int TextRoomWidth(int row, int col) const;
    void Reshape(int fixedRows, int rows, int fixedCols, int cols);
    void ResetRegions();
    void SetSpan(int row, int col, int rows, int cols);
    void ApplyGeometry();
    void NotifyCell(int storeRow, int storeCol);
    // Which region view shows a stored cell, and where.
    std::pair<int, std::pair<int, int>> RegionOf(int storeRow, int storeCol) const;
    void ClickRow(int row, int shift);
    int DataRowAt(int region, int y) const;

    GridCellStore mStore;
    int mSplitCols = 0;
    int32_t mBackColor = -1, mBackColorSel = 0xFFFF00, mHeaderOutline = -1;
    bool mHeaderBold = false;
    bool mAdjustLast = false, mShowSplit = true, mRedraw = true;
    int mScrollHBar = 1;
    int mEditSelStart = -1, mEditSelLength = 0;
    // the editor open now, its cell, and the state of its check
    QPointer<QWidget> mEditor;
    int mEditRow = -1, mEditCol = -1;
    bool mValidating = false;
    std::string mValidatedText;
    bool mRefused = false;
    QString mRefusedText;
    int mRowHeight = 18;
    bool mSyncing = false;

    // indexed by the regions of GridRegionViews.h
    std::array<GridRegionModel*, 4> mModels{};
    std::array<GridView*, 4> mViews{};
};

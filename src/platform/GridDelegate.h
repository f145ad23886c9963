#pragma once

#include <QStyledItemDelegate>

class GridRegionHost;
class GridRegionModel;

// Paints a region's cells (the column's text margin, the header outline, the
// column's line colour) and makes their editors: a line editor that keeps the
// column's typing limits, or the column's drop-down list.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridRegionHost& grid, GridRegionModel& model, QObject* parent)
        : QStyledItemDelegate(parent), mGrid(grid), mModel(model) {}

    // A number too wide for its cell is painted rounded to the places that fit
    // (PaintedText); other texts are clipped at the cell's edge, never elided:
    // a text still too wide shows its leading characters, whatever the
    // column's alignment.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The cell's text, whole, as the editor opens (and when the cell changes
    // while it is open).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Where a cell's text goes: inside the column's margin and a pixel of padding.
    static QRect TextRoom(const QRect& cell, int margin);
    // What a cell paints of its text in `width` pixels: the text when it fits;
    // a number text (NumberTextDecimals) with its mantissa rounded to the most
    // places that fit, or to none when none fit; any other text unchanged. The
    // cell's text itself (its copy, its export) stays whole.
    static QString PaintedText(const QString& text, const QFontMetrics& metrics, int width);

private:
    GridRegionHost& mGrid;
    GridRegionModel& mModel;
};

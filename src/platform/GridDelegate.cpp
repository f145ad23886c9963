#include "GridDelegate.h"

#include "Codepage.h"
#include "ColorValue.h"
#include "DecimalText.h"
#include "GridRegionViews.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QValidator>

#include <algorithm>

namespace {

// A column's limits govern what the user types, never the text a cell already
// holds: opening and leaving a cell keeps its text, however long, whatever its
// characters. A change that puts text in takes only allowed characters and
// may not make the text longer than the limit unless it was longer already.
// Every text the editor has held stays acceptable, so undo and redo always work.
class TypedTextValidator : public QValidator {
public:
    TypedTextValidator(int maxLength, QString allowed, bool onePoint, QObject* parent)
        : QValidator(parent), mMaxLength(maxLength), mAllowed(std::move(allowed)), mOnePoint(onePoint) {}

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
        // a second point would make the number read as its part before that point
        if (mOnePoint && typed.contains(u'.') && input.count(u'.') > 1)
            return false;
        return mMaxLength <= 0 || input.size() <= mMaxLength || input.size() <= mCurrent.size();
    }

    int mMaxLength;
    QString mAllowed;
    bool mOnePoint;
    mutable QString mCurrent;
    mutable QSet<QString> mHeld;
};

} // namespace

QRect GridDelegate::TextRoom(const QRect& cell, int margin) {
    constexpr int padding = 1; // blank between the cell's edge and its text
    return cell.adjusted(margin + padding, 0, -(margin + padding), 0);
}

// A number cut at the cell's edge would show a wrong last digit ("1.007" of
// 1.007912): rounded, its last digit is right.
QString GridDelegate::PaintedText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QByteArray bytes = text.toLatin1();
    const std::string_view number(bytes.constData(), static_cast<size_t>(bytes.size()));
    QString rounded = text;
    for (int places = NumberTextDecimals(number) - 1; places >= 0; --places) {
        rounded = QString::fromLatin1(RoundNumberText(number, places));
        if (metrics.horizontalAdvance(rounded) <= width)
            break;
    }
    return rounded;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const auto& column = mGrid.Cells().ColumnAt(mModel.StoreCol(index.column()));
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        QRect room = TextRoom(option.rect, column.Margin);
        auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        if (option.fontMetrics.horizontalAdvance(text) > room.width()) {
            text = PaintedText(text, option.fontMetrics, room.width());
            if (option.fontMetrics.horizontalAdvance(text) > room.width())
                align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        }
        QFont font = option.font;
        if (mGrid.HeaderBold() && mModel.StoreRow(index.row()) < mGrid.Cells().FixedRows())
            font.setBold(true);
        painter->setFont(font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(room, static_cast<int>(align) | Qt::TextSingleLine, text);
    }
    if (mGrid.HeaderOutline() != -1 && mModel.StoreRow(index.row()) < mGrid.Cells().FixedRows()) {
        painter->setPen(ColorFromRgbValue(mGrid.HeaderOutline()));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    if (column.LineColor != -1) {
        painter->setPen(ColorFromRgbValue(column.LineColor));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& index) const {
    const auto& column = mGrid.Cells().ColumnAt(mModel.StoreCol(index.column()));
    if (column.Edit != GridEditMode::DropDown) {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setValidator(
            new TypedTextValidator(column.MaxLength, FromCp1252(column.AllowedChars), column.OnePoint, line));
        return line;
    }
    auto* combo = new QComboBox(parent);
    for (const auto& entry : column.DropDown)
        combo->addItem(FromCp1252(entry));
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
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

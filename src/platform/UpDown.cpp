/*
 * Keeps a whole number inside mMin..mMax and shows it in an optional buddy line edit. Each arrow
 * press calls Step, which first rereads the buddy's text, so a typed value is the starting point,
 * and then emits Change.
 */
#include "UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget* parent) : QWidget(parent), mUp(new QToolButton(this)), mDown(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {mUp, mDown}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(mUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(mDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetRange(int min, int max) {
    // The bounds may come in either order: (10, 0) gives 0..10. The current value is pulled inside
    // the new range.
    mMin = std::min(min, max);
    mMax = std::max(min, max);
    mValue = std::clamp(mValue, mMin, mMax);
}

void UpDown::SetValue(int value) {
    mValue = std::clamp(value, mMin, mMax);
    if (mBuddy)
        mBuddy->setText(QString::number(mValue));
}

void UpDown::Step(int direction) {
    if (mBuddy) {
        bool ok = false;
        int shown = mBuddy->text().trimmed().toInt(&ok);
        // With range 0..100 and increment 5, the text "abc" steps up to 5.
        mValue = ok ? std::clamp(shown, mMin, mMax) : mMin;
    }
    // SetValue clamps, so a step past a limit stays on it, and Change is still emitted.
    SetValue(mValue + direction * mIncrement);
    emit Change();
}

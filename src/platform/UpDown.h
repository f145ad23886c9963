#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Two arrow buttons that step the whole number in a buddy text box by
// Increment within Min..Max. A text that is no number steps from Min.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy) { mBuddy = buddy; }
    void SetRange(int min, int max);
    void SetIncrement(int increment) { mIncrement = increment; }
    int Value() const { return mValue; }
    void SetValue(int value);
    // One press of the up (+1) or down (-1) arrow.
    void Step(int direction);

signals:
    void Change();

private:
    QLineEdit* mBuddy = nullptr;
    QToolButton* mUp;
    QToolButton* mDown;
    int mMin = 0, mMax = 100, mIncrement = 1, mValue = 0;
};

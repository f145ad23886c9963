#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The start-up window: title, description, version and release over a fixed
// picture, shown without an owner while the start-up tables are built. A
// double-click on it closes it at once.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load();
    void Fra1_DblClick();

    QFrame* Fra1;
    QLabel* lblProductName;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblRelease;
    QLabel* Label10;
    QLabel* lblAddress;
    QLabel* picInstrumentPhoto;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
};

namespace Forms {
frmSplash& Splash();
} // namespace Forms

#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

// The About box: title, description, version, release and the maker's page.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load();
    void lblOrvel_Click();
    void cmdCLOSE_Click();

    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 2> lblVersion{};
    QLabel* lblOrvel;
    QPushButton* cmdCLOSE;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    void ConnectHandlers();
};

namespace Forms {
frmAbout& About();
} // namespace Forms

#pragma once

#include <QWidget>

#include <cstdint>

class Canvas;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A calculator of structural directions: the plane holding two lineations
// (mode 1) or the line where two foliation planes meet (mode 2), with the
// angle between the inputs and its supplement. Degrees, single precision.
class frmFoliLine : public QWidget {
    Q_OBJECT
public:
    frmFoliLine();

    QGroupBox* Frame1;
    QRadioButton* optLine;
    QRadioButton* optFoli;
    QLabel* lblInput1;
    QLabel* lblInput2;
    QLabel* lblDec1;
    QLabel* lblInc1;
    QLabel* lblDec2;
    QLabel* lblInc2;
    QLineEdit* txtDec1;
    QLineEdit* txtInc1;
    QLineEdit* txtDec2;
    QLineEdit* txtInc2;
    QGroupBox* Frame2;
    QLabel* lblOutput;
    QLabel* lblDec3;
    QLabel* lblInc3;
    QLabel* lblAngle1;
    QLabel* lblDec;
    QLabel* lblInc;
    QLabel* lblAngle;
    Canvas* Picture1;
    QPushButton* Command1;
    QPushButton* cmdClear;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();

    void Form_Load();
    void optLine_Click();
    void optFoli_Click();
    void Command1_Click();
    void cmdClear_Click();
    void ClearFoliLine();
    // The mode's captions, then the inputs and results emptied.
    void SetMode(int16_t mode, const char* input1, const char* input2, const char* output);

    int16_t mMode = 1;
};

namespace Forms {
frmFoliLine& FoliLine();
} // namespace Forms

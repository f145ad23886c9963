#pragma once

#include "DeviceContext.h"

#include <QWidget>

#include <array>

class Canvas;
class GridControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Seven bars, each blended from white at x = 5 to its colour at x = 330 in one
// line per pixel column and framed in black: the check of BlendColors,
// DrawLine and FillRectangle.
void DrawBlendBars(DeviceContext& dc);

// A test window for the blending and drawing primitives: Command2 draws the
// bars over the window's picture.
class frmPokus : public QWidget {
    Q_OBJECT
public:
    frmPokus();

    Canvas* picPokus;
    QPushButton* Command1;
    QPushButton* Command2;
    std::array<QLineEdit*, 9> txtInter{}; // 1..8
    GridControl* SCGrid1;
    QLineEdit* Text1;
    QLabel* Label1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();

    void Command1_Click();
    void Command2_Click();
};

namespace Forms {
frmPokus& Pokus();
} // namespace Forms

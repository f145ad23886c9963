#pragma once

#include "ColorFunctions.h"

#include <QWidget>

#include <array>

class Canvas;
class QGroupBox;
class QLabel;

// A check of the colour functions: a palette of 13 hues (0 to 360 degrees) in 9
// brightness steps; a clicked box shows its colour as RGB and HSV, the HSV
// converted back, and a ramp of its hue from white towards black.
class frmColorTest : public QWidget {
    Q_OBJECT
public:
    frmColorTest();

    // Boxes of the palette.
    static constexpr int PaletteRows = 9, PaletteCols = 13;
    // 0 the clicked colour, 1..117 the palette row by row, 118 the hue ramp.
    static constexpr int SampleBox = 0, RampBox = 118;

    std::array<Canvas*, 119> picPalette{};
    std::array<QLabel*, 12> lblRGB{}; // 1..3 RGB, 6..8 RGB from HSV; the rest captions
    std::array<QLabel*, 6> lblHSL{};  // 1..3 HSV; the rest captions
    QGroupBox* Frame1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();

    void Form_Load();
    void picPalette_Click(int index);
    // The ramp colour at fraction t of the hue of hsv: white (t = 0) through the
    // pure hue to the darkest step, which depends on the hue's S and V.
    void HueLightnessRamp(const ColorHSV& hsv, float t, ColorHSV& result);
};

namespace Forms {
frmColorTest& ColorTest();
} // namespace Forms

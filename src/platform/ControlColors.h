#pragma once

#include <cstdint>

class QPushButton;
class QWidget;

// Colours of controls, as RGB values (red in the low byte). Set through the
// palette, so child controls take them too unless they have their own.

// Text colour of a label, frame or button.
void SetForeColor(QWidget& control, int32_t color);

// Background of a control painted in full: its window, its button face and
// its text field (a list's entries, a check box's box).
void SetBackColor(QWidget& control, int32_t color);

// Background and button face only: a radio button's circle and a check box's
// box keep the style's colour.
void SetFaceColor(QWidget& control, int32_t color);

// The face of a push button only: the corners round its rounded face keep the
// colour of the window behind.
void SetButtonColor(QPushButton& button, int32_t color);

// The system's button-face colour.
int32_t ButtonFaceColor();

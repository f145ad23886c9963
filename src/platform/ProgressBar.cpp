/*
 * SetBarColor sets the palette's Highlight colour; SetBarValue clamps, so 150 on a 0..100 bar
 * becomes 100.
 */
#include "ProgressBar.h"

#include "ColorValue.h"

#include <algorithm>

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(true);
}

void ProgressBar::SetBarColor(int32_t color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, ColorFromRgbValue(color));
    setPalette(colors);
}

void ProgressBar::SetBarValue(int value) {
    setValue(std::clamp(value, minimum(), maximum()));
}

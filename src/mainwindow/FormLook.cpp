#include "FormLook.h"

#include "ColorValue.h"
#include "ControlTag.h"
#include "Formatting.h"

#include <QApplication>
#include <QWidget>

void SetForeColor(QWidget& control, int32_t color) {
    QPalette colors = control.palette();
    colors.setColor(QPalette::WindowText, ColorFromRgbValue(color));
    colors.setColor(QPalette::ButtonText, ColorFromRgbValue(color));
    colors.setColor(QPalette::Text, ColorFromRgbValue(color));
    control.setPalette(colors);
}

void SetBackColor(QWidget& control, int32_t color) {
    QPalette colors = control.palette();
    colors.setColor(QPalette::Window, ColorFromRgbValue(color));
    colors.setColor(QPalette::Button, ColorFromRgbValue(color));
    colors.setColor(QPalette::Base, ColorFromRgbValue(color));
    control.setPalette(colors);
    control.setAutoFillBackground(true);
}

int32_t ButtonFaceColor() {
    return RgbValueFromColor(QApplication::palette().color(QPalette::Button));
}

bool Armed(const QObject& control) {
    return Val(Tag(control)) != 0;
}

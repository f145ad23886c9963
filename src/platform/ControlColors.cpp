/*
 * Sets control colours by editing a copy of the control's palette for a group of colour roles and
 * assigning it back, converting the program's RGB values to QColor on the way. The background
 * setters also turn on automatic background filling, without which the window role's colour is not
 * painted behind the control.
 */
#include "ControlColors.h"

#include "ColorValue.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

namespace {

void SetRoleColor(QWidget& control, std::initializer_list<QPalette::ColorRole> roles, int32_t color) {
    QPalette colors = control.palette();
    for (QPalette::ColorRole role : roles)
        colors.setColor(role, ColorFromRgbValue(color));
    // setPalette takes the whole palette, so the roles not listed keep their colours.
    control.setPalette(colors);
}

} // namespace

void SetForeColor(QWidget& control, int32_t color) {
    SetRoleColor(control, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, color);
}

void SetBackColor(QWidget& control, int32_t color) {
    SetRoleColor(control, {QPalette::Window, QPalette::Button, QPalette::Base}, color);
    control.setAutoFillBackground(true);
}

void SetFaceColor(QWidget& control, int32_t color) {
    SetRoleColor(control, {QPalette::Window, QPalette::Button}, color);
    control.setAutoFillBackground(true);
}

void SetButtonColor(QPushButton& button, int32_t color) {
    SetRoleColor(button, {QPalette::Button}, color);
}

int32_t ButtonFaceColor() {
    // Reads the application palette, not a control's, so colours set on controls do not change it.
    return RgbValueFromColor(QApplication::palette().color(QPalette::Button));
}

#include "ControlColors.h"

#include "ColorValue.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

constexpr int32_t Green = 0x00FF00;

int32_t RoleColor(const QWidget& control, QPalette::ColorRole role) {
    return RgbValueFromColor(control.palette().color(role));
}

} // namespace

// Which parts of a control each setter colours: the windows rely on the
// differences (a contour option keeps a white circle, an unlocked OK button
// keeps the window's colour at its rounded corners).
TEST(ControlColors, EachSetterColoursItsOwnParts) {
    const int32_t base = RgbValueFromColor(QApplication::palette().color(QPalette::Base));
    const int32_t window = RgbValueFromColor(QApplication::palette().color(QPalette::Window));
    struct Case {
        const char* name;
        void (*set)(QPushButton&, int32_t);
        int32_t window, button, base;
        bool filled;
    };
    const Case cases[] = {
        {"Back", [](QPushButton& b, int32_t c) { SetBackColor(b, c); }, Green, Green, Green, true},
        {"Face", [](QPushButton& b, int32_t c) { SetFaceColor(b, c); }, Green, Green, base, true},
        {"Button", [](QPushButton& b, int32_t c) { SetButtonColor(b, c); }, window, Green, base, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton button("OK");
        c.set(button, Green);
        EXPECT_EQ(RoleColor(button, QPalette::Window), c.window);
        EXPECT_EQ(RoleColor(button, QPalette::Button), c.button);
        EXPECT_EQ(RoleColor(button, QPalette::Base), c.base);
        EXPECT_EQ(button.autoFillBackground(), c.filled);
        // a filled button is green to its corners
        button.resize(80, 24);
        const QImage picture = button.grab().toImage();
        EXPECT_EQ(RgbValueFromColor(picture.pixelColor(0, 0)) == Green, c.filled);
    }
}

TEST(ControlColors, ForeColorIsTheTextOfLabelsButtonsAndFields) {
    QRadioButton option("Kmax");
    SetForeColor(option, 0xFF0000);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        EXPECT_EQ(RoleColor(option, role), 0xFF0000) << role;
    EXPECT_FALSE(option.autoFillBackground());
}

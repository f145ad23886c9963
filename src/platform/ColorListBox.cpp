/*
 * Keeps each entry's colour and value in the combo box's own item data, under two custom roles
 * beside the text, so they move and vanish with the entry. AddItem stores them and paints a
 * 12-pixel swatch icon and the item background from the colour. Every accessor taking an index
 * checks it first and raises run-time error 9 when it is out of range.
 */
#include "ColorListBox.h"

#include "Codepage.h"
#include "ColorValue.h"
#include "RuntimeError.h"

#include <QPixmap>

namespace {
// Roles above Qt::UserRole, so they collide with none of Qt's display, icon or background data.
constexpr int ColorRole = Qt::UserRole + 1;
constexpr int ValueRole = Qt::UserRole + 2;
} // namespace

ColorListBox::ColorListBox(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(24);
}

void ColorListBox::AddItem(const std::string& text, int32_t color, int32_t value) {
    QColor shown = ColorFromRgbValue(color);
    QPixmap swatch(12, 12);
    swatch.fill(shown);
    addItem(QIcon(swatch), FromCp1252(text));
    int at = count() - 1;
    setItemData(at, color, ColorRole);
    setItemData(at, value, ValueRole);
    // The background role is what tints the entry in the open list.
    setItemData(at, shown, Qt::BackgroundRole);
}

void ColorListBox::CheckIndex(int index) const {
    if (index < 0 || index >= count())
        RaiseError(ErrorNumber::SubscriptOutOfRange, "ColorListBox", "Invalid list index");
}

std::string ColorListBox::ItemText(int index) const {
    CheckIndex(index);
    return ToCp1252(itemText(index));
}

void ColorListBox::SetItemText(int index, const std::string& text) {
    CheckIndex(index);
    setItemText(index, FromCp1252(text));
}

int32_t ColorListBox::ItemColor(int index) const {
    CheckIndex(index);
    // Gives back the int32_t that was stored, not a value read from the QColor.
    return itemData(index, ColorRole).toInt();
}

int32_t ColorListBox::ItemValue(int index) const {
    CheckIndex(index);
    return itemData(index, ValueRole).toInt();
}

void ColorListBox::SetItemValue(int index, int32_t value) {
    CheckIndex(index);
    setItemData(index, value, ValueRole);
}

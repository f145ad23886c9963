#pragma once

#include <QComboBox>

#include <cstdint>
#include <string>

// A drop-down list whose entries each carry a text, a colour (RGB value, red in
// the low byte) and a 32-bit value. The colour shows as a swatch and as the
// entry's background in the open list.
class ColorListBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorListBox(QWidget* parent = nullptr);

    void AddItem(const std::string& text, int32_t color, int32_t value = 0);
    int ListCount() const { return count(); }
    // -1 when nothing is chosen.
    int ListIndex() const { return currentIndex(); }
    // Choosing an index raises the selection signal currentIndexChanged.
    void SetListIndex(int index) { setCurrentIndex(index); }
    // An index outside 0..ListCount()-1 raises run-time error 9.
    std::string ItemText(int index) const;
    // Renames an entry; the choice stays and no selection signal is raised.
    void SetItemText(int index, const std::string& text);
    int32_t ItemColor(int index) const;
    int32_t ItemValue(int index) const;
    void SetItemValue(int index, int32_t value);
    void Clear() { clear(); }

private:
    void CheckIndex(int index) const;
};

#pragma once

#include <QIcon>
#include <QToolBar>

#include <string>
#include <vector>

class QAction;
class QActionGroup;

// The icons a toolbar or menu adapter draws from, addressed 1..Count().
class ImageList {
public:
    void Add(const QIcon& icon) { mIcons.push_back(icon); }
    int Count() const { return static_cast<int>(mIcons.size()); }
    // An index outside 1..Count() gives an empty icon.
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> mIcons;
};

enum class ToolButtonKind { Plain, Check, Group, Separator, Placeholder };

// A toolbar whose buttons are addressed by index (1 = first), separators and
// placeholders included. Consecutive group buttons form one group of which one
// is pressed at a time. A user's click emits ButtonClick after the button's
// pressed state has changed; SetValue changes that state without a click.
class ToolbarControl : public QToolBar {
    Q_OBJECT
public:
    explicit ToolbarControl(QWidget* parent = nullptr);

    // Appends a button and returns its index. A text shows beside the icon, or
    // alone when there is none, in the toolbar's font as it is at the call.
    int AddButton(ToolButtonKind kind, const std::string& toolTip = "", const QIcon& icon = {},
                  const std::string& text = "");
    int Count() const { return static_cast<int>(mButtons.size()); }
    ToolButtonKind Kind(int index) const;
    // 1 pressed, 0 released; plain buttons, separators and placeholders read 0.
    int Value(int index) const;
    void SetValue(int index, int value);
    std::string ToolTip(int index) const;
    void SetButtonEnabled(int index, bool enabled);
    bool ButtonEnabled(int index) const;
    // The button as the user would click it (also the test hook).
    void Click(int index);

signals:
    void ButtonClick(int index);

private:
    struct Button {
        ToolButtonKind Kind;
        QAction* Action;
    };
    const Button& At(int index) const;

    std::vector<Button> mButtons;
    QActionGroup* mOpenGroup = nullptr;
};

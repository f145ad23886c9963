/*
 * Wraps a QToolBar whose buttons are QActions kept in order in mButtons, so a public index is the
 * position plus one. AddButton turns each kind into a separator, a blank widget or an action, and
 * gathers consecutive Group buttons into the QActionGroup held in mOpenGroup. Every accessor goes
 * through At, which raises a subscript error outside 1..Count(). Each action's triggered signal is
 * passed on as ButtonClick with that button's index.
 */
#include "ToolbarControl.h"

#include "Codepage.h"
#include "RuntimeError.h"

#include <QAction>
#include <QActionGroup>
#include <QToolButton>

QIcon ImageList::Icon(int index) const {
    // Index 1 reads element 0; 0 or Count() + 1 gives an empty icon.
    if (index < 1 || index > Count())
        return {};
    return mIcons[static_cast<size_t>(index - 1)];
}

ToolbarControl::ToolbarControl(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(15, 15));
    // tight buttons: the window's toolbar holds 36 of them in one row
    setStyleSheet("QToolBar { spacing: 0px; } QToolButton { padding: 0px; margin: 0px; }");
}

int ToolbarControl::AddButton(ToolButtonKind kind, const std::string& toolTip, const QIcon& icon,
                              const std::string& text) {
    QAction* action = nullptr;
    if (kind == ToolButtonKind::Separator) {
        action = addSeparator();
    } else if (kind == ToolButtonKind::Placeholder) {
        // A blank widget one icon wide; like a separator it takes an index, so later buttons keep
        // their numbers.
        auto* gap = new QWidget(this);
        gap->setFixedWidth(iconSize().width());
        action = addWidget(gap);
    } else {
        action = addAction(icon, FromCp1252(text));
        action->setToolTip(FromCp1252(toolTip));
        // Check and Group buttons can stay pressed; Plain ones cannot, so Value reads 0 for them.
        action->setCheckable(kind != ToolButtonKind::Plain);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action)); button && !text.empty()) {
            button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
            // a word alone: its own width and a little air, so that the row
            // holds every button (the style would add two blanks and margins)
            if (icon.isNull())
                button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 6);
        }
    }
    // A Group button joins the open group, or starts one when the button before it was of another
    // kind; any other kind closes the group, so a separator between two runs of group buttons
    // makes two groups.
    if (kind == ToolButtonKind::Group) {
        if (!mOpenGroup)
            mOpenGroup = new QActionGroup(this);
        mOpenGroup->addAction(action);
    } else {
        mOpenGroup = nullptr;
    }
    // Taken before the push, so the first button is 1; the lambda keeps its own copy of the index.
    int index = Count() + 1;
    mButtons.push_back({kind, action});
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    return index;
}

const ToolbarControl::Button& ToolbarControl::At(int index) const {
    if (index < 1 || index > Count())
        RaiseError(ErrorNumber::SubscriptOutOfRange, "ToolbarControl", "Invalid button index");
    return mButtons[static_cast<size_t>(index - 1)];
}

ToolButtonKind ToolbarControl::Kind(int index) const {
    return At(index).Kind;
}

int ToolbarControl::Value(int index) const {
    return At(index).Action->isChecked() ? 1 : 0;
}

void ToolbarControl::SetValue(int index, int value) {
    const Button& button = At(index);
    if (!button.Action->isCheckable())
        return;
    // setChecked never emits triggered, so no click handler runs
    button.Action->setChecked(value != 0);
}

std::string ToolbarControl::ToolTip(int index) const {
    const Button& button = At(index);
    // Separators and placeholders are neither checkable nor Plain, so their tool tip reads empty.
    return button.Action->isCheckable() || button.Kind == ToolButtonKind::Plain
               ? ToCp1252(button.Action->toolTip())
               : "";
}

void ToolbarControl::SetButtonEnabled(int index, bool enabled) {
    At(index).Action->setEnabled(enabled);
}

bool ToolbarControl::ButtonEnabled(int index) const {
    return At(index).Action->isEnabled();
}

void ToolbarControl::Click(int index) {
    const Button& button = At(index);
    if (button.Kind == ToolButtonKind::Separator || button.Kind == ToolButtonKind::Placeholder)
        return;
    // On a checkable action, trigger changes the pressed state before it emits triggered, so a
    // ButtonClick handler sees the new state.
    button.Action->trigger();
}

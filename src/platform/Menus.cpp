/*
 * Menu helpers that turn code page 1252 captions into Qt actions.
 */
#include "Menus.h"

#include "Codepage.h"

#include <QAction>
#include <QMenu>

QAction* AddMenuItem(QMenu& menu, const std::string& caption, const QKeySequence& shortcut) {
    if (caption == "-")
        return menu.addSeparator();
    QAction* item = menu.addAction(FromCp1252(caption));
    item->setShortcut(shortcut);
    return item;
}

void SetMenuChecked(QAction& item, bool checked) {
    // Made checkable first, since Qt ignores setChecked otherwise.
    item.setCheckable(true);
    item.setChecked(checked);
}

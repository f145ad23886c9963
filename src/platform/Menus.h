#pragma once

#include <QKeySequence>

#include <string>

class QAction;
class QMenu;

// Appends an item to a menu; the caption's "&" marks the access key and "-"
// makes a separator. Handlers connect to the item's triggered signal.
QAction* AddMenuItem(QMenu& menu, const std::string& caption, const QKeySequence& shortcut = {});

// Sets or clears an item's check mark; no handler runs.
void SetMenuChecked(QAction& item, bool checked);

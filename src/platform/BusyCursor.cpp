#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Puts `shape` over every window; false, setting nothing, without an
// application object or, when onlyOverAnother, without a cursor set beneath.
bool PushCursor(Qt::CursorShape shape, bool onlyOverAnother) {
    if (!QGuiApplication::instance() || (onlyOverAnother && !QGuiApplication::overrideCursor()))
        return false;
    QGuiApplication::setOverrideCursor(QCursor(shape));
    return true;
}

void PopCursor(bool pushed) {
    if (pushed)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

BusyCursor::BusyCursor() : mSet(PushCursor(Qt::WaitCursor, false)) {}

BusyCursor::~BusyCursor() {
    PopCursor(mSet);
}

bool BusyCursorShown() {
    const QCursor* cursor = QGuiApplication::instance() ? QGuiApplication::overrideCursor() : nullptr;
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// without a busy command beneath, the window's own pointer is already right
ArrowWhileAsking::ArrowWhileAsking() : mSet(PushCursor(Qt::ArrowCursor, true)) {}

ArrowWhileAsking::~ArrowWhileAsking() {
    PopCursor(mSet);
}

#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor() {
    if (!QGuiApplication::instance())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    mSet = true;
}

BusyCursor::~BusyCursor() {
    if (mSet)
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursorShown() {
    const QCursor* cursor = QGuiApplication::instance() ? QGuiApplication::overrideCursor() : nullptr;
    return cursor && cursor->shape() == Qt::WaitCursor;
}

ArrowWhileAsking::ArrowWhileAsking() {
    // without a busy command beneath, the window's own pointer is already right
    if (!QGuiApplication::instance() || !QGuiApplication::overrideCursor())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    mSet = true;
}

ArrowWhileAsking::~ArrowWhileAsking() {
    if (mSet)
        QGuiApplication::restoreOverrideCursor();
}

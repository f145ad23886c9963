#pragma once

// While alive, the wait cursor shows over all the program's windows; when it
// ends, by return or by exception, the pointer from before comes back. Guards
// nest. Without an application object it does nothing.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool mSet = false;
};

// True while a BusyCursor shows the wait cursor.
bool BusyCursorShown();

// While alive, a window that waits for the user (a message box, a dialog)
// shows the normal arrow even when a command beneath is busy; the command's
// wait cursor comes back when it ends. Does nothing when no cursor is set.
class ArrowWhileAsking {
public:
    ArrowWhileAsking();
    ~ArrowWhileAsking();
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool mSet = false;
};

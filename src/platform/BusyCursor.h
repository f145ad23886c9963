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

#pragma once

#include <functional>

// Seconds since local midnight, with fractions. Tests replace the source
// through ScopedClock.
double SecondsSinceMidnight();

// Waits the given milliseconds without pumping events. Tests replace it
// through ScopedSleep.
void SleepMilliseconds(int milliseconds);

// One pass of the event loop that repaints but runs no user command
// (mouse and keyboard input stay queued).
void PumpEvents();

// Installs a fake clock while alive; the previous one comes back on destruction.
class ScopedClock {
public:
    explicit ScopedClock(std::function<double()> secondsSinceMidnight);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::function<double()> mPrevious;
};

// Installs a fake sleep while alive (it receives the milliseconds asked for).
class ScopedSleep {
public:
    explicit ScopedSleep(std::function<void(int)> sleep);
    ~ScopedSleep();
    ScopedSleep(const ScopedSleep&) = delete;
    ScopedSleep& operator=(const ScopedSleep&) = delete;

private:
    std::function<void(int)> mPrevious;
};

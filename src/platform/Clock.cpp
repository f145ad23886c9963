/*
 * Routes the time of day and sleeping through two replaceable function slots, each a
 * function-local static set on first use to the real clock or the real sleep. SecondsSinceMidnight
 * and SleepMilliseconds call whatever the slot holds. ScopedClock and ScopedSleep swap a new
 * function in on construction and put back the one they replaced on destruction, so nested scopes
 * must end in reverse order.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>

#include <chrono>
#include <thread>

namespace {

double RealSecondsSinceMidnight() {
    // Milliseconds since the start of the day over 1000: 13:00:00.250 gives 46800.25.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void RealSleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::function<double()>& ClockSource() {
    static std::function<double()> source = RealSecondsSinceMidnight;
    return source;
}

std::function<void(int)>& SleepSource() {
    static std::function<void(int)> source = RealSleep;
    return source;
}

} // namespace

double SecondsSinceMidnight() { return ClockSource()(); }

void SleepMilliseconds(int milliseconds) { SleepSource()(milliseconds); }

void PumpEvents() {
    // Without an application object there is no event loop to run, so nothing happens.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ScopedClock::ScopedClock(std::function<double()> secondsSinceMidnight)
    : mPrevious(std::exchange(ClockSource(), std::move(secondsSinceMidnight))) {}

ScopedClock::~ScopedClock() { ClockSource() = std::move(mPrevious); }

ScopedSleep::ScopedSleep(std::function<void(int)> sleep)
    : mPrevious(std::exchange(SleepSource(), std::move(sleep))) {}

ScopedSleep::~ScopedSleep() { SleepSource() = std::move(mPrevious); }

#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <chrono>

class Timer;

// Time-driven work on the application's clock. In the application timers are
// real; while a test has fixed the Clock they wait in a virtual queue that
// Clock::advanceForTesting runs in time order:
//
//     Clock::setForTesting(start);
//     page.startSomething();                 // arms a Timer or awaits sleep()
//     Clock::advanceForTesting(30 * 1000);   // due timers fire, oldest first
//
// The Timer class is the timer; sleep() is the awaitable pause for coroutines.
class Scheduler
{
public:
    // Resumes the awaiting coroutine after `duration` on the application's
    // clock (real or virtual).
    static QCoro::Task<> sleep(std::chrono::milliseconds duration);

private:
    friend class Clock;
    friend class Timer;

    static void _add(Timer* timer, qint64 dueMs);
    static void _remove(Timer* timer);
    static void _runUntil(const QDateTime& target);
    static void _dropVirtualTimers();
    static QList<Timer*>& _queue();
};

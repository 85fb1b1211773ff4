/*
 * now() gives the fixed time while a test has set one, else the system clock; advancing and
 * resetting hand the virtual timers to Scheduler.
 */
#include "core/Clock.h"

#include "core/Scheduler.h"

std::optional<QDateTime> Clock::_fixed;

QDateTime Clock::now()
{
    return _fixed ? *_fixed : QDateTime::currentDateTime();
}

void Clock::setForTesting(const QDateTime& now)
{
    _fixed = now;
}

void Clock::advanceForTesting(qint64 milliseconds)
{
    Scheduler::_runUntil(now().addMSecs(milliseconds));
}

void Clock::resetForTesting()
{
    _fixed.reset();
    Scheduler::_dropVirtualTimers();
}

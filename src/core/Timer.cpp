/*
 * Sends each start either to a precise QTimer or, while the Clock is fixed for testing, to the
 * Scheduler's virtual queue, and passes the real timer's timeout on as its own.
 */
#include "core/Timer.h"

#include "core/Clock.h"
#include "core/Scheduler.h"

Timer::Timer(QObject* parent) : QObject(parent)
{
    // A coarse timer may fire up to 5 % early, which a countdown or a
    // reminder would show.
    _real.setTimerType(Qt::PreciseTimer);
    connect(&_real, &QTimer::timeout, this, &Timer::_onRealTimeout);
}

Timer::~Timer()
{
    Scheduler::_remove(this);
}

void Timer::start(std::chrono::milliseconds interval)
{
    _interval = interval;
    start();
}

void Timer::start()
{
    // Stopping first means a restart never leaves the timer waiting both on the QTimer and in the
    // virtual queue.
    stop();
    if (Clock::isFixedForTesting()) {
        Scheduler::_add(this, Clock::now().toMSecsSinceEpoch() + _interval.count());
        return;
    }
    _real.setSingleShot(_singleShot);
    _real.start(_interval);
}

void Timer::stop()
{
    _real.stop();
    Scheduler::_remove(this);
}

bool Timer::isActive() const
{
    return _virtual || _real.isActive();
}

void Timer::_onRealTimeout()
{
    Q_EMIT timeout();
}

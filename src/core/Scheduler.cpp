#include "core/Scheduler.h"

#include "core/Clock.h"
#include "core/Timer.h"

#include <algorithm>
#include <coroutine>

QList<Timer*>& Scheduler::_queue()
{
    // Never destroyed: timers owned by static objects may still leave it
    // during exit.
    static auto* timers = new QList<Timer*>;
    return *timers;
}

namespace {

// Resumes the coroutine inside the timer's timeout, not from a posted event
// (as QCoro's signal awaiter does), so that under virtual time the sleeper has
// run on by the time Clock::advanceForTesting returns.
struct Wake {
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> sleeper) const
    {
        // On the heap and deleted later: the sleeper may finish inside the
        // timeout. A QCoro task's frame lives until it finishes, so the handle
        // stays valid even when nobody awaits the task any more.
        auto* timer = new Timer;
        timer->setSingleShot(true);
        QObject::connect(timer, &Timer::timeout, timer, [timer, sleeper] {
            timer->deleteLater();
            sleeper.resume();
        });
        timer->start(duration);
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> Scheduler::sleep(std::chrono::milliseconds duration)
{
    co_await Wake{duration};
}

void Scheduler::_add(Timer* timer, qint64 dueMs)
{
    static quint64 started = 0;
    timer->_virtual = true;
    timer->_dueMs = dueMs;
    timer->_order = ++started;
    _queue().append(timer);
}

void Scheduler::_remove(Timer* timer)
{
    if (!timer->_virtual)
        return;
    timer->_virtual = false;
    _queue().removeOne(timer);
}

void Scheduler::_runUntil(const QDateTime& target)
{
    const qint64 targetMs = target.toMSecsSinceEpoch();
    for (;;) {
        // Looked up anew each round: a timeout may start or stop timers.
        const QList<Timer*>& queue = _queue();
        const auto next = std::min_element(queue.cbegin(), queue.cend(), [](const Timer* a, const Timer* b) {
            return a->_dueMs != b->_dueMs ? a->_dueMs < b->_dueMs : a->_order < b->_order;
        });
        if (next == queue.cend() || (*next)->_dueMs > targetMs)
            break;
        Timer* timer = *next;
        // A timer already due when the clock was set forward fires at the
        // present moment; the clock never runs backwards.
        const qint64 nowMs = std::max(timer->_dueMs, Clock::now().toMSecsSinceEpoch());
        Clock::_fixed = target.addMSecs(nowMs - targetMs);
        _remove(timer);
        if (!timer->_singleShot)
            _add(timer, nowMs + std::max<qint64>(timer->_interval.count(), 1));
        Q_EMIT timer->timeout();
    }
    if (!Clock::_fixed || *Clock::_fixed < target)
        Clock::_fixed = target;
}

void Scheduler::_dropVirtualTimers()
{
    for (Timer* timer : std::as_const(_queue()))
        timer->_virtual = false;
    _queue().clear();
}

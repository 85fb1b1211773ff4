#pragma once

#include <QDateTime>

#include <optional>

// The one source of "now" for every rule (buffers, caches, the daily counter,
// countdowns, reminders, exports). Tests fix it; while it is fixed the
// application's timers run on its virtual time (see Scheduler) and only move
// when a test advances it.
class Clock
{
public:
    static QDateTime now();

    // Fixes the clock at `now`; timers started from here on wait for
    // advanceForTesting. Setting it again jumps without firing anything.
    static void setForTesting(const QDateTime& now);
    // Moves the fixed clock forward; the timers and sleeps that fall due on
    // the way fire in time order, each with the clock at its due time.
    static void advanceForTesting(qint64 milliseconds);
    // Back to the system clock; timers still waiting on virtual time stop.
    static void resetForTesting();
    static bool isFixedForTesting() { return _fixed.has_value(); }

private:
    friend class Scheduler;

    static std::optional<QDateTime> _fixed;
};

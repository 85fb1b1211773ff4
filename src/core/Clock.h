#pragma once

#include <QDateTime>

#include <optional>

// The time every N2YO-side rule reads (buffers, caches, the daily counter,
// fallback pass records). Tests set it instead of waiting for real time.
class Clock
{
public:
    static QDateTime now();

    static void setForTesting(const QDateTime& now);
    static void advanceForTesting(qint64 milliseconds);
    // Back to the system clock.
    static void resetForTesting();

private:
    static std::optional<QDateTime> _fixed;
};

#pragma once

#include "notifications/ScheduledNotification.h"

#include <QColor>
#include <QDateTime>

// How a reminder's pass sits against the one before it in the list: red when
// the passes overlap, yellow when the reminder fires while the previous pass
// is still up, else green.
class ReminderConflict
{
public:
    enum class Level { Green, Yellow, Red };

    ReminderConflict() = delete;

    // AOS plus the minutes and seconds of a duration text such as "10m 30s";
    // a text without them ("N/A") gives the AOS itself.
    static QDateTime _calculateLosTime(const QDateTime& aosTime, const QString& duration);

    static Level _detectConflict(const ScheduledNotification* previous, const ScheduledNotification& current);

    // The bar colour: red 500, yellow 700 or green 500.
    static QColor color(Level level);
};

#pragma once

#include "notifications/ScheduledNotification.h"

#include <QString>

// The texts a reminder shows when it fires. Built from the stored record, so
// a reminder re-armed after a restart reads as when it was set; the minutes
// are those really left at `now`, as one shown late (missed while the
// application was closed) has less time than it was set for.
struct PassAlert {
    QString title;         // "🛰️ ISS Pass Alert"
    QString body;          // "AOS in 5 minutes at 14:07"
    QString expandedText;  // the long form: body, elevation, azimuths, duration
    QString payload;       // {"satelliteName":…,"aosTime":…}

    static PassAlert of(const ScheduledNotification& reminder, const QDateTime& now);

    // HH:mm of a local time, e.g. 14:07.
    static QString formatTime(const QDateTime& time);
};

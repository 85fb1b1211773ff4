#pragma once

#include <QDateTime>
#include <QString>

// The texts the reminder list and its exported picture show.
class ReminderTexts
{
public:
    ReminderTexts() = delete;

    // "14:07:30" and "05-03-2025" (year as a plain number) of the date-time
    // as given; "N/A" for an invalid one.
    static QString formatTime(const QDateTime& time);
    static QString formatDate(const QDateTime& time);

    // "1d 2h", "1h 1m", "12m", "<1m", or "Started" once the AOS is past.
    static QString timeUntilPass(const QDateTime& aosTime, const QDateTime& now);

    static QString title(qsizetype count);                // "Scheduled Notifications (3)"
    static QString activeNotifications(qsizetype count);  // "1 active notification", "2 … notifications"
    static QString activeAlerts(qsizetype count);         // "1 Active Alert", "2 Active Alerts"
    static QString exporting(qsizetype count);            // "Exporting 2 notifications..."
};

/*
 * Builds the strings the reminder list shows: clock and date texts from date-times, a countdown
 * handed to PassFormat, and count phrases whose singular or plural wording CountText chooses.
 */
#include "notifications/ui/ReminderTexts.h"

#include "core/CountText.h"
#include "passes/PassFormat.h"

QString ReminderTexts::formatTime(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("N/A");
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString ReminderTexts::formatDate(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("N/A");
    const QDate d = time.date();
    // Day comes first, and day and month are padded with zeros to two digits, so day 5 of month 3
    // in 2025 gives 05-03-2025.
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QString ReminderTexts::timeUntilPass(const QDateTime& aosTime, const QDateTime& now)
{
    // The countdown receives signed milliseconds from now to AOS, which are negative once AOS has
    // passed.
    return PassFormat::countdownText(now.msecsTo(aosTime));
}

QString ReminderTexts::title(qsizetype count)
{
    return QStringLiteral("Scheduled Notifications (") + QString::number(count) + u')';
}

QString ReminderTexts::activeNotifications(qsizetype count)
{
    return CountText::of(count, QStringLiteral("active notification"), QStringLiteral("active notifications"));
}

QString ReminderTexts::activeAlerts(qsizetype count)
{
    return CountText::of(count, QStringLiteral("Active Alert"), QStringLiteral("Active Alerts"));
}

QString ReminderTexts::exporting(qsizetype count)
{
    return QStringLiteral("Exporting ") +
           CountText::of(count, QStringLiteral("notification"), QStringLiteral("notifications")) +
           QStringLiteral("...");
}

#include "notifications/ui/ReminderTexts.h"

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
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QString ReminderTexts::timeUntilPass(const QDateTime& aosTime, const QDateTime& now)
{
    return PassFormat::countdownText(now.msecsTo(aosTime));
}

QString ReminderTexts::title(qsizetype count)
{
    return QStringLiteral("Scheduled Notifications (") + QString::number(count) + u')';
}

QString ReminderTexts::activeNotifications(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" active notification") + (count >= 2 ? u"s" : u"");
}

QString ReminderTexts::activeAlerts(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" Active Alert") + (count >= 2 ? u"s" : u"");
}

QString ReminderTexts::exporting(qsizetype count)
{
    return QStringLiteral("Exporting ") + QString::number(count) + QStringLiteral(" notifications...");
}

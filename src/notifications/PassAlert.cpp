/*
 * Builds the four texts of a firing pass reminder from its stored record and the current time.
 * These are a title with the satellite name, a one-line body, a longer text with elevation,
 * azimuths and duration, and a JSON payload naming the satellite and its AOS. Minutes left are
 * counted from `now` and never drop below zero.
 */
#include "notifications/PassAlert.h"

#include "core/CountText.h"
#include "notifications/JsonText.h"

#include <algorithm>

namespace {

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

}  // namespace

PassAlert PassAlert::of(const ScheduledNotification& reminder, const QDateTime& now)
{
    // Rounded up: a reminder fired a few milliseconds after its time still
    // says the minutes it was set for.
    const qint64 msLeft = std::max<qint64>(0, now.msecsTo(reminder.aosTime));
    // This is ceiling division: 240001 ms left gives (240001+59999)/60000 = 5, exactly 240000
    // gives 4, and an AOS already past was clamped to 0 and gives 0.
    const qint64 minutesLeft = (msLeft + 59999) / 60000;
    const QString minutes = QString::number(minutesLeft);
    const QString time = formatTime(reminder.aosTime);
    PassAlert alert;
    alert.title = QStringLiteral("\U0001F6F0\uFE0F ") + reminder.satelliteName + QStringLiteral(" Pass Alert");
    alert.body = QStringLiteral("AOS in ") +
                 CountText::of(minutesLeft, QStringLiteral("minute"), QStringLiteral("minutes")) +
                 QStringLiteral(" at ") + time;
    // The long form always writes "min", with no singular, and prints angles at one decimal, so
    // 12.34 shows as 12.3.
    alert.expandedText = QStringLiteral("AOS in ") + minutes + QStringLiteral(" min at ") + time +
                         QStringLiteral("\nMax Elevation: ") + oneDecimal(reminder.maxElevation) + QStringLiteral("°") +
                         QStringLiteral("\nAOS: ") + oneDecimal(reminder.aosAzimuth) + QStringLiteral("° / LOS: ") +
                         oneDecimal(reminder.losAzimuth) + QStringLiteral("°") + QStringLiteral("\nDuration: ") +
                         reminder.duration;
    // The AOS goes into the payload in the same local ISO text that toJson stores for the record.
    alert.payload = JsonText::object({
        {QStringLiteral("satelliteName"), JsonText::string(reminder.satelliteName)},
        {QStringLiteral("aosTime"), JsonText::string(ScheduledNotification::isoLocal(reminder.aosTime))},
    });
    return alert;
}

QString PassAlert::formatTime(const QDateTime& time)
{
    // Converting to local time first means a UTC AOS still shows this machine's wall-clock time.
    return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

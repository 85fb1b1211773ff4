/*
 * Compares the request rate of tracking a number of satellites with the requests left today. When
 * they would not last a session, it reports a shortfall, and text() turns that shortfall into the
 * message shown before tracking starts.
 */
#include "tracking/TrackingBudget.h"

#include "core/CountText.h"
#include "n2yo/ApiHitCounter.h"
#include "tracking/SatelliteTracker.h"

#include <QtGlobal>

std::optional<TrackingBudget::Shortfall> TrackingBudget::check(int satellites, qint64 remainingToday)
{
    const int perHour = SatelliteTracker::requestsPerHour(satellites);
    // A negative remaining count is treated as none.
    const qint64 remaining = qMax<qint64>(remainingToday, 0);
    // The comparison is in minutes and in 64-bit values. Example: 10 satellites cost 670 an hour,
    // so a session needs 1340, and 500 left gives a shortfall of 44 minutes. Zero satellites never
    // fall short.
    if (perHour <= 0 || remaining * 60 >= qint64(perHour) * sessionMinutes)
        return std::nullopt;
    return Shortfall{satellites, perHour, remaining, int(remaining * 60 / perHour)};
}

QString TrackingBudget::text(const Shortfall& s)
{
    QString lasting;
    // Three wordings cover nothing left, less than a minute, and a rounded-down number of minutes.
    if (s.remaining == 0)
        lasting = QStringLiteral("none of today's %1 is left.").arg(ApiHitCounter::dailyLimit);
    else if (s.minutesLeft == 0)
        lasting = QStringLiteral("the %1 left of today's %2 %3 less than a minute.")
                      .arg(QString::number(s.remaining), QString::number(ApiHitCounter::dailyLimit),
                           CountText::noun(s.remaining, QStringLiteral("lasts"), QStringLiteral("last")));
    else
        lasting = QStringLiteral("the %1 left of today's %2 %3 about %4.")
                      .arg(QString::number(s.remaining), QString::number(ApiHitCounter::dailyLimit),
                           CountText::noun(s.remaining, QStringLiteral("lasts"), QStringLiteral("last")),
                           CountText::of(s.minutesLeft, QStringLiteral("minute"), QStringLiteral("minutes")));
    QString text = QStringLiteral("Tracking %1 through N2YO costs about %2 an hour; ")
                       .arg(CountText::of(s.satellites, QStringLiteral("satellite"), QStringLiteral("satellites")),
                            CountText::of(s.requestsPerHour, QStringLiteral("request"), QStringLiteral("requests")));
    text += lasting;
    text += QStringLiteral(" Computed on this computer, tracking costs one request per satellite a day.");
    return text;
}

#pragma once

#include "n2yo/PassRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The texts cards, dialogs and exports show for a pass. Times are read from
// the record's stored ISO-8601 texts; "now" always comes from the caller, so
// the same record gives the same texts in a test at any hour.
class PassFormat
{
public:
    PassFormat() = delete;

    // A stored time text in local time or in UTC: "HH:MM:SS" and "DD-MM-YYYY"
    // (year as a plain number). "N/A" when there is no text; a text that is
    // not ISO-8601 is shown as it stands.
    static QString formatTime(const std::optional<QString>& text);
    static QString formatDate(const std::optional<QString>& text);
    static QString formatTimeUtc(const std::optional<QString>& text);
    static QString formatDateUtc(const std::optional<QString>& text);

    // One decimal and "°" (45.3°); "N/A" without a value.
    static QString formatElevation(std::optional<double> elevation);
    // One decimal, no unit (123.4); "N/A" without a value.
    static QString formatAzimuth(std::optional<double> azimuth);
    // The azimuth, "° " and its direction (123.4° SE); "N/A° N/A" without a value.
    static QString formatAzimuthWithDirection(std::optional<double> azimuth);

    // One of the eight points N, NE, … NW, each a 45° sector centred on its
    // point; "N/A" without a (finite) value.
    static QString azimuthToDirection(std::optional<double> azimuth);

    // "9m 41s" from start to end; "N/A" when either is missing or unreadable
    // or the pass is shorter than one second.
    static QString getPassDuration(const PassRecord& record);
    static QString durationText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);

    // "2d 5h", "3h 12m", "12m", "<1m", "Started" or "N/A", counted from `now`.
    static QString getTimeUntilPass(const PassRecord& record, const QDateTime& now);
    // The same from a start already read.
    static QString timeUntil(const std::optional<QDateTime>& start, const QDateTime& now);
    // The same from the milliseconds left until the start (negative: started),
    // for countdowns that tick every second over long lists.
    static QString countdownText(qint64 millisecondsUntilStart);

    // The compass dialog's pass time: "dd/MM/yyyy - HH:mm" as given (local),
    // or in UTC followed by " UTC"; empty without a time.
    static QString formatDateTimeLocal(const std::optional<QDateTime>& time);
    static QString formatDateTimeUtc(const std::optional<QDateTime>& time);
};

#pragma once

#include "n2yo/PassRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The time window a pass page asks for: where it starts and ends in local
// time, and how many days of predictions the service must return to cover it.
// The service only predicts whole days from now, up to 30.
class PassRequestWindow
{
public:
    static constexpr int maxDays = 30;

    PassRequestWindow(const QDateTime& start, int durationHours, const QDateTime& now);

    const QDateTime& start() const { return _start; }
    const QDateTime& end() const { return _end; }
    // Whole days from now to the start, 0 when the start has passed.
    int daysFromNow() const { return _daysFromNow; }
    // Whole days from now to the end, plus one, at least one.
    int daysToRequest() const { return _daysToRequest; }
    bool isTooFar() const { return _daysToRequest > maxDays; }

    // The records whose start lies strictly inside the window, in their order;
    // records without a readable start are dropped.
    QList<PassRecord> keepInside(const QList<PassRecord>& records) const;
    bool contains(const PassRecord& record) const;

    // "DD-MM-YYYY" and "HH:MM" read as a local date-time. Out-of-range parts
    // roll over as calendar arithmetic does (day 32 is the next month's 1st);
    // nothing when a part is missing or not a number.
    static std::optional<QDateTime> parseDateTime(const QString& date, const QString& time);
    static QString formatDateForInput(const QDate& date);
    static QString formatTimeForInput(const QTime& time);

private:
    QDateTime _start;
    QDateTime _end;
    int _daysFromNow = 0;
    int _daysToRequest = 1;
};

#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <array>
#include <optional>

// A date-time as the QSO log holds it: calendar date and wall-clock time to
// the microsecond, either local (written without a zone letter) or UTC
// (written with "Z"). The components are kept as read rather than as a
// QDateTime, because a local time inside a daylight-saving gap is not a valid
// QDateTime, and the file must write back what it read.
class QsoDateTime
{
public:
    enum class Zone { Local, Utc };

    QsoDateTime() = default;

    // Components out of range roll over as on a calendar: month 13 is January
    // of the next year, 30 February falls in March, 25:00 is 1:00 of the next
    // day. None when the result leaves the years 1 to 9999 or a component
    // does not fit the arithmetic.
    static std::optional<QsoDateTime> fromComponents(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                                                     qint64 second, qint64 microsecond, Zone zone);

    // A UTC value stays UTC; any other is taken in local time.
    static QsoDateTime fromDateTime(const QDateTime& dateTime);

    // ISO-8601 as other logging programs write it: a date (with or without
    // hyphens), optionally "T" or a blank and a time with optional seconds
    // and fraction, optionally "Z" or a numeric offset; a value with a zone
    // is converted to UTC. Components roll over as in fromComponents.
    static std::optional<QsoDateTime> fromIsoText(QStringView text);

    // YYYY-MM-DDTHH:MM:SS.mmm, three more digits when the microseconds are
    // not zero, and "Z" for UTC.
    QString toIsoText() const;
    void appendIsoText(QByteArray& out) const;

    bool isValid() const { return _date.isValid(); }
    QDate date() const { return _date; }
    // Wall-clock time to the millisecond; microsecond() holds the rest.
    QTime time() const;
    int microsecond() const { return int(_microsecondOfDay % 1000); }
    bool isUtc() const { return _zone == Zone::Utc; }

    // Orders local and UTC values together: the local wall-clock time in
    // microseconds, as if it were UTC. Local values need no time-zone lookup,
    // which a 20 000-contact log could not afford on every load; a UTC value
    // is converted to local time first.
    qint64 localSortKey() const;

    friend bool operator==(const QsoDateTime&, const QsoDateTime&) = default;

private:
    using IsoBuffer = std::array<char, 32>;
    qsizetype writeIso(IsoBuffer& buffer) const;

    QsoDateTime(QDate date, qint64 microsecondOfDay, Zone zone)
        : _date(date),
          _microsecondOfDay(microsecondOfDay),
          _zone(zone)
    {}

    QDate _date;
    qint64 _microsecondOfDay = 0;
    Zone _zone = Zone::Local;
};

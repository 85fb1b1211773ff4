/*
 * Holds a QSO moment as a date, a microsecond of the day and a zone (UTC or local), and converts
 * it to and from ISO-8601 text. fromIsoText reads the text with IsoScanner and passes the raw
 * parts to fromComponents. fromComponents carries overflowing or negative fields into neighbouring
 * months and days, checks each step for overflow, and bounds the result to years 1 to 9999.
 * writeIso prints the value into an IsoBuffer for toIsoText and appendIsoText, and localSortKey
 * turns any value into a local-time microsecond count for ordering.
 */
#include "qso/QsoDateTime.h"

#include <array>

namespace {

constexpr qint64 microsecondsPerDay = 86'400'000'000;
// The Julian day number of 1970-01-01.
constexpr qint64 unixEpochJulianDay = 2'440'588;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds toward negative infinity: floorDiv(-7, 2) is -4, where -7 / 2 is -3.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// a * factor + b, or false when it does not fit.
bool mulAdd(qint64 a, qint64 factor, qint64 b, qint64& result)
{
    qint64 product = 0;
    // The GCC and Clang builtins report overflow instead of wrapping.
    return !__builtin_mul_overflow(a, factor, &product) && !__builtin_add_overflow(product, b, &result);
}

// Reads the ISO-8601 forms by hand: a regular expression costs about a
// microsecond per timestamp, which a large log pays on every load.
class IsoScanner
{
public:
    explicit IsoScanner(QStringView text) : _text(text) {}

    bool atEnd() const { return _pos == _text.size(); }

    bool accept(char16_t c)
    {
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }

    bool peekDigit(qsizetype ahead = 0) const
    {
        // QChar::isDigit also accepts digits of other scripts; the check below 128 keeps to '0'
        // through '9'.
        return _pos + ahead < _text.size() && _text[_pos + ahead].isDigit() && _text[_pos + ahead].unicode() < 128;
    }

    // Exactly `count` ASCII digits.
    bool digits(int count, qint64& value)
    {
        // All digits are checked before any is consumed, so a failed read leaves the position
        // where it was.
        for (int i = 0; i < count; ++i) {
            if (!peekDigit(i))
                return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i)
            value = value * 10 + (_text[_pos++].unicode() - u'0');
        return true;
    }

    // Two digits, after an optional colon; the position stays put when they
    // are not there.
    bool pairAfterOptionalColon(qint64& value)
    {
        const qsizetype start = _pos;
        accept(u':');
        if (digits(2, value))
            return true;
        _pos = start;
        return false;
    }

    // A fraction of a second: its first six digits are the microseconds,
    // further digits are dropped.
    bool fraction(qint64& microsecond)
    {
        if (!peekDigit())
            return false;
        microsecond = 0;
        int read = 0;
        while (peekDigit()) {
            // For example, ".1234567" keeps 123456, while ".5" reads 5 and is scaled below to
            // 500000.
            if (read < 6) {
                microsecond = microsecond * 10 + (_text[_pos].unicode() - u'0');
                ++read;
            }
            ++_pos;
        }
        for (; read < 6; ++read)
            microsecond *= 10;
        return true;
    }

private:
    QStringView _text;
    qsizetype _pos = 0;
};

char* writePadded(char* out, qint64 value, int width)
{
    // Fills from the right, so digits beyond `width` are dropped and short values get leading
    // zeros.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

}  // namespace

std::optional<QsoDateTime> QsoDateTime::fromComponents(qint64 year, qint64 month, qint64 day, qint64 hour,
                                                       qint64 minute, qint64 second, qint64 microsecond, Zone zone)
{
    qint64 months = 0;
    // Months are counted from year 0: year 2023 with month 13 gives 24288, which floorDiv turns
    // into January 2024.
    if (!mulAdd(year, 12, month - 1, months))
        return std::nullopt;
    const qint64 normalYear = floorDiv(months, 12);
    if (normalYear < 1 || normalYear > 9999)
        return std::nullopt;
    const int normalMonth = int(months - normalYear * 12) + 1;

    qint64 minutes = 0, seconds = 0, microseconds = 0;
    // Hours, minutes and seconds fold into one microsecond count, so out-of-range parts, such as
    // those a time-zone shift leaves, carry into whole days.
    if (!mulAdd(hour, 60, minute, minutes) || !mulAdd(minutes, 60, second, seconds) ||
        !mulAdd(seconds, 1'000'000, microsecond, microseconds))
        return std::nullopt;
    // For example, -5,400,000,000 µs (minus 90 minutes) gives extraDays -1 and microsecondOfDay
    // 81,000,000,000, which is 22:30 on the day before.
    const qint64 extraDays = floorDiv(microseconds, microsecondsPerDay);
    const qint64 microsecondOfDay = microseconds - extraDays * microsecondsPerDay;

    // Days are added to the first of the month, so day 0 or day 32 rolls into the neighbouring
    // month.
    qint64 julianDay = QDate(int(normalYear), normalMonth, 1).toJulianDay();
    if (__builtin_add_overflow(julianDay, day - 1, &julianDay) ||
        __builtin_add_overflow(julianDay, extraDays, &julianDay))
        return std::nullopt;
    // Bounds by day number: asking the date for its year costs more than
    // the rest of a large log's sort.
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
    static const qint64 lastDay = QDate(9999, 12, 31).toJulianDay();
    if (julianDay < firstDay || julianDay > lastDay)
        return std::nullopt;
    return QsoDateTime(QDate::fromJulianDay(julianDay), microsecondOfDay, zone);
}

QsoDateTime QsoDateTime::fromDateTime(const QDateTime& dateTime)
{
    // Non-UTC values are held as local wall-clock time; QTime carries only milliseconds, so
    // sub-millisecond precision is lost here.
    const QDateTime held = dateTime.timeSpec() == Qt::UTC ? dateTime : dateTime.toLocalTime();
    return QsoDateTime(held.date(), held.time().msecsSinceStartOfDay() * qint64(1000),
                       dateTime.timeSpec() == Qt::UTC ? Zone::Utc : Zone::Local);
}

std::optional<QsoDateTime> QsoDateTime::fromIsoText(QStringView text)
{
    IsoScanner in(text);
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, microsecond = 0;
    if (!in.digits(4, year))
        return std::nullopt;
    // Dashes are optional, so "20240229" and "2024-02-29" both read.
    in.accept(u'-');
    if (!in.digits(2, month))
        return std::nullopt;
    in.accept(u'-');
    if (!in.digits(2, day))
        return std::nullopt;

    Zone zone = Zone::Local;
    // A bare date stays local, at midnight.
    if (!in.atEnd()) {
        if (!in.accept(u'T') && !in.accept(u' '))
            return std::nullopt;
        if (!in.digits(2, hour))
            return std::nullopt;
        // A fraction is read only after both minutes and seconds, so "T10:30.5" fails at the end
        // check.
        if (in.pairAfterOptionalColon(minute) && in.pairAfterOptionalColon(second) &&
            (in.accept(u'.') || in.accept(u','))) {
            if (!in.fraction(microsecond))
                return std::nullopt;
        }
        in.accept(u' ');
        if (in.accept(u'Z') || in.accept(u'z')) {
            zone = Zone::Utc;
        } else if (const int sign = in.accept(u'+') ? 1 : in.accept(u'-') ? -1 : 0; sign != 0) {
            qint64 offsetHours = 0, offsetMinutes = 0;
            if (!in.digits(2, offsetHours))
                return std::nullopt;
            in.pairAfterOptionalColon(offsetMinutes);
            // East of Greenwich the wall clock runs ahead of UTC.
            minute -= sign * (offsetHours * 60 + offsetMinutes);
            zone = Zone::Utc;
        }
        // Anything left after the zone rejects the text.
        if (!in.atEnd())
            return std::nullopt;
    }
    return fromComponents(year, month, day, hour, minute, second, microsecond, zone);
}

QString QsoDateTime::toIsoText() const
{
    IsoBuffer text;
    return QString::fromLatin1(text.data(), writeIso(text));
}

void QsoDateTime::appendIsoText(QByteArray& out) const
{
    IsoBuffer text;
    out.append(text.data(), writeIso(text));
}

qsizetype QsoDateTime::writeIso(IsoBuffer& buffer) const
{
    char* out = buffer.data();
    out = writePadded(out, _date.year(), 4);
    *out++ = '-';
    out = writePadded(out, _date.month(), 2);
    *out++ = '-';
    out = writePadded(out, _date.day(), 2);
    *out++ = 'T';
    const qint64 totalSeconds = _microsecondOfDay / 1'000'000;
    out = writePadded(out, totalSeconds / 3600, 2);
    *out++ = ':';
    out = writePadded(out, totalSeconds / 60 % 60, 2);
    *out++ = ':';
    out = writePadded(out, totalSeconds % 60, 2);
    *out++ = '.';
    // Milliseconds are always written; three more digits follow only when microsecond() is not
    // zero, e.g. ".250" or ".250125".
    out = writePadded(out, _microsecondOfDay / 1000 % 1000, 3);
    if (microsecond() != 0)
        out = writePadded(out, microsecond(), 3);
    // Only UTC gets a suffix; local times carry no offset.
    if (isUtc())
        *out++ = 'Z';
    return out - buffer.data();
}

QTime QsoDateTime::time() const
{
    return QTime::fromMSecsSinceStartOfDay(int(_microsecondOfDay / 1000));
}

qint64 QsoDateTime::localSortKey() const
{
    QDate date = _date;
    qint64 microsecondOfDay = _microsecondOfDay;
    if (isUtc()) {
        // UTC values are shifted to local wall-clock time so that both zones sort on one scale.
        const QDateTime local = QDateTime(_date, time(), Qt::UTC).toLocalTime();
        date = local.date();
        microsecondOfDay = local.time().msecsSinceStartOfDay() * qint64(1000) + microsecond();
    }
    // Microseconds since local midnight of 1970-01-01, negative before it; for example, 1970-01-02
    // 00:00 local gives 86,400,000,000.
    return (date.toJulianDay() - unixEpochJulianDay) * microsecondsPerDay + microsecondOfDay;
}

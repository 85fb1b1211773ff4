/*
 * Turns pass values into the texts shown on cards, in dialogs and in exports. Stored time texts
 * are parsed by PassReader::parseIsoDateTime, moved into local time or UTC, and written with
 * zero-padded parts. Durations and countdowns come from millisecond differences, truncated by
 * integer division. A missing value gives "N/A" in most helpers and an empty string in the
 * compass-dialog helpers.
 */
#include "passes/PassFormat.h"

#include "n2yo/PassReader.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString notAvailable = u"N/A"_s;

QString twoDigits(int value)
{
    // Width 2 with a '0' fill: 7 becomes "07"; a value of three digits or more is not cut.
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

QString clockText(const QTime& time)
{
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':' + twoDigits(time.second());
}

QString dayText(const QDate& date)
{
    // Day and month are padded, but the year is written as a plain number.
    return twoDigits(date.day()) + u'-' + twoDigits(date.month()) + u'-' + QString::number(date.year());
}

// Parses a stored time text and hands it, in the wanted zone, to `show`.
template <typename Show>
QString showStoredTime(const std::optional<QString>& text, bool utc, Show show)
{
    if (!text)
        return notAvailable;
    const auto parsed = PassReader::parseIsoDateTime(*text);
    // A text that does not parse is returned unchanged rather than as "N/A".
    if (!parsed)
        return *text;
    // The same instant is shown in either zone; only the date and clock parts change.
    return show(utc ? parsed->toUTC() : parsed->toLocalTime());
}

QString slashDateAndMinutes(const QDateTime& time)
{
    const QDate date = time.date();
    // Unlike dayText, the year here is padded to four digits.
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
           u"%1"_s.arg(date.year(), 4, 10, QLatin1Char('0')) + u" - " + twoDigits(time.time().hour()) + u':' +
           twoDigits(time.time().minute());
}

}  // namespace

QString PassFormat::formatTime(const std::optional<QString>& text)
{
    return showStoredTime(text, false, [](const QDateTime& t) { return clockText(t.time()); });
}

QString PassFormat::formatDate(const std::optional<QString>& text)
{
    return showStoredTime(text, false, [](const QDateTime& t) { return dayText(t.date()); });
}

QString PassFormat::formatTimeUtc(const std::optional<QString>& text)
{
    return showStoredTime(text, true, [](const QDateTime& t) { return clockText(t.time()); });
}

QString PassFormat::formatDateUtc(const std::optional<QString>& text)
{
    return showStoredTime(text, true, [](const QDateTime& t) { return dayText(t.date()); });
}

QString PassFormat::formatElevation(std::optional<double> elevation)
{
    if (!elevation)
        return notAvailable;
    return QString::number(*elevation, 'f', 1) + u'°';
}

QString PassFormat::formatAzimuth(std::optional<double> azimuth)
{
    if (!azimuth)
        return notAvailable;
    return QString::number(*azimuth, 'f', 1);
}

QString PassFormat::formatAzimuthWithDirection(std::optional<double> azimuth)
{
    return formatAzimuth(azimuth) + u"° "_s + azimuthToDirection(azimuth);
}

QString PassFormat::azimuthToDirection(std::optional<double> azimuth)
{
    static const QStringList points = {u"N"_s, u"NE"_s, u"E"_s, u"SE"_s, u"S"_s, u"SW"_s, u"W"_s, u"NW"_s};
    if (!azimuth || !std::isfinite(*azimuth))
        return notAvailable;
    // Adding 22.5 centres each 45° sector on its point. For example, 350 gives 12.5 and so N, and
    // 123.4 gives 145.9, which is index 3, SE. A negative azimuth such as -30 gives -7.5, which
    // becomes 352.5 after adding 360, and so NW.
    double shifted = std::fmod(*azimuth + 22.5, 360.0);
    if (shifted < 0)
        shifted += 360.0;
    // A tiny negative remainder plus 360 can round to 360 itself.
    const int index = int(std::floor(shifted / 45.0)) % 8;
    return points.at(index);
}

QString PassFormat::getPassDuration(const PassRecord& record)
{
    return durationText(PassReader::getPassStartTime(record), PassReader::getPassEndTime(record));
}

QString PassFormat::durationText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    if (!start || !end)
        return notAvailable;
    // Truncated to whole seconds. For example, 581,900 ms gives 581 s, shown as "9m 41s". An end
    // at or before the start gives "N/A".
    const qint64 seconds = start->msecsTo(*end) / 1000;
    if (seconds < 1)
        return notAvailable;
    return QString::number(seconds / 60) + u"m "_s + QString::number(seconds % 60) + u's';
}

QString PassFormat::getTimeUntilPass(const PassRecord& record, const QDateTime& now)
{
    return timeUntil(PassReader::getPassStartTime(record), now);
}

QString PassFormat::timeUntil(const std::optional<QDateTime>& start, const QDateTime& now)
{
    if (!start)
        return notAvailable;
    return countdownText(now.msecsTo(*start));
}

QString PassFormat::countdownText(qint64 milliseconds)
{
    if (milliseconds < 0)
        return u"Started"_s;
    // Each unit is truncated. For example, 11,520,000 ms is 192 minutes, which is 3 hours, so "3h
    // 12m". From one day on, minutes are dropped, as in "1d 5h". Exactly zero ms gives "<1m"; only
    // a negative value gives "Started".
    const qint64 minutes = milliseconds / 60'000;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    if (days > 0)
        return QString::number(days) + u"d "_s + QString::number(hours % 24) + u'h';
    if (hours >= 1)
        return QString::number(hours) + u"h "_s + QString::number(minutes % 60) + u'm';
    if (minutes >= 1)
        return QString::number(minutes) + u'm';
    return u"<1m"_s;
}

QString PassFormat::formatDateTimeLocal(const std::optional<QDateTime>& time)
{
    // An empty string, not "N/A", when there is no time.
    if (!time)
        return {};
    return slashDateAndMinutes(*time);
}

QString PassFormat::formatDateTimeUtc(const std::optional<QDateTime>& time)
{
    if (!time)
        return {};
    // Converted to UTC before formatting, so the date can differ from the local one.
    return slashDateAndMinutes(time->toUTC()) + u" UTC"_s;
}

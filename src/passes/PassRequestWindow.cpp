#include "passes/PassRequestWindow.h"

#include "n2yo/PassReader.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 minutesPerDay = 24 * 60;

QString padZero(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::optional<int> readInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

PassRequestWindow::PassRequestWindow(const QDateTime& start, int durationHours, const QDateTime& now)
    : _start(start),
      _end(start.addSecs(qint64(durationHours) * 3600))
{
    // Integer division truncates toward zero, as the day counts require.
    _daysFromNow = int(std::max<qint64>(0, now.msecsTo(_start) / msPerDay));
    _daysToRequest = int(std::max<qint64>(1, now.msecsTo(_end) / msPerDay + 1));
}

bool PassRequestWindow::contains(const PassRecord& record) const
{
    const std::optional<QDateTime> start = PassReader::getPassStartTime(record);
    return start && *start > _start && *start < _end;
}

QList<PassRecord> PassRequestWindow::keepInside(const QList<PassRecord>& records) const
{
    QList<PassRecord> kept;
    for (const PassRecord& record : records) {
        if (contains(record))
            kept.append(record);
    }
    return kept;
}

std::optional<QDateTime> PassRequestWindow::parseDateTime(const QString& date, const QString& time)
{
    const QStringList dateParts = date.split(QLatin1Char('-'));
    const QStringList timeParts = time.split(QLatin1Char(':'));
    if (dateParts.size() != 3 || timeParts.size() != 2)
        return std::nullopt;
    const auto day = readInt(dateParts[0]);
    const auto month = readInt(dateParts[1]);
    const auto year = readInt(dateParts[2]);
    const auto hour = readInt(timeParts[0]);
    const auto minute = readInt(timeParts[1]);
    if (!day || !month || !year || !hour || !minute)
        return std::nullopt;
    // Built from the first of January so that every part may overflow into
    // the next larger one, the way the operator's typing slips are forgiven.
    const QDate base(*year, 1, 1);
    if (!base.isValid())
        return std::nullopt;
    const qint64 minutes = qint64(*hour) * 60 + *minute;
    qint64 wholeDays = minutes / minutesPerDay;
    qint64 minuteOfDay = minutes % minutesPerDay;
    if (minuteOfDay < 0) {  // a negative hour reaches into the day before
        minuteOfDay += minutesPerDay;
        --wholeDays;
    }
    const QDate calendarDate = base.addMonths(*month - 1).addDays(*day - 1 + wholeDays);
    const QTime wallTime(int(minuteOfDay / 60), int(minuteOfDay % 60));
    // The wall-clock time of that day, not midnight plus elapsed time: on the
    // days the clocks change, those differ by the change.
    const QDateTime result(calendarDate, wallTime);
    if (result.isValid())
        return result;
    // A time the clocks skipped when they went forward is read with the offset
    // of the day before, which moves it forward by the gap (02:30 on a
    // European spring-forward day becomes 03:30 summer time). A time the
    // clocks pass twice when they go back takes its first, summer-time
    // occurrence, as QDateTime chooses.
    const QDateTime dayBefore(calendarDate.addDays(-1), wallTime);
    if (!dayBefore.isValid())
        return std::nullopt;
    const QDateTime moved =
        QDateTime(calendarDate, wallTime, Qt::OffsetFromUTC, dayBefore.offsetFromUtc()).toLocalTime();
    if (!moved.isValid())
        return std::nullopt;
    return moved;
}

QString PassRequestWindow::formatDateForInput(const QDate& date)
{
    return padZero(date.day()) % QLatin1Char('-') % padZero(date.month()) % QLatin1Char('-') %
           QString::number(date.year());
}

QString PassRequestWindow::formatTimeForInput(const QTime& time)
{
    return padZero(time.hour()) % QLatin1Char(':') % padZero(time.minute());
}

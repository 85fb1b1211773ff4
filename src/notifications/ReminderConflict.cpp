/*
 * Finds a pass's LOS from its AOS and duration text, grades a reminder against the one listed
 * before it, and maps each grade to a bar colour. _detectConflict uses _calculateLosTime for the
 * end of the previous pass. color is called on its own to paint the grade.
 */
#include "notifications/ReminderConflict.h"

#include "kit/Shades.h"

#include <QStringList>

namespace {

// The integer left when every `unit` letter is taken out, or 0.
int amount(QString piece, QChar unit)
{
    bool ok = false;
    // remove works on the by-value copy: "10m" gives 10, while "m" or "xm" give 0 because toInt
    // fails.
    const int value = piece.remove(unit).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QDateTime ReminderConflict::_calculateLosTime(const QDateTime& aosTime, const QString& duration)
{
    if (!aosTime.isValid())
        return aosTime;
    int minutes = 0;
    int seconds = 0;
    const QStringList pieces = duration.split(u' ');
    for (const QString& piece : pieces) {
        // If several pieces share a suffix, the last one wins: "10m 30s" sets 10 and 30, and "N/A"
        // sets neither, so the AOS comes back unchanged.
        if (piece.endsWith(u'm'))
            minutes = amount(piece, u'm');
        else if (piece.endsWith(u's'))
            seconds = amount(piece, u's');
    }
    return aosTime.addSecs(qint64(minutes) * 60 + seconds);
}

ReminderConflict::Level ReminderConflict::_detectConflict(const ScheduledNotification* previous,
                                                          const ScheduledNotification& current)
{
    if (!previous)
        return Level::Green;
    const QDateTime previousLos = _calculateLosTime(previous->aosTime, previous->duration);
    // Both bounds are strict, so a current AOS equal to the previous AOS or to its LOS is not red.
    if (current.aosTime > previous->aosTime && current.aosTime < previousLos)
        return Level::Red;
    // For example, AOS 14:20 with minutesBefore 10 fires at 14:10; a previous LOS of 14:15 is
    // later, so the grade is yellow.
    if (current.aosTime.addSecs(-qint64(current.minutesBefore) * 60) < previousLos)
        return Level::Yellow;
    return Level::Green;
}

QColor ReminderConflict::color(Level level)
{
    switch (level) {
    case Level::Red: return QColor::fromRgba(Shade::red500);
    case Level::Yellow: return QColor::fromRgba(Shade::yellow700);
    case Level::Green: break;
    }
    return QColor::fromRgba(Shade::green500);
}

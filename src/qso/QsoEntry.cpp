/*
 * Converts between the New QSO form's texts and a stored record. record() trims the form texts,
 * upper-cases callsign, mode, locator and bands, and rewrites the time through
 * _normalizeTimeFormat. fromRecord copies a record back into the form without changing anything,
 * so a form filled from a record and then saved gets the same clean-up again.
 */
#include "qso/QsoEntry.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

QString QsoEntry::_normalizeTimeFormat(const QString& text)
{
    static const QRegularExpression full(u"^[0-9]{2}:[0-9]{2}:[0-9]{2}$"_s);
    static const QRegularExpression hoursMinutes(u"^[0-9]{2}:[0-9]{2}$"_s);
    static const QRegularExpression sixDigits(u"^[0-9]{6}$"_s);
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    // Trimming comes before matching, so " 1430 " gives "14:30:00". The shapes check digits only,
    // not ranges, so "9999" gives "99:99:00".
    const QString time = text.trimmed();
    if (full.match(time).hasMatch())
        return time;
    if (hoursMinutes.match(time).hasMatch())
        return time + u":00"_s;
    if (sixDigits.match(time).hasMatch())
        return time.first(2) + u':' + time.sliced(2, 2) + u':' + time.sliced(4, 2);
    if (fourDigits.match(time).hasMatch())
        return time.first(2) + u':' + time.sliced(2, 2) + u":00"_s;
    return time;
}

QsoRecord QsoEntry::record(const QString& myCallsign, const QString& myGrid) const
{
    QsoRecord r;
    r.callsign = callsign.trimmed().toUpper();
    r.satellite = satellite.trimmed();
    r.qsoDate = qsoDate.trimmed();
    r.timeOn = _normalizeTimeFormat(timeOn);
    r.mode = mode.trimmed().toUpper();
    r.grid = grid.trimmed().toUpper();
    r.txBand = txBand.trimmed().toUpper();
    r.txFreq = txFreq.trimmed();
    r.rxBand = rxBand.trimmed().toUpper();
    r.rxFreq = rxFreq.trimmed();
    // The operator's own call and locator are upper-cased but not trimmed.
    r.myCallsign = myCallsign.toUpper();
    r.myGrid = myGrid.toUpper();
    return r;
}

QsoEntry QsoEntry::fromRecord(const QsoRecord& r)
{
    return {r.callsign, r.grid, r.qsoDate, r.timeOn, r.satellite, r.mode, r.txBand, r.txFreq, r.rxBand, r.rxFreq};
}

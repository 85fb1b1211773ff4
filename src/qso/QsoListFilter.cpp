/*
 * setRecords lower-cases each record's callsign and satellite once. shownPositions then matches
 * the filters against these copies. Positions refer to the list last given to setRecords, so that
 * list must be given again whenever it changes.
 */
#include "qso/QsoListFilter.h"

void QsoListFilter::setRecords(const QList<QsoRecord>& records)
{
    _callsigns.clear();
    _satellites.clear();
    _callsigns.reserve(records.size());
    _satellites.reserve(records.size());
    for (const QsoRecord& record : records) {
        _callsigns.append(record.callsign.toLower());
        _satellites.append(record.satellite.toLower());
    }
}

QList<qsizetype> QsoListFilter::shownPositions(const QString& callsignFilter, const QString& satelliteFilter) const
{
    // Lowered, then trimmed, and matched as a substring: " ao " matches both "AO-91" and "SAO".
    const QString callsign = callsignFilter.toLower().trimmed();
    const QString satellite = satelliteFilter.toLower().trimmed();
    QList<qsizetype> shown;
    shown.reserve(_callsigns.size());
    for (qsizetype i = 0; i < _callsigns.size(); ++i) {
        if ((callsign.isEmpty() || _callsigns[i].contains(callsign)) &&
            (satellite.isEmpty() || _satellites[i].contains(satellite)))
            shown.append(i);
    }
    return shown;
}

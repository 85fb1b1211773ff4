#pragma once

#include "qso/QsoRecord.h"

#include <QList>
#include <QString>

// The QSO list's two filters. A record is shown when its callsign, lower-
// cased, contains the callsign filter and its satellite name, lower-cased,
// contains the satellite filter; each filter is lower-cased and trimmed, and
// an empty one shows everything. The lower-cased texts are made once per
// loaded list, so a keystroke only compares.
class QsoListFilter
{
public:
    void setRecords(const QList<QsoRecord>& records);

    // Positions of the shown records in the list given, in its order.
    QList<qsizetype> shownPositions(const QString& callsignFilter, const QString& satelliteFilter) const;

private:
    QList<QString> _callsigns;
    QList<QString> _satellites;
};

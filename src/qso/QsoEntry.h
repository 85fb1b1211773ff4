#pragma once

#include "qso/QsoRecord.h"

#include <QString>

#include <array>

// The ten texts of the New QSO form and the record they make: each text put
// in the form it is stored in, and the operator's own callsign and locator
// taken from the settings rather than from the form.
struct QsoEntry {
    QString callsign;
    QString grid;
    QString qsoDate;
    QString timeOn;
    QString satellite;
    QString mode;
    QString txBand;
    QString txFreq;
    QString rxBand;
    QString rxFreq;

    // A time typed as 1430, 14:30 or 143005 becomes 14:30:00, 14:30:00 or
    // 14:30:05; any other text stays as typed (trimmed), unchecked.
    static QString _normalizeTimeFormat(const QString& text);

    // The twelve texts of a record made from the form: upper case where the
    // log keeps upper case, every form text trimmed. The timestamp is left to the
    // caller (a new contact gets the current time, an edit keeps its own).
    QsoRecord record(const QString& myCallsign, const QString& myGrid) const;
    // The form filled from a stored record, its texts unchanged.
    static QsoEntry fromRecord(const QsoRecord& record);
};

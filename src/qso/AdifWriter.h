#pragma once

#include "qso/QsoRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The log as an ADIF 3.1 ".adi" file, the form loggers, LoTW and award
// trackers read: a header (ADIF_VER, PROGRAMID, PROGRAMVERSION,
// CREATED_TIMESTAMP, EOH) and one line per QSO ending in EOR. ADI is ASCII
// and every length counts the bytes written, so a value with other
// characters is transliterated ("Ž" to "Z") or, when that is not possible,
// left out; a date, time or frequency that is not in ADIF's form is left out
// rather than guessed. Each such change is noted for the export summary.
class AdifWriter
{
public:
    AdifWriter() = delete;

    struct Output {
        QByteArray bytes;
        QStringList notes;  // one per change, "SAT_NAME: ...", repeated for each QSO
        // The notes for the operator, repeats counted: empty when none.
        QString summary() const;
    };

    // `created`: the moment of the export (written in UTC).
    static Output write(const QList<QsoRecord>& records, const QDateTime& created, const QString& programVersion);

    // A value as ADIF's ASCII (printable characters 32 to 126), accents
    // dropped; none when some character has no ASCII form.
    static std::optional<QString> toAscii(const QString& value);
};

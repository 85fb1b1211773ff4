#pragma once

#include "qso/QsoImportBatch.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Reads ".adi" files as loggers write them: field names in any letter case
// and order, with or without a header, EOR in any case, unknown fields
// ignored. A record becomes a QSO when it has CALL, QSO_DATE (YYYYMMDD),
// TIME_ON (HHMMSS or HHMM) and SAT_NAME; SAT_NAME is mapped back to the
// catalogue's name where the catalogue knows it. A record with a broken tag
// (a length that is negative, not a number, or runs past the end of the
// file), with a value that is not UTF-8, or cut off before its EOR counts as
// invalid; what comes after a broken tag is still read.
class AdifReader
{
public:
    AdifReader() = delete;

    static QsoImportBatch read(const QByteArray& bytes);

    // One record's fields by upper-case name, the values as the file has them.
    using Fields = QHash<QByteArray, QByteArray>;
    static std::optional<QsoRecord> toRecord(const Fields& fields);
};

#pragma once

#include "qso/QsoImportBatch.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Reads ".adi" files as loggers write them: field names in any letter case
// and order, with or without a header, EOR in any case. A record becomes a
// QSO when it has CALL, QSO_DATE, TIME_ON and SAT_NAME and every field the
// log takes holds a value of its ADIF type; SAT_NAME is mapped back to the
// catalogue's name where the catalogue knows it. Fields the log does not take
// are not checked. Any other record is skipped with its reason.
//
// A length is believed only while the value it gives looks whole. A value of
// a field the log takes cannot hold '<'; one that does, or a value of any
// field that holds a tag and ends inside a word, or one that runs past the
// end of the file, tells of a wrong length: the record is skipped and reading
// goes on at the tag inside the value, so the records after it still count.
class AdifReader
{
public:
    AdifReader() = delete;

    static QsoImportBatch read(const QByteArray& bytes);

    // One record's fields by upper-case name, the values as the file has them.
    using Fields = QHash<QByteArray, QByteArray>;
    static QsoImportBatch::Entry toRecord(const Fields& fields);
};

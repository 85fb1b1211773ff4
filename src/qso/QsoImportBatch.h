#pragma once

#include "qso/QsoRecord.h"

#include <QList>
#include <QString>

// What an import file held, and the operator's messages about it. The JSON
// and the ADIF import speak alike.
struct QsoImportBatch {
    QList<QsoRecord> records;  // the valid ones, in file order
    int invalid = 0;           // entries skipped as unusable
    QString fileError;         // set when the file as a whole cannot be used

    // Set when there is nothing to hand to the log: the file's error, "No QSOs
    // found in the file", "All n QSOs failed validation" or "No valid QSOs
    // found".
    QString nothingToImportMessage() const;

    // After the log took `added` of the records; the rest were duplicates.
    QString importedMessage(int added) const;
};

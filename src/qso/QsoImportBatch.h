#pragma once

#include "qso/QsoRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an import file held, and the operator's messages about it. The JSON
// and the ADIF import speak alike.
struct QsoImportBatch {
    QList<QsoRecord> records;  // the valid ones, in file order
    QStringList skipped;       // why each unusable entry was skipped: "record 2: CALL holds '<'"
    QString fileError;         // set when the file as a whole cannot be used

    // One entry of a file: its QSO, or why it has none ("CALL holds '<'").
    struct Entry {
        std::optional<QsoRecord> record;
        QString problem;
    };

    // Keeps the entry's QSO, or its problem under its number in the file
    // (counted from 1).
    void add(qsizetype number, Entry entry);

    // A value as a reason quotes it: in single quotes, cut short when long.
    static QString quoted(QStringView value);

    // Set when there is nothing to hand to the log: the file's error, "No QSOs
    // found in the file", "All n QSOs failed validation" or "No valid QSOs
    // found".
    QString nothingToImportMessage() const;

    // After the log took `added` of the records; the rest were duplicates.
    QString importedMessage(int added) const;
};

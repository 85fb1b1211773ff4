#pragma once

#include "qso/QsoImportBatch.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Reads a JSON file of QSOs written by this or another program: a JSON array
// of objects with the log's keys. Each entry needs a callsign, satellite,
// date and time; foreign date and time forms are rewritten to the log's:
// 2025-01-31 and 31/01/2025 to 20250131, 14.05 to 14:05, 143005 to 14:30:05,
// 1430 to 14:30. Anything else, or a text field holding a number, makes the
// entry invalid, and it is skipped with its reason.
class QsoJsonImport
{
public:
    QsoJsonImport() = delete;

    static QsoImportBatch read(const QByteArray& bytes);

    // The log's form of a date or time, or none when it is not one of the
    // accepted forms. A value already in the log's form is answered as the
    // file has it; the patterns are tested on the trimmed text.
    static std::optional<QString> rewriteDate(const QString& value);
    static std::optional<QString> rewriteTime(const QString& value);

private:
    static QsoImportBatch::Entry readEntry(QJsonObject entry);
};

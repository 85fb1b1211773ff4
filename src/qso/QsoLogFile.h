#pragma once

#include "qso/QsoLogError.h"
#include "qso/QsoRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The bytes of "qso_log.json": one compact JSON array of record objects, in
// the order given. Reading is strict (one unusable element makes the whole
// file unusable, so that no write can drop it); writing replaces the file
// whole or not at all.
class QsoLogFile
{
public:
    QsoLogFile() = delete;

    struct Content {
        QList<QsoRecord> records;  // in file order
        QsoLogError error;         // kind None when the records are the whole log
    };

    // A missing file is an empty log.
    static Content read(const QString& path);

    static QByteArray toBytes(const QList<QsoRecord>& records);

    // Through a temporary file in the same folder, flushed to disk and then
    // renamed over the log: a crash at any moment leaves either the old or
    // the new file, never a part of one.
    static QsoLogError write(const QString& path, const QList<QsoRecord>& records);

private:
    // `padded` holds the log's `size` bytes followed by simdjson's padding.
    static Content parse(const QByteArray& padded, qsizetype size, const QString& path);
};

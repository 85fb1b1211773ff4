#pragma once

#include "passes/PassExportSource.h"

#include <QDateTime>
#include <QString>

// The pass list as CSV: a header line and one line per pass, each ended by a
// line feed. A field holding a comma, a double quote or a line break is put
// in double quotes with its quotes doubled (RFC 4180), so that a locator or a
// radio detail with a comma cannot shift the columns; every other field is
// written as it stands.
class PassCsvWriter
{
public:
    PassCsvWriter() = delete;

    static const QString header;

    // `now`: the moment of the export, for the time-until column.
    static QString csv(const PassExportSource& source, const QDateTime& now);
    static QString field(const QString& value);
};

#pragma once

#include "passes/PassExportSource.h"

#include <QDateTime>
#include <QString>

// The pass list as CSV (CsvWriter): a header line and one line per pass, so
// that a radio detail with a comma cannot shift the columns.
class PassCsvWriter
{
public:
    PassCsvWriter() = delete;

    static const QString header;

    // `now`: the moment of the export, for the time-until column.
    static QString csv(const PassExportSource& source, const QDateTime& now);
};

#pragma once

#include <QString>
#include <QStringList>

// CSV as RFC 4180 has it, for every export that writes a table: fields joined
// by commas, a field holding a comma, a double quote or a line break put in
// double quotes with its quotes doubled, every other field as it stands.
// Lines end with a single line feed, the header's too.
class CsvWriter
{
public:
    CsvWriter() = delete;

    static QString field(const QString& value);
    // The fields as one line, its line feed included.
    static QString line(const QStringList& fields);
    static void appendLine(QString& out, const QStringList& fields);
};

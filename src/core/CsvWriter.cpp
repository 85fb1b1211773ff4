/*
 * Builds CSV text field by field into one QString: appendLine joins the fields with commas and
 * ends with a line feed, and appendField quotes a field only when it needs quotes.
 */
#include "core/CsvWriter.h"

namespace {

bool needsQuotes(const QString& value)
{
    for (const QChar c : value) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

void appendField(QString& out, const QString& value)
{
    if (!needsQuotes(value)) {
        out += value;
        return;
    }
    out += u'"';
    // Each quote is written twice, so the value a"b becomes "a""b".
    for (const QChar c : value) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

}  // namespace

QString CsvWriter::field(const QString& value)
{
    QString out;
    appendField(out, value);
    return out;
}

QString CsvWriter::line(const QStringList& fields)
{
    QString out;
    appendLine(out, fields);
    return out;
}

void CsvWriter::appendLine(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendField(out, fields[i]);
    }
    out += u'\n';
}

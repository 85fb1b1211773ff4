/*
 * Parses a JSON import into a QsoImportBatch. read() refuses the whole file only when it is not a
 * JSON array, or the array is empty. Otherwise each element goes through readEntry. readEntry
 * checks the four required keys, rewrites the date and time into the log's form with rewriteDate
 * and rewriteTime, and hands the object to QsoRecord::fromJson. Each element adds either a record
 * or a reason numbered from 1, in file order.
 */
#include "qso/QsoJsonImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether `text` has the shape of `pattern`, where '9' stands for an ASCII
// digit and any other character for itself.
bool hasShape(QStringView text, QStringView pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only '0' to '9' pass where the pattern has '9'; other Unicode digits fail.
        if (pattern[i] == u'9' ? (c < u'0' || c > u'9') : c != pattern[i])
            return false;
    }
    return true;
}

// The text a value stands for: a string as it is, a number or a boolean
// written out; none when missing or null.
QString textForm(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // 17 significant digits write an integral double without an exponent up to that many digits,
    // so the number 20250131 becomes "20250131" and passes the required-key check.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}

}  // namespace

std::optional<QString> QsoJsonImport::rewriteDate(const QString& value)
{
    const QStringView text = QStringView(value).trimmed();
    // The untrimmed value is returned, so a padded "20250131 " compares equal to the file's text
    // in readEntry and is left in the object as it was.
    if (hasShape(text, u"99999999"))
        return value;
    if (hasShape(text, u"9999-99-99"))
        return text.first(4).toString() + text.sliced(5, 2) + text.sliced(8, 2);
    // Read as day/month/year: 31/01/2025 gives 20250131. Only the digit shape is tested, not
    // ranges.
    if (hasShape(text, u"99/99/9999"))
        return text.sliced(6, 4).toString() + text.sliced(3, 2) + text.first(2);
    return std::nullopt;
}

std::optional<QString> QsoJsonImport::rewriteTime(const QString& value)
{
    const QStringView text = QStringView(value).trimmed();
    if (hasShape(text, u"99:99:99") || hasShape(text, u"99:99"))
        return value;
    // "14.05" becomes "14:05". No seconds are added here, and "14:05" is accepted unchanged.
    if (hasShape(text, u"99.99"))
        return text.first(2).toString() + u':' + text.sliced(3, 2);
    if (hasShape(text, u"999999"))
        return text.first(2).toString() + u':' + text.sliced(2, 2) + u':' + text.sliced(4, 2);
    if (hasShape(text, u"9999"))
        return text.first(2).toString() + u':' + text.sliced(2, 2);
    return std::nullopt;
}

QsoImportBatch::Entry QsoJsonImport::readEntry(QJsonObject entry)
{
    static const std::array<QString, 4> required{u"callsign"_s, u"satellite"_s, u"qsoDate"_s, u"timeOn"_s};
    for (const QString& key : required) {
        // textForm gives an empty text for a missing or null key, so an absent key, a null and a
        // blank string all give "no <key>". The first key missing, in the order callsign,
        // satellite, qsoDate, timeOn, is the one reported.
        if (textForm(entry.value(key)).trimmed().isEmpty())
            return {.record = std::nullopt, .problem = u"no "_s + key};
    }
    const QString dateText = textForm(entry.value(u"qsoDate"_s));
    const QString timeText = textForm(entry.value(u"timeOn"_s));
    const auto date = rewriteDate(dateText);
    if (!date)
        return {.record = std::nullopt,
                .problem = u"qsoDate "_s + QsoImportBatch::quoted(dateText) + u" is not a date"_s};
    const auto time = rewriteTime(timeText);
    if (!time)
        return {.record = std::nullopt,
                .problem = u"timeOn "_s + QsoImportBatch::quoted(timeText) + u" is not a time"_s};
    // A value accepted as it stands keeps its JSON type, so a date given as a
    // number still fails below as a number under a text key.
    if (*date != dateText)
        entry.insert(u"qsoDate"_s, *date);
    if (*time != timeText)
        entry.insert(u"timeOn"_s, *time);
    // Filled by QsoRecord::fromJson with the key it could not use. For example, a date given as
    // the number 20250131 ends as "qsoDate is not text".
    QString unusableKey;
    std::optional<QsoRecord> record = QsoRecord::fromJson(entry, &unusableKey);
    if (!record)
        return {.record = std::nullopt, .problem = unusableKey + u" is not text"_s};
    return {.record = std::move(record), .problem = {}};
}

QsoImportBatch QsoJsonImport::read(const QByteArray& bytes)
{
    QsoImportBatch batch;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error and a valid document that is an object or a scalar both get this same message.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        batch.fileError = u"Invalid JSON file format"_s;
        return batch;
    }
    const QJsonArray entries = document.array();
    // An empty array is a file error rather than an empty batch, so nothingToImportMessage answers
    // "No QSOs found in the file" instead of "No valid QSOs found".
    if (entries.isEmpty()) {
        batch.fileError = u"No QSOs found in the file"_s;
        return batch;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue entry = entries[i];
        // Numbers count from 1 as the operator reads the file. A non-object element is skipped
        // with its reason, and later elements are still read.
        batch.add(i + 1, entry.isObject()
                             ? readEntry(entry.toObject())
                             : QsoImportBatch::Entry{.record = std::nullopt, .problem = u"not an object"_s});
    }
    return batch;
}

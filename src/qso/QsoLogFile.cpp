#include "qso/QsoLogFile.h"

#include "core/FileReplacer.h"
#include "core/Log.h"

#include <QFile>

#include <simdjson.h>

#include <string_view>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace {

QString kindOf(simdjson::dom::element_type type)
{
    switch (type) {
    case simdjson::dom::element_type::ARRAY: return u"a list"_s;
    case simdjson::dom::element_type::OBJECT: return u"an object"_s;
    case simdjson::dom::element_type::BOOL: return u"a true/false value"_s;
    default: return u"a number"_s;
    }
}

// The keys as bytes, to match without decoding each key of each element.
const std::array<std::string_view, QsoRecord::keyCount>& keyBytes()
{
    static const std::array<std::string_view, QsoRecord::keyCount> names = [] {
        static std::array<QByteArray, QsoRecord::keyCount> storage;
        std::array<std::string_view, QsoRecord::keyCount> views;
        for (int i = 0; i < QsoRecord::keyCount; ++i) {
            storage[i] = QsoRecord::keys()[i].toLatin1();
            views[i] = std::string_view(storage[i].constData(), size_t(storage[i].size()));
        }
        return views;
    }();
    return names;
}

int keyIndex(std::string_view key)
{
    const auto& names = keyBytes();
    for (int i = 0; i < QsoRecord::keyCount; ++i) {
        if (names[i] == key)
            return i;
    }
    return -1;
}

QsoDateTime timestampOf(simdjson::dom::element value)
{
    switch (value.type()) {
    case simdjson::dom::element_type::STRING: {
        // Widened on the stack: a QString per record would cost a large log
        // 20 000 allocations. Only ASCII can be a date-time.
        const std::string_view text = value.get_string().value_unsafe();
        std::array<char16_t, 48> wide;
        if (text.size() > wide.size())
            return QsoRecord::timestampFromText(QString::fromUtf8(text.data(), qsizetype(text.size())));
        for (size_t i = 0; i < text.size(); ++i)
            wide[i] = static_cast<unsigned char>(text[i]) < 0x80 ? char16_t(text[i]) : u'?';
        return QsoRecord::timestampFromText(QStringView(wide.data(), qsizetype(text.size())));
    }
    // A number such as 20250101 reads as a basic-format date.
    case simdjson::dom::element_type::INT64:
        return QsoRecord::timestampFromText(QString::number(value.get_int64().value_unsafe()));
    case simdjson::dom::element_type::UINT64:
        return QsoRecord::timestampFromText(QString::number(value.get_uint64().value_unsafe()));
    case simdjson::dom::element_type::DOUBLE:
        return QsoRecord::timestampFromText(QString::number(value.get_double().value_unsafe(), 'g', 17));
    default: return QsoRecord::timestampFromText({});
    }
}

// Most texts repeat from contact to contact (satellite, mode, bands,
// frequencies, the operator's own call and locator): one shared QString per
// value spares a large log most of its allocations. A field with many
// values (callsigns, dates) stops being pooled once it has filled its share.
class TextPool
{
public:
    QString text(int field, std::string_view bytes)
    {
        std::unordered_map<std::string_view, QString>& seen = _seen[field];
        if (const auto it = seen.find(bytes); it != seen.end())
            return it->second;
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        if (seen.size() < 64)
            seen.emplace(bytes, text);
        return text;
    }

private:
    std::array<std::unordered_map<std::string_view, QString>, QsoRecord::keyCount> _seen;
};

}  // namespace

QsoLogFile::Content QsoLogFile::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, {.kind = QsoLogError::Kind::Unreadable, .path = path, .detail = file.errorString()}};
    }
    // Read with the zeroed tail simdjson reads past the end, so that it need
    // not copy the whole log once more.
    QByteArray bytes(file.size() + qint64(simdjson::SIMDJSON_PADDING), '\0');
    const qint64 read = file.read(bytes.data(), file.size());
    if (read < 0 || file.error() != QFileDevice::NoError)
        return {{}, {.kind = QsoLogError::Kind::Unreadable, .path = path, .detail = file.errorString()}};
    // A byte-order mark, as some editors write before UTF-8, is no part of the JSON.
    constexpr char bom[] = "\xEF\xBB\xBF";
    if (read >= 3 && bytes.startsWith(bom))
        return parse(bytes.sliced(3), qsizetype(read - 3), path);
    return parse(bytes, qsizetype(read), path);
}

// simdjson rather than QJsonDocument: a 20 000-contact log is about 5 MB,
// and Qt's reader alone builds a document at some 9 ms a megabyte on the
// development machine.
QsoLogFile::Content QsoLogFile::parse(const QByteArray& padded, qsizetype size, const QString& path)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto failure = parser.parse(padded.constData(), size_t(size), false).get(root)) {
        return {{},
                {.kind = QsoLogError::Kind::NotJson,
                 .path = path,
                 .detail = QString::fromUtf8(simdjson::error_message(failure))}};
    }
    simdjson::dom::array elements;
    if (root.get_array().get(elements))
        return {{}, {.kind = QsoLogError::Kind::NotArray, .path = path}};

    Content content;
    content.records.reserve(qsizetype(elements.size()));
    TextPool pool;
    qsizetype position = 0;
    for (simdjson::dom::element element : elements) {
        simdjson::dom::object object;
        if (element.get_object().get(object))
            return {{}, {.kind = QsoLogError::Kind::NotObject, .path = path, .element = position}};
        QsoRecord record;
        std::optional<simdjson::dom::element> stamp;
        for (const simdjson::dom::key_value_pair field : object) {
            const int index = keyIndex(field.key);
            if (index < 0)
                continue;
            if (index == QsoRecord::keyCount - 1) {
                stamp = field.value;
                continue;
            }
            std::string_view text;
            if (!field.value.get_string().get(text)) {
                record.text(index) = pool.text(index, text);
            } else if (!field.value.is_null()) {
                return {{},
                        {.kind = QsoLogError::Kind::NotText,
                         .path = path,
                         .element = position,
                         .key = QsoRecord::keys()[index],
                         .detail = kindOf(field.value.type())}};
            } else {
                record.text(index).clear();
            }
        }
        record.timestamp = stamp ? timestampOf(*stamp) : QsoRecord::timestampFromText({});
        content.records.append(std::move(record));
        ++position;
    }
    return content;
}

QByteArray QsoLogFile::toBytes(const QList<QsoRecord>& records)
{
    QByteArray out;
    // About 150 bytes a record; one allocation for most logs.
    out.reserve(records.size() * 200 + 2);
    out.append('[');
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append(',');
        records[i].appendJson(out);
    }
    out.append(']');
    return out;
}

QsoLogError QsoLogFile::write(const QString& path, const QList<QsoRecord>& records)
{
    const FileWriteError failure = FileReplacer::replace(path, toBytes(records));
    if (failure.isError()) {
        const QsoLogError error{.kind = QsoLogError::Kind::WriteFailed, .path = path, .detail = failure.reason()};
        qCWarning(lcQso) << "QSO log not written:" << error.message();
        return error;
    }
    return {};
}

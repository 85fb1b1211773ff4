/*
 * Maps a QsoRecord to and from JSON and reads its stored date and time texts. The twelve text
 * fields are reached by index through a table of member pointers that follows the order of keys(),
 * so fromJson, appendJson and sameContact all walk the same sequence, while the timestamp, last in
 * keys(), is handled on its own. Writing builds the JSON bytes directly, escaping only what JSON
 * requires, without going through a JSON document.
 */
#include "qso/QsoRecord.h"

#include "core/Clock.h"

#include <QJsonValue>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry i must name the same field as keys()[i]; reordering one table without the other would read
// and write values under the wrong keys.
constexpr std::array<QString QsoRecord::*, 12> textMembers = {
    &QsoRecord::callsign, &QsoRecord::satellite, &QsoRecord::qsoDate,    &QsoRecord::timeOn,
    &QsoRecord::mode,     &QsoRecord::grid,      &QsoRecord::txBand,     &QsoRecord::txFreq,
    &QsoRecord::rxBand,   &QsoRecord::rxFreq,    &QsoRecord::myCallsign, &QsoRecord::myGrid,
};
// The timestamp's position in keys(), one past the last text field, and the loop bound wherever
// only the texts are visited.
constexpr int timestampIndex = 12;

// A decimal integer with an optional sign, nothing around it.
std::optional<qint64> integer(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        pos = 1;
    }
    // An empty text or a bare sign has no digits and gives no value.
    if (pos == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        // Any non-digit, a space included, rejects the whole text, and the overflow builtins
        // reject a value past the qint64 range instead of letting it wrap.
        if (c < u'0' || c > u'9' || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - u'0', &value))
            return std::nullopt;
    }
    return negative ? -value : value;
}

// JSON string escapes as every JSON writer agrees on them: quote, backslash
// and the control characters; everything else stays UTF-8 as it is. A lone
// UTF-16 surrogate (only a foreign file's escape can bring one in) is
// written as "?" by the UTF-8 encoder, since a strict reader refuses it.
void appendEscaped(QByteArray& out, unsigned char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"': out.append("\\\""); break;
    case '\\': out.append("\\\\"); break;
    case '\b': out.append("\\b"); break;
    case '\t': out.append("\\t"); break;
    case '\n': out.append("\\n"); break;
    case '\f': out.append("\\f"); break;
    case '\r': out.append("\\r"); break;
    default:
        out.append("\\u00");
        out.append(hex[c >> 4]);
        out.append(hex[c & 0xF]);
    }
}

bool needsEscape(unsigned char c)
{
    // Bytes of 0x80 and above are never escaped, so multi-byte UTF-8 sequences pass through
    // intact.
    return c < 0x20 || c == '"' || c == '\\';
}

void appendJsonString(QByteArray& out, const QString& text)
{
    out.append('"');
    // Most texts of a log are ASCII: written straight from UTF-16, without
    // an intermediate UTF-8 copy per field.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Narrowing each UTF-16 unit to one byte is lossless here only because every unit was first
    // checked to be below 0x80.
    if (ascii) {
        for (const QChar c : text) {
            const auto byte = static_cast<unsigned char>(c.unicode());
            if (needsEscape(byte))
                appendEscaped(out, byte);
            else
                out.append(char(byte));
        }
    } else {
        // Other texts are encoded to UTF-8 and escaped byte by byte; the bytes of a non-ASCII
        // character are all 0x80 or above, so only ASCII bytes can ever be escaped.
        for (const char c : text.toUtf8()) {
            const auto byte = static_cast<unsigned char>(c);
            if (needsEscape(byte))
                appendEscaped(out, byte);
            else
                out.append(c);
        }
    }
    out.append('"');
}

}  // namespace

const std::array<QString, QsoRecord::keyCount>& QsoRecord::keys()
{
    // Built once on first call; this order is the write order and must match textMembers.
    static const std::array<QString, keyCount> names = {
        u"callsign"_s, u"satellite"_s, u"qsoDate"_s, u"timeOn"_s,     u"mode"_s,   u"grid"_s,      u"txBand"_s,
        u"txFreq"_s,   u"rxBand"_s,    u"rxFreq"_s,  u"myCallsign"_s, u"myGrid"_s, u"timestamp"_s,
    };
    return names;
}

QString& QsoRecord::text(int index)
{
    // There is no range check: index must be 0 to 11, and 12 (the timestamp) or more lies outside
    // the table.
    return this->*textMembers[index];
}

const QString& QsoRecord::text(int index) const
{
    return this->*textMembers[index];
}

std::optional<QsoRecord> QsoRecord::fromJson(const QJsonObject& json, QString* unusableKey)
{
    QsoRecord record;
    // Only the twelve texts are read here; a string, null or absent value is accepted, and the
    // first value of any other type stops the read, reporting that key.
    for (int i = 0; i < timestampIndex; ++i) {
        const QJsonValue value = json.value(keys()[i]);
        if (value.isString()) {
            record.text(i) = value.toString();
        } else if (!value.isNull() && !value.isUndefined()) {
            if (unusableKey)
                *unusableKey = keys()[i];
            return std::nullopt;
        }
    }
    // The timestamp is read from any value's text: a number such as 20250101
    // is a valid basic-format date.
    const QJsonValue stamp = json.value(keys()[timestampIndex]);
    QString stampText;
    // A number such as 20250101 becomes the text "20250101"; a bool, array or object leaves the
    // text empty.
    if (stamp.isString())
        stampText = stamp.toString();
    else if (stamp.isDouble())
        stampText = QString::number(stamp.toDouble(), 'g', 17);
    // Empty or unreadable text makes timestampFromText fall back to the current time, so such a
    // record gets a different timestamp on each read.
    record.timestamp = timestampFromText(stampText);
    return record;
}

QsoDateTime QsoRecord::timestampFromText(QStringView text)
{
    if (const auto read = QsoDateTime::fromIsoText(text))
        return *read;
    return QsoDateTime::fromDateTime(Clock::now());
}

QByteArray QsoRecord::toJson() const
{
    QByteArray out;
    appendJson(out);
    return out;
}

void QsoRecord::appendJson(QByteArray& out) const
{
    // Each member's opening, written once: {"callsign": then ,"satellite": ...
    static const std::array<QByteArray, keyCount> openings = [] {
        std::array<QByteArray, keyCount> texts;
        for (int i = 0; i < keyCount; ++i)
            texts[i] = (i == 0 ? "{\"" : ",\"") + keys()[i].toLatin1() + "\":";
        return texts;
    }();
    for (int i = 0; i < timestampIndex; ++i) {
        out.append(openings[i]);
        appendJsonString(out, text(i));
    }
    // The timestamp goes through appendIsoText rather than appendJsonString, so its text is placed
    // between the quotes without escaping.
    out.append(openings[timestampIndex]).append('"');
    timestamp.appendIsoText(out);
    out.append("\"}");
}

QsoRecord QsoRecord::copyWith(const QString& callsign, const QString& satellite, const QString& qsoDate,
                              const QString& timeOn, const QString& mode, const QString& grid, const QString& txBand,
                              const QString& txFreq, const QString& rxBand, const QString& rxFreq,
                              const QString& myCallsign, const QString& myGrid) const
{
    // Aggregate initialisation follows the struct's member order, so the arguments must stay in
    // declaration order with timestamp last.
    return {callsign, satellite, qsoDate, timeOn,     mode,   grid,     txBand,
            txFreq,   rxBand,    rxFreq,  myCallsign, myGrid, timestamp};
}

QsoDateTime QsoRecord::getQsoDateTime() const
{
    // For example, "20250314" with "12:30" gives 2025-03-14 12:30:00; only the first eight date
    // characters are read, so a longer date still parses.
    if (qsoDate.size() < 8)
        return timestamp;
    const QStringView date(qsoDate);
    const auto year = integer(date.sliced(0, 4));
    const auto month = integer(date.sliced(4, 2));
    const auto day = integer(date.sliced(6, 2));

    const QStringView time(timeOn);
    // A time without a colon, such as "123015", is not split, and the timestamp is returned.
    const qsizetype firstColon = time.indexOf(u':');
    if (firstColon < 0)
        return timestamp;
    const qsizetype secondColon = time.indexOf(u':', firstColon + 1);
    const auto hour = integer(time.first(firstColon));
    // With no second colon the minute runs to the end and the second stays 0; any text after a
    // third colon is ignored.
    const auto minute = integer(secondColon < 0 ? time.sliced(firstColon + 1)
                                                : time.sliced(firstColon + 1, secondColon - firstColon - 1));
    std::optional<qint64> second = 0;
    if (secondColon >= 0) {
        const qsizetype thirdColon = time.indexOf(u':', secondColon + 1);
        second = integer(thirdColon < 0 ? time.sliced(secondColon + 1)
                                        : time.sliced(secondColon + 1, thirdColon - secondColon - 1));
    }
    // Any empty or non-numeric piece falls back to the timestamp; "12:", for example, gives an
    // empty minute.
    if (!year || !month || !day || !hour || !minute || !second)
        return timestamp;
    const auto when =
        QsoDateTime::fromComponents(*year, *month, *day, *hour, *minute, *second, 0, QsoDateTime::Zone::Local);
    // fromComponents can still decline a result, and then the timestamp is used as well.
    return when ? *when : timestamp;
}

QString QsoRecord::getFormattedDate() const
{
    // For example, "20250314" becomes "14/03/2025"; the characters are not checked to be digits.
    if (qsoDate.size() != 8)
        return qsoDate;
    return qsoDate.sliced(6, 2) + u'/' + qsoDate.sliced(4, 2) + u'/' + qsoDate.first(4);
}

QString QsoRecord::getFormattedTime() const
{
    // For example, "123015" becomes "12:30:15", while "12:30" or "1230" is returned unchanged.
    if (timeOn.contains(u':') || timeOn.size() != 6)
        return timeOn;
    return timeOn.first(2) + u':' + timeOn.sliced(2, 2) + u':' + timeOn.sliced(4, 2);
}

bool QsoRecord::sameContact(const QsoRecord& other) const
{
    // The comparison is exact, with case and whitespace included.
    for (int i = 0; i < timestampIndex; ++i) {
        if (text(i) != other.text(i))
            return false;
    }
    return true;
}

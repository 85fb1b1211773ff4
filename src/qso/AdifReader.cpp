#include "qso/AdifReader.h"

#include "catalogue/SatelliteDesignations.h"
#include "core/Clock.h"
#include "catalogue/AdifBands.h"
#include "qso/AdifTypes.h"

#include <QStringDecoder>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Type { Callsign, Date, Time, Frequency, Band, Locator, Text };

struct FieldRule {
    const char* name;
    Type type;
    qsizetype longest;  // characters, after trimming
};

// The fields the log takes, with their ADIF type and the longest value taken.
// ADIF sets no bound on text, but a value far beyond anything real comes from
// a wrong length or a broken file, and would ride along into every list card
// and export. Calls with prefix and suffix ("VP2V/DL1ABC/MM") stay under 20,
// satellite names under 30 and ADIF's mode names under 12: the bounds leave
// about twice that. Dates, times, bands and locators are bounded by their
// forms; a frequency in MHz to the hertz ("10489.550000") needs 12.
constexpr std::array<FieldRule, 14> rules{{
    {"CALL", Type::Callsign, 32},
    {"QSO_DATE", Type::Date, 8},
    {"TIME_ON", Type::Time, 6},
    {"SAT_NAME", Type::Text, 64},
    {"MODE", Type::Text, 32},
    {"SUBMODE", Type::Text, 32},
    {"BAND", Type::Band, 8},
    {"FREQ", Type::Frequency, 16},
    {"BAND_RX", Type::Band, 8},
    {"FREQ_RX", Type::Frequency, 16},
    {"GRIDSQUARE", Type::Locator, 8},
    {"MY_GRIDSQUARE", Type::Locator, 8},
    {"STATION_CALLSIGN", Type::Callsign, 32},
    {"OPERATOR", Type::Callsign, 32},
}};

bool isTakenField(const QByteArray& name)
{
    return std::any_of(rules.cbegin(), rules.cend(), [&name](const FieldRule& rule) { return name == rule.name; });
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where in `value` a tag opens ('<', a name, then ':' or '>'); -1 when none does.
qsizetype firstTagIn(const QByteArray& value)
{
    for (qsizetype open = value.indexOf('<'); open >= 0; open = value.indexOf('<', open + 1)) {
        qsizetype end = open + 1;
        while (end < value.size() && isNameCharacter(value[end]))
            ++end;
        if (end > open + 1 && end < value.size() && (value[end] == ':' || value[end] == '>'))
            return open;
    }
    return -1;
}

// The value as text, or none when it is not UTF-8.
std::optional<QString> decode(const QByteArray& value)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(value);
    if (decoder.hasError())
        return std::nullopt;
    return text.trimmed();
}

QString described(QChar c)
{
    if (c == u' ')
        return u"a blank"_s;
    if (c.category() == QChar::Other_Control)
        return u"a control character"_s;
    if (c.isSurrogate())
        return u"a character outside ASCII"_s;
    return u'\'' + c + u'\'';
}

bool isCallsignCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'/';
}

// A Maidenhead locator of 2, 4, 6 or 8 characters: field letters A-R, square
// digits, subsquare letters A-X, extended square digits; letters in any case.
bool isLocator(QStringView text)
{
    if (text.size() % 2 != 0 || text.isEmpty() || text.size() > 8)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i].toUpper();
        const bool valid = (i / 2) % 2 == 1 ? (c >= u'0' && c <= u'9') : (c >= u'A' && c <= (i < 2 ? u'R' : u'X'));
        if (!valid)
            return false;
    }
    return true;
}

// Why `text` (trimmed, not empty) is no value of the rule's type; empty when it is one.
QString typeProblem(const FieldRule& rule, const QString& text)
{
    const QString name = QString::fromLatin1(rule.name);
    if (text.size() > rule.longest)
        return name + u" is "_s + QString::number(text.size()) + u" characters long (at most "_s +
               QString::number(rule.longest) + u')';
    const auto notA = [&](const QString& what) -> QString {
        return name + u' ' + QsoImportBatch::quoted(text) + u" is not "_s + what;
    };
    switch (rule.type) {
    case Type::Callsign:
        for (const QChar c : text) {
            if (!isCallsignCharacter(c))
                return name + u" holds "_s + described(c);
        }
        return {};
    case Type::Text:
        for (const QChar c : text) {
            if (c == u'<' || c.category() == QChar::Other_Control)
                return name + u" holds "_s + described(c);
        }
        return {};
    case Type::Date: return AdifTypes::isDate(text) ? QString() : notA(u"a date"_s);
    case Type::Time: return AdifTypes::isTime(text) ? QString() : notA(u"a time"_s);
    case Type::Frequency: return AdifTypes::isNumber(text) ? QString() : notA(u"a frequency in MHz"_s);
    case Type::Band: return AdifBands::fromText(text) ? QString() : notA(u"an ADIF band"_s);
    case Type::Locator: return isLocator(text) ? QString() : notA(u"a grid locator"_s);
    }
    return {};
}

// The scan of one file: tags one after the other, each a name, an optional
// length (and type) and that many bytes of value.
class Scanner
{
public:
    explicit Scanner(const QByteArray& bytes) : _data(bytes.constData()), _size(bytes.size()) {}

    enum class Tag { Field, EndOfHeader, EndOfRecord, Broken, End };

    // The next tag; its name and value in name() and value().
    Tag next()
    {
        for (;;) {
            const char* open = static_cast<const char*>(memchr(_data + _pos, '<', size_t(_size - _pos)));
            if (!open)
                return Tag::End;
            _pos = open - _data + 1;
            const qsizetype nameStart = _pos;
            while (_pos < _size && isNameCharacter(_data[_pos]))
                ++_pos;
            if (_pos == nameStart || _pos == _size)
                continue;  // a lone '<' in free text
            _name = QByteArray(_data + nameStart, _pos - nameStart).toUpper();
            if (_data[_pos] == '>') {
                ++_pos;
                if (_name == "EOR")
                    return Tag::EndOfRecord;
                if (_name == "EOH")
                    return Tag::EndOfHeader;
                _value.clear();
                _valueStart = _pos;
                _pastEnd = false;
                return Tag::Field;  // a field without length: empty
            }
            if (_data[_pos] != ':')
                continue;
            return readValue();
        }
    }

    const QByteArray& name() const { return _name; }
    const QByteArray& value() const { return _value; }

    // The field's length ran past the end of the file: value() holds the rest of it.
    bool pastEnd() const { return _pastEnd; }

    // The value ends where values end: before a blank, a '<' or the end of the file.
    bool endsCleanly() const { return _pos >= _size || isBlank(_data[_pos]) || _data[_pos] == '<'; }

    // Reading goes on from `offset` inside the value just read.
    void resumeInValue(qsizetype offset) { _pos = _valueStart + offset; }

private:
    // After "<NAME:": the length, an optional ":type", ">" and the value.
    Tag readValue()
    {
        ++_pos;
        qint64 length = 0;
        const qsizetype digitsStart = _pos;
        while (_pos < _size && _data[_pos] >= '0' && _data[_pos] <= '9') {
            // Past the file's size any length is as wrong as the next.
            length = qMin(length * 10 + (_data[_pos] - '0'), qint64(_size) + 1);
            ++_pos;
        }
        if (_pos == digitsStart)
            return skipTag();  // negative or not a number
        if (_pos < _size && _data[_pos] == ':') {
            while (_pos < _size && _data[_pos] != '>' && _data[_pos] != '<')
                ++_pos;
        }
        if (_pos == _size || _data[_pos] != '>')
            return skipTag();
        ++_pos;
        _valueStart = _pos;
        _pastEnd = length > _size - _pos;
        const qsizetype taken = _pastEnd ? _size - _pos : qsizetype(length);
        _value = QByteArray(_data + _pos, taken);
        _pos += taken;
        return Tag::Field;
    }

    // A tag whose value cannot be found: reading goes on after its '>'.
    Tag skipTag()
    {
        while (_pos < _size && _data[_pos] != '>' && _data[_pos] != '<')
            ++_pos;
        if (_pos < _size && _data[_pos] == '>')
            ++_pos;
        return Tag::Broken;
    }

    const char* _data;
    qsizetype _size;
    qsizetype _pos = 0;
    qsizetype _valueStart = 0;
    bool _pastEnd = false;
    QByteArray _name;
    QByteArray _value;
};

}  // namespace

QsoImportBatch::Entry AdifReader::toRecord(const Fields& fields)
{
    const auto skip = [](QString problem) {
        return QsoImportBatch::Entry{.record = std::nullopt, .problem = std::move(problem)};
    };
    for (const char* name : {"CALL", "QSO_DATE", "TIME_ON", "SAT_NAME"}) {
        if (fields.value(QByteArray(name)).trimmed().isEmpty())
            return skip(u"no "_s + QLatin1StringView(name) +
                        (qstrcmp(name, "SAT_NAME") == 0 ? u" (not a satellite QSO)"_s : QString()));
    }
    QHash<QByteArray, QString> taken;
    for (const FieldRule& rule : rules) {
        const auto found = fields.constFind(QByteArray(rule.name));
        if (found == fields.cend())
            continue;
        const std::optional<QString> text = decode(*found);
        if (!text)
            return skip(QLatin1StringView(rule.name) + u" is not UTF-8"_s);
        if (text->isEmpty())
            continue;
        if (QString problem = typeProblem(rule, *text); !problem.isEmpty())
            return skip(std::move(problem));
        taken.insert(rule.name, *text);
    }
    const auto value = [&taken](const char* name) { return taken.value(QByteArray(name)); };

    QsoRecord record;
    record.callsign = value("CALL");
    const QString satName = value("SAT_NAME");
    record.satellite = SatelliteDesignations::catalogueNameOf(satName).value_or(satName);
    record.qsoDate = value("QSO_DATE");
    const QString time = value("TIME_ON");
    record.timeOn = time.first(2) + u':' + time.sliced(2, 2);
    if (time.size() == 6)
        record.timeOn += u':' + time.sliced(4, 2);
    const QString submode = value("SUBMODE");
    record.mode = (submode.isEmpty() ? value("MODE") : submode).toUpper();
    record.grid = value("GRIDSQUARE");
    record.txBand = value("BAND").toUpper();
    record.txFreq = value("FREQ");
    record.rxBand = value("BAND_RX").toUpper();
    record.rxFreq = value("FREQ_RX");
    const QString stationCallsign = value("STATION_CALLSIGN");
    record.myCallsign = stationCallsign.isEmpty() ? value("OPERATOR") : stationCallsign;
    record.myGrid = value("MY_GRIDSQUARE");
    record.timestamp = QsoDateTime::fromDateTime(Clock::now());
    return {.record = std::move(record), .problem = {}};
}

QsoImportBatch AdifReader::read(const QByteArray& bytes)
{
    QsoImportBatch batch;
    Scanner scanner(bytes);
    Fields fields;
    QString problem;  // the first thing found wrong with the record being read
    qsizetype records = 0;
    bool anyTag = false;
    const auto endRecord = [&] {
        ++records;
        batch.add(records, problem.isEmpty() ? toRecord(fields)
                                             : QsoImportBatch::Entry{.record = std::nullopt, .problem = problem});
        fields.clear();
        problem.clear();
    };
    const auto fail = [&problem](const QString& text) {
        if (problem.isEmpty())
            problem = text;
    };
    for (Scanner::Tag tag = scanner.next(); tag != Scanner::Tag::End; tag = scanner.next()) {
        anyTag = true;
        const QString name = QString::fromLatin1(scanner.name());
        switch (tag) {
        case Scanner::Tag::Field: {
            const bool taken = isTakenField(scanner.name());
            if (scanner.pastEnd()) {
                fail(u"the length of "_s + name + u" runs past the end of the file"_s);
                if (const qsizetype next = firstTagIn(scanner.value()); next >= 0)
                    scanner.resumeInValue(next);
                break;
            }
            // Text fields may hold a tag of their own; one cut off inside a
            // word shows that the length took in what follows.
            const qsizetype next = taken || !scanner.endsCleanly() ? firstTagIn(scanner.value()) : -1;
            if (next >= 0) {
                fail(u"the length of "_s + name + u" runs into the next tag"_s);
                scanner.resumeInValue(next);
                break;
            }
            if (taken && !scanner.endsCleanly())
                fail(u"the length of "_s + name + u" does not match its value"_s);
            fields.insert(scanner.name(), scanner.value());
            break;
        }
        case Scanner::Tag::EndOfHeader:
            // What came before was the header's, not a QSO's.
            fields.clear();
            problem.clear();
            break;
        case Scanner::Tag::EndOfRecord: endRecord(); break;
        case Scanner::Tag::Broken: fail(u"the "_s + name + u" tag has no valid length"_s); break;
        case Scanner::Tag::End: break;
        }
    }
    // A record cut off before its EOR.
    if (!fields.isEmpty() || !problem.isEmpty())
        endRecord();
    if (!anyTag)
        batch.fileError = u"Invalid ADIF file format"_s;
    else if (records == 0)
        batch.fileError = u"No QSOs found in the file"_s;
    return batch;
}

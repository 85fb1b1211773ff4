#include "qso/AdifReader.h"

#include "catalogue/SatelliteDesignations.h"
#include "core/Clock.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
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
                return Tag::Field;  // a field without length: empty
            }
            if (_data[_pos] != ':')
                continue;
            return readValue();
        }
    }

    bool atEnd() const { return _pos >= _size; }
    const QByteArray& name() const { return _name; }
    const QByteArray& value() const { return _value; }

private:
    // After "<NAME:": the length, an optional ":type", ">" and the value.
    Tag readValue()
    {
        ++_pos;
        qint64 length = 0;
        const qsizetype digitsStart = _pos;
        while (_pos < _size && _data[_pos] >= '0' && _data[_pos] <= '9') {
            length = length * 10 + (_data[_pos] - '0');
            if (length > _size)
                return skipToEnd();  // runs past the end, whatever more digits say
            ++_pos;
        }
        if (_pos == digitsStart)
            return skipTag();  // negative or not a number
        if (_pos < _size && _data[_pos] == ':') {
            while (_pos < _size && _data[_pos] != '>' && _data[_pos] != '<')
                ++_pos;
        }
        if (_pos == _size)
            return skipToEnd();
        if (_data[_pos] != '>')
            return skipTag();
        ++_pos;
        if (length > _size - _pos)
            return skipToEnd();
        _value = QByteArray(_data + _pos, qsizetype(length));
        _pos += qsizetype(length);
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

    Tag skipToEnd()
    {
        _pos = _size;
        return Tag::Broken;
    }

    const char* _data;
    qsizetype _size;
    qsizetype _pos = 0;
    QByteArray _name;
    QByteArray _value;
};

}  // namespace

std::optional<QsoRecord> AdifReader::toRecord(const Fields& fields)
{
    const auto text = [&fields](const char* name) -> std::optional<QString> {
        const auto found = fields.constFind(QByteArray(name));
        return found == fields.cend() ? std::optional(QString()) : decode(*found);
    };
    const auto call = text("CALL");
    const auto date = text("QSO_DATE");
    const auto time = text("TIME_ON");
    const auto satName = text("SAT_NAME");
    const auto mode = text("MODE");
    const auto submode = text("SUBMODE");
    const auto band = text("BAND");
    const auto frequency = text("FREQ");
    const auto bandRx = text("BAND_RX");
    const auto frequencyRx = text("FREQ_RX");
    const auto grid = text("GRIDSQUARE");
    const auto myGrid = text("MY_GRIDSQUARE");
    const auto stationCallsign = text("STATION_CALLSIGN");
    const auto operatorCallsign = text("OPERATOR");
    for (const auto* value : {&call, &date, &time, &satName, &mode, &submode, &band, &frequency, &bandRx, &frequencyRx,
                              &grid, &myGrid, &stationCallsign, &operatorCallsign}) {
        if (!*value)
            return std::nullopt;
    }
    if (call->isEmpty() || satName->isEmpty() || date->size() != 8 || !isDigits(*date) ||
        (time->size() != 6 && time->size() != 4) || !isDigits(*time))
        return std::nullopt;

    QsoRecord record;
    record.callsign = *call;
    record.satellite = SatelliteDesignations::catalogueNameOf(*satName).value_or(*satName);
    record.qsoDate = *date;
    record.timeOn = time->first(2) + u':' + time->sliced(2, 2);
    if (time->size() == 6)
        record.timeOn += u':' + time->sliced(4, 2);
    record.mode = (submode->isEmpty() ? *mode : *submode).toUpper();
    record.grid = *grid;
    record.txBand = band->toUpper();
    record.txFreq = *frequency;
    record.rxBand = bandRx->toUpper();
    record.rxFreq = *frequencyRx;
    record.myCallsign = stationCallsign->isEmpty() ? *operatorCallsign : *stationCallsign;
    record.myGrid = *myGrid;
    record.timestamp = QsoDateTime::fromDateTime(Clock::now());
    return record;
}

QsoImportBatch AdifReader::read(const QByteArray& bytes)
{
    QsoImportBatch batch;
    Scanner scanner(bytes);
    Fields fields;
    bool broken = false;
    bool anyTag = false;
    bool anyRecord = false;
    const auto endRecord = [&] {
        anyRecord = true;
        std::optional<QsoRecord> record = broken ? std::nullopt : toRecord(fields);
        if (record)
            batch.records.append(std::move(*record));
        else
            ++batch.invalid;
        fields.clear();
        broken = false;
    };
    for (Scanner::Tag tag = scanner.next(); tag != Scanner::Tag::End; tag = scanner.next()) {
        anyTag = true;
        switch (tag) {
        case Scanner::Tag::Field: fields.insert(scanner.name(), scanner.value()); break;
        case Scanner::Tag::EndOfHeader:
            // What came before was the header's, not a QSO's.
            fields.clear();
            broken = false;
            break;
        case Scanner::Tag::EndOfRecord: endRecord(); break;
        case Scanner::Tag::Broken: broken = true; break;
        case Scanner::Tag::End: break;
        }
    }
    // A record cut off before its EOR.
    if (!fields.isEmpty() || broken)
        endRecord();
    if (!anyTag)
        batch.fileError = u"Invalid ADIF file format"_s;
    else if (!anyRecord)
        batch.fileError = u"No QSOs found in the file"_s;
    return batch;
}

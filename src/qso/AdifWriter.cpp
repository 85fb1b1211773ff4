/*
 * Builds an ADIF .adi export: write() puts a fixed header, then writeRecord() turns each QSO into
 * fields through a RecordWriter that shares the output buffer and the note list. Every value
 * passes through RecordWriter::field, which keeps printable ASCII as it is, transliterates other
 * text through toAscii, and leaves out what still fails or holds '<'; each change adds a note.
 * Dates, times, bands and frequencies are checked against ADIF's forms first and left out with a
 * note when they fail. summary() folds the collected notes into a short report with counts.
 */
#include "qso/AdifWriter.h"

#include "catalogue/SatelliteDesignations.h"
#include "core/CountText.h"
#include "catalogue/AdifBands.h"
#include "qso/AdifModes.h"
#include "qso/AdifTypes.h"

#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        // Space (32) through tilde (126) pass; control characters and anything beyond ASCII fail.
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    }
    return true;
}

// HHMMSS or HHMM from the log's HH:MM:SS or HH:MM (or its digits alone).
std::optional<QString> adifTime(QStringView time)
{
    QString digits;
    // "14:05:30" gives "140530" and "14:05" gives "1405"; other text is checked as it stands, so
    // "25:00" becomes "2500" and isTime rejects it.
    if (time.size() == 8 && time[2] == u':' && time[5] == u':')
        digits = time.first(2).toString() + time.sliced(3, 2) + time.sliced(6, 2);
    else if (time.size() == 5 && time[2] == u':')
        digits = time.first(2).toString() + time.sliced(3, 2);
    else
        digits = time.toString();
    return AdifTypes::isTime(digits) ? std::optional(digits) : std::nullopt;
}

class RecordWriter
{
public:
    // Both members are references to the caller's buffer and note list, which must outlive the
    // writer.
    RecordWriter(QByteArray& out, QStringList& notes) : _out(out), _notes(notes) {}

    // Writes <NAME:length>value when the value is not empty, as ASCII.
    void field(QLatin1StringView name, const QString& value)
    {
        // Empty values write nothing, so callers can pass optional fields without checking them
        // first.
        if (value.isEmpty())
            return;
        const std::optional<QString> written =
            isPrintableAscii(value) ? std::optional(value) : AdifWriter::toAscii(value);
        // A '<' in a value reads as a tag to many readers, whatever the length says.
        if (!written || written->contains(u'<')) {
            note(name, u"left out: \""_s + value + u"\" has characters ADIF cannot carry"_s);
            return;
        }
        // Only a value that toAscii changed is noted, e.g. "Ž" written as "Z".
        if (*written != value)
            note(name, u"\""_s + value + u"\" written as \""_s + *written + u'"');
        put(name, *written);
    }

    void note(QLatin1StringView name, const QString& text) { _notes.append(name + u": "_s + text); }

private:
    void put(QLatin1StringView name, const QString& ascii)
    {
        _out.append('<').append(name.data(), name.size()).append(':');
        // The length is the character count; every character is ASCII here, so it equals the byte
        // count that toLatin1 writes below.
        _out.append(QByteArray::number(ascii.size())).append('>');
        _out.append(ascii.toLatin1()).append(' ');
    }

    QByteArray& _out;
    QStringList& _notes;
};

void writeRecord(QByteArray& out, QStringList& notes, const QsoRecord& record)
{
    RecordWriter w(out, notes);
    w.field("CALL"_L1, record.callsign.trimmed());

    const QString date = record.qsoDate.trimmed();
    if (AdifTypes::isDate(date))
        w.field("QSO_DATE"_L1, date);
    else if (!date.isEmpty())
        w.note("QSO_DATE"_L1, u"left out: \""_s + date + u"\" is not a date as YYYYMMDD"_s);

    const QString timeOn = record.timeOn.trimmed();
    if (const std::optional<QString> time = adifTime(timeOn))
        w.field("TIME_ON"_L1, *time);
    else if (!timeOn.isEmpty())
        w.note("TIME_ON"_L1, u"left out: \""_s + timeOn + u"\" is not a time as HH:MM:SS or HH:MM"_s);

    // An unknown mode is still written, trimmed and in the operator's case; an empty SUBMODE is
    // dropped by field().
    if (!record.mode.trimmed().isEmpty()) {
        const AdifModes::Fields mode = AdifModes::forText(record.mode);
        if (!mode.known)
            w.note("MODE"_L1, u"\""_s + mode.mode + u"\" is not in ADIF's mode list; written as it stands"_s);
        w.field("MODE"_L1, mode.mode);
        w.field("SUBMODE"_L1, mode.submode);
    }

    // BAND and FREQ from the TX fields, BAND_RX and FREQ_RX from the RX ones.
    const auto writeBandAndFrequency = [&w](QLatin1StringView bandName, QLatin1StringView frequencyName,
                                            const QString& bandText, const QString& frequencyText) {
        const QString frequency = frequencyText.trimmed();
        const bool numeric = AdifTypes::isNumber(frequency);
        std::optional<QString> band = AdifBands::fromText(bandText.trimmed());
        // When the band text is empty or not an ADIF band, the band that AdifBands::ofFrequency
        // finds for a valid frequency is used instead.
        if (!band && numeric)
            band = AdifBands::ofFrequency(frequency.toDouble());
        if (band)
            w.field(bandName, *band);
        else if (!bandText.trimmed().isEmpty())
            w.note(bandName, u"left out: \""_s + bandText.trimmed() + u"\" is not an ADIF band"_s);
        if (numeric)
            w.field(frequencyName, frequency);
        else if (!frequency.isEmpty())
            w.note(frequencyName, u"left out: \""_s + frequency + u"\" is not a frequency in MHz"_s);
    };
    writeBandAndFrequency("BAND"_L1, "FREQ"_L1, record.txBand, record.txFreq);
    writeBandAndFrequency("BAND_RX"_L1, "FREQ_RX"_L1, record.rxBand, record.rxFreq);

    w.field("GRIDSQUARE"_L1, record.grid.trimmed());
    w.field("MY_GRIDSQUARE"_L1, record.myGrid.trimmed());
    w.field("STATION_CALLSIGN"_L1, record.myCallsign.trimmed());
    // Every exported QSO is marked as a satellite contact.
    w.field("PROP_MODE"_L1, u"SAT"_s);
    const QString satellite = record.satellite.trimmed();
    // SAT_NAME carries the catalogue's designation when one is known; otherwise it carries the
    // name as logged, with a note.
    if (const std::optional<QString> designation = SatelliteDesignations::designationOf(satellite)) {
        w.field("SAT_NAME"_L1, *designation);
    } else if (!satellite.isEmpty()) {
        w.note("SAT_NAME"_L1, u"LoTW knows no designation for \""_s + satellite + u"\"; written as logged"_s);
        w.field("SAT_NAME"_L1, satellite);
    }
    out.append("<EOR>\n");
}

void header(QByteArray& out, const QString& name, const QString& value)
{
    // The length is the value's character count, written before the value in the same form as the
    // records use.
    out.append('<').append(name.toLatin1()).append(':').append(QByteArray::number(value.size())).append('>');
    out.append(value.toLatin1()).append('\n');
}

}  // namespace

std::optional<QString> AdifWriter::toAscii(const QString& value)
{
    // Compatibility decomposition splits an accented letter into its base letter and combining
    // marks, e.g. "é" into "e" and U+0301; the loop drops the marks.
    const QString decomposed = value.normalized(QString::NormalizationForm_KD);
    QString ascii;
    ascii.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // A single character with no printable ASCII form rejects the whole value.
        if (c.unicode() < 32 || c.unicode() > 126)
            return std::nullopt;
        ascii += c;
    }
    return ascii;
}

AdifWriter::Output AdifWriter::write(const QList<QsoRecord>& records, const QDateTime& created,
                                     const QString& programVersion)
{
    Output output;
    QByteArray& out = output.bytes;
    // A capacity guess of 260 bytes per QSO plus 200 for the header; the buffer still grows past
    // it if needed.
    out.reserve(records.size() * 260 + 200);
    out.append("Orbiqa QSO log\n");
    header(out, u"ADIF_VER"_s, u"3.1.4"_s);
    header(out, u"PROGRAMID"_s, u"Orbiqa"_s);
    // A version with no ASCII form is written as an empty value.
    header(out, u"PROGRAMVERSION"_s, toAscii(programVersion).value_or(QString()));
    header(out, u"CREATED_TIMESTAMP"_s, created.toUTC().toString(u"yyyyMMdd HHmmss"_s));
    out.append("<EOH>\n");
    for (const QsoRecord& record : records)
        writeRecord(out, output.notes, record);
    return output;
}

QString AdifWriter::Output::summary() const
{
    if (notes.isEmpty())
        return {};
    // Repeats (the same satellite without a designation on many QSOs) are
    // told once with their count; the list stays short for a large log.
    constexpr qsizetype shownNotes = 20;
    QMap<QString, qsizetype> counts;
    QStringList order;
    for (const QString& note : notes) {
        // A note's first appearance fixes its place, so the report keeps the order in which notes
        // were made.
        if (counts[note]++ == 0)
            order.append(note);
    }
    QString text = u"ADIF notes:\n"_s;
    for (qsizetype i = 0; i < order.size() && i < shownNotes; ++i) {
        const qsizetype count = counts[order[i]];
        text += u"- "_s + order[i] + u" ("_s + CountText::of(count, u"QSO"_s, u"QSOs"_s) + u")\n"_s;
    }
    // For example, 25 distinct notes show 20 lines followed by "- and 5 more".
    if (order.size() > shownNotes)
        text += u"- and "_s + QString::number(order.size() - shownNotes) + u" more\n"_s;
    return text;
}

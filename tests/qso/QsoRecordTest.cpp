/*
 * Checks how QsoRecord reads and writes its JSON form, and how it turns its stored date and time
 * texts into times and display strings. Clock is fixed before each test and reset after it, so a
 * timestamp that falls back to the current time has a known value. recordAt gives every record the
 * same timestamp, which getQsoDateTime is expected to fall back to when the date or time text
 * cannot be read. Several tests compare exact bytes or exact ISO text, so any change to key order,
 * escaping or fraction digits shows up here.
 */
#include "core/Clock.h"
#include "qso/QsoRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tests run in Europe/Berlin, so local and UTC differ.
const QDateTime fixedNow(QDate(2026, 5, 10), QTime(12, 34, 56, 789));

QJsonObject object(const QByteArray& json)
{
    // Unparsable text gives an empty object, so fromJson is always handed an object.
    return QJsonDocument::fromJson(json).object();
}

QsoRecord recordAt(const QString& qsoDate, const QString& timeOn)
{
    QsoRecord record;
    record.qsoDate = qsoDate;
    record.timeOn = timeOn;
    record.timestamp = *QsoDateTime::fromIsoText(u"2024-07-01T08:00:00.000"_s);
    return record;
}

}  // namespace

class QsoRecordTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setForTesting(fixedNow); }
    void cleanup() { Clock::resetForTesting(); }

    void fromJsonTexts_data();
    void fromJsonTexts();
    void fromJsonRefusesNonText_data();
    void fromJsonRefusesNonText();
    void timestampText_data();
    void timestampText();
    void qsoDateTime_data();
    void qsoDateTime();
    void formattedDateAndTime_data();
    void formattedDateAndTime();
    void copyWithKeepsTimestamp();
    void jsonBytes();
    void jsonRoundTrip();
};

void QsoRecordTest::fromJsonTexts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("txFreq");

    QTest::newRow("text") << R"({"txFreq":"145.990"})"_ba << u"145.990"_s;
    QTest::newRow("missing") << R"({"callsign":"DL1AB"})"_ba << QString();
    QTest::newRow("null") << R"({"txFreq":null})"_ba << QString();
    // A number under a key the record does not know does not cause the object to be refused.
    QTest::newRow("unknown keys ignored") << R"({"txFreq":"1","band":7})"_ba << u"1"_s;
}

void QsoRecordTest::fromJsonTexts()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, txFreq);

    const auto record = QsoRecord::fromJson(object(json));
    QVERIFY(record);
    QCOMPARE(record->txFreq, txFreq);
    // A value present as text must come back as a non-null string, so only the missing and null
    // rows may give a null one.
    QVERIFY(!record->txFreq.isNull() || txFreq.isNull());
}

void QsoRecordTest::fromJsonRefusesNonText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    // unusableKey must name txFreq, the key holding the number, and not the valid callsign beside
    // it.
    QTest::newRow("number in txFreq") << R"({"callsign":"DL1AB","txFreq":145.9})"_ba << u"txFreq"_s;
    QTest::newRow("boolean") << R"({"mode":true})"_ba << u"mode"_s;
    QTest::newRow("list") << R"({"grid":["JN58"]})"_ba << u"grid"_s;
    QTest::newRow("object") << R"({"myGrid":{}})"_ba << u"myGrid"_s;
}

void QsoRecordTest::fromJsonRefusesNonText()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);

    QString unusableKey;
    // fromJson answers empty for a refused object and writes the offending key through the
    // pointer.
    QVERIFY(!QsoRecord::fromJson(object(json), &unusableKey));
    QCOMPARE(unusableKey, key);
}

void QsoRecordTest::timestampText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("written");

    // The fixed clock's local time as ISO text; every absent or unreadable timestamp below is
    // expected to become this.
    const QString now = u"2026-05-10T12:34:56.789"_s;
    // Local times are written without a zone mark and always with three fraction digits.
    QTest::newRow("local, milliseconds") << R"({"timestamp":"2025-01-31T14:30:05.123"})"_ba
                                         << u"2025-01-31T14:30:05.123"_s;
    QTest::newRow("microseconds kept") << R"({"timestamp":"2025-01-31T14:30:05.123456"})"_ba
                                       << u"2025-01-31T14:30:05.123456"_s;
    QTest::newRow("zero microseconds dropped")
        << R"({"timestamp":"2025-01-31T14:30:05.123000"})"_ba << u"2025-01-31T14:30:05.123"_s;
    // Digits past the sixth are cut, not rounded: .1234567 gives .123456, not .123457.
    QTest::newRow("more digits cut at microseconds")
        << R"({"timestamp":"2025-01-31T14:30:05.1234567"})"_ba << u"2025-01-31T14:30:05.123456"_s;
    QTest::newRow("UTC stays UTC") << R"({"timestamp":"2025-01-31T14:30:05Z"})"_ba << u"2025-01-31T14:30:05.000Z"_s;
    // A time with an offset is converted to UTC: 14:30:05 at +02:00 is 12:30:05Z.
    QTest::newRow("offset becomes UTC") << R"({"timestamp":"2025-01-31T14:30:05+02:00"})"_ba
                                        << u"2025-01-31T12:30:05.000Z"_s;
    // 22:30 at -03:30 is 22:30 + 3:30 = 26:00 UTC, which is 02:00 on the next day; here the offset
    // has no colon and the time has no seconds.
    QTest::newRow("west offset across midnight")
        << R"({"timestamp":"2025-01-31T22:30-0330"})"_ba << u"2025-02-01T02:00:00.000Z"_s;
    QTest::newRow("date only") << R"({"timestamp":"2025-01-31"})"_ba << u"2025-01-31T00:00:00.000"_s;
    QTest::newRow("basic form, blank separator")
        << R"({"timestamp":"20250131 143005"})"_ba << u"2025-01-31T14:30:05.000"_s;
    // A JSON number is accepted here, although fromJsonRefusesNonText refuses numbers in the text
    // fields.
    QTest::newRow("a number reads as a basic date") << R"({"timestamp":20250131})"_ba << u"2025-01-31T00:00:00.000"_s;
    // 2025 is not a leap year, so 30 February is two days past 28 February, which is 2 March.
    QTest::newRow("30 February rolls over")
        << R"({"timestamp":"2025-02-30T10:00:00"})"_ba << u"2025-03-02T10:00:00.000"_s;
    QTest::newRow("missing: now") << R"({})"_ba << now;
    QTest::newRow("null: now") << R"({"timestamp":null})"_ba << now;
    QTest::newRow("empty: now") << R"({"timestamp":""})"_ba << now;
    QTest::newRow("unreadable: now") << R"({"timestamp":"yesterday"})"_ba << now;
    // A timestamp that is only partly readable is treated as wholly unreadable.
    QTest::newRow("trailing text: now") << R"({"timestamp":"2025-01-31T14:30:05x"})"_ba << now;
    QTest::newRow("dot without digits: now") << R"({"timestamp":"2025-01-31T14:30:05."})"_ba << now;
}

void QsoRecordTest::timestampText()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, written);

    const auto record = QsoRecord::fromJson(object(json));
    QVERIFY(record);
    QCOMPARE(record->timestamp.toIsoText(), written);
}

void QsoRecordTest::qsoDateTime_data()
{
    QTest::addColumn<QString>("qsoDate");
    QTest::addColumn<QString>("timeOn");
    QTest::addColumn<QString>("expected");

    // The timestamp that recordAt sets; every row below whose date or time cannot be read falls
    // back to it.
    const QString fallback = u"2024-07-01T08:00:00.000"_s;
    QTest::newRow("full time") << u"20250131"_s << u"14:30:05"_s << u"2025-01-31T14:30:05.000"_s;
    QTest::newRow("14:05 is 14:05:00") << u"20250131"_s << u"14:05"_s << u"2025-01-31T14:05:00.000"_s;
    // Only the first three colon-separated pieces count.
    QTest::newRow("extra pieces ignored") << u"20250131"_s << u"14:05:06:07"_s << u"2025-01-31T14:05:06.000"_s;
    QTest::newRow("30 February") << u"20250230"_s << u"10:00"_s << u"2025-03-02T10:00:00.000"_s;
    // 99 hours is 4 days and 3 hours, and 99 minutes is 1 hour 39 minutes, so 2025-12-31 00:00
    // plus both gives 2026-01-04 04:39.
    QTest::newRow("99:99 rolls into the next day") << u"20251231"_s << u"99:99"_s << u"2026-01-04T04:39:00.000"_s;
    // Month 13 of 2025 is read as month 1 of 2026.
    QTest::newRow("month 13") << u"20251301"_s << u"00:00"_s << u"2026-01-01T00:00:00.000"_s;
    // Stored as wall-clock time: 02:30 does not exist in Berlin on this day,
    // but the contact still has its place.
    QTest::newRow("inside the spring gap") << u"20250330"_s << u"02:30"_s << u"2025-03-30T02:30:00.000"_s;
    // The time needs colons. A four-digit 1430 fails, as do a hyphenated or seven-character date,
    // and each gives the timestamp instead.
    QTest::newRow("four digits, no colon") << u"20250131"_s << u"1430"_s << fallback;
    QTest::newRow("hyphenated date") << u"2025-01-31"_s << u"14:30"_s << fallback;
    QTest::newRow("seven-character date") << u"2025013"_s << u"14:30"_s << fallback;
    QTest::newRow("empty minute") << u"20250131"_s << u"14:"_s << fallback;
    QTest::newRow("letters in the second") << u"20250131"_s << u"14:30:5s"_s << fallback;
    // An hour count too large to give a valid date also falls back rather than failing.
    QTest::newRow("year beyond the calendar") << u"20250131"_s << u"99999999999999:00"_s << fallback;
}

void QsoRecordTest::qsoDateTime()
{
    QFETCH(QString, qsoDate);
    QFETCH(QString, timeOn);
    QFETCH(QString, expected);

    QCOMPARE(recordAt(qsoDate, timeOn).getQsoDateTime().toIsoText(), expected);
}

void QsoRecordTest::formattedDateAndTime_data()
{
    QTest::addColumn<QString>("qsoDate");
    QTest::addColumn<QString>("timeOn");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");

    // Eight-digit dates become dd/MM/yyyy and six-digit times gain colons; any other shape is
    // shown as stored.
    QTest::newRow("eight and six digits") << u"20250131"_s << u"143005"_s << u"31/01/2025"_s << u"14:30:05"_s;
    QTest::newRow("as stored") << u"2025-01-31"_s << u"14:30:05"_s << u"2025-01-31"_s << u"14:30:05"_s;
    QTest::newRow("four digits stay") << u"20250131"_s << u"1430"_s << u"31/01/2025"_s << u"1430"_s;
}

void QsoRecordTest::formattedDateAndTime()
{
    QFETCH(QString, qsoDate);
    QFETCH(QString, timeOn);
    QFETCH(QString, date);
    QFETCH(QString, time);

    const QsoRecord record = recordAt(qsoDate, timeOn);
    QCOMPARE(record.getFormattedDate(), date);
    QCOMPARE(record.getFormattedTime(), time);
}

void QsoRecordTest::copyWithKeepsTimestamp()
{
    const QsoRecord original = recordAt(u"20250131"_s, u"14:30:05"_s);
    // Moving the clock 30 days on shows that copyWith carries the old timestamp over instead of
    // taking the current time.
    Clock::setForTesting(fixedNow.addDays(30));
    const QsoRecord edited = original.copyWith(u"DL1AB"_s, u"ISS"_s, u"20250201"_s, u"10:00:00"_s, u"FM"_s, u"JN58"_s,
                                               u"2M"_s, u"145.990"_s, u"70CM"_s, u"437.800"_s, u"OE1XYZ"_s, u"JN88"_s);
    QCOMPARE(edited.timestamp, original.timestamp);
    QCOMPARE(edited.qsoDate, u"20250201"_s);
    QCOMPARE(edited.myGrid, u"JN88"_s);
    // The new callsign and date make the copy a different contact under sameContact, even though
    // the timestamp is unchanged.
    QVERIFY(!edited.sameContact(original));
}

void QsoRecordTest::jsonBytes()
{
    QsoRecord record = recordAt(u"20250131"_s, u"14:30:05"_s);
    record.callsign = u"SP9/DL1AB \"portable\"\\"_s;
    record.satellite = u"Радио-86 ✓"_s;
    record.mode = u"FM\tnote\n\u0001"_s;
    record.timestamp = *QsoDateTime::fromIsoText(u"2025-01-31T14:30:05.000250Z"_s);

    QCOMPARE(record.toJson(),
             R"({"callsign":"SP9/DL1AB \"portable\"\\","satellite":"Радио-86 ✓","qsoDate":"20250131",)"
             R"("timeOn":"14:30:05","mode":"FM\tnote\n\u0001","grid":"","txBand":"","txFreq":"","rxBand":"",)"
             R"("rxFreq":"","myCallsign":"","myGrid":"","timestamp":"2025-01-31T14:30:05.000250Z"})"_ba);
}

// What is written reads back as the same record, strings of every kind
// included; a lone surrogate cannot be UTF-8 and becomes "?".
void QsoRecordTest::jsonRoundTrip()
{
    QsoRecord record = recordAt(u"20250131"_s, u"14:30"_s);
    // Holds a NUL, a unit separator, DEL, a quote, a backslash and a slash, each of which must
    // survive being written and read back.
    record.callsign = u"A\u0000B\u001f\u007f\"\\/"_s;
    // A character outside the basic plane, stored as a surrogate pair, followed by right-to-left
    // text.
    record.grid = u"𝔍N58 ع"_s;
    record.rxFreq = QString(QChar(0xD800));

    // The bytes are wrapped in brackets and read as the first element of a list, the same shape
    // the log file holds.
    const auto back =
        QsoRecord::fromJson(QJsonDocument::fromJson('[' + record.toJson() + ']').array().at(0).toObject());
    QVERIFY(back);
    QCOMPARE(back->callsign, record.callsign);
    QCOMPARE(back->grid, record.grid);
    QCOMPARE(back->rxFreq, u"?"_s);
    QCOMPARE(back->timestamp, record.timestamp);
}

QTEST_GUILESS_MAIN(QsoRecordTest)
#include "QsoRecordTest.moc"

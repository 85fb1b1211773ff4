/*
 * Checks AdifWriter and AdifReader, alone and through QsoStorageManager, whose log folder is a
 * fresh temporary directory and whose clock is fixed in init for each test and data row. The
 * writer tests compare the exact bytes of a three-contact fixture, check how values ADIF cannot
 * carry are transliterated or left out and listed in the summary, and check that every length
 * counts bytes. The reader tests cover files from other loggers, broken lengths, wrong values and
 * very large input, each skipped record with its own reason. The round-trip and message tests go
 * through importQsos, so duplicates of records already in the log are counted as well.
 */
#include "core/Clock.h"
#include "qso/AdifReader.h"
#include "qso/AdifWriter.h"
#include "qso/QsoStorageManager.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The clock's fixed time; readsOtherLoggersFiles expects the third record read from its file to
// carry it as its timestamp.
const QDateTime fixedNow(QDate(2026, 5, 10), QTime(12, 0, 0));

// Every contact shares the date, time, grid, own callsign, own grid and timestamp; only call,
// satellite, mode, bands and frequencies vary.
QsoRecord contact(const QString& callsign, const QString& satellite, const QString& mode, const QString& txBand,
                  const QString& txFreq, const QString& rxBand, const QString& rxFreq)
{
    QsoRecord r;
    r.callsign = callsign;
    r.satellite = satellite;
    r.qsoDate = u"20250131"_s;
    r.timeOn = u"14:30:05"_s;
    r.mode = mode;
    r.grid = u"KN22ab"_s;
    r.txBand = txBand;
    r.txFreq = txFreq;
    r.rxBand = rxBand;
    r.rxFreq = rxFreq;
    r.myCallsign = u"ZZ9ZZ"_s;
    r.myGrid = u"JO62"_s;
    r.timestamp = *QsoDateTime::fromIsoText(u"2025-01-31T15:00:00.000"_s);
    return r;
}

// A complete satellite QSO in ADIF.
QByteArray good(const QByteArray& callsign)
{
    return "<CALL:" + QByteArray::number(callsign.size()) + '>' + callsign +
           " <QSO_DATE:8>20250101 <TIME_ON:4>1200 <SAT_NAME:5>SO-50 <EOR>\n";
}

QList<QsoRecord> fixture()
{
    QList<QsoRecord> records{
        contact(u"ZZ0ZZZ"_s, u"HADES-ICM (SO-125)"_s, u"FM"_s, u"2M"_s, u"145.925"_s, u"70CM"_s, u"436.666"_s),
        contact(u"ZZ1AB"_s, u"ISS"_s, u"FM"_s, u"2M"_s, u"145.990"_s, u"70CM"_s, u""_s),
        contact(u"ZZ2CD"_s, u"RS-44"_s, u"USB"_s, u"2M"_s, u"145.965"_s, u"70CM"_s, u"435.640"_s),
    };
    // A time without seconds must be written as four digits, "0915", instead of six.
    records[1].timeOn = u"09:15"_s;
    // Gives the third contact its own date, so dates written per record can be told apart.
    records[2].qsoDate = u"20250201"_s;
    return records;
}

}  // namespace

class AdifTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _dir.emplace();
        QVERIFY(_dir->isValid());
        QsoStorageManager::setFolderForTesting(_dir->path());
        Clock::setForTesting(fixedNow);
    }

    void cleanup()
    {
        QsoStorageManager::setFolderForTesting({});
        Clock::resetForTesting();
    }

    void writesFixtureByteForByte()
    {
        // The creation time is passed in, and UTC, so the header's CREATED_TIMESTAMP is fixed.
        const AdifWriter::Output out =
            AdifWriter::write(fixture(), QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::UTC), u"1.2.3"_s);
        // Shows the writer's mapping: bands are written lower-case ("2M" to "2m"), times lose
        // their colons, USB becomes MODE SSB with SUBMODE USB, PROP_MODE SAT is added, satellites
        // get their designation ("HADES-ICM (SO-125)" to "SO-125", "ISS" to "ARISS"), and the
        // empty receive frequency of the second contact leaves FREQ_RX out.
        QCOMPARE(
            out.bytes,
            QByteArray("Orbiqa QSO log\n"
                       "<ADIF_VER:5>3.1.4\n"
                       "<PROGRAMID:6>Orbiqa\n"
                       "<PROGRAMVERSION:5>1.2.3\n"
                       "<CREATED_TIMESTAMP:15>20250203 040506\n"
                       "<EOH>\n"
                       "<CALL:6>ZZ0ZZZ <QSO_DATE:8>20250131 <TIME_ON:6>143005 <MODE:2>FM <BAND:2>2m "
                       "<FREQ:7>145.925 <BAND_RX:4>70cm <FREQ_RX:7>436.666 <GRIDSQUARE:6>KN22ab "
                       "<MY_GRIDSQUARE:4>JO62 <STATION_CALLSIGN:5>ZZ9ZZ <PROP_MODE:3>SAT <SAT_NAME:6>SO-125 <EOR>\n"
                       "<CALL:5>ZZ1AB <QSO_DATE:8>20250131 <TIME_ON:4>0915 <MODE:2>FM <BAND:2>2m "
                       "<FREQ:7>145.990 <BAND_RX:4>70cm <GRIDSQUARE:6>KN22ab "
                       "<MY_GRIDSQUARE:4>JO62 <STATION_CALLSIGN:5>ZZ9ZZ <PROP_MODE:3>SAT <SAT_NAME:5>ARISS <EOR>\n"
                       "<CALL:5>ZZ2CD <QSO_DATE:8>20250201 <TIME_ON:6>143005 <MODE:3>SSB <SUBMODE:3>USB "
                       "<BAND:2>2m <FREQ:7>145.965 <BAND_RX:4>70cm <FREQ_RX:7>435.640 <GRIDSQUARE:6>KN22ab "
                       "<MY_GRIDSQUARE:4>JO62 <STATION_CALLSIGN:5>ZZ9ZZ <PROP_MODE:3>SAT <SAT_NAME:5>RS-44 <EOR>\n"));
        // When every value fits, there are no notes and the summary is empty.
        QVERIFY(out.notes.isEmpty());
        QVERIFY(out.summary().isEmpty());
    }

    // ADI is ASCII and its lengths count bytes: other characters are
    // transliterated or the field is left out, and the summary says which.
    void valuesAdifCannotCarry_data()
    {
        // written must appear in the output and absent must not; note is the expected summary
        // line. An empty entry in any column skips that check.
        QTest::addColumn<QsoRecord>("record");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("absent");
        QTest::addColumn<QString>("note");

        QsoRecord accented = fixture()[0];
        accented.callsign = u"ZŽ0ÄB"_s;
        // Each accented letter becomes its base letter, so the value stays five bytes long:
        // "<CALL:5>ZZ0AB".
        QTest::newRow("accents dropped") << accented << QByteArray("<CALL:5>ZZ0AB ") << QByteArray()
                                         << u"CALL: \"ZŽ0ÄB\" written as \"ZZ0AB\""_s;
        QsoRecord cyrillic = fixture()[0];
        cyrillic.grid = u"КН22"_s;
        QTest::newRow("no ASCII form") << cyrillic << QByteArray() << QByteArray("<GRIDSQUARE:")
                                       << u"GRIDSQUARE: left out: \"КН22\" has characters ADIF cannot carry"_s;
        QsoRecord comma = fixture()[0];
        comma.txFreq = u"145,925"_s;
        QTest::newRow("frequency not a number") << comma << QByteArray("<BAND:2>2m ") << QByteArray("<FREQ:")
                                                << u"FREQ: left out: \"145,925\" is not a frequency in MHz"_s;
        QsoRecord unknownBand = fixture()[0];
        // An unknown receive band is replaced by the band of the 436.666 MHz frequency, 70cm, with
        // no note.
        unknownBand.rxBand = u"U"_s;
        QTest::newRow("band from the frequency")
            << unknownBand << QByteArray("<BAND_RX:4>70cm ") << QByteArray() << QString();
        QsoRecord noDesignation = fixture()[0];
        noDesignation.satellite = u"Tiangong (CSS)"_s;
        // A name without a known designation is written as logged, 14 bytes, and a note says so.
        QTest::newRow("satellite without designation")
            << noDesignation << QByteArray("<SAT_NAME:14>Tiangong (CSS) ") << QByteArray()
            << u"SAT_NAME: LoTW knows no designation for \"Tiangong (CSS)\"; written as logged"_s;
        QsoRecord badDate = fixture()[0];
        badDate.qsoDate = u"2025-01-31"_s;
        QTest::newRow("date not YYYYMMDD") << badDate << QByteArray("<TIME_ON:6>143005 ") << QByteArray("<QSO_DATE:")
                                           << u"QSO_DATE: left out: \"2025-01-31\" is not a date as YYYYMMDD"_s;
        QsoRecord newline = fixture()[0];
        newline.mode = u"FM\nSSB"_s;
        QTest::newRow("line break") << newline << QByteArray() << QByteArray("<MODE:")
                                    << u"MODE: left out: \"FM\nSSB\" has characters ADIF cannot carry"_s;
    }

    void valuesAdifCannotCarry()
    {
        QFETCH(QsoRecord, record);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, absent);
        QFETCH(QString, note);
        // Two identical records, so the summary must give each note once with "(2 QSOs)" rather
        // than repeating it.
        const AdifWriter::Output out = AdifWriter::write({record, record}, fixedNow, u"1"_s);
        if (!written.isEmpty())
            QVERIFY2(out.bytes.contains(written), out.bytes.constData());
        if (!absent.isEmpty())
            QVERIFY2(!out.bytes.contains(absent), out.bytes.constData());
        if (note.isEmpty())
            QVERIFY(out.summary().isEmpty());
        else
            QVERIFY2(out.summary().contains(u"- "_s + note + u" (2 QSOs)\n"_s), qPrintable(out.summary()));
        // Every length counts the bytes that follow it.
        const AdifReader::Fields fields = readOne(out.bytes);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            QVERIFY2(out.bytes.contains(
                         QByteArray('<' + it.key() + ':' + QByteArray::number(it.value().size()) + '>' + it.value())),
                     it.key().constData());
        // Only Latin-1 bytes survive the round trip, and the loop below narrows this to printable
        // ASCII and line breaks.
        QVERIFY(QString::fromLatin1(out.bytes).toLatin1() == out.bytes);
        for (const char c : out.bytes)
            QVERIFY(c == '\n' || (c >= 32 && c <= 126));
    }

    // Export, then import of the export into the same log: all duplicates.
    void roundTripAddsNothing()
    {
        // Adds a contact with no frequencies and one whose satellite has a designation in
        // parentheses, for five in all.
        QList<QsoRecord> records = fixture();
        records.append(contact(u"ZZ5EF"_s, u"Tiangong (CSS)"_s, u"FT4"_s, u"2M"_s, u""_s, u""_s, u""_s));
        records.append(
            contact(u"ZZ6GH"_s, u"LILACSAT-2 (CAS-3H)"_s, u"FM"_s, u"2M"_s, u"144.350"_s, u"70CM"_s, u"437.200"_s));
        // importQsos returns how many records were added; all five are new in the empty log.
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(records)), 5);
        // The log's bytes before the round trip, compared again at the end.
        const QByteArray before = readLog();

        const QList<QsoRecord> stored = QCoro::waitFor(QsoStorageManager::instance().loadQsos());
        const QsoImportBatch batch = AdifReader::read(AdifWriter::write(stored, fixedNow, u"1"_s).bytes);
        QCOMPARE(batch.skipped, QStringList());
        QCOMPARE(batch.records.size(), 5);
        // Records are matched by callsign, since the read order need not be the stored order.
        for (const QsoRecord& read : batch.records) {
            const auto same = std::find_if(stored.cbegin(), stored.cend(),
                                           [&read](const QsoRecord& s) { return s.callsign == read.callsign; });
            QVERIFY(same != stored.cend());
            QCOMPARE(read.satellite, same->satellite);
            QCOMPARE(read.timeOn, same->timeOn);
            QCOMPARE(read.mode, same->mode);
            QCOMPARE(read.txFreq, same->txFreq);
        }
        // Every re-imported record is a duplicate, so none is added and the log file is unchanged
        // byte for byte.
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(batch.records)), 0);
        QCOMPARE(readLog(), before);
    }

    // Lower-case tags, any order, extra fields, no header; a record without
    // a satellite (an HF contact) is not a satellite QSO.
    void readsOtherLoggersFiles()
    {
        QFile file(QStringLiteral(ORBIQA_QSO_FIXTURES "/other-logger.adi"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QsoImportBatch batch = AdifReader::read(file.readAll());
        QVERIFY(batch.fileError.isEmpty());
        QCOMPARE(batch.records.size(), 3);
        const QsoRecord& first = batch.records[0];
        QCOMPARE(first.callsign, u"ZZ1ABC"_s);
        QCOMPARE(first.satellite, u"SO-50"_s);
        QCOMPARE(first.qsoDate, u"20250302"_s);
        // The four-digit TIME_ON becomes "09:15", and the bands come back upper-case as the log
        // keeps them.
        QCOMPARE(first.timeOn, u"09:15"_s);
        QCOMPARE(first.txBand, u"2M"_s);
        QCOMPARE(first.rxBand, u"70CM"_s);
        QCOMPARE(first.mode, u"FM"_s);
        const QsoRecord& second = batch.records[1];
        QCOMPARE(second.satellite, u"LILACSAT-2 (CAS-3H)"_s);
        QCOMPARE(second.timeOn, u"10:15:07"_s);
        QCOMPARE(second.mode, u"LSB"_s);
        QCOMPARE(second.txFreq, u"145.850"_s);
        QCOMPARE(second.rxFreq, u"435.640"_s);
        QCOMPARE(second.grid, u"KP20"_s);
        const QsoRecord& third = batch.records[2];
        QCOMPARE(third.satellite, u"QO-100"_s);
        QCOMPARE(third.mode, u"USB"_s);
        QCOMPARE(third.myCallsign, u"ZZ9OP"_s);
        QCOMPARE(third.timestamp, QsoDateTime::fromDateTime(fixedNow));

        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(batch.records)), 3);
        // Record numbers count the file's records: the third one is skipped, so the fourth is read
        // into index 2.
        QCOMPARE(batch.importedMessage(3),
                 u"3 QSOs imported successfully (1 skipped)\nrecord 3: no SAT_NAME (not a satellite QSO)"_s);
    }

    // Broken files and wrong values: a clear account of each skipped record,
    // no crash, no hang, and the records after a bad one still read.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Callsigns of the records read, in file order; records after a bad one must still appear
        // here.
        QTest::addColumn<QStringList>("imported");  // callsigns, in file order
        // One reason per skipped record, in file order, each naming its record number and field.
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("fileError");

        // A good record after the bad one shows that reading goes on past it.
        const QByteArray next = good("ZZ9NEXT");
        const QStringList onlyNext{u"ZZ9NEXT"_s};
        const auto record = [](const QByteArray& fields) { return fields + " <EOR>\n"; };
        const QByteArray date = "<QSO_DATE:8>20250101 ";
        const QByteArray rest = "<TIME_ON:4>1200 <SAT_NAME:5>SO-50";

        QTest::newRow("empty") << QByteArray() << QStringList() << QStringList() << u"Invalid ADIF file format"_s;
        QTest::newRow("not ADIF") << QByteArray("\x89PNG\r\n\x1a\n binary") << QStringList() << QStringList()
                                  << u"Invalid ADIF file format"_s;
        QTest::newRow("header only") << QByteArray("x <ADIF_VER:5>3.1.4 <EOH>\n") << QStringList() << QStringList()
                                     << u"No QSOs found in the file"_s;

        // Lengths that do not fit their values.
        QTest::newRow("length into the next record")
            << "<CALL:40>N0CALL <EOR>\n" + good("VK2XYZ") + next << QStringList{u"VK2XYZ"_s, u"ZZ9NEXT"_s}
            << QStringList{u"record 1: the length of CALL runs into the next tag"_s} << QString();
        QTest::newRow("ignored field's length into the next record")
            << "<CALL:4>ZZ1A <COMMENT:30>hi <EOR>\n" + good("VK2XYZ") + next << QStringList{u"VK2XYZ"_s, u"ZZ9NEXT"_s}
            << QStringList{u"record 1: the length of COMMENT runs into the next tag"_s} << QString();
        QTest::newRow("length past the end, records after the tag")
            << good("ZZ1A") + "<CALL:400>ZZ2B " + date + "<EOR>\n" + next << QStringList{u"ZZ1A"_s, u"ZZ9NEXT"_s}
            << QStringList{u"record 2: the length of CALL runs past the end of the file"_s} << QString();
        // A length too large for any integer is reported as running past the end, and the next
        // record still reads.
        QTest::newRow("absurd length") << "<CALL:99999999999999999999999>ZZ2B <EOR>" + next << onlyNext
                                       << QStringList{u"record 1: the length of CALL runs past the end of the file"_s}
                                       << QString();
        QTest::newRow("truncated in a value")
            << good("ZZ1A") + "<CALL:4>ZZ" << QStringList{u"ZZ1A"_s}
            << QStringList{u"record 2: the length of CALL runs past the end of the file"_s} << QString();
        // The file ends inside a tag, so the second record simply has no QSO_DATE.
        QTest::newRow("truncated in a tag") << good("ZZ1A") + "<CALL:4>ZZ2B <QSO_DA" << QStringList{u"ZZ1A"_s}
                                            << QStringList{u"record 2: no QSO_DATE"_s} << QString();
        // The value goes on past the 3 counted bytes, so its length does not match it.
        QTest::newRow("length short of the value")
            << record("<CALL:3>ZZ2BC " + date + rest) + next << onlyNext
            << QStringList{u"record 1: the length of CALL does not match its value"_s} << QString();
        QTest::newRow("negative length") << "<CALL:-4>ZZ2B <EOR>" + next << onlyNext
                                         << QStringList{u"record 1: the CALL tag has no valid length"_s} << QString();
        QTest::newRow("length not a number")
            << "<CALL:x>ZZ2B <EOR>" + next << onlyNext << QStringList{u"record 1: the CALL tag has no valid length"_s}
            << QString();

        // Values that are not of their field's type.
        QTest::newRow("no such day") << record("<CALL:4>ZZ1A <QSO_DATE:8>20251399 " + rest) + next << onlyNext
                                     << QStringList{u"record 1: QSO_DATE '20251399' is not a date"_s} << QString();
        QTest::newRow("29 February of a common year")
            << record("<CALL:4>ZZ1A <QSO_DATE:8>20250229 " + rest) + next << onlyNext
            << QStringList{u"record 1: QSO_DATE '20250229' is not a date"_s} << QString();
        // The same date in a leap year is valid, so the record is read with no reason given.
        QTest::newRow("leap day") << record("<CALL:4>ZZ1A <QSO_DATE:8>20240229 " + rest) << QStringList{u"ZZ1A"_s}
                                  << QStringList() << QString();
        QTest::newRow("no such time") << record("<CALL:4>ZZ1A " + date + "<TIME_ON:4>9999 <SAT_NAME:5>SO-50") + next
                                      << onlyNext << QStringList{u"record 1: TIME_ON '9999' is not a time"_s}
                                      << QString();
        // A 20 million byte callsign is refused with its length and the limit of 32, and the
        // record after it still reads.
        QTest::newRow("huge callsign") << record("<CALL:20000000>" + QByteArray(20'000'000, 'Z') + ' ' + date + rest) +
                                              next
                                       << onlyNext
                                       << QStringList{u"record 1: CALL is 20000000 characters long (at most 32)"_s}
                                       << QString();
        QTest::newRow("'<' in the callsign") << record("<CALL:5>ZZ<1A " + date + rest) + next << onlyNext
                                             << QStringList{u"record 1: CALL holds '<'"_s} << QString();
        QTest::newRow("blank in the callsign") << record("<CALL:6>ZZ 1AB " + date + rest) + next << onlyNext
                                               << QStringList{u"record 1: CALL holds a blank"_s} << QString();
        QTest::newRow("not UTF-8") << record("<CALL:4>ZZ\xff\xfe " + date + rest) + next << onlyNext
                                   << QStringList{u"record 1: CALL is not UTF-8"_s} << QString();
        QTest::newRow("frequency with a comma")
            << record("<CALL:4>ZZ1A " + date + rest + " <FREQ:5>145,9") + next << onlyNext
            << QStringList{u"record 1: FREQ '145,9' is not a frequency in MHz"_s} << QString();
        QTest::newRow("no such band") << record("<CALL:4>ZZ1A " + date + rest + " <BAND_RX:3>99m") + next << onlyNext
                                      << QStringList{u"record 1: BAND_RX '99m' is not an ADIF band"_s} << QString();
        QTest::newRow("locator out of range")
            << record("<CALL:4>ZZ1A " + date + rest + " <GRIDSQUARE:4>ZZ99") + next << onlyNext
            << QStringList{u"record 1: GRIDSQUARE 'ZZ99' is not a grid locator"_s} << QString();
        QTest::newRow("control character in the mode")
            << record("<CALL:4>ZZ1A " + date + rest + " <MODE:3>F\x01M") + next << onlyNext
            << QStringList{u"record 1: MODE holds a control character"_s} << QString();
        QTest::newRow("no satellite") << record("<CALL:4>ZZ1A " + date + "<TIME_ON:4>1200") + next << onlyNext
                                      << QStringList{u"record 1: no SAT_NAME (not a satellite QSO)"_s} << QString();

        // What the log does not take is not checked: a comment with a tag
        // of its own and a correct length, a long value, a control character.
        QTest::newRow("ignored fields") << record("<CALL:4>ZZ1A <COMMENT:12>a <EOR> b <c " + date + rest +
                                                  " <NOTES:1000>" + QByteArray(1000, 'x') + " <APP_X_RAW:3>\x01<\x02")
                                        << QStringList{u"ZZ1A"_s} << QStringList() << QString();
        // Angle brackets that do not form a tag, before and after a record, are passed over
        // without a reason.
        QTest::newRow("lone angle brackets") << "3 < 4 > 2 <" + next + "< <>" << onlyNext << QStringList() << QString();
        // A type letter after a second colon in a tag is accepted, and the value is read as usual.
        QTest::newRow("typed fields") << QByteArray("<CALL:4:S>ZZ1A <QSO_DATE:8:D>20250101 <TIME_ON:6:T>235959 "
                                                    "<SAT_NAME:5>SO-50 <FREQ:8:N>145.8000 <EOR>")
                                      << QStringList{u"ZZ1A"_s} << QStringList() << QString();
    }

    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, imported);
        QFETCH(QStringList, skipped);
        QFETCH(QString, fileError);
        const QsoImportBatch batch = AdifReader::read(bytes);
        QStringList callsigns;
        for (const QsoRecord& record : batch.records)
            callsigns.append(record.callsign);
        QCOMPARE(callsigns, imported);
        QCOMPARE(batch.skipped, skipped);
        QCOMPARE(batch.fileError, fileError);
    }

    // Through the log with its duplicate rule: what the operator is told.
    void messages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A record whose only fault is TIME_ON 9999.
        const QByteArray badTime = "<CALL:4>ZZ1A <QSO_DATE:8>20250101 <TIME_ON:4>9999 <SAT_NAME:5>SO-50 <EOR>\n";
        QTest::newRow("the wrong length")
            << "<CALL:40>N0CALL <EOR>\n" + good("VK2XYZ") + good("ZZ3C")
            << u"2 QSOs imported successfully (1 skipped)\nrecord 1: the length of CALL runs into the next tag"_s;
        // ZZ0OLD is already in the log (see messages), so it counts as a duplicate, not as a new
        // record.
        QTest::newRow("one new, one skipped, one duplicate")
            << good("ZZ5NEW") + badTime + good("ZZ0OLD")
            << u"1 QSO imported successfully (1 skipped) (1 duplicate ignored)\nrecord 2: TIME_ON '9999' is not a time"_s;
        QTest::newRow("two new") << good("ZZ5NEW") + good("ZZ6NEW") << u"2 QSOs imported successfully"_s;
        QTest::newRow("nothing new")
            << badTime + good("ZZ0OLD")
            << u"No new QSOs imported (1 invalid) (1 duplicate)\nrecord 1: TIME_ON '9999' is not a time"_s;
        QTest::newRow("two duplicates") << good("ZZ0OLD") + good("ZZ0OLD") << u"No new QSOs imported (2 duplicates)"_s;
        // Only the first three reasons are listed, followed by "and 2 more" for the rest.
        QTest::newRow("many skipped, the first three told")
            << badTime + badTime + badTime + badTime + badTime + good("ZZ5NEW")
            << u"1 QSO imported successfully (5 skipped)\nrecord 1: TIME_ON '9999' is not a time\n"
               "record 2: TIME_ON '9999' is not a time\nrecord 3: TIME_ON '9999' is not a time\nand 2 more"_s;
        QTest::newRow("all skipped") << badTime +
                                            "<CALL:5>ZZ<1A <QSO_DATE:8>20250101 <TIME_ON:4>1200 <SAT_NAME:5>SO-50 <EOR>"
                                     << u"All 2 QSOs failed validation\nrecord 1: TIME_ON '9999' is not a time\n"
                                        "record 2: CALL holds '<'"_s;
    }

    void messages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Init gives each data row an empty log; ZZ0OLD is added first so rows that repeat it meet
        // a duplicate.
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(AdifReader::read(good("ZZ0OLD")).records)), 1);
        const QsoImportBatch batch = AdifReader::read(bytes);
        // A non-empty message means the batch has nothing to import, so it is compared and nothing
        // is imported.
        const QString nothing = batch.nothingToImportMessage();
        if (!nothing.isEmpty()) {
            QCOMPARE(nothing, message);
            return;
        }
        // Otherwise the message depends on how many records the log actually added, duplicates
        // excluded.
        const int added = QCoro::waitFor(QsoStorageManager::instance().importQsos(batch.records));
        QCOMPARE(batch.importedMessage(added), message);
    }

    // 100 000 records, and a 50 MB file of one value.
    void largeFiles()
    {
        QByteArray many;
        const QByteArray tail = " <QSO_DATE:8>20250101 <TIME_ON:4>1200 <SAT_NAME:5>SO-50 <EOR>\n";
        // 100 000 records, each with its own callsign, ZZ0 to ZZ99999, and the CALL length
        // computed per record.
        for (int i = 0; i < 100'000; ++i) {
            const QByteArray call = "ZZ" + QByteArray::number(i);
            many += "<CALL:" + QByteArray::number(call.size()) + '>' + call + tail;
        }
        QCOMPARE(AdifReader::read(many).records.size(), 100'000);

        // The declared length is 50 MiB, 52428800 bytes, but only that many minus 8 follow, so the
        // value runs past the end of the file.
        const QByteArray huge = "<CALL:52428800>" + QByteArray(50 * 1024 * 1024 - 8, 'Z');
        const QsoImportBatch batch = AdifReader::read(huge);
        QCOMPARE(batch.records.size(), 0);
        QCOMPARE(batch.nothingToImportMessage(),
                 u"All 1 QSO failed validation\nrecord 1: the length of CALL runs past the end of the file"_s);
    }

private:
    // A minimal parser for the writer's output: after "<EOH>", each tag's name runs to ':', its
    // length to '>', and that many bytes after '>' are its value; it stops at the first '<' at or
    // after the first "<EOR>".
    static AdifReader::Fields readOne(const QByteArray& bytes)
    {
        // The first record's fields as the reader sees them.
        const qsizetype start = bytes.indexOf("<EOH>") + 5;
        const qsizetype end = bytes.indexOf("<EOR>", start);
        AdifReader::Fields fields;
        qsizetype pos = start;
        while ((pos = bytes.indexOf('<', pos)) >= 0 && pos < end) {
            const qsizetype colon = bytes.indexOf(':', pos);
            const qsizetype close = bytes.indexOf('>', colon);
            const int length = bytes.mid(colon + 1, close - colon - 1).toInt();
            fields.insert(bytes.mid(pos + 1, colon - pos - 1), bytes.mid(close + 1, length));
            // Skipping over the counted value means a '<' inside a value is never taken for a tag.
            pos = close + 1 + length;
        }
        return fields;
    }

    QByteArray readLog() const
    {
        // Reads the log file itself, so the round trip can compare it byte for byte.
        QFile file(QsoStorageManager::instance()._getQsoFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // emplace in init replaces the previous directory, so each test starts with an empty log
    // folder.
    std::optional<QTemporaryDir> _dir;
};

QTEST_GUILESS_MAIN(AdifTest)
#include "AdifTest.moc"

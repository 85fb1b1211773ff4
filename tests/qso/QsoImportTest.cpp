/*
 * Tests the JSON import: which entries pass, how their dates and times are rewritten, and the
 * reasons and file-level errors reported. Further tests run batches through the storage's
 * duplicate rule to check the counts in the operator's messages, and check the missing-file and
 * size limits of QsoImportFile. init gives every test a fresh storage folder and fixes the clock,
 * whose time each imported record takes as its timestamp.
 */
#include "core/Clock.h"
#include "qso/QsoImportFile.h"
#include "qso/QsoJsonImport.h"
#include "qso/QsoStorageManager.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every valid imported record takes this time as its timestamp.
const QDateTime fixedNow(QDate(2026, 5, 10), QTime(12, 0, 0));

// Date and time are given as raw JSON, so a row can pass a number instead of a quoted text; more
// is appended after a leading comma. entry("ZZ1A", "\"20250131\"", "\"14:05\"") yields an object
// with satellite SO-50 and those values.
QByteArray entry(const QByteArray& callsign, const QByteArray& date, const QByteArray& time,
                 const QByteArray& more = {})
{
    return "{\"callsign\":\"" + callsign + "\",\"satellite\":\"SO-50\",\"qsoDate\":" + date + ",\"timeOn\":" + time +
           more + '}';
}

}  // namespace

// The JSON import: which entries pass, how their dates and times are
// rewritten, and what the operator is told.
class QsoImportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // emplace replaces the previous test's folder, so each test's log starts empty.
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

    // Dates written as YYYYMMDD, DD/MM/YYYY or YYYY-MM-DD become YYYYMMDD. Times HH:MM:SS, HH:MM,
    // HHMM and HH.MM are kept or rewritten without adding seconds, and HHMMSS gains colons. A date
    // with blanks around passes untouched. Reasons name the record's place and the field; a long
    // value is cut to 24 characters and an ellipsis.
    void entries_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("qsoDate");  // of the one valid record; empty: skipped
        QTest::addColumn<QString>("timeOn");
        QTest::addColumn<QString>("skipped");  // the reason when skipped

        QTest::newRow("log form") << entry("ZZ1A", "\"20250131\"", "\"14:05:09\"") << u"20250131"_s << u"14:05:09"_s
                                  << QString();
        QTest::newRow("day/month/year") << entry("ZZ1A", "\"31/01/2025\"", "\"14:05\"") << u"20250131"_s << u"14:05"_s
                                        << QString();
        QTest::newRow("hyphens") << entry("ZZ1A", "\"2025-01-31\"", "\"1405\"") << u"20250131"_s << u"14:05"_s
                                 << QString();
        QTest::newRow("full stop") << entry("ZZ1A", "\"20250131\"", "\"14.05\"") << u"20250131"_s << u"14:05"_s
                                   << QString();
        QTest::newRow("six digits") << entry("ZZ1A", "\"20250131\"", "\"140509\"") << u"20250131"_s << u"14:05:09"_s
                                    << QString();
        QTest::newRow("accepted as the file has it")
            << entry("ZZ1A", "\" 20250131 \"", "\"14:05\"") << u" 20250131 "_s << u"14:05"_s << QString();
        QTest::newRow("year/month/day") << entry("ZZ1A", "\"2025/01/31\"", "\"14:05\"") << QString() << QString()
                                        << u"record 1: qsoDate '2025/01/31' is not a date"_s;
        QTest::newRow("time 1:05") << entry("ZZ1A", "\"20250131\"", "\"1:05\"") << QString() << QString()
                                   << u"record 1: timeOn '1:05' is not a time"_s;
        QTest::newRow("Arabic-Indic digits") << entry("ZZ1A", "\"٢٠٢٥٠١٣١\"", "\"14:05\"") << QString() << QString()
                                             << u"record 1: qsoDate '٢٠٢٥٠١٣١' is not a date"_s;
        QTest::newRow("long value cut short in the reason")
            << entry("ZZ1A", "\"" + QByteArray(5000, '9') + "\"", "\"14:05\"") << QString() << QString()
            << u"record 1: qsoDate '"_s + QString(24, u'9') + u"…' is not a date"_s;
        QTest::newRow("date as a number")
            << entry("ZZ1A", "20250131", "\"14:05\"") << QString() << QString() << u"record 1: qsoDate is not text"_s;
        QTest::newRow("number in txFreq") << entry("ZZ1A", "\"20250131\"", "\"14:05\"", ",\"txFreq\":145.9")
                                          << QString() << QString() << u"record 1: txFreq is not text"_s;
        QTest::newRow("blank callsign") << entry("  ", "\"20250131\"", "\"14:05\"") << QString() << QString()
                                        << u"record 1: no callsign"_s;
    }

    void entries()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, qsoDate);
        QFETCH(QString, timeOn);
        QFETCH(QString, skipped);
        const QsoImportBatch batch = QsoJsonImport::read('[' + json + ']');
        QVERIFY(batch.fileError.isEmpty());
        // An empty expected date marks a row whose only record is skipped, so the batch holds
        // nothing and the all-failed message quotes the one reason.
        if (qsoDate.isEmpty()) {
            QCOMPARE(batch.records.size(), 0);
            QCOMPARE(batch.skipped, QStringList{skipped});
            QCOMPARE(batch.nothingToImportMessage(), u"All 1 QSO failed validation\n"_s + skipped);
            return;
        }
        QCOMPARE(batch.skipped, QStringList());
        QCOMPARE(batch.records.size(), 1);
        QCOMPARE(batch.records[0].qsoDate, qsoDate);
        QCOMPARE(batch.records[0].timeOn, timeOn);
        // Records carry the import time from the fixed clock, not a time derived from their own
        // date and time.
        QCOMPARE(batch.records[0].timestamp, QsoDateTime::fromDateTime(fixedNow));
    }

    // Non-arrays, non-JSON, invalid UTF-8 and cut-off text all give the same file error; an empty
    // array and an array of non-objects give their own messages, the latter with one reason per
    // element.
    void wholeFiles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("object instead of array")
            << QByteArray("{\"callsign\":\"ZZ1A\"}") << u"Invalid JSON file format"_s;
        QTest::newRow("not JSON") << QByteArray("callsign,date") << u"Invalid JSON file format"_s;
        QTest::newRow("not UTF-8") << QByteArray("[{\"callsign\":\"\xff\"}]") << u"Invalid JSON file format"_s;
        QTest::newRow("truncated") << QByteArray("[{\"callsign\":\"ZZ1A\",\"sat") << u"Invalid JSON file format"_s;
        QTest::newRow("empty array") << QByteArray("[]") << u"No QSOs found in the file"_s;
        QTest::newRow("only non-objects") << QByteArray("[1,null,\"x\"]")
                                          << u"All 3 QSOs failed validation\nrecord 1: not an object\n"
                                             "record 2: not an object\nrecord 3: not an object"_s;
    }

    void wholeFiles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QCOMPARE(QsoJsonImport::read(json).nothingToImportMessage(), message);
    }

    // Through the log with its duplicate rule: the counts in the messages.
    void messagesAfterImport_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("message");
        const QByteArray a = entry("ZZ1A", "\"20250131\"", "\"14:05\"");
        const QByteArray b = entry("ZZ2B", "\"20250131\"", "\"14:06\"");
        const QByteArray c = entry("ZZ3C", "\"20250131\"", "\"14:07\"");
        const QByteArray invalid = entry("ZZ4D", "\"2025/01/31\"", "\"14:07\"");
        QTest::newRow("3 valid, 2 duplicates")
            << '[' + a + ',' + b + ',' + c + ']' << 1 << u"1 QSO imported successfully (2 duplicates ignored)"_s;
        QTest::newRow("2 present") << '[' + a + ',' + b + ']' << 0 << u"No new QSOs imported (2 duplicates)"_s;
        QTest::newRow("1 present, 1 invalid")
            << '[' + a + ',' + invalid + ']' << 0
            << u"No new QSOs imported (1 invalid) (1 duplicate)\nrecord 2: qsoDate '2025/01/31' is not a date"_s;
        QTest::newRow("2 new, 1 invalid")
            << '[' + c + ',' + invalid + ',' + entry("ZZ5E", "\"20250131\"", "\"1408\"") + ']' << 2
            << u"2 QSOs imported successfully (1 skipped)\nrecord 2: qsoDate '2025/01/31' is not a date"_s;
    }

    // The duplicate count is the valid records minus those storage added: three valid, one added,
    // gives "2 duplicates ignored". When nothing is added the invalid ones are called "invalid",
    // otherwise "skipped", and reasons follow on further lines.
    void messagesAfterImport()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, added);
        QFETCH(QString, message);
        // The log already holds ZZ1A and ZZ2B (seconds differ: still the same contact).
        const QsoImportBatch present = QsoJsonImport::read('[' + entry("ZZ1A", "\"20250131\"", "\"14:05:30\"") + ',' +
                                                           entry("ZZ2B", "\"20250131\"", "\"14:06\"") + ']');
        // ZZ1A at 14:05:30 is stored, yet a at 14:05 later counts as a duplicate of it.
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(present.records)), 2);

        const QsoImportBatch batch = QsoJsonImport::read(json);
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(batch.records)), added);
        QCOMPARE(batch.importedMessage(added), message);
    }

    void importFiles()
    {
        // A missing file is reported without reading anything.
        QCOMPARE(QsoImportFile::read(_dir->filePath(u"missing.json"_s)).error, u"File not found"_s);
        QFile big(_dir->filePath(u"big.adi"_s));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 50 × 1024 × 1024 = 52,428,800 bytes, shown as "52.4 MB" in the error; anything over the
        // 32 MB limit returns no bytes.
        QVERIFY(big.resize(50 * 1024 * 1024));
        big.close();
        const QsoImportFile::Content content = QsoImportFile::read(big.fileName());
        QVERIFY(content.bytes.isEmpty());
        QCOMPARE(content.error, u"File too large to import: 52.4 MB (at most 32 MB)"_s);
    }

private:
    // Kept in an optional so init can make a fresh folder for each test.
    std::optional<QTemporaryDir> _dir;
};

QTEST_GUILESS_MAIN(QsoImportTest)
#include "QsoImportTest.moc"

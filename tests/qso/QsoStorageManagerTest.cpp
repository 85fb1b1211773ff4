/*
 * Checks QsoStorageManager against a real log file in a fresh temporary folder for each test. It
 * covers the exact bytes written, the load order, how fields and timestamps are read, the refusal
 * to write over a log that could not be read, position-checked update and delete, duplicate
 * handling on import, the saved-record listener, and write failures. The manager is one shared
 * instance, so init points it at the new folder, clears its listener and fixes the clock before
 * each test, and cleanup undoes the folder and the clock. writeLog and logBytes bypass the manager
 * to plant and inspect exact file contents.
 */
#include "core/Clock.h"
#include "qso/QsoStorageManager.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime fixedNow(QDate(2026, 5, 10), QTime(12, 0, 0));

QsoRecord contact(const QString& callsign, const QString& qsoDate, const QString& timeOn,
                  const QString& satellite = u"ISS"_s)
{
    QsoRecord record;
    record.callsign = callsign;
    record.satellite = satellite;
    record.qsoDate = qsoDate;
    record.timeOn = timeOn;
    record.mode = u"FM"_s;
    record.grid = u"JN58"_s;
    record.myCallsign = u"OE1XYZ"_s;
    record.myGrid = u"JN88"_s;
    record.timestamp = *QsoDateTime::fromIsoText(u"2025-01-01T09:00:00.000"_s);
    return record;
}

QStringList callsigns(const QList<QsoRecord>& records)
{
    QStringList names;
    for (const QsoRecord& record : records)
        names.append(record.callsign);
    return names;
}

// A small element in the stored form, with fields left out.
QByteArray element(const QByteArray& callsign, const QByteArray& qsoDate, const QByteArray& timeOn,
                   const QByteArray& more = {})
{
    // Every element gets the same timestamp, so records whose date or time cannot be read sort by
    // it. The extra text is spliced in before the closing brace and must start with a comma.
    return R"({"callsign":")" + callsign + R"(","qsoDate":")" + qsoDate + R"(","timeOn":")" + timeOn +
           R"(","timestamp":"2024-06-01T10:00:00.000")" + more + '}';
}

}  // namespace

class QsoStorageManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void missingFileThenExactBytes();
    void loadSortsNewestFirst();
    void textFieldsMissingOrNull();
    void missingTimestampIsNowAndStoredOnWrite();
    void unreadableLogIsNeverReplaced_data();
    void unreadableLogIsNeverReplaced();
    void updateAndDeleteByPosition_data();
    void updateAndDeleteByPosition();
    void importDuplicates_data();
    void importDuplicates();
    void importOfOnlyDuplicatesLeavesFile();
    void listenerOnlyAfterSave();
    void writeFailureIsReported();

private:
    // The file name the manager is expected to use inside the folder; missingFileThenExactBytes
    // checks _getQsoFile against it.
    QString logPath() const { return _dir->filePath(u"qso_log.json"_s); }
    bool writeLog(const QByteArray& bytes) const;
    QByteArray logBytes() const;

    QsoStorageManager& _store = QsoStorageManager::instance();
    // Held in an optional so init can replace the folder for each test; emplace destroys the
    // previous QTemporaryDir, which removes its folder.
    std::optional<QTemporaryDir> _dir;
};

void QsoStorageManagerTest::init()
{
    _dir.emplace();
    QVERIFY(_dir->isValid());
    QsoStorageManager::setFolderForTesting(_dir->path());
    // Clears any listener a previous test left on the shared instance.
    _store.setOnQsoSaved({});
    Clock::setForTesting(fixedNow);
}

void QsoStorageManagerTest::cleanup()
{
    QsoStorageManager::setFolderForTesting({});
    Clock::resetForTesting();
}

bool QsoStorageManagerTest::writeLog(const QByteArray& bytes) const
{
    QFile file(logPath());
    // Counts as written only if every byte went out.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray QsoStorageManagerTest::logBytes() const
{
    QFile file(logPath());
    // A missing or unopenable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void QsoStorageManagerTest::missingFileThenExactBytes()
{
    QCOMPARE(_store._getQsoFile(), logPath());
    // A missing log gives an empty list and is not an error.
    QVERIFY(QCoro::waitFor(_store.loadQsos()).isEmpty());
    QVERIFY(!_store.lastError().isError());

    QVERIFY(QCoro::waitFor(_store.saveQso(contact(u"DL1AB"_s, u"20250131"_s, u"14:30:00"_s))));
    const QByteArray first =
        R"({"callsign":"DL1AB","satellite":"ISS","qsoDate":"20250131","timeOn":"14:30:00","mode":"FM",)"
        R"("grid":"JN58","txBand":"","txFreq":"","rxBand":"","rxFreq":"","myCallsign":"OE1XYZ","myGrid":"JN88",)"
        R"("timestamp":"2025-01-01T09:00:00.000"})"_ba;
    // A single record is written as a compact one-element list, with keys in fixed order and empty
    // fields as "".
    QCOMPARE(logBytes(), '[' + first + ']');

    // An older contact saved later still goes first in the file.
    QsoRecord second = contact(u"ÖE3ÄB"_s, u"20241231"_s, u"23:59:59"_s, u"SO-50"_s);
    second.txFreq = u"145.850"_s;
    // A UTC timestamp with 5 ms is written with .005 and a Z.
    second.timestamp = QsoDateTime::fromDateTime(QDateTime(QDate(2025, 1, 2), QTime(8, 0, 0, 5), Qt::UTC));
    QVERIFY(QCoro::waitFor(_store.saveQso(second)));
    // The non-ASCII callsign is stored as raw UTF-8.
    QCOMPARE(logBytes(),
             R"([{"callsign":"ÖE3ÄB","satellite":"SO-50","qsoDate":"20241231","timeOn":"23:59:59","mode":"FM",)"
             R"("grid":"JN58","txBand":"","txFreq":"145.850","rxBand":"","rxFreq":"","myCallsign":"OE1XYZ",)"
             R"("myGrid":"JN88","timestamp":"2025-01-02T08:00:00.005Z"},)"_ba +
                 first + ']');
    // No temporary file is left beside the log.
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{u"qso_log.json"_s});
}

void QsoStorageManagerTest::loadSortsNewestFirst()
{
    // Fallback records sort by their timestamp (2024-06-01T10:00).
    QVERIFY(writeLog('[' + element("OLD", "20230101", "10:00:00") + ',' + element("FOURDIGITS", "20250101", "1430") +
                     ',' + element("NEW", "20250301", "14:05") + ',' + element("NEWER", "20250301", "14:05:01") + ',' +
                     element("HYPHENS", "2025-03-01", "14:05") + ',' + element("ROLLED", "20250230", "00:00") + ']'));
    // 30 February is 2 March, after NEWER.
    QCOMPARE(callsigns(QCoro::waitFor(_store.loadQsos())),
             (QStringList{u"ROLLED"_s, u"NEWER"_s, u"NEW"_s, u"FOURDIGITS"_s, u"HYPHENS"_s, u"OLD"_s}));
}

void QsoStorageManagerTest::textFieldsMissingOrNull()
{
    // One element has a null txFreq, no mode and a text rxFreq; null and missing both come back as
    // an empty string.
    QVERIFY(writeLog('[' + element("A", "20250101", "10:00", R"(,"txFreq":null,"rxFreq":"435.1")") + ']'));
    const QList<QsoRecord> records = QCoro::waitFor(_store.loadQsos());
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].txFreq, QString());
    QCOMPARE(records[0].mode, QString());
    QCOMPARE(records[0].rxFreq, u"435.1"_s);
}

void QsoStorageManagerTest::missingTimestampIsNowAndStoredOnWrite()
{
    // This element has no timestamp at all.
    QVERIFY(writeLog(R"([{"callsign":"A","qsoDate":"20250101","timeOn":"10:00"}])"));
    // The clock reads 12:00 at load, so the missing timestamp becomes that time.
    QCOMPARE(QCoro::waitFor(_store.loadQsos()).at(0).timestamp.toIsoText(), u"2026-05-10T12:00:00.000"_s);

    // Saving another record rewrites the file, storing A with the timestamp it was given on load.
    QVERIFY(QCoro::waitFor(_store.saveQso(contact(u"B"_s, u"20250102"_s, u"10:00"_s))));
    // Moving the clock a day on shows whether A's timestamp was stored or is worked out again on
    // each load.
    Clock::setForTesting(fixedNow.addDays(1));
    const QList<QsoRecord> records = QCoro::waitFor(_store.loadQsos());
    // B's date, 2025-01-02, is newer than A's 2025-01-01, so A comes second.
    QCOMPARE(records.at(1).callsign, u"A"_s);
    QCOMPARE(records.at(1).timestamp.toIsoText(), u"2026-05-10T12:00:00.000"_s);
}

void QsoStorageManagerTest::unreadableLogIsNeverReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("named");

    const QByteArray good = element("A", "20250101", "10:00");
    // Entries are numbered from 1 in the message, so the third element is entry 3.
    QTest::newRow("number in txFreq of the third")
        << '[' + good + ',' + good + ',' + element("C", "20250101", "10:00", R"(,"txFreq":145.9)") + ']'
        << int(QsoLogError::Kind::NotText) << u"entry 3 holds a number under \"txFreq\""_s;
    QTest::newRow("boolean in grid") << '[' + element("A", "20250101", "10:00", R"(,"grid":false)") + ']'
                                     << int(QsoLogError::Kind::NotText)
                                     << u"entry 1 holds a true/false value under \"grid\""_s;
    // The list holds 42 where an object should be.
    QTest::newRow("element not an object")
        << '[' + good + ",42]" << int(QsoLogError::Kind::NotObject) << u"entry 2 is not a QSO record"_s;
    QTest::newRow("object, not a list") << good << int(QsoLogError::Kind::NotArray) << u"list of QSOs"_s;
    // Only the first 40 bytes of an element follow the bracket, so the JSON ends in the middle of
    // the text.
    QTest::newRow("cut short") << '[' + good.left(40) << int(QsoLogError::Kind::NotJson) << u"not valid JSON"_s;
    QTest::newRow("empty file") << QByteArray() << int(QsoLogError::Kind::NotJson) << u"not valid JSON"_s;
    // The parser rejects a byte that cannot occur in UTF-8 as invalid JSON.
    QTest::newRow("not UTF-8") << "[{\"callsign\":\"\xff\"}]"_ba << int(QsoLogError::Kind::NotJson)
                               << u"not valid JSON"_s;
}

void QsoStorageManagerTest::unreadableLogIsNeverReplaced()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, named);

    QVERIFY(writeLog(bytes));
    const QsoRecord record = contact(u"DL1AB"_s, u"20250131"_s, u"14:30:00"_s);

    // A failed load gives an empty list and records the kind of failure in lastError.
    QVERIFY(QCoro::waitFor(_store.loadQsos()).isEmpty());
    QCOMPARE(int(_store.lastError().kind), kind);
    // Every writing call refuses afterwards, so the records that could not be read are never
    // replaced.
    QVERIFY(QCoro::waitFor(_store.saveQso(record)) == false);
    QVERIFY(_store.lastError().isUnreadableLog());
    QVERIFY(QCoro::waitFor(_store.updateQso(0, record, record)) == false);
    QVERIFY(QCoro::waitFor(_store.deleteQso(0, record)) == false);
    QCOMPARE(QCoro::waitFor(_store.importQsos({record})), 0);
    // The planted bytes must still be in the file, unchanged.
    QCOMPARE(logBytes(), bytes);

    const QString message = _store.lastError().message();
    // The message comes from the last refused call and must name the path and the problem found.
    QVERIFY2(message.startsWith(u"The QSO log at "_s + logPath() + u" could not be read and was left untouched"_s),
             qPrintable(message));
    QVERIFY2(message.contains(named), qPrintable(message));
}

void QsoStorageManagerTest::updateAndDeleteByPosition_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shownCallsign");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("after");

    // The log is C (newest), B, A.
    const QStringList untouched{u"C"_s, u"B"_s, u"A"_s};
    for (const bool deleting : {false, true}) {
        const char* op = deleting ? "delete" : "update";
        // Each row passes a position and the record the list showed there; a position out of
        // range, such as -1 or 3, is refused.
        QTest::addRow("%s -1", op) << deleting << -1 << u"C"_s << false << untouched;
        QTest::addRow("%s at count", op) << deleting << 3 << u"A"_s << false << untouched;
        // Position 1 holds B, but the caller claims to show A there, so the call is refused even
        // though A exists.
        QTest::addRow("%s, another record now there", op) << deleting << 1 << u"A"_s << false << untouched;
        // Position 1 with B as the shown record succeeds: delete removes B, and update replaces it
        // with a copy named EDITED.
        QTest::addRow("%s the middle", op)
            << deleting << 1 << u"B"_s << true
            << (deleting ? QStringList{u"C"_s, u"A"_s} : QStringList{u"C"_s, u"EDITED"_s, u"A"_s});
    }
}

void QsoStorageManagerTest::updateAndDeleteByPosition()
{
    QFETCH(bool, deleting);
    QFETCH(int, index);
    QFETCH(QString, shownCallsign);
    QFETCH(bool, done);
    QFETCH(QStringList, after);

    QVERIFY(QCoro::waitFor(_store.importQsos({contact(u"A"_s, u"20250101"_s, u"10:00"_s),
                                              contact(u"B"_s, u"20250102"_s, u"10:00"_s),
                                              contact(u"C"_s, u"20250103"_s, u"10:00"_s)})) == 3);
    const QByteArray before = logBytes();
    const QList<QsoRecord> shown = QCoro::waitFor(_store.loadQsos());
    // Every shownCallsign in the rows exists, so find_if never reaches end().
    const QsoRecord& shownRecord =
        *std::find_if(shown.begin(), shown.end(), [&](const QsoRecord& r) { return r.callsign == shownCallsign; });

    QsoRecord edited = shownRecord;
    edited.callsign = u"EDITED"_s;
    // Both calls take the position and the record as last seen; update also takes the new version.
    const bool answer = deleting ? QCoro::waitFor(_store.deleteQso(index, shownRecord))
                                 : QCoro::waitFor(_store.updateQso(index, shownRecord, edited));
    QCOMPARE(answer, done);
    // A refusal is reported as RecordNotFound, and a success leaves lastError at None.
    QCOMPARE(_store.lastError().kind, done ? QsoLogError::Kind::None : QsoLogError::Kind::RecordNotFound);
    QCOMPARE(callsigns(QCoro::waitFor(_store.loadQsos())), after);
    // A refused call must leave the file byte for byte as it was.
    if (!done)
        QCOMPARE(logBytes(), before);
}

void QsoStorageManagerTest::importDuplicates_data()
{
    QTest::addColumn<QList<QsoRecord>>("incoming");
    QTest::addColumn<int>("added");

    // Stored: DL1AB, 20250131, 14:30:05, ISS.
    QTest::newRow("seconds differ") << QList{contact(u"DL1AB"_s, u"20250131"_s, u"14:30:59"_s)} << 0;
    // A time without seconds also matches the same minute.
    QTest::newRow("minutes only") << QList{contact(u"DL1AB"_s, u"20250131"_s, u"14:30"_s)} << 0;
    // Callsigns are compared with case, so dl1ab is a new contact.
    QTest::newRow("callsign case differs") << QList{contact(u"dl1ab"_s, u"20250131"_s, u"14:30:05"_s)} << 1;
    // The same station and time on another satellite is a new contact.
    QTest::newRow("satellite differs") << QList{contact(u"DL1AB"_s, u"20250131"_s, u"14:30:05"_s, u"AO-91"_s)} << 1;
    // Records within one import are also checked against each other, so only one of the two G0ABC
    // records is added.
    QTest::newRow("twice in one import") << QList{contact(u"G0ABC"_s, u"20250131"_s, u"15:00:01"_s),
                                                  contact(u"G0ABC"_s, u"20250131"_s, u"15:00:02"_s)}
                                         << 1;
}

void QsoStorageManagerTest::importDuplicates()
{
    QFETCH(QList<QsoRecord>, incoming);
    QFETCH(int, added);

    // Stores the record that the rows above are compared against.
    QVERIFY(QCoro::waitFor(_store.saveQso(contact(u"DL1AB"_s, u"20250131"_s, u"14:30:05"_s))));
    QCOMPARE(QCoro::waitFor(_store.importQsos(incoming)), added);
    QCOMPARE(QCoro::waitFor(_store.loadQsos()).size(), 1 + added);
}

void QsoStorageManagerTest::importOfOnlyDuplicatesLeavesFile()
{
    // A file as another writer left it: not in our order, spaced, with an
    // unknown key. Only a write would change it.
    const QByteArray bytes = "[\n  " + element("A", "20240101", "10:00") + ",\n  " +
                             element("B", "20250101", "10:00:30", R"(,"note":"x")") + "\n]\n";
    QVERIFY(writeLog(bytes));
    const QDateTime modified = QFileInfo(logPath()).lastModified();

    const QList<QsoRecord> again = QCoro::waitFor(_store.loadQsos());
    // Importing the records just loaded adds nothing and is not an error.
    QCOMPARE(QCoro::waitFor(_store.importQsos(again)), 0);
    QVERIFY(!_store.lastError().isError());
    // With nothing added, no write happens: the spacing, order and unknown key the other writer
    // left stay as they were, and the modification time is unchanged.
    QCOMPARE(logBytes(), bytes);
    QCOMPARE(QFileInfo(logPath()).lastModified(), modified);
}

void QsoStorageManagerTest::listenerOnlyAfterSave()
{
    QList<QsoRecord> heard;
    int replacedCalls = 0;
    // setOnQsoSaved keeps one listener; this first one is replaced on the next line and must never
    // be called.
    _store.setOnQsoSaved([&](const QsoRecord&) { ++replacedCalls; });
    _store.setOnQsoSaved([&](const QsoRecord& record) { heard.append(record); });

    const QsoRecord record = contact(u"DL1AB"_s, u"20250131"_s, u"14:30:05"_s);
    QVERIFY(QCoro::waitFor(_store.saveQso(record)));
    // A successful save calls the listener once, with the record saved.
    QCOMPARE(heard, QList{record});

    QsoRecord edited = record;
    edited.mode = u"SSB"_s;
    // Update, import and delete succeed here but must not call the listener.
    QVERIFY(QCoro::waitFor(_store.updateQso(0, record, edited)));
    QCOMPARE(QCoro::waitFor(_store.importQsos({contact(u"G0ABC"_s, u"20250131"_s, u"15:00"_s)})), 1);
    QVERIFY(QCoro::waitFor(_store.deleteQso(0, QCoro::waitFor(_store.loadQsos()).at(0))));

    // Plants an unreadable log so that the next save fails.
    QVERIFY(writeLog("[42]"));
    QVERIFY(!QCoro::waitFor(_store.saveQso(record)));
    QCOMPARE(heard.size(), 1);
    // Only the one successful save reached the listener, and the replaced listener never ran.
    QCOMPARE(replacedCalls, 0);
}

void QsoStorageManagerTest::writeFailureIsReported()
{
    // A plain file where the folder should be: nothing can be written in it.
    QFile blocker(_dir->filePath(u"Documents"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file is given as the folder, so the log file cannot be created inside it.
    QsoStorageManager::setFolderForTesting(blocker.fileName());

    QVERIFY(!QCoro::waitFor(_store.saveQso(contact(u"DL1AB"_s, u"20250131"_s, u"14:30:05"_s))));
    QCOMPARE(_store.lastError().kind, QsoLogError::Kind::WriteFailed);
    // The message names the full log path inside that folder.
    QVERIFY(_store.lastError().message().startsWith(u"The QSO log at "_s + blocker.fileName() +
                                                    u"/qso_log.json could not be written"_s));
}

QTEST_GUILESS_MAIN(QsoStorageManagerTest)
#include "QsoStorageManagerTest.moc"

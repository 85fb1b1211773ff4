/*
 * Runs the log-writer helper again and again under KillLoop, with a longest life of 30 ms set on
 * the loop, and after each kill checks that the log on disk parses and matches one whole round of
 * edits. The test seeds 300 records whose txFreq is "0". After each kill it reads what the helper
 * printed and which round the file holds, then carries that round into the next check through
 * fileRound. The folder override is set before the seeding import and cleared at the end.
 */
#include "KillLoop.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int recordCount = 300;

// Lists each record's txFreq in order. The writer stores its round number there, so this list
// shows which rounds the file contains.
QStringList markersOf(const QList<QsoRecord>& records)
{
    QStringList markers;
    for (const QsoRecord& record : records)
        markers.append(record.txFreq);
    return markers;
}

}  // namespace

// A process writing the log is killed at random moments; whatever the moment,
// the log afterwards is whole: the list before the write or the list after.
class QsoLogKillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLeavesOldOrNewLog();
};

void QsoLogKillTest::killedWriterLeavesOldOrNewLog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QsoStorageManager::setFolderForTesting(dir.path());
    QList<QsoRecord> records;
    for (int i = 0; i < recordCount; ++i) {
        QsoRecord record;
        record.callsign = u"DL%1AB"_s.arg(i);
        record.satellite = u"ISS"_s;
        record.qsoDate = u"20250101"_s;
        // Each record gets its own minute, 00:00 to 04:59, on one date. The newest-first order is
        // therefore the same before and after every edit, since an edit only touches txFreq.
        record.timeOn = QTime(0, 0).addSecs(60 * i).toString(u"HH:mm:ss"_s);
        record.grid = u"JN58td"_s;
        record.txFreq = u"0"_s;
        record.myGrid = u"JN88"_s;
        record.timestamp = QsoDateTime::fromDateTime(QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        records.append(record);
    }
    // importQsos answers with the number of records added; all 300 differ in callsign and time, so
    // none is dropped as a duplicate.
    QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(records)), recordCount);
    const QString path = QsoStorageManager::instance()._getQsoFile();

    qint64 fileRound = 0;
    int insideRound = 0, newerThanReported = 0;
    KillLoop loop;
    loop.program = QStringLiteral(QSO_LOG_WRITER);
    loop.arguments = {dir.path()};
    loop.longestLifeMs = 30;
    loop.run([&](int kill, const QByteArray& printed) {
        const KilledRounds::Report report = KilledRounds::read(printed, fileRound);
        insideRound += report.insideRound;
        const QsoLogFile::Content content = QsoLogFile::read(path);
        QVERIFY2(!content.error.isError(), qPrintable(content.error.message()));
        QList<QsoRecord> sorted = content.records;
        // Sorted the way loadQsos orders them for the writer, so position i here is the record
        // that the writer's rounds edit at round modulo 300 equal to i.
        QsoStorageManager::sortNewestFirst(sorted);
        const QStringList markers = markersOf(sorted);
        const std::optional<qint64> held = KilledRounds::roundHeld(markers, report);
        if (!held)  // shows the difference
            QCOMPARE(markers, KilledRounds::markersAfter(report.finished, recordCount));
        QVERIFY2(held, qPrintable(u"kill %1"_s.arg(kill)));
        newerThanReported += *held > report.finished;  // killed between the rename and the report
        // The round found becomes the starting point for reading the output after the next kill.
        fileRound = *held;
    });
    qInfo("%d kills, %lld rounds written; %d kills inside a round (read, write, rename), %d of them after the rename",
          loop.kills, fileRound, insideRound, newerThanReported);
    QsoStorageManager::setFolderForTesting({});
}

QTEST_GUILESS_MAIN(QsoLogKillTest)
#include "QsoLogKillTest.moc"

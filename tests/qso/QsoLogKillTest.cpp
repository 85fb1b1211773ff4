#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"

#include <QCoroTask>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int recordCount = 300;
constexpr int killCount = 200;

// txFreq of each position after `round` rounds of QsoLogWriter: the latest
// round that wrote that position, or 0.
QStringList markersAfter(qint64 round)
{
    QStringList markers;
    for (qint64 index = 0; index < recordCount; ++index) {
        const qint64 last = round < index ? 0 : round - (round - index) % recordCount;
        markers.append(QString::number(last));
    }
    return markers;
}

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
        record.timeOn = QTime(0, 0).addSecs(60 * i).toString(u"HH:mm:ss"_s);
        record.grid = u"JN58td"_s;
        record.txFreq = u"0"_s;
        record.myGrid = u"JN88"_s;
        record.timestamp = QsoDateTime::fromDateTime(QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        records.append(record);
    }
    QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().importQsos(records)), recordCount);
    const QString path = QsoStorageManager::instance()._getQsoFile();

    qint64 fileRound = 0;
    int kills = 0, filesChecked = 0, insideRound = 0, newerThanReported = 0;
    while (kills < killCount) {
        QProcess writer;
        writer.start(QStringLiteral(QSO_LOG_WRITER), {dir.path()});
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead());
        QCOMPARE(writer.readLine().trimmed(), "ready");
        QThread::usleep(QRandomGenerator::global()->bounded(30'000));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        ++kills;

        qint64 reported = fileRound;
        bool killedInsideRound = false;
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            killedInsideRound = line.startsWith("begin ");
            if (!killedInsideRound)
                reported = line.toLongLong();
        }
        insideRound += killedInsideRound;
        const QsoLogFile::Content content = QsoLogFile::read(path);
        QVERIFY2(!content.error.isError(), qPrintable(content.error.message()));
        QList<QsoRecord> sorted = content.records;
        QsoStorageManager::sortNewestFirst(sorted);
        const QStringList markers = markersOf(sorted);
        if (markers == markersAfter(reported + 1)) {
            ++newerThanReported;  // killed between the rename and the report
            fileRound = reported + 1;
        } else {
            QCOMPARE(markers, markersAfter(reported));
            fileRound = reported;
        }
        ++filesChecked;
    }
    qInfo("%d kills, %d files checked, %lld rounds written; %d kills inside a round (read, write, rename),"
          " %d of them after the rename",
          kills, filesChecked, fileRound, insideRound, newerThanReported);
    QsoStorageManager::setFolderForTesting({});
}

QTEST_GUILESS_MAIN(QsoLogKillTest)
#include "QsoLogKillTest.moc"

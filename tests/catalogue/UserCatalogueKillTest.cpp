#include "KillLoop.h"
#include "catalogue/UserCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int satelliteCount = 200;
constexpr qint64 firstNorad = 90000;
}  // namespace

// A process changing My Satellites is killed at random moments; whatever the
// moment, the next start reads the whole list as it was before the change
// or after it: never a torn file, an empty list or none at all.
class UserCatalogueKillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLeavesOldOrNewCatalogue()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"satellites.json"_s);
        {
            QList<UserCatalogue::Named> named;
            for (int p = 0; p < satelliteCount; ++p)
                named.append({firstNorad + p, u"Kill-%1-0"_s.arg(p), p + 1});
            UserCatalogue catalogue(path);
            const UserCatalogue::Added added = catalogue.addAll(named);
            QCOMPARE(added.failure, QString());
            QCOMPARE(added.added, satelliteCount);
        }

        qint64 fileRound = 0;
        int insideRound = 0;
        KillLoop loop;
        loop.program = QStringLiteral(ORBIQA_KILL_HELPER);
        loop.arguments = {path};
        loop.run([&](int kill, const QByteArray& printed) {
            const KilledRounds::Report report = KilledRounds::read(printed, fileRound);
            insideRound += report.insideRound;
            QVERIFY2(QFile::exists(path), qPrintable(u"kill %1: the file is gone"_s.arg(kill)));
            // Read as the next start reads it, which also clears what an
            // interrupted save left beside the file.
            const UserCatalogue reopened(path);
            QVERIFY2(reopened.problems().isEmpty(), qPrintable(reopened.problems().join(u"; "_s)));
            QCOMPARE(reopened.satellites().size(), satelliteCount);
            QStringList markers;
            for (int p = 0; p < satelliteCount; ++p) {
                const UserSatellite& satellite = reopened.satellites().at(p);
                QCOMPARE(satellite.noradId, firstNorad + p);
                QCOMPARE(satellite.name.section(u'-', 0, 1), u"Kill-%1"_s.arg(p));
                markers.append(satellite.name.section(u'-', 2));
            }
            const std::optional<qint64> held = KilledRounds::roundHeld(markers, report);
            if (!held)  // shows the difference
                QCOMPARE(markers, KilledRounds::markersAfter(report.finished, satelliteCount));
            QVERIFY2(held, qPrintable(u"kill %1"_s.arg(kill)));
            fileRound = *held;
        });
        QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{u"satellites.json"_s});
        qInfo("%d kills, %lld rounds written, %d kills inside a round", loop.kills, fileRound, insideRound);
    }
};

QTEST_GUILESS_MAIN(UserCatalogueKillTest)
#include "UserCatalogueKillTest.moc"

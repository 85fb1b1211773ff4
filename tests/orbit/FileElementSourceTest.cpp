/*
 * Tests element files and their use ahead of the service. ElementFileReader splits file text into
 * sets, named or not, and into problems tagged with line numbers. FileElementSource imports a file
 * into the ElementStore with origin File and asks the wrapped ElementSource only for satellites
 * the file did not cover. CountingSource plays the wrapped source and counts its calls. The import
 * test sets the virtual clock and resets it at its end.
 */
#include "core/Clock.h"
#include "orbit/FileElementSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString issLine1 = QStringLiteral("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927");
const QString issLine2 = QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
const QString ao7Line1 = QStringLiteral("1 07530U 74089B   26340.50000000 -.00000029  00000-0  10000-3 0  9999");
const QString ao7Line2 = QStringLiteral("2 07530 101.9000 300.0000 0012000 100.0000 260.0000 12.53650000 20007");

// Stands for N2YO: counts what it is asked and has nothing.
class CountingSource : public ElementSource
{
public:
    int asked = 0;
    // It never has elements. Its message includes the name, so a test can see which satellite
    // reached it.
    QCoro::Task<Result> elementsFor(qint64, QString name, QObject*) override
    {
        ++asked;
        co_return Result{std::nullopt, QStringLiteral("no elements for ") + name};
    }
    // It never has a set at hand, so anything atHand returns came from the store.
    std::optional<TwoLineElements> atHand(qint64) const override { return std::nullopt; }
};

}  // namespace

// Element files as the bulletins publish them: every set that reads is
// kept, every one that does not is named by its line, and a satellite the
// file covers costs no request.
class FileElementSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsSetsAndNamesTheLinesItSkips()
    {
        const QByteArray file = ("AO-7\r\n" + ao7Line1 + "\r\n" + ao7Line2 + "\r\n" +  // three-line form
                                 issLine1 + "\n" + issLine2 + "\n" +                    // two-line form
                                 "0 BROKEN\n" + issLine1.left(68) + "8\n" + issLine2 + "\n" +  // bad checksum
                                 issLine1 + "\n" +                                     // first line alone
                                 "\n" + issLine2 + "\n")                               // second line alone
                                    .toUtf8();
        const ElementFileReader::Content content = ElementFileReader::read(file);
        // The broken set is dropped together with its second line, so only AO-7 and the two-line
        // ISS set remain.
        QCOMPARE(content.sets.size(), 2);
        QCOMPARE(content.sets[0].name, QStringLiteral("AO-7"));
        QCOMPARE(content.sets[0].elements.catalogueNumber, 7530);
        // A set in two-line form has no name.
        QCOMPARE(content.sets[1].name, QString());
        QCOMPARE(content.sets[1].elements.catalogueNumber, 25544);
        QCOMPARE(content.problems.size(), 3);
        // Only the line prefix is pinned; the wording of the checksum problem is not.
        QVERIFY2(content.problems[0].startsWith(QStringLiteral("line 7: ")), qPrintable(content.problems[0]));
        QCOMPARE(content.problems[1], QStringLiteral("line 9: a first element line without its second"));
        QCOMPARE(content.problems[2], QStringLiteral("line 11: a second element line without a first"));
    }

    void aSatelliteFromTheFileNeedsNoRequest()
    {
        QTemporaryDir dir;
        Clock::setForTesting(QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC));
        QFile file(dir.filePath(QStringLiteral("amsat.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("AO-7\n" + ao7Line1 + "\n" + ao7Line2 + "\n").toUtf8());
        file.close();
        ElementStore store(dir.filePath(QStringLiteral("elements.json")));
        CountingSource service;
        FileElementSource source(store, service);

        // Import reports how many sets were stored, per-line problems and a failure text for the
        // whole file.
        const FileElementSource::Import imported = source.import(file.fileName());
        QCOMPARE(imported.stored, 1);
        QVERIFY(imported.problems.isEmpty());
        QVERIFY(imported.failure.isEmpty());
        QCOMPARE(store.entry(7530)->origin, ElementStore::Origin::File);

        // Weeks later, still from the file: the operator decides when it is renewed.
        Clock::advanceForTesting(30LL * 24 * 3600 * 1000);
        const auto ao7 = QCoro::waitFor(source.elementsFor(7530, QStringLiteral("AO-7"), nullptr));
        QVERIFY(ao7.elements);
        QCOMPARE(ao7.elements->catalogueNumber, 7530);
        QVERIFY(source.atHand(7530));
        // The service was never asked, so a set from the file is not due.
        QCOMPARE(service.asked, 0);

        // Other satellites are asked of the service, and the origin survives a restart.
        const auto iss = QCoro::waitFor(source.elementsFor(25544, QStringLiteral("ISS"), nullptr));
        QVERIFY(!iss.elements);
        QCOMPARE(iss.message, QStringLiteral("no elements for ISS"));
        QCOMPARE(service.asked, 1);
        // A new store reads the same file and still sees origin File.
        QCOMPARE(ElementStore(dir.filePath(QStringLiteral("elements.json"))).entry(7530)->origin,
                 ElementStore::Origin::File);
        // Reset so later tests see the normal clock.
        Clock::resetForTesting();
    }

    void anUnreadableFileSaysWhy()
    {
        QTemporaryDir dir;
        ElementStore store(dir.filePath(QStringLiteral("elements.json")));
        CountingSource service;
        FileElementSource source(store, service);
        // A missing file stores nothing and says why in failure.
        const FileElementSource::Import missing = source.import(dir.filePath(QStringLiteral("nothing.txt")));
        QCOMPARE(missing.stored, 0);
        QVERIFY(missing.failure.contains(QStringLiteral("could not be read")));
    }
};

QTEST_GUILESS_MAIN(FileElementSourceTest)
#include "FileElementSourceTest.moc"

#include "fixtures/TempDataHome.h"
#include "catalogue/SatelliteData.h"
#include "catalogue/UserCatalogue.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "core/Clock.h"
#include "fixtures/TempSettings.h"
#include "settings/Settings.h"
#include "sources/DataSources.h"
#include "sources/ui/ElementFileImport.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray ao7 = "AO-7\n"
                       "1 07530U 74089B   26340.50000000 -.00000029  00000-0  10000-3 0  9999\n"
                       "2 07530 101.9000 300.0000 0012000 100.0000 260.0000 12.53650000 20007\n";

const QByteArray mySat = "MySat-1\n"
                         "1 99001U 24001A   26340.50000000 -.00000029  00000-0  10000-3 0  9992\n"
                         "2 99001  97.4000 300.0000 0012000 100.0000 260.0000 15.10000000 20005\n";
// Named like a built-in satellite, then one without a name.
const QByteArray clashing = "iss\n"
                            "1 99002U 24001B   26340.50000000 -.00000029  00000-0  10000-3 0  9993\n"
                            "2 99002  97.4000 310.0000 0012000 100.0000 260.0000 15.10000000 20007\n"
                            "1 99003U 24001B   26340.50000000 -.00000029  00000-0  10000-3 0  9994\n"
                            "2 99003  97.4000 310.0000 0012000 100.0000 260.0000 15.10000000 20008\n";

// Passes computed here, in a data folder of their own, at a fixed moment;
// and the operator's element file in a folder of its own.
class ComputedHere
{
public:
    ComputedHere()
    {
        _settings.openStore();
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
        Clock::setForTesting(QDateTime(QDate(2026, 12, 7), QTime(12, 0), Qt::UTC));
    }
    ~ComputedHere() { Clock::resetForTesting(); }

    QString elementFile(const QByteArray& content) const
    {
        QFile file(_dir.filePath(QStringLiteral("amsat.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("element file not written");
        return file.fileName();
    }

private:
    const TempDataHome _dataHome;
    TempSettings _settings;
    QTemporaryDir _dir;
};

}  // namespace

// An element file loaded on the settings page: its satellites' passes are
// computed here with no request at all (no N2YO server and no key exist in
// this test), and the page says what was loaded and what was skipped.
class ElementFileImportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesFromTheFileNeedNoService()
    {
        const ComputedHere here;
        const QString file = here.elementFile(ao7 + "1 99999U broken line\n");

        const std::shared_ptr<DataSources> sources = DataSources::shared();
        ElementFileImport import;
        import.importFile(file);
        QCOMPARE(import.outcome(), QStringLiteral("1 element set loaded from amsat.txt; 1 set skipped:\n"
                                                  "line 4: a first element line without its second"));

        const PassSource::Query query{2, 52.52, 13.40, 0, QStringLiteral("AO-7")};
        const QList<PassRecord> passes = QCoro::waitFor(sources->passes()->radioPasses(query, nullptr));
        QVERIFY(passes.size() >= 4);
    }

    // "Import Element File…" in My Satellites: every named set whose number
    // is new becomes a satellite, with its passes computed here at once; the
    // rest are counted or named with their line.
    void importAddsNamedSatellites()
    {
        const ComputedHere here;
        const QString file = here.elementFile(mySat + ao7 + clashing + "1 99999U broken line\n");

        const std::shared_ptr<DataSources> sources = DataSources::shared();
        ElementFileImport import(ElementFileImport::Adds::Satellites);
        QSignalSpy added(&import, &ElementFileImport::satellitesAdded);
        import.importFile(file);
        QCOMPARE(import.outcome(), QStringLiteral("1 satellite added from amsat.txt, 1 already known; 3 sets skipped:\n"
                                                  "line 7: \"ISS\" is the name of a built-in satellite\n"
                                                  "line 10: no name for NORAD 99003 (its elements are loaded)\n"
                                                  "line 12: a first element line without its second"));
        QCOMPARE(added.size(), 1);
        QCOMPARE(SatelliteData::satelliteNames().last(), QStringLiteral("MySat-1"));

        const PassSource::Query query{2, 52.52, 13.40, 0, QStringLiteral("MySat-1")};
        QVERIFY(QCoro::waitFor(sources->passes()->radioPasses(query, nullptr)).size() >= 4);
    }

    // Added by number, a satellite's passes come from N2YO like a built-in one's.
    void satelliteAddedByNumberAsksN2yo()
    {
        const TempDataHome dataHome;
        N2YOTestEnvironment env;
        const QDateTime now(QDate(2026, 12, 7), QTime(12, 0), Qt::UTC);
        env.server.setNow(now);
        Clock::setForTesting(now);
        QCOMPARE(UserCatalogue::instance().add({99001, QStringLiteral("MySat-1"), std::nullopt, {}}), std::nullopt);
        const PassSource::Query query{2, 52.52, 13.40, 0, QStringLiteral("MySat-1")};
        const QList<PassRecord> passes = QCoro::waitFor(DataSources::shared()->passes()->radioPasses(query, nullptr));
        QVERIFY(!passes.isEmpty());
        QCOMPARE(env.server.requestPaths().size(), 1);
        QVERIFY(env.server.requestPaths().first().startsWith("/rest/v1/satellite/radiopasses/99001/"));
    }
};

QTEST_MAIN(ElementFileImportTest)
#include "ElementFileImportTest.moc"

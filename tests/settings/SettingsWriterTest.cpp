#include "core/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "fixtures/NotifierLog.h"
#include "fixtures/TempSettings.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsWriter.h"

#include <QtTest>

namespace K = SettingsKeys;

class TestSettingsWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotifierLog> _log;

    void listen() { _log = std::make_unique<NotifierLog>(NotifierLog::Writes::Record); }
    QStringList& events() { return _log->events; }

    static QStringList saveOrder()
    {
        QStringList keys{K::defaultEmail, K::defaultGridLocation, K::defaultCallsign, K::minPassAngle, K::n2yoApiKey};
        for (const QString& name : SatelliteData::satelliteNames())
            keys << QStringLiteral("sat_") + name;
        keys << K::notifEnabled << K::notifSoundEnabled << K::notifVibrationEnabled << K::notifMinutesBefore
             << K::gridHuntingEnabled << K::placeWorkedGrids << K::placeCoverageCircles << K::placeGridLines
             << K::darkModeEnabled;
        return keys;
    }

private Q_SLOTS:
    void cleanup()
    {
        _log.reset();
        isDarkMode = false;
    }

    void saveWritesEveryKeyInOrderThenFiresTheNotifiers()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        listen();
        SettingsForm form;
        form.callsign = QStringLiteral("  dl1abc ");
        form.gridLocation = QStringLiteral(" JN58td ");
        form.apiKey = QStringLiteral(" KEY ");
        form.minutesBefore = 12.9;
        form.darkMode = true;
        form.satellitesEnabled.insert(QStringLiteral("AO-7"), false);
        QVERIFY(QCoro::waitFor(SettingsWriter::save(form)));

        QCOMPARE(events(), (saveOrder() + QStringList{"satellites", "gridHunters", "location", "theme"}));
        QCOMPARE(store.getString(K::defaultCallsign), QStringLiteral("DL1ABC"));
        QCOMPARE(store.getString(K::defaultGridLocation), QStringLiteral("JN58td"));
        QCOMPARE(store.getString(K::n2yoApiKey), QStringLiteral("KEY"));
        QCOMPARE(store.getInt(K::notifMinutesBefore), 12);
        QCOMPARE(store.getBool(QStringLiteral("sat_AO-7")), false);
        QCOMPARE(store.getBool(QStringLiteral("sat_ISS")), true);
        QVERIFY(isDarkMode);

        // Saving again without a change still tells every listener.
        events().clear();
        QVERIFY(QCoro::waitFor(SettingsWriter::save(form)));
        QCOMPARE(events().mid(events().size() - 4), (QStringList{"satellites", "gridHunters", "location", "theme"}));
    }

    void aFailedWriteStopsTheSequenceAndNoNotifierFires()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        listen();
        store.failNextWriteForTesting();
        QVERIFY(!QCoro::waitFor(SettingsWriter::save(SettingsForm{})));
        QVERIFY(events().isEmpty());
        QVERIFY(!store.contains(K::defaultGridLocation));
    }

    void resetEmptiesTheStoreAndWritesFreshValues()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        QVERIFY(QCoro::waitFor(store.setBool(K::firstTimeLaunch, false)));
        QVERIFY(QCoro::waitFor(store.setInt(K::apiHitCounter, 321)));
        QVERIFY(QCoro::waitFor(store.setString(K::lastApiKey, QStringLiteral("K"))));
        QVERIFY(QCoro::waitFor(store.setStringList(K::scheduledNotifications, {QStringLiteral("{}")})));
        QVERIFY(QCoro::waitFor(store.setBool(QStringLiteral("sat_ISS"), false)));
        QVERIFY(QCoro::waitFor(store.setBool(K::darkModeEnabled, true)));
        isDarkMode = true;
        listen();

        QVERIFY(QCoro::waitFor(SettingsWriter::reset()));
        for (const auto& key : {K::firstTimeLaunch, K::apiHitCounter, K::lastApiKey, K::scheduledNotifications})
            QVERIFY2(!store.contains(key), qPrintable(QString(key)));
        QCOMPARE(store.getBool(QStringLiteral("sat_ISS")), true);
        QCOMPARE(store.getString(K::n2yoApiKey), QString());
        QCOMPARE(store.getDouble(K::minPassAngle), 0.0);
        QCOMPARE(store.getInt(K::notifMinutesBefore), 5);
        QCOMPARE(store.getBool(K::darkModeEnabled), false);
        QVERIFY(!isDarkMode);
        QCOMPARE(events().mid(events().size() - 4), (QStringList{"satellites", "gridHunters", "location", "theme"}));

        // What was cleared stays cleared after a restart.
        auto& again = settings.restart();
        QVERIFY(QCoro::waitFor(again.open()));
        QVERIFY(!again.contains(K::firstTimeLaunch));
        QVERIFY(!again.contains(K::lastApiKey));
    }
};

QTEST_GUILESS_MAIN(TestSettingsWriter)
#include "SettingsWriterTest.moc"

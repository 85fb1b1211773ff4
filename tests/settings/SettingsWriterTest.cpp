/*
 * Tests SettingsWriter::save and SettingsWriter::reset against a temporary settings store opened
 * through TempSettings. Most tests start a NotifierLog after their own setup writes, so the
 * recorded events cover only the call under test. They then check the stored values, the exact
 * order of key writes followed by the notifier names, and how many times settings.json is
 * replaced. cleanup drops the log and puts the global isDarkMode back to false, so one test's
 * theme change does not carry into the next.
 */
#include "core/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "fixtures/FileReplaceSpy.h"
#include "fixtures/NotifierLog.h"
#include "fixtures/TempSettings.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

#include <QtTest>

namespace K = Settings;

class TestSettingsWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotifierLog> _log;

    // Records from this point on, so store writes made before the call never appear in events().
    void listen() { _log = std::make_unique<NotifierLog>(NotifierLog::Writes::Record); }
    // Dereferences _log, so call it only after listen() in the same test.
    QStringList& events() { return _log->events; }

    // The whole sequence is compared with QCOMPARE, so any change to the order in which save
    // writes keys fails the test. One sat_ key per satellite name is inserted, in the order
    // satelliteNames() returns them.
    static QStringList saveOrder()
    {
        QStringList keys{K::defaultEmail.key(), K::defaultGridLocation.key(), K::defaultCallsign.key(),
                         K::minPassAngle.key(), K::n2yoApiKey.key()};
        for (const QString& name : SatelliteData::satelliteNames())
            keys << QStringLiteral("sat_") + name;
        keys << K::notifEnabled.key() << K::notifSoundEnabled.key() << K::notifVibrationEnabled.key()
             << K::notifMinutesBefore.key() << K::gridHuntingEnabled.key() << K::placeWorkedGrids.key()
             << K::placeCoverageCircles.key() << K::placeGridLines.key() << K::darkModeEnabled.key()
             << K::computePassesLocally.key() << K::rigHost.key() << K::rigPort.key() << K::vfoArrangement.key()
             << K::uplinkRigHost.key() << K::uplinkRigPort.key() << K::dopplerLinks.key()
             << K::dopplerStepLinearHz.key() << K::dopplerStepFmHz.key() << K::rotatorHost.key() << K::rotatorPort.key()
             << K::rotatorAzimuthMax.key() << K::rotatorElevationMax.key() << K::rotatorTolerance.key()
             << K::rotatorParkAzimuth.key() << K::rotatorParkElevation.key();
        return keys;
    }

private Q_SLOTS:
    // Runs after every test function, whether it passed or failed.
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
        // The padding and case here check the normalisation: the callsign is trimmed and
        // upper-cased, the grid and key only trimmed.
        form.callsign = QStringLiteral("  dl1abc ");
        form.gridLocation = QStringLiteral(" JN58td ");
        form.apiKey = QStringLiteral(" KEY ");
        // Stored as an int, and read back below as 12, not 13.
        form.minutesBefore = 12.9;
        form.darkMode = true;
        form.satellitesEnabled.insert(QStringLiteral("AO-7"), false);
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);

        // Every key write comes first, then the four notifiers in this order.
        QCOMPARE(events(), (saveOrder() + QStringList{"satellites", "gridHunters", "location", "theme"}));
        QCOMPARE(store.getString(K::defaultCallsign.key()), QStringLiteral("DL1ABC"));
        QCOMPARE(store.getString(K::defaultGridLocation.key()), QStringLiteral("JN58td"));
        QCOMPARE(store.getString(K::n2yoApiKey.key()), QStringLiteral("KEY"));
        QCOMPARE(store.getInt(K::notifMinutesBefore.key()), 12);
        QCOMPARE(store.getBool(QStringLiteral("sat_AO-7")), false);
        // ISS was never put in the form, yet it reads true.
        QCOMPARE(store.getBool(QStringLiteral("sat_ISS")), true);
        // The theme notifier sets the global isDarkMode flag.
        QVERIFY(isDarkMode);

        // Saving again without a change still tells every listener.
        events().clear();
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);
        // Only the last four events are checked: the notifiers must fire at the end even when no
        // value changed.
        QCOMPARE(events().mid(events().size() - 4), (QStringList{"satellites", "gridHunters", "location", "theme"}));
    }

    void aSaveAndAResetAreEachOneReplacementOfTheFile()
    {
        TempSettings settings;
        settings.openStore();
        SettingsForm form;
        form.callsign = QStringLiteral("DL1ABC");
        // Cleared before each call, so the count covers only that save or reset: the whole save
        // lands in one replacement of settings.json, not one per key.
        FileReplaceSpy::clear();
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);
        QCOMPARE(FileReplaceSpy::eventsFor(QStringLiteral("settings.json")).size(), 1);

        FileReplaceSpy::clear();
        QVERIFY(QCoro::waitFor(SettingsWriter::reset()));
        QCOMPARE(FileReplaceSpy::eventsFor(QStringLiteral("settings.json")).size(), 1);
    }

    void loadReadsBackWhatSaveWrote()
    {
        TempSettings settings;
        settings.openStore();
        SettingsForm form;
        form.email = QStringLiteral("a@b.cd");
        form.gridLocation = QStringLiteral("JN58td");
        form.callsign = QStringLiteral("DL1ABC");
        form.minPassAngle = 12.5;
        form.apiKey = QStringLiteral("KEY-1234-5678");
        form.satellitesEnabled.insert(QStringLiteral("AO-7"), false);
        form.notificationsEnabled = true;
        form.soundEnabled = false;
        form.vibrationEnabled = false;
        form.minutesBefore = 17;
        form.gridHuntingEnabled = true;
        form.placeWorkedGrids = true;
        form.placeCoverageCircles = true;
        form.placeGridLines = true;
        form.darkMode = true;
        form.computePassesLocally = true;
        // The padded host and port come back trimmed, and the comma decimal in the park azimuth
        // comes back as "12.5".
        form.rigHost = QStringLiteral(" shack ");
        form.uplinkRigPort = QStringLiteral(" 4600 ");
        form.vfoArrangement = QStringLiteral("satellite_mode");
        form.rotatorElevationMax = 180;
        form.rotatorParkAzimuth = QStringLiteral("12,5");
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);

        settings.restart();
        // The store is opened again after the restart, before load reads it.
        settings.openStore();
        const SettingsForm loaded = SettingsForm::load();
        QCOMPARE(loaded.email, form.email);
        QCOMPARE(loaded.gridLocation, form.gridLocation);
        QCOMPARE(loaded.callsign, form.callsign);
        QCOMPARE(loaded.minPassAngle, form.minPassAngle);
        QCOMPARE(loaded.apiKey, form.apiKey);
        QCOMPARE(loaded.satellitesEnabled.value(QStringLiteral("AO-7")), false);
        QCOMPARE(loaded.satellitesEnabled.value(QStringLiteral("ISS")), true);
        // The loaded map has 50 entries although the form set only AO-7.
        QCOMPARE(loaded.satellitesEnabled.size(), 50);
        QCOMPARE(loaded.notificationsEnabled, true);
        QCOMPARE(loaded.soundEnabled, false);
        QCOMPARE(loaded.vibrationEnabled, false);
        QCOMPARE(loaded.minutesBefore, 17.0);
        QCOMPARE(loaded.gridHuntingEnabled, true);
        QCOMPARE(loaded.placeWorkedGrids, true);
        QCOMPARE(loaded.placeCoverageCircles, true);
        QCOMPARE(loaded.placeGridLines, true);
        QCOMPARE(loaded.darkMode, true);
        QCOMPARE(loaded.computePassesLocally, true);
        QCOMPARE(loaded.rigHost, QStringLiteral("shack"));
        QCOMPARE(loaded.uplinkRigPort, QStringLiteral("4600"));
        QCOMPARE(loaded.vfoArrangement, QStringLiteral("satellite_mode"));
        QCOMPARE(loaded.rotatorElevationMax, 180);
        QCOMPARE(loaded.rotatorParkAzimuth, QStringLiteral("12.5"));
        // The tolerance was never set, so its default must survive the round trip.
        QCOMPARE(loaded.rotatorTolerance, form.rotatorTolerance);
    }

    void aFailedWriteStopsTheSequenceAndNoNotifierFires()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        listen();
        // Makes the very first write fail.
        store.failNextWriteForTesting();
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(SettingsForm{})), SettingsWriter::Outcome::NotSaved);
        QVERIFY(events().isEmpty());
        // Grid location is the second key written, so its absence shows that nothing after the
        // failed write was stored.
        QVERIFY(!store.contains(K::defaultGridLocation.key()));
    }

    void resetEmptiesTheStoreAndWritesFreshValues()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        // These writes happen before listen(), so they add no events.
        QVERIFY(QCoro::waitFor(store.setBool(K::firstTimeLaunch.key(), false)));
        QVERIFY(QCoro::waitFor(store.setInt(K::apiHitCounter.key(), 321)));
        QVERIFY(QCoro::waitFor(store.setString(K::lastApiKey.key(), QStringLiteral("K"))));
        QVERIFY(QCoro::waitFor(store.setStringList(K::scheduledNotifications.key(), {QStringLiteral("{}")})));
        QVERIFY(QCoro::waitFor(store.setBool(QStringLiteral("sat_ISS"), false)));
        QVERIFY(QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true)));
        isDarkMode = true;
        listen();

        QVERIFY(QCoro::waitFor(SettingsWriter::reset()));
        // These four keys are removed outright, not rewritten with defaults.
        for (const auto& key :
             {K::firstTimeLaunch.key(), K::apiHitCounter.key(), K::lastApiKey.key(), K::scheduledNotifications.key()})
            QVERIFY2(!store.contains(key), qPrintable(QString(key)));
        // The remaining keys are rewritten with fresh values: ISS enabled, empty API key, angle 0,
        // 5 minutes, light theme.
        QCOMPARE(store.getBool(QStringLiteral("sat_ISS")), true);
        QCOMPARE(store.getString(K::n2yoApiKey.key()), QString());
        QCOMPARE(store.getDouble(K::minPassAngle.key()), 0.0);
        QCOMPARE(store.getInt(K::notifMinutesBefore.key()), 5);
        QCOMPARE(store.getBool(K::darkModeEnabled.key()), false);
        QVERIFY(!isDarkMode);
        QCOMPARE(events().mid(events().size() - 4), (QStringList{"satellites", "gridHunters", "location", "theme"}));

        // What was cleared stays cleared after a restart.
        auto& again = settings.restart();
        // Credentials load on their own path, so the test waits for them before reading the
        // restarted store.
        QCoro::waitFor(again.waitForCredentials());
        QVERIFY(!again.contains(K::firstTimeLaunch.key()));
        QVERIFY(!again.contains(K::lastApiKey.key()));
    }
};

QTEST_GUILESS_MAIN(TestSettingsWriter)
#include "SettingsWriterTest.moc"

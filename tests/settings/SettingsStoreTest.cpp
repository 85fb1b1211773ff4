/*
 * Exercises SettingsStore through the TempSettings fixture. It covers typed values surviving a
 * restart, and credential keys kept out of the JSON file while a keyring answers. It also covers
 * plain keys moving into the keyring, unreadable or partly readable files being set aside and
 * salvaged, stored values clamped on read, and entries the store cannot interpret staying on disk.
 * Most cases open a store, write through awaited setters, then restart and reopen to see what a
 * fresh start would read. keyAfterOpen and openTwice probe concurrent waits on credentials, and
 * one case runs a helper process without a session bus to stand for a keyring-less run in between.
 */
#include "core/Clock.h"
#include "fixtures/FileReplaceSpy.h"
#include "fixtures/TempSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsForm.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <qt6keychain/keychain.h>

namespace K = Settings;

class TestSettingsStore : public QObject
{
    Q_OBJECT

    static QByteArray fileText(const SettingsStore& store)
    {
        QFile f(store.filePath());
        // An unopenable file yields an empty array, so absence checks against it would pass
        // trivially; the tests pair them with a presence check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QCoro::Task<QString> keyAfterOpen()
    {
        co_await SettingsStore::instance().waitForCredentials();
        // The key is only readable after the credential load completes; an absent key becomes an
        // empty string.
        co_return SettingsStore::instance().getString(K::n2yoApiKey.key()).value_or(QString());
    }

    static QCoro::Task<QStringList> openTwice()
    {
        auto first = keyAfterOpen();
        auto second = keyAfterOpen();
        // QCoro tasks run eagerly up to their first suspension, so both callers are parked in
        // waitForCredentials at once. Awaiting the second first checks that a later waiter is
        // neither left hanging nor given an empty key while the first is still pending.
        const QString seenBySecond = co_await second;
        const QString seenByFirst = co_await first;
        co_return QStringList{seenByFirst, seenBySecond};
    }

private Q_SLOTS:
    void freshInstallationDefaults()
    {
        TempSettings settings;
        settings.openStore();
        // With no sat_ entries stored, all 50 satellites count as enabled.
        QCOMPARE(Settings::enabledSatellites().size(), 50);
        QCOMPARE(Settings::defaultGridLocation.value(), QString());
        QCOMPARE(Settings::notifEnabled.value(), false);
        QCOMPARE(Settings::notifSoundEnabled.value(), true);
        QCOMPARE(Settings::notifVibrationEnabled.value(), true);
        QCOMPARE(Settings::notifMinutesBefore.value(), 5);
        QCOMPARE(Settings::minPassAngle.value(), 0.0);
        QCOMPARE(Settings::darkModeEnabled.value(), false);
        // stored() is empty here, which tells the default apart from an explicitly saved 0.0.
        QVERIFY(!Settings::minPassAngle.stored().has_value());
    }

    void valuesKeepTheirTypesAcrossARestart()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        // 2^60 + 1 needs 61 significant bits while a double holds 53, so stored as a JSON number
        // it would come back as 2^60.
        const qint64 big = (qint64(1) << 60) + 1;  // would round as a JSON double
        QVERIFY(QCoro::waitFor(store.setString(QStringLiteral("s"), QStringLiteral("JN58td"))));
        QVERIFY(QCoro::waitFor(store.setBool(QStringLiteral("b"), false)));
        QVERIFY(QCoro::waitFor(store.setInt(QStringLiteral("i"), big)));
        QVERIFY(QCoro::waitFor(store.setDouble(QStringLiteral("d"), 0.0)));
        // The empty string checks that blank list elements survive rather than being dropped.
        QVERIFY(QCoro::waitFor(store.setStringList(QStringLiteral("l"), {QStringLiteral("a"), QString()})));

        auto& again = settings.restart();
        QCoro::waitFor(again.waitForCredentials());
        QCOMPARE(again.getString(QStringLiteral("s")), QStringLiteral("JN58td"));
        QCOMPARE(again.getBool(QStringLiteral("b")), false);
        QCOMPARE(again.getInt(QStringLiteral("i")), big);
        QCOMPARE(again.getDouble(QStringLiteral("d")), 0.0);
        QCOMPARE(again.getStringList(QStringLiteral("l")), QStringList({QStringLiteral("a"), QString()}));
        // A value read as another type is absent to that reader.
        QVERIFY(!again.getInt(QStringLiteral("d")).has_value());
        QVERIFY(!again.getBool(QStringLiteral("s")).has_value());
    }

    void storedFalseDisablesASatelliteAndRemovalEnablesIt()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        // A satellite is disabled by a false bool under "sat_" plus its name, dropping the count
        // from 50 to 49 while the remaining order stays intact, with ISS still first.
        QVERIFY(QCoro::waitFor(store.setBool(QStringLiteral("sat_AO-7"), false)));
        auto enabled = Settings::enabledSatellites();
        QCOMPARE(enabled.size(), 49);
        QVERIFY(!enabled.contains(QStringLiteral("AO-7")));
        QCOMPARE(enabled.first(), QStringLiteral("ISS"));
        // Removing the entry, rather than storing true, brings back the default of enabled.
        QVERIFY(QCoro::waitFor(store.remove(QStringLiteral("sat_AO-7"))));
        QCOMPARE(Settings::enabledSatellites().size(), 50);
    }

    void credentialsStayOutOfTheFileWhileAKeyringAnswers()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        // In this process a keyring answers, so credentials are not meant to go to the file.
        QVERIFY(!store.usesFileForCredentials());
        const QString key = QStringLiteral("ABCDEF-GHIJKL-MNOPQR-1234");
        QVERIFY(QCoro::waitFor(store.setString(K::n2yoApiKey.key(), key)));
        QVERIFY(QCoro::waitFor(store.setString(K::lastApiKey.key(), key)));
        // The list of keys used today counts as a credential too, so neither of its entries may
        // reach the file.
        QVERIFY(QCoro::waitFor(store.setStringList(K::usedApiKeysToday.key(), {key, QStringLiteral("other")})));
        QVERIFY(QCoro::waitFor(store.setString(K::defaultCallsign.key(), QStringLiteral("DL1ABC"))));

        const QByteArray text = fileText(store);
        // This presence check proves the file was written and read, so the absence checks after it
        // mean something.
        QVERIFY(text.contains("DL1ABC"));
        QVERIFY(!text.contains(key.toUtf8()));
        QVERIFY(!text.contains("other"));

        // After the restart the key and the list can only come from the keyring, since the file
        // never held them.
        auto& again = settings.restart();
        QCoro::waitFor(again.waitForCredentials());
        QCOMPARE(again.getString(K::n2yoApiKey.key()), key);
        QCOMPARE(again.getStringList(K::usedApiKeysToday.key()), QStringList({key, QStringLiteral("other")}));
    }

    void everyCallerWaitingForTheKeyringSeesTheKey()
    {
        TempSettings settings;
        QVERIFY(QCoro::waitFor(settings.openStore().setString(K::n2yoApiKey.key(), QStringLiteral("KEY-7"))));
        // The restart leaves a fresh instance that has not yet read the keyring, so openTwice
        // races the credential load.
        settings.restart();
        // Both callers start before the keychain has answered; both must see the key.
        QCOMPARE(QCoro::waitFor(openTwice()), (QStringList{QStringLiteral("KEY-7"), QStringLiteral("KEY-7")}));
    }

    void aPlainKeyInTheFileWinsOverTheKeyringAndMovesThere()
    {
        TempSettings settings;
        QVERIFY(QCoro::waitFor(settings.openStore().setString(K::n2yoApiKey.key(), QStringLiteral("OLDER-KEY"))));
        // An earlier installation, or a run without a Secret Service, left a
        // plain copy: it was written after the keyring's.
        settings.restart();
        // The written file replaces what the store left, with a plain key that stands for one
        // saved later than the keyring copy, plus an ordinary entry.
        QVERIFY(settings.writeFile("{\"n2yo_api_key\":{\"type\":\"string\",\"value\":\"NEWER-PLAIN-KEY\"}, "
                                   "\"default_email\":{\"type\":\"string\",\"value\":\"a@b.cd\"}}"));

        auto& store = settings.openStore();
        // The plain key wins over the older keyring copy and is readable at once, without waiting
        // for credentials.
        QCOMPARE(store.getString(K::n2yoApiKey.key()), QStringLiteral("NEWER-PLAIN-KEY"));
        // Opening the store moves the plain key out of the file but keeps the ordinary entry.
        QVERIFY(!fileText(store).contains("NEWER-PLAIN-KEY"));
        QVERIFY(fileText(store).contains("a@b.cd"));
        auto& again = settings.restart();
        QCoro::waitFor(again.waitForCredentials());
        // The keyring now holds the newer key, so it survives a restart with nothing left in the
        // file.
        QCOMPARE(again.getString(K::n2yoApiKey.key()), QStringLiteral("NEWER-PLAIN-KEY"));
    }

    // The run in between goes without any Secret Service, in a process of its own.
    void runsWithoutAKeyringNeitherLoseANewKeyNorBringBackAResetOne()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        QVERIFY(QCoro::waitFor(store.setString(K::n2yoApiKey.key(), QStringLiteral("KEY-A"))));
        QVERIFY(QCoro::waitFor(store.setString(K::lastApiKey.key(), QStringLiteral("KEY-A"))));
        QVERIFY(QCoro::waitFor(store.setStringList(K::usedApiKeysToday.key(), {QStringLiteral("KEY-A")})));
        settings.restart();
        // The helper gets the settings folder, the keyring service name and a command, with a bus
        // address that leads nowhere. It counts as successful only if it exits normally with code
        // 0 within 60 seconds.
        auto runWithoutKeyring = [&](const QStringList& args) {
            QProcess helper;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/no-bus"));
            helper.setProcessEnvironment(env);
            helper.start(QStringLiteral(ORBIQA_KEYRING_HELPER), QStringList{settings.path(), settings.service()} + args);
            return helper.waitForFinished(60000) && helper.exitStatus() == QProcess::NormalExit &&
                   helper.exitCode() == 0;
        };

        // A keyring-less run saves KEY-B, which must have gone to the file; the next start with a
        // keyring reads KEY-B over the keyring's KEY-A and moves it out of the file.
        QVERIFY(runWithoutKeyring({QStringLiteral("save-key"), QStringLiteral("KEY-B")}));
        auto& withB = settings.openStore();
        QCOMPARE(withB.getString(K::n2yoApiKey.key()), QStringLiteral("KEY-B"));
        QVERIFY(!fileText(withB).contains("KEY-B"));
        settings.restart();

        QVERIFY(runWithoutKeyring({QStringLiteral("reset")}));
        // Two starts in a row check that the reset done without a keyring is not undone by KEY-A,
        // or by the last-used and used-today entries, coming back from the keyring.
        for (int run = 0; run < 2; ++run) {
            auto& afterReset = settings.openStore();
            QCOMPARE(afterReset.getString(K::n2yoApiKey.key()).value_or(QString()), QString());
            QVERIFY(!afterReset.contains(K::lastApiKey.key()));
            QVERIFY(!afterReset.contains(K::usedApiKeysToday.key()));
            settings.restart();
        }
    }

    void unreadableFileIsSetAsideAndTheStoreStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The garbage row starts with a zero byte and a byte that is not valid UTF-8.
        QTest::newRow("garbage") << QByteArray("\x00\xff not json", 13);
        // The file breaks off inside its first entry, so no whole entry can be salvaged.
        QTest::newRow("truncated") << QByteArray("{\"dark_mode_enabled\":{\"type\":\"bool\",\"val");
        // Valid JSON whose root is not an object is treated as unreadable too.
        QTest::newRow("array") << QByteArray("[1,2,3]");
    }

    void unreadableFileIsSetAsideAndTheStoreStartsEmpty()
    {
        QFETCH(QByteArray, content);
        TempSettings settings;
        QVERIFY(settings.writeFile(content));

        auto& store = settings.openStore();
        QVERIFY(!store.contains(K::darkModeEnabled.key()));
        // A non-empty setAsidePath reports that the bad file was moved aside, and the aside copy
        // must hold the exact original bytes.
        QVERIFY(!store.setAsidePath().isEmpty());
        QFile aside(store.setAsidePath());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        // The store works on from defaults.
        QVERIFY(QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true)));
        QCOMPARE(store.getBool(K::darkModeEnabled.key()), true);
    }

    void whatATruncatedFileStillHoldsIsSalvaged()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        QVERIFY(QCoro::waitFor(store.setString(K::defaultCallsign.key(), QStringLiteral("DL1ABC"))));
        QVERIFY(QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true)));
        QVERIFY(QCoro::waitFor(store.setString(K::defaultGridLocation.key(), QStringLiteral("JN58td"))));
        const QByteArray whole = fileText(store);
        // Cut inside the last entry of the file.
        settings.restart();
        // Cutting before the last "value" leaves the final entry without a value. The grid locator
        // was written last, so of three entries the callsign and the dark-mode flag remain.
        QVERIFY(settings.writeFile(whole.left(whole.lastIndexOf("\"value\""))));

        auto& again = settings.openStore();
        QVERIFY(!again.setAsidePath().isEmpty());
        QVERIFY(QFile::exists(again.setAsidePath()));
        // Every entry but the cut one is back (the file keeps keys in order).
        const auto salvaged = [&](SettingsStore& s) {
            return s.contains(K::defaultCallsign.key()) + s.contains(K::darkModeEnabled.key()) +
                   s.contains(K::defaultGridLocation.key());
        };
        QCOMPARE(salvaged(again), 2);
        // ...and written at once: the next start is no first run.
        settings.restart();
        auto& third = settings.openStore();
        // The salvaged entries were rewritten as a readable file, so the third start sets nothing
        // aside and still finds both of them.
        QVERIFY(third.setAsidePath().isEmpty());
        QCOMPARE(salvaged(third), 2);
    }

    // A value JSON cannot carry (1e999) makes Qt refuse the whole file; it
    // costs only its own entry, wherever it stands.
    void oneUnreadableValueCostsOnlyItsEntry()
    {
        TempSettings settings;
        QVERIFY(settings.writeFile("{\"default_callsign\":{\"type\":\"string\",\"value\":\"DL1ABC\"},\n"
                                   "\"min_pass_angle\":{\"type\":\"double\",\"value\":1e999},\n"
                                   "\"dark_mode_enabled\":{\"type\":\"bool\",\"value\":true}}"));
        auto& store = settings.openStore();
        QVERIFY(!store.setAsidePath().isEmpty());
        // One entry is skipped and counted, while the entries on both sides of it are kept.
        QCOMPARE(store.skippedEntries(), 1);
        QCOMPARE(store.getString(K::defaultCallsign.key()), QStringLiteral("DL1ABC"));
        QCOMPARE(store.getBool(K::darkModeEnabled.key()), true);
        QVERIFY(!store.contains(K::minPassAngle.key()));
    }

    void handWrittenFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        // An empty optional in a row means the value must be rejected rather than converted.
        QTest::addColumn<std::optional<qint64>>("counter");
        const QByteArray start = "{\"api_hit_counter\":{\"type\":\"int\",\"value\":";
        QTest::newRow("whole number as a JSON number") << start + "900}}" << std::optional<qint64>(900);
        // An int written as text is accepted, the same as a JSON number.
        QTest::newRow("whole number as text") << start + "\"900\"}}" << std::optional<qint64>(900);
        QTest::newRow("negative JSON number") << start + "-3}}" << std::optional<qint64>(-3);
        // 9.5 is rejected, not truncated to 9.
        QTest::newRow("fraction") << start + "9.5}}" << std::optional<qint64>();
        // 1e300 is a whole-valued double but far outside the qint64 range, so it is rejected.
        QTest::newRow("beyond exact doubles") << start + "1e300}}" << std::optional<qint64>();
        // A leading UTF-8 byte-order mark does not make the file unreadable.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + start + "7}}" << std::optional<qint64>(7);
    }

    void handWrittenFilesAreRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<qint64>, counter);
        TempSettings settings;
        QVERIFY(settings.writeFile(file));
        auto& store = settings.openStore();
        // These files are readable, so none of them is set aside, even when the counter is
        // rejected.
        QVERIFY(store.setAsidePath().isEmpty());
        QCOMPARE(store.getInt(QStringLiteral("api_hit_counter")), counter);
    }

    void anUnreadableFileThatCannotBeSetAsideIsNeverOverwritten()
    {
        TempSettings settings;
        const QByteArray damaged("{\"default_callsign\":{\"type\":\"string\",\"val");
        QVERIFY(settings.writeFile(damaged));
        // Every name the store would set the file aside under is taken.
        Clock::setForTesting(QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC));
        const QString stem = QStringLiteral("settings.json.unreadable-20250301120000");
        QDir folder(settings.path());
        QVERIFY(folder.mkdir(stem));
        for (int n = 1; n < 100; ++n)
            QVERIFY(folder.mkdir(stem + u'-' + QString::number(n)));

        auto& store = settings.openStore();
        Clock::resetForTesting();
        // A setAsidePath equal to filePath signals that the file could not be moved and stayed
        // where it was.
        QCOMPARE(store.setAsidePath(), store.filePath());
        // Writes are then refused, so the damaged bytes stay on disk unchanged.
        QVERIFY(!QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true)));
        QFile f(store.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), damaged);
    }

    void theFirstFileIsOwnerOnlyFromTheMomentItAppears()
    {
        TempSettings settings;
        // Events are cleared so that the first recorded replace belongs to the file's creation.
        FileReplaceSpy::clear();
        QVERIFY(QCoro::waitFor(settings.openStore().setString(K::defaultCallsign.key(), QStringLiteral("DL1ABC"))));
        const auto events = FileReplaceSpy::eventsFor(QStringLiteral("settings.json"));
        QVERIFY(!events.isEmpty());
        // The mask 077 selects the group and other permission bits, which must already be zero on
        // the first replace, so the file never appears with wider access.
        QCOMPARE(events.first().mode & 077, mode_t(0));
    }

    void storedValuesAreBroughtIntoRangeWhenRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVariant>("expected");
        // Builds a file with a single entry of the given key, type and raw JSON value.
        auto entry = [](const char* key, const char* type, const QByteArray& value) -> QByteArray {
            return "{\"" + QByteArray(key) + "\":{\"type\":\"" + type + "\",\"value\":" + value + "}}";
        };
        // The angle is clamped into the range 0 to 90: 1e308 reads as 90 and -1e308 as 0.
        QTest::newRow("angle 1e308") << entry("min_pass_angle", "double", "1e308") << QVariant(90.0);
        QTest::newRow("angle -1e308") << entry("min_pass_angle", "double", "-1e308") << QVariant(0.0);
        QTest::newRow("angle in range") << entry("min_pass_angle", "double", "45.5") << QVariant(45.5);
        // The 64-bit extremes are given as text so they stay exact; minutes are clamped into the
        // range 1 to 240, so 0 reads as 1.
        QTest::newRow("minutes 2^63-1") << entry("notif_minutes_before", "int", "\"9223372036854775807\"")
                                        << QVariant(240);
        QTest::newRow("minutes -2^63") << entry("notif_minutes_before", "int", "\"-9223372036854775808\"")
                                       << QVariant(1);
        QTest::newRow("minutes 0") << entry("notif_minutes_before", "int", "\"0\"") << QVariant(1);
        QTest::newRow("minutes in range") << entry("notif_minutes_before", "int", "\"17\"") << QVariant(17);
        // Overlong strings are cut on load, the callsign to 32 characters and the locator to 64.
        QTest::newRow("callsign of 200000 characters")
            << entry("default_callsign", "string", '"' + QByteArray(200000, 'K') + '"') << QVariant(QString(32, u'K'));
        QTest::newRow("locator of 100000 characters")
            << entry("default_grid_location", "string", '"' + QByteArray(100000, 'J') + '"')
            << QVariant(QString(64, u'J'));
    }

    void storedValuesAreBroughtIntoRangeWhenRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVariant, expected);
        TempSettings settings;
        QVERIFY(settings.writeFile(file));
        settings.openStore();
        // The row's file holds exactly one key, which selects the accessor to check.
        if (file.contains("min_pass_angle"))
            QCOMPARE(Settings::minPassAngle.value(), expected.toDouble());
        else if (file.contains("notif_minutes_before"))
            QCOMPARE(Settings::notifMinutesBefore.value(), expected.toInt());
        else if (file.contains("default_callsign"))
            QCOMPARE(SettingsForm::load().callsign, expected.toString());
        else
            QCOMPARE(SettingsForm::load().gridLocation, expected.toString());
    }

    void mistypedEntriesAreUnreadableButStayOnDisk()
    {
        TempSettings settings;
        // "a" has a string where a bool belongs, "b" has text that is not a number, "c" has a list
        // with a number in it, "d" is not an entry object, and "e" is valid.
        QVERIFY(settings.writeFile("{\"a\":{\"type\":\"bool\",\"value\":\"yes\"},\"b\":{\"type\":\"int\",\"value\":"
                                   "\"12x\"}, \"c\":{\"type\":\"stringList\",\"value\":[\"ok\",3]},\"d\":7, "
                                   "\"e\":{\"type\":\"double\",\"value\":2.5}}"));
        auto& store = settings.openStore();
        QVERIFY(!store.getBool(QStringLiteral("a")));
        QVERIFY(!store.getInt(QStringLiteral("b")));
        // The number 3 inside the string list is read as the text "3".
        QCOMPARE(store.getStringList(QStringLiteral("c")), (QStringList{"ok", "3"}));
        QCOMPARE(store.getDouble(QStringLiteral("e")), 2.5);

        // Another write leaves every one of them on disk as it was.
        QVERIFY(QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true)));
        const QJsonObject root = QJsonDocument::fromJson(fileText(store)).object();
        QCOMPARE(root.value(QStringLiteral("a")).toObject().value(QStringLiteral("value")),
                 QJsonValue(QStringLiteral("yes")));
        QCOMPARE(root.value(QStringLiteral("b")).toObject().value(QStringLiteral("value")),
                 QJsonValue(QStringLiteral("12x")));
        QCOMPARE(root.value(QStringLiteral("c")).toObject().value(QStringLiteral("value")),
                 QJsonValue(QJsonArray{QStringLiteral("ok"), 3}));
        QCOMPARE(root.value(QStringLiteral("d")), QJsonValue(7));
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application object, which the store alone does not need.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "SettingsStoreTest.moc"

/*
 * Exercises pass-reminder scheduling in the NotificationService singleton against a throwaway
 * settings store and a pinned clock. Each test schedules, lists or cancels reminders by waiting on
 * the service's coroutines. It then checks both the returned list and the raw string list stored
 * under the scheduled-notifications key. init opens a fresh store, resets the service and fixes
 * the clock before every test, and cleanup undoes all three, so no reminder or time carries over
 * between tests. Several tests write the store or its file directly to stand in for older records,
 * broken entries, foreign types or an unwritable file.
 */
#include "fixtures/TempSettings.h"
#include "core/Clock.h"
#include "notifications/NotificationService.h"
#include "settings/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Every reminder time is derived from this instant. For example, an AOS of kNow + 5 min with the
// default 5 minutes before gives a notification time of exactly kNow.
const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0));

NotificationService& service()
{
    return NotificationService::instance();
}

// Blocks until the service answers whether it accepted the reminder. Duration, flags and the three
// angles are fixed, and minutesBefore defaults to 5.
bool schedule(const QString& name, const QDateTime& aos, int minutesBefore = 5)
{
    return QCoro::waitFor(service().schedulePassNotification(aos, QStringLiteral("10m 0s"), true, false, minutesBefore,
                                                             10.0, 200.0, 45.0, name));
}

QList<ScheduledNotification> listed()
{
    return QCoro::waitFor(service().getScheduledNotifications());
}

void cancel(const QString& id)
{
    QCoro::waitFor(service().cancelNotification(id));
}

// Reads the stored strings directly, bypassing the service, with a missing key read as an empty
// list, so tests can check what was persisted apart from what is listed.
QStringList stored()
{
    return SettingsStore::instance().getStringList(Settings::scheduledNotifications.key()).value_or(QStringList{});
}

QStringList names(const QList<ScheduledNotification>& list)
{
    QStringList result;
    for (const auto& n : list)
        result << n.satelliteName;
    return result;
}

// Builds a record the way the service identifies one, with the generated id for name and AOS and a
// notification time 300 s before AOS. Tests use it to seed the store directly and to cancel by the
// same id.
ScheduledNotification reminder(const QString& name, const QDateTime& aos)
{
    const int id = NotificationService::_generateNotificationId(name, aos);
    return {QString::number(id), name, aos, aos.addSecs(-300), 30.0, 90.0, 270.0, QStringLiteral("8m 2s"), 5};
}

}  // namespace

class NotificationServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;

private Q_SLOTS:
    // The store is opened before the service is reset, so the service starts from this test's
    // empty store.
    void init()
    {
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        service().resetForTesting();
        Clock::setForTesting(kNow);
    }

    void cleanup()
    {
        service().resetForTesting();
        Clock::resetForTesting();
        _settings.reset();
    }

    // AOS kNow + 3 min minus 5 minutes gives a notification time of kNow − 2 min, already past.
    // The reminder is refused and the key is not even created.
    void refusesAReminderWhoseTimeHasPassed()
    {
        QVERIFY(!schedule(QStringLiteral("ISS"), kNow.addSecs(3 * 60)));
        QVERIFY(!SettingsStore::instance().contains(Settings::scheduledNotifications.key()));
        QVERIFY(listed().isEmpty());
    }

    // AOS kNow + 5 min puts the notification time at exactly kNow, which is still accepted. The
    // stored string must equal the listed entry's own JSON.
    void schedulesAReminderDueExactlyNow()
    {
        const QDateTime aos = kNow.addSecs(5 * 60);
        QVERIFY(schedule(QStringLiteral("ISS"), aos));
        const auto list = listed();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].notificationTime, kNow);
        QCOMPARE(list[0].aosTime, aos);
        QCOMPARE(list[0].id, QString::number(NotificationService::_generateNotificationId(QStringLiteral("ISS"), aos)));
        QCOMPARE(list[0].minutesBefore, 5);
        QCOMPARE(list[0].duration, QStringLiteral("10m 0s"));
        QCOMPARE(stored(), QStringList{list[0].toJson()});
    }

    // NaN has no JSON number form, so the first angle makes scheduling fail and the store stays
    // empty.
    void refusesAnglesJsonCannotHold()
    {
        const bool scheduled = QCoro::waitFor(service().schedulePassNotification(
            kNow.addSecs(3600), QStringLiteral("N/A"), true, false, 5, qQNaN(), 200.0, 45.0, QStringLiteral("ISS")));
        QVERIFY(!scheduled);
        QVERIFY(stored().isEmpty());
    }

    // The reminders are scheduled out of order but listed by AOS, FIRST before LATER.
    void listsByAosAndDropsPassesThatBegan()
    {
        const QDateTime first = kNow.addSecs(20 * 60);
        QVERIFY(schedule(QStringLiteral("LATER"), kNow.addSecs(60 * 60)));
        QVERIFY(schedule(QStringLiteral("FIRST"), first));
        QCOMPARE(names(listed()), (QStringList{"FIRST", "LATER"}));
        QCOMPARE(stored().size(), 2);

        // At its AOS the pass has begun: gone from the list and from the store,
        // though its LOS is still ahead.
        Clock::setForTesting(first);
        QCOMPARE(names(listed()), QStringList{"LATER"});
        QCOMPARE(stored().size(), 1);
        QVERIFY(stored()[0].contains(QStringLiteral("LATER")));
    }

    void idIsTheSameInEveryRun_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("aosMs");
        QTest::addColumn<int>("id");
        // 32-bit FNV-1a of name + epoch milliseconds, worked out independently.
        QTest::newRow("ISS") << "ISS" << qint64(1741183440000) << 2033993457;
        QTest::newRow("punctuation") << "SO-50 (SaudiSat-1C)" << qint64(1700000000123) << 997907543;
        QTest::newRow("non-ASCII") << "ÉÑ" << qint64(1) << 46780556;
    }

    void idIsTheSameInEveryRun()
    {
        QFETCH(QString, name);
        QFETCH(qint64, aosMs);
        QFETCH(int, id);
        QCOMPARE(NotificationService::_generateNotificationId(name, QDateTime::fromMSecsSinceEpoch(aosMs)), id);
    }

    // Restarting settings, reopening the store, resetting and initializing the service stands in
    // for a new run. The id depends only on name and AOS, so rescheduling the same pass with 10
    // minutes replaces the reminder and keeps its id.
    void sameIdAfterARestart()
    {
        const QDateTime aos = kNow.addSecs(3600);
        QVERIFY(schedule(QStringLiteral("AO-91"), aos));
        const QString before = listed().at(0).id;

        _settings->restart();
        _settings->openStore();
        service().resetForTesting();
        QCoro::waitFor(service().initialize());
        QCOMPARE(listed().size(), 1);  // the reminder outlived the run
        QVERIFY(schedule(QStringLiteral("AO-91"), aos, 10));
        const auto list = listed();
        QCOMPARE(list.size(), 1);  // replaced, not doubled
        QCOMPARE(list[0].id, before);
        QCOMPARE(list[0].minutesBefore, 10);
    }

    // The same satellite within 60 s either way counts as one pass: −1 s and +60 s keep one
    // reminder, while 61 s makes two. Another name at the same AOS is always a separate pass.
    void aPassKeepsOneReminderWhicheverSourceTimedIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offsetSecs");
        QTest::addColumn<int>("reminders");
        // Found through N2YO, then computed here a second earlier.
        QTest::newRow("the same pass a second earlier") << "ISS" << -1 << 1;
        QTest::newRow("the same pass a minute later") << "ISS" << 60 << 1;
        QTest::newRow("a pass 61 s later") << "ISS" << 61 << 2;
        QTest::newRow("another satellite at the same time") << "SO-50" << 0 << 2;
    }

    // The first scheduling is always ISS at kNow + 1 h with 5 minutes. The second uses 10 minutes,
    // which is how the newer one is found below.
    void aPassKeepsOneReminderWhicheverSourceTimedIt()
    {
        QFETCH(QString, name);
        QFETCH(int, offsetSecs);
        QFETCH(int, reminders);
        const QDateTime first = kNow.addSecs(3600);
        const QDateTime second = first.addSecs(offsetSecs);
        QVERIFY(schedule(QStringLiteral("ISS"), first));
        QVERIFY(schedule(name, second, 10));
        const auto list = listed();
        QCOMPARE(list.size(), reminders);
        QCOMPARE(stored().size(), reminders);
        // The newer scheduling is the one kept.
        const auto newest =
            std::find_if(list.cbegin(), list.cend(), [&](const auto& r) { return r.minutesBefore == 10; });
        QVERIFY(newest != list.cend());
        QCOMPARE(newest->aosTime, second);
        QCOMPARE(newest->satelliteName, name);
    }

    void cancelRemovesEveryRecordOfItsId()
    {
        // Stores written before a pass kept one reminder hold a record per scheduling.
        const QDateTime aos = kNow.addSecs(3600);
        // Two ISS records share one id and differ only in minutesBefore. Cancelling that id must
        // take both and leave SO-50.
        ScheduledNotification again = reminder(QStringLiteral("ISS"), aos);
        again.minutesBefore = 10;
        const QStringList start{reminder(QStringLiteral("ISS"), aos).toJson(), again.toJson(),
                                reminder(QStringLiteral("SO-50"), aos).toJson()};
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setStringList(Settings::scheduledNotifications.key(), start)));
        cancel(again.id);
        QCOMPARE(names(listed()), QStringList{"SO-50"});
    }

    // Ids that do not parse whole as an integer match no record. The stored list must stay
    // unchanged, string for string.
    void cancelWithATextThatIsNoNumberRemovesNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("word") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing letters") << "12ab";
        QTest::newRow("fraction") << "1.5";
    }

    void cancelWithATextThatIsNoNumberRemovesNothing()
    {
        QFETCH(QString, id);
        QVERIFY(schedule(QStringLiteral("ISS"), kNow.addSecs(3600)));
        const QStringList before = stored();
        cancel(id);
        QCOMPARE(stored(), before);
        QCOMPARE(listed().size(), 1);
    }

    // The broken entry lacks most fields, so it is never listed, yet it keeps its place in the
    // store through scheduling, cancelling and expiry.
    void anUnreadableEntryCostsNoReadableOne()
    {
        const QString broken = QStringLiteral(R"({"id":"7","satelliteName":"RS-44"})");
        const QStringList start{reminder(QStringLiteral("A"), kNow.addSecs(1000)).toJson(), broken,
                                reminder(QStringLiteral("B"), kNow.addSecs(2000)).toJson(),
                                reminder(QStringLiteral("C"), kNow.addSecs(3000)).toJson()};
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setStringList(Settings::scheduledNotifications.key(), start)));

        QCOMPARE(names(listed()), (QStringList{"A", "B", "C"}));
        QCOMPARE(stored(), start);

        QVERIFY(schedule(QStringLiteral("D"), kNow.addSecs(4000)));
        QCOMPARE(names(listed()), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(stored().mid(0, 4), start);  // kept as they were, the broken one in its place

        cancel(reminder(QStringLiteral("B"), kNow.addSecs(2000)).id);
        QCOMPARE(names(listed()), (QStringList{"A", "C", "D"}));
        QCOMPARE(stored().at(1), broken);
        QCOMPARE(stored().size(), 4);

        // Expiry keeps it too.
        Clock::setForTesting(kNow.addSecs(1000));
        // At kNow + 1000 s, A's pass has begun and A is dropped, so the broken entry moves to
        // index 0.
        QCOMPARE(names(listed()), (QStringList{"C", "D"}));
        QCOMPARE(stored().at(0), broken);
    }

    // Writes the settings file by hand with a number and an object among the strings. The store is
    // restarted first and reopened after, so it reads this file.
    void aListItemThatIsNoTextCostsNoReminder()
    {
        const QString a = reminder(QStringLiteral("A"), kNow.addSecs(1000)).toJson();
        QJsonArray list{a, 3, QJsonObject{{QStringLiteral("id"), 9}}};
        const QJsonObject file{
            {Settings::scheduledNotifications.key(),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("stringList")}, {QStringLiteral("value"), list}}}};
        _settings->restart();
        QVERIFY(_settings->writeFile(QJsonDocument(file).toJson()));
        _settings->openStore();

        QCOMPARE(names(listed()), (QStringList{"A"}));
        QVERIFY(schedule(QStringLiteral("B"), kNow.addSecs(2000)));
        QCOMPARE(names(listed()), (QStringList{"A", "B"}));

        // On disk: both reminders, and the odd items as they were, in their place.
        QFile f(SettingsStore::instance().filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonArray onDisk = QJsonDocument::fromJson(f.readAll())
                                      .object()
                                      .value(Settings::scheduledNotifications.key())
                                      .toObject()
                                      .value(QStringLiteral("value"))
                                      .toArray();
        // The next write keeps the non-text items, at indexes 1 and 2, untouched beside both
        // reminders.
        QCOMPARE(onDisk.size(), 4);
        QCOMPARE(onDisk.at(0).toString(), a);
        QCOMPARE(onDisk.at(1), QJsonValue(3));
        QCOMPARE(onDisk.at(2), QJsonValue(QJsonObject{{QStringLiteral("id"), 9}}));
    }

    // With a folder at the settings file's name, the write fails. Scheduling then reports failure
    // and nothing is listed.
    void aReminderThatCannotBeStoredIsNotClaimed()
    {
        // The settings file cannot be written: its name is taken by a folder.
        QVERIFY(QDir(_settings->path()).mkdir(QStringLiteral("settings.json")));
        QVERIFY(!schedule(QStringLiteral("ISS"), kNow.addSecs(3600)));
        QVERIFY(listed().isEmpty());
    }

    // When the key holds a string rather than a string list, scheduling is refused and the string
    // is left as it was.
    void aStoredValueOfAnotherTypeIsNeverReplaced()
    {
        auto& store = SettingsStore::instance();
        QVERIFY(QCoro::waitFor(store.setString(Settings::scheduledNotifications.key(), QStringLiteral("[…]"))));
        QVERIFY(!schedule(QStringLiteral("ISS"), kNow.addSecs(3600)));
        QVERIFY(listed().isEmpty());
        QCOMPARE(store.getString(Settings::scheduledNotifications.key()), QStringLiteral("[…]"));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(NotificationServiceTest)
#include "NotificationServiceTest.moc"

#include "TestNotificationServer.h"

#include "fixtures/TempSettings.h"
#include "core/Clock.h"
#include "notifications/ui/FallbackNotifier.h"
#include "notifications/NotificationService.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

// Reminders reaching the desktop's notification server on the private test
// bus, in real time: each is set to fire a moment after it is scheduled.
namespace {

constexpr int kLeadMs = 1500;  // room for a busy machine between scheduling and checking
// A reminder due almost at once: a lead of 0 would already lie in the past by the
// time the service compares it with the clock.
constexpr int kSoonMs = 300;

NotificationService& service()
{
    return NotificationService::instance();
}

// A pass whose five-minute reminder fires `leadMs` from now.
QDateTime aosFiringIn(int leadMs)
{
    return QDateTime::currentDateTime().addMSecs(5 * 60 * 1000 + leadMs);
}

bool schedule(const QDateTime& aos, bool sound = true, const QString& name = QStringLiteral("ISS"))
{
    return QCoro::waitFor(service().schedulePassNotification(aos, QStringLiteral("9m 41s"), sound, false, 5, 232.27,
                                                             7.5, 45.0, name));
}

}  // namespace

class ReminderDeliveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;
    FallbackNotifier _fallback;

private Q_SLOTS:
    void initTestCase()
    {
        service().setFallback(&_fallback);
    }

    void init()
    {
        Clock::resetForTesting();
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        service().resetForTesting();
    }

    void cleanup()
    {
        service().resetForTesting();
        _settings.reset();
    }

    void firesAtItsTimeWithTheTextsAndHints_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("body");
        const QString plain = QStringLiteral("AOS in 5 min at %1\nMax Elevation: 45.0°\nAOS: 232.3° / LOS: 7.5°\n"
                                             "Duration: 9m 41s");
        const QString markup = QStringLiteral("<b>AOS in 5 minutes at %1</b>\nMax Elevation: 45.0°\n"
                                              "AOS: 232.3° / LOS: 7.5°\nDuration: 9m 41s");
        QTest::newRow("plain server, sound") << QStringList{"body"} << true << plain;
        QTest::newRow("plain server, silent") << QStringList{"body"} << false << plain;
        QTest::newRow("markup server") << QStringList{"body", "body-markup"} << true << markup;
    }

    void firesAtItsTimeWithTheTextsAndHints()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, sound);
        QFETCH(QString, body);
        TestNotificationServer server(capabilities);
        QVERIFY(server.isRegistered());

        const QDateTime aos = aosFiringIn(kLeadMs);
        QVERIFY(schedule(aos, sound));
        QVERIFY(server.notifications().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(server.notifications().size(), 1, 5000);

        const auto& n = server.notifications().first();
        QVERIFY(n.receivedAt >= aos.addSecs(-5 * 60));  // not early
        QCOMPARE(n.appName, QStringLiteral("Orbiqa"));
        // Named as the installed desktop entry and icon are.
        QCOMPARE(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("app.orbiqa.Orbiqa"));
        QCOMPARE(n.appIcon, QStringLiteral("app.orbiqa.Orbiqa"));
        QCOMPARE(n.summary, QStringLiteral("\U0001F6F0\uFE0F ISS Pass Alert"));
        QCOMPARE(n.body, body.arg(aos.toString(QStringLiteral("HH:mm"))));
        QCOMPARE(n.hints.contains(QStringLiteral("sound-name")), sound);
        QCOMPARE(n.hints.value(QStringLiteral("suppress-sound")).toBool(), !sound);
        QCOMPARE(n.hints.value(QStringLiteral("x-orbiqa-payload")).toString(),
                 QStringLiteral(R"({"satelliteName":"ISS","aosTime":"%1"})")
                     .arg(aos.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))));

        // Fired once: a later re-arming (any settings save) leaves it alone.
        ThemeNotifier().notify();
        QTest::qWait(300);
        QCOMPARE(server.notifications().size(), 1);
    }

    void markupInANameIsEscaped()
    {
        TestNotificationServer server({QStringLiteral("body"), QStringLiteral("body-markup")});
        QVERIFY(server.isRegistered());
        QVERIFY(QCoro::waitFor(service().schedulePassNotification(aosFiringIn(kSoonMs), QStringLiteral("<1m & more"), true,
                                                                  false, 5, 1, 2, 3, QStringLiteral("A&B"))));
        QTRY_COMPARE_WITH_TIMEOUT(server.notifications().size(), 1, 5000);
        QVERIFY(server.notifications().first().body.endsWith(QStringLiteral("Duration: &lt;1m &amp; more")));
    }

    void cancelClosesTheShownNotification()
    {
        TestNotificationServer server;
        QVERIFY(server.isRegistered());
        QVERIFY(schedule(aosFiringIn(kSoonMs)));
        QTRY_COMPARE_WITH_TIMEOUT(server.notifications().size(), 1, 5000);
        const auto list = QCoro::waitFor(service().getScheduledNotifications());
        QCOMPARE(list.size(), 1);  // still listed until its pass begins

        QCoro::waitFor(service().cancelNotification(list.first().id));
        QTRY_COMPARE_WITH_TIMEOUT(server.closed(), QList<uint>{server.lastId()}, 5000);
        QVERIFY(QCoro::waitFor(service().getScheduledNotifications()).isEmpty());
    }

    void aRemovedReminderNeverFires_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("settings reset") << "reset";
        // No notifier fires here: only the check at the reminder's time stops it.
        QTest::newRow("store emptied silently") << "clear";
    }

    void aRemovedReminderNeverFires()
    {
        QFETCH(QString, how);
        TestNotificationServer server;
        QVERIFY(server.isRegistered());
        QVERIFY(schedule(aosFiringIn(kLeadMs)));
        QVERIFY(schedule(aosFiringIn(kLeadMs), true, QStringLiteral("SO-50")));
        const QString id = QCoro::waitFor(service().getScheduledNotifications()).first().id;

        if (how == u"cancel") {
            QCoro::waitFor(service().cancelNotification(id));
        } else if (how == u"reset") {
            QVERIFY(QCoro::waitFor(SettingsWriter::reset()));
        } else {
            QVERIFY(QCoro::waitFor(SettingsStore::instance().clear()));
        }
        QTest::qWait(kLeadMs + 700);
        QStringList summaries;
        for (const auto& n : server.notifications())
            summaries << n.summary;
        // A cancel takes only its own reminder; a reset or an emptied store takes both.
        const QStringList expected =
            how == u"cancel" ? QStringList{QStringLiteral("\U0001F6F0\uFE0F SO-50 Pass Alert")} : QStringList{};
        QCOMPARE(summaries, expected);
        QVERIFY(server.closed().isEmpty());
    }

    void anOverdueReminderFiresOnceAtStartUp()
    {
        const QDateTime now = QDateTime::currentDateTime();
        auto reminder = [&](const QString& name, const QDateTime& aos) {
            const int id = NotificationService::_generateNotificationId(name, aos);
            return ScheduledNotification{QString::number(id), name, aos, aos.addSecs(-600), 20.0, 1.0, 2.0,
                                         QStringLiteral("5m 0s"), 10}
                .toJson();
        };
        // Its reminder time passed while the application was closed; the pass is ahead.
        const QString overdue = reminder(QStringLiteral("OVERDUE"), now.addSecs(120));
        const QString begun = reminder(QStringLiteral("BEGUN"), now.addSecs(-10));
        const QString ahead = reminder(QStringLiteral("AHEAD"), now.addSecs(3600));
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setStringList(Settings::scheduledNotifications.key(),
                                                                       {overdue, begun, ahead})));
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setBool(Settings::notifSoundEnabled.key(), false)));

        TestNotificationServer server;
        QVERIFY(server.isRegistered());
        QCoro::waitFor(service().initialize());
        QVERIFY(service().isInitialized());
        QTRY_COMPARE_WITH_TIMEOUT(server.notifications().size(), 1, 5000);
        QTest::qWait(300);
        ThemeNotifier().notify();
        QTest::qWait(300);
        QCOMPARE(server.notifications().size(), 1);
        QCOMPARE(server.notifications().first().summary, QStringLiteral("\U0001F6F0\uFE0F OVERDUE Pass Alert"));
        // Armed after a restart, it follows the stored sound setting.
        QVERIFY(server.notifications().first().hints.value(QStringLiteral("suppress-sound")).toBool());
    }

    void withoutAServerTheWindowShowsTheReminder()
    {
        QWidget window;
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(schedule(aosFiringIn(kSoonMs)));
        QTRY_VERIFY_WITH_TIMEOUT(MessageBar::currentText(&window).contains(QStringLiteral("ISS Pass Alert")), 5000);
        QVERIFY2(elapsed.elapsed() < 3000, "no server must not hold the reminder up");
        QVERIFY(MessageBar::currentText(&window).contains(QStringLiteral("AOS in 5 minutes at")));
    }
};

QTEST_MAIN(ReminderDeliveryTest)
#include "ReminderDeliveryTest.moc"

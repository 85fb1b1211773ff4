#include "TestNotificationServer.h"

#include "fixtures/PrivateSessionBus.h"
#include "fixtures/TempSettings.h"
#include "core/Clock.h"
#include "notifications/ui/FallbackNotifier.h"
#include "notifications/NotificationService.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

// Reminders reaching the desktop's notification server on the private test
// bus. The clock is fixed, so a reminder fires exactly when the test moves the
// clock to its time.
namespace {

constexpr int kLeadMs = 1500;
// Scheduled after the others and due after them: once it has arrived, any
// notification that was going to come before it has come.
constexpr int kWitnessLeadMs = 2000;
const QString kWitness = QStringLiteral("AO-7");

NotificationService& service()
{
    return NotificationService::instance();
}

// A pass whose five-minute reminder fires `leadMs` from now.
QDateTime aosFiringIn(int leadMs)
{
    return Clock::now().addMSecs(5 * 60 * 1000 + leadMs);
}

QString alert(const QString& name)
{
    return QStringLiteral("\U0001F6F0\uFE0F ") + name + QStringLiteral(" Pass Alert");
}

bool schedule(const QDateTime& aos, bool sound = true, const QString& name = QStringLiteral("ISS"))
{
    return QCoro::waitFor(
        service().schedulePassNotification(aos, QStringLiteral("9m 41s"), sound, false, 5, 232.27, 7.5, 45.0, name));
}

QStringList summaries(const TestNotificationServer& server)
{
    QStringList list;
    for (const auto& n : server.notifications())
        list << n.summary;
    return list;
}

}  // namespace

class ReminderDeliveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;
    FallbackNotifier _fallback;

private Q_SLOTS:
    void initTestCase() { service().setFallback(&_fallback); }

    void init()
    {
        Clock::setForTesting(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        service().resetForTesting();
    }

    void cleanup()
    {
        service().resetForTesting();
        _settings.reset();
        Clock::resetForTesting();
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
        Clock::advanceForTesting(kLeadMs);
        QTRY_COMPARE(server.notifications().size(), 1);

        const auto n = server.notifications().first();
        QCOMPARE(n.receivedAt, aos.addSecs(-5 * 60));  // sent at its time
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
        QVERIFY(schedule(aosFiringIn(kWitnessLeadMs), sound, kWitness));
        Clock::advanceForTesting(kWitnessLeadMs);
        QTRY_COMPARE(server.notifications().size(), 2);
        QCOMPARE(server.notifications().last().summary, alert(kWitness));
    }

    void markupInANameIsEscaped()
    {
        TestNotificationServer server({QStringLiteral("body"), QStringLiteral("body-markup")});
        QVERIFY(server.isRegistered());
        QVERIFY(QCoro::waitFor(service().schedulePassNotification(aosFiringIn(kLeadMs), QStringLiteral("<1m & more"),
                                                                  true, false, 5, 1, 2, 3, QStringLiteral("A&B"))));
        Clock::advanceForTesting(kLeadMs);
        QTRY_COMPARE(server.notifications().size(), 1);
        QVERIFY(server.notifications().first().body.endsWith(QStringLiteral("Duration: &lt;1m &amp; more")));
    }

    void cancelClosesTheShownNotification()
    {
        TestNotificationServer server;
        QVERIFY(server.isRegistered());
        QVERIFY(schedule(aosFiringIn(kLeadMs)));
        Clock::advanceForTesting(kLeadMs);
        QTRY_COMPARE(server.notifications().size(), 1);
        const auto list = QCoro::waitFor(service().getScheduledNotifications());
        QCOMPARE(list.size(), 1);  // still listed until its pass begins

        QCoro::waitFor(service().cancelNotification(list.first().id));
        QTRY_COMPARE(server.closed(), QList<uint>{server.lastId()});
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
        QVERIFY(schedule(aosFiringIn(kWitnessLeadMs), true, kWitness));
        Clock::advanceForTesting(kWitnessLeadMs);
        // A cancel takes only its own reminder; a reset or an emptied store takes both.
        QStringList expected = how == u"cancel" ? QStringList{alert(QStringLiteral("SO-50")), alert(kWitness)}
                                                : QStringList{alert(kWitness)};
        expected.sort();
        QTRY_VERIFY(summaries(server).contains(alert(kWitness)));
        QTRY_COMPARE(summaries(server).size(), expected.size());
        // The first notification waits for the server's capabilities, so the
        // two may arrive in either order.
        QStringList arrived = summaries(server);
        arrived.sort();
        QCOMPARE(arrived, expected);
        QVERIFY(server.closed().isEmpty());
    }

    void anOverdueReminderFiresOnceAtStartUp()
    {
        const QDateTime now = Clock::now();
        auto reminder = [&](const QString& name, const QDateTime& aos) {
            const int id = NotificationService::_generateNotificationId(name, aos);
            return ScheduledNotification{QString::number(id),     name, aos, aos.addSecs(-600), 20.0, 1.0, 2.0,
                                         QStringLiteral("5m 0s"), 10}
                .toJson();
        };
        // Its reminder time passed while the application was closed; the pass is ahead.
        const QString overdue = reminder(QStringLiteral("OVERDUE"), now.addSecs(120));
        const QString begun = reminder(QStringLiteral("BEGUN"), now.addSecs(-10));
        const QString ahead = reminder(QStringLiteral("AHEAD"), now.addSecs(3600));
        QVERIFY(QCoro::waitFor(
            SettingsStore::instance().setStringList(Settings::scheduledNotifications.key(), {overdue, begun, ahead})));
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setBool(Settings::notifSoundEnabled.key(), false)));

        TestNotificationServer server;
        QVERIFY(server.isRegistered());
        QCoro::waitFor(service().initialize());
        QVERIFY(service().isInitialized());
        Clock::advanceForTesting(0);
        QTRY_COMPARE(server.notifications().size(), 1);
        ThemeNotifier().notify();
        QVERIFY(schedule(aosFiringIn(kWitnessLeadMs), true, kWitness));
        Clock::advanceForTesting(kWitnessLeadMs);
        QTRY_VERIFY(summaries(server).contains(alert(kWitness)));
        QCOMPARE(summaries(server), QStringList({alert(QStringLiteral("OVERDUE")), alert(kWitness)}));
        // Armed after a restart, it follows the stored sound setting, and says
        // the time really left, not the ten minutes it was set for.
        QVERIFY(server.notifications().first().hints.value(QStringLiteral("suppress-sound")).toBool());
        QVERIFY2(server.notifications().first().body.startsWith(QStringLiteral("AOS in 2 min at ")),
                 qPrintable(server.notifications().first().body));

        // Another start before its pass: delivered once is delivered for good.
        service().resetForTesting();
        QCoro::waitFor(service().initialize());
        Clock::advanceForTesting(0);
        QVERIFY(schedule(aosFiringIn(kWitnessLeadMs), true, QStringLiteral("AO-27")));
        Clock::advanceForTesting(kWitnessLeadMs);
        QTRY_COMPARE(server.notifications().size(), 3);
        QCOMPARE(server.notifications().last().summary, alert(QStringLiteral("AO-27")));
    }

    void withoutAServerTheWindowShowsTheReminder()
    {
        QWidget window;
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(schedule(aosFiringIn(kLeadMs)));
        Clock::advanceForTesting(kLeadMs);
        QTRY_VERIFY(MessageBar::currentText(&window).contains(QStringLiteral("ISS Pass Alert")));
        QVERIFY(MessageBar::currentText(&window).contains(QStringLiteral("AOS in 5 minutes at")));
    }
};

int main(int argc, char** argv)
{
    // Before anything talks D-Bus. On a shared bus the test's server, holding
    // the one notification server name, took in the reminders of every test
    // running beside it and counted them as its own.
    PrivateSessionBus bus;
    QApplication app(argc, argv);
    if (!bus.isRunning())
        qFatal("no private session bus");
    ReminderDeliveryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ReminderDeliveryTest.moc"

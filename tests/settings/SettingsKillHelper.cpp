// Writes settings and toggles a reminder in a loop, as fast as it can, until
// it is killed. Used by SettingsKillTest; not a test itself.
#include "notifications/NotificationService.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriter.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SettingsStore::resetForTesting(QString::fromLocal8Bit(argv[1]), QStringLiteral("orbiqa-kill-test"));
    QCoro::waitFor(SettingsStore::instance().open());
    std::printf("ready\n");
    std::fflush(stdout);

    const QDateTime aos(QDate(2099, 6, 1), QTime(12, 0));
    auto& reminders = NotificationService::instance();
    for (qint64 i = 0;; ++i) {
        // Every field of one save tells the same state, so a torn save shows.
        const QString state = i % 2 ? QStringLiteral("STATEA") : QStringLiteral("STATEB");
        SettingsForm form;
        form.callsign = state;
        form.gridLocation = state + QStringLiteral("-GRID");
        form.satellitesEnabled.insert(QStringLiteral("AO-7"), i % 2 == 1);
        QCoro::waitFor(SettingsWriter::save(form));
        if (i % 2)
            QCoro::waitFor(reminders.schedulePassNotification(aos, QStringLiteral("10m 0s"), true, true, 5, 10.0, 200.0,
                                                              45.0, QStringLiteral("ISS")));
        else
            QCoro::waitFor(reminders.cancelNotification(
                QString::number(NotificationService::_generateNotificationId(QStringLiteral("ISS"), aos))));
    }
}

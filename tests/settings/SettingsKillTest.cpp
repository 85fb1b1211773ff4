#include "KillLoop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// A writer killed at any moment (SIGKILL, as a crash or a power cut would)
// leaves a settings file that parses and holds either the state before its
// last save or reminder toggle or the state after it, never a mixture.
class SettingsKillTest : public QObject
{
    Q_OBJECT

    static QString describe(const QJsonObject& root, const char* key)
    {
        return root.value(QLatin1String(key)).toObject().value(QStringLiteral("value")).toVariant().toString();
    }

private Q_SLOTS:
    void everyKillLeavesTheOldOrTheNewState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        KillLoop loop;
        loop.program = QStringLiteral(ORBIQA_KILL_HELPER);
        loop.arguments = {dir.path()};
        // No keyring: the writer keeps going without waiting on one.
        loop.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                QStringLiteral("unix:path=/nonexistent/orbiqa-no-bus"));
        int killedWithAFile = 0;
        loop.run([&](int kill, const QByteArray&) {
            QFile f(path);
            if (!f.exists())
                return;  // killed before its first save
            ++killedWithAFile;
            QVERIFY(f.open(QIODevice::ReadOnly));
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
            QVERIFY2(doc.isObject(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(error.errorString())));
            const QJsonObject root = doc.object();
            const QString state = describe(root, "default_callsign");
            QVERIFY2(state == QStringLiteral("STATEA") || state == QStringLiteral("STATEB"), qPrintable(state));
            QCOMPARE(describe(root, "default_grid_location"), state + QStringLiteral("-GRID"));
            QCOMPARE(root.value(QStringLiteral("sat_AO-7")).toObject().value(QStringLiteral("value")).toBool(),
                     state == QStringLiteral("STATEA"));
            const QJsonArray reminders = root.value(QStringLiteral("scheduled_notifications"))
                                             .toObject()
                                             .value(QStringLiteral("value"))
                                             .toArray();
            QVERIFY2(reminders.size() <= 1, qPrintable(QString::number(reminders.size())));
            for (const auto& reminder : reminders)
                QVERIFY(QJsonDocument::fromJson(reminder.toString().toUtf8()).isObject());
        });
        // Most kills land after the first save.
        QVERIFY2(killedWithAFile > loop.kills / 2, qPrintable(QString::number(killedWithAFile)));
    }
};

QTEST_GUILESS_MAIN(SettingsKillTest)
#include "SettingsKillTest.moc"

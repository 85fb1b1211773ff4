/*
 * Writes a settings file holding one scheduled reminder into a temporary home, then starts the
 * application binary and waits for its socket. It then starts a second copy and checks that the
 * second exits with 0 while the first keeps running and logs the request to come forward. Finally
 * it checks that the reminder survives both the second start and the first one's termination.
 * start() launches each copy with its config, data and runtime directories redirected into that
 * home. configFile and storedReminders read back the JSON the app keeps.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Two starts of the real application on one account: the second must not
// run beside the first (each would rewrite the settings file from its own
// memory), but bring the first to the front and end.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir _home;

    // The path follows from XDG_CONFIG_HOME being set to <home>/config in start().
    QString configFile() const { return _home.filePath(QStringLiteral("config/Orbiqa/Orbiqa/settings.json")); }

    QProcess* start()
    {
        // The process is parented to the test object, so it is deleted with it.
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), _home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Routes the app's log output to standard error, where the test looks for the raise
        // message.
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(ORBIQA_BINARY));
        p->start();
        return p;
    }

    QStringList storedReminders() const
    {
        QFile f(configFile());
        // A missing file yields an empty list, which fails the comparisons.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        // Any missing level in top-level object, then scheduled_notifications, then value gives an
        // empty array.
        const QJsonArray list = QJsonDocument::fromJson(f.readAll())
                                    .object()
                                    .value(QStringLiteral("scheduled_notifications"))
                                    .toObject()
                                    .value(QStringLiteral("value"))
                                    .toArray();
        for (const auto& item : list)
            texts << item.toString();
        return texts;
    }

private Q_SLOTS:
    void aSecondStartRaisesTheFirstAndEnds()
    {
        QVERIFY(QDir().mkpath(QFileInfo(configFile()).absolutePath()));
        QVERIFY(QDir().mkpath(_home.filePath(QStringLiteral("run"))));
        // The XDG base directory rules want the runtime directory readable, writable and
        // searchable by its owner only.
        QFile::setPermissions(_home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The reminder is one JSON string and the comparisons are textual, so the app must write
        // it back unchanged.
        const QString reminder = QStringLiteral(
            R"({"id":"12345","satelliteName":"ISS","aosTime":"2099-06-01T12:00:00.000","notificationTime":"2099-06-01T11:55:00.000","maxElevation":45.0,"aosAzimuth":10.0,"losAzimuth":200.0,"duration":"10m 0s","minutesBefore":5})");
        // Each setting is stored as an object with its type and value; first_time_launch false
        // keeps the welcome dialog away.
        const QJsonObject settings{
            {QStringLiteral("first_time_launch"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("bool")}, {QStringLiteral("value"), false}}},
            {QStringLiteral("scheduled_notifications"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("stringList")},
                         {QStringLiteral("value"), QJsonArray{reminder}}}}};
        QFile f(configFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(settings).toJson());
        f.close();

        QProcess* first = start();
        QVERIFY(first->waitForStarted());
        // The first instance is up once it listens for later starts.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(_home.filePath(QStringLiteral("run/orbiqa.socket"))), 60000);

        QProcess* second = start();
        QVERIFY(second->waitForStarted());
        QVERIFY2(second->waitForFinished(60000), "the second start kept running beside the first");
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QByteArray firstLog;
        // Each read drains the pipe, so output is accumulated until the phrase appears or 30 s
        // pass.
        QTRY_VERIFY_WITH_TIMEOUT((firstLog += first->readAllStandardError()).contains("come to the front"), 30000);
        QCOMPARE(first->state(), QProcess::Running);
        // The second start must not have rewritten the file.
        QCOMPARE(storedReminders(), QStringList{reminder});

        // The first copy's own shutdown must also leave the reminder in place.
        first->terminate();
        QVERIFY(first->waitForFinished(30000));
        QCOMPARE(storedReminders(), QStringList{reminder});
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"

#include "fixtures/TempSettings.h"
#include "settings/Settings.h"

#include <QFile>
#include <QtTest>

// Without a Secret Service the API key falls back to the settings file, which
// must then be readable by its owner only.
class TestSettingsStoreWithoutKeyring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void credentialsFallBackToAnOwnerOnlyFile()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        QVERIFY(QCoro::waitFor(store.setString(Settings::n2yoApiKey.key(), QStringLiteral("KEY-1"))));
        QVERIFY(store.usesFileForCredentials());
        QFile f(store.filePath());
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());

        auto& again = settings.restart();
        QCoro::waitFor(again.waitForCredentials());
        QCOMPARE(again.getString(Settings::n2yoApiKey.key()), QStringLiteral("KEY-1"));
    }
};

int main(int argc, char** argv)
{
    // No session bus: no keyring can answer.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orbiqa-no-bus");
    QCoreApplication app(argc, argv);
    TestSettingsStoreWithoutKeyring test;
    return QTest::qExec(&test, argc, argv);
}
#include "SettingsStoreWithoutKeyringTest.moc"

#include "PrivateSessionBus.h"
#include "platform/ui/MessageBar.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/ui/SettingsPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <qt6keychain/keychain.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.secrets"_s;
const QString kPassword = u"orbiqa-test"_s;

}  // namespace

// A real gnome-keyring whose login keyring is locked, and whose unlock
// prompt cannot be answered (there is no display for it: it fails at once,
// as a cancelled one does). Such a keyring answers a read with "not found",
// exactly as it would if no key had ever been stored; the key it holds must
// survive a save of the other settings all the same.
class SettingsLockedLoginKeyringTest : public QObject
{
    Q_OBJECT

    QTemporaryDir _home;
    QProcess _daemon;
    QString _keychainService = u"orbiqa-test-"_s + QUuid::createUuid().toString(QUuid::Id128);

    bool startDaemon()
    {
        _daemon.setProgram(u"gnome-keyring-daemon"_s);
        _daemon.setArguments({u"--unlock"_s, u"--components=secrets"_s, u"--foreground"_s});
        _daemon.start();
        if (!_daemon.waitForStarted())
            return false;
        _daemon.write(kPassword.toUtf8());
        _daemon.closeWriteChannel();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([&] { return bus->isServiceRegistered(kService).value(); }, 20000);
    }

    void stopDaemon()
    {
        _daemon.terminate();
        _daemon.waitForFinished();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        QVERIFY(QTest::qWaitFor([&] { return !bus->isServiceRegistered(kService).value(); }, 20000));
    }

    // Asked in a process of its own, which has no session with a keyring
    // daemon that has gone.
    QString storedKey() const
    {
        QProcess lookup;
        lookup.start(u"secret-tool"_s,
                     {u"lookup"_s, u"user"_s, Settings::n2yoApiKey.key(), u"server"_s, _keychainService});
        lookup.waitForFinished();
        return QString::fromUtf8(lookup.readAllStandardOutput());
    }

    static void lockLoginKeyring()
    {
        QDBusMessage lock = QDBusMessage::createMethodCall(kService, u"/org/freedesktop/secrets"_s,
                                                           u"org.freedesktop.Secret.Service"_s, u"Lock"_s);
        lock << QVariant::fromValue(
            QList<QDBusObjectPath>{QDBusObjectPath(u"/org/freedesktop/secrets/collection/login"_s)});
        const QDBusMessage reply = QDBusConnection::sessionBus().call(lock);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Keyring files and control socket of this test's own; no display,
        // so the unlock prompt fails as a cancelled one would.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = _home.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(name, folder.toUtf8());
        }
        QVERIFY(startDaemon());
        QKeychain::WritePasswordJob write(_keychainService);
        write.setAutoDelete(false);
        write.setKey(Settings::n2yoApiKey.key());
        write.setTextData(u"K2ORIGINAL-KEY"_s);
        QSignalSpy finished(&write, &QKeychain::Job::finished);
        write.start();
        QVERIFY(finished.wait(20000));
        QCOMPARE(write.error(), QKeychain::NoError);
        QCOMPARE(storedKey(), u"K2ORIGINAL-KEY"_s);
    }

    void cleanupTestCase() { stopDaemon(); }

    void aKeyThatCouldNotBeReadIsNeverWrittenOver()
    {
        lockLoginKeyring();
        QTemporaryDir folder;
        SettingsStore::resetForTesting(folder.path(), _keychainService);
        QVERIFY(QCoro::waitFor(SettingsStore::instance().open()));
        SettingsPage page;
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        auto* key = page.findChild<QLineEdit*>(u"apiKey"_s);
        QTRY_VERIFY(!key->isReadOnly());
        QCOMPARE(SettingsStore::instance().credentials(), SettingsStore::Credentials::Refused);
        QVERIFY(page.findChild<QLabel*>(u"credentialsNote"_s)->text().contains(u"locked"_s));
        auto* askAgain = page.findChild<QAbstractButton*>(u"askKeyringAgain"_s);
        QVERIFY(askAgain->isVisible());
        QVERIFY(key->text().isEmpty());

        // Only the callsign changes; the empty key field says nothing about the key.
        page.findChild<QLineEdit*>(u"callsign"_s)->setText(u"DL1ABC"_s);
        QTest::mouseClick(page.findChild<QAbstractButton*>(u"saveSettings"_s), Qt::LeftButton);
        QTRY_COMPARE(MessageBar::currentText(&page), u"Settings saved successfully!"_s);
        QCOMPARE(Settings::defaultCallsign.value(), u"DL1ABC"_s);

        // Asking again while it is still locked changes nothing.
        QTest::mouseClick(askAgain, Qt::LeftButton);
        QTRY_COMPARE(SettingsStore::instance().credentials(), SettingsStore::Credentials::Refused);

        // The operator unlocks it (here: the keyring starts anew, unlocked),
        // and the key is the one stored before.
        stopDaemon();
        QVERIFY(startDaemon());
        QCOMPARE(storedKey(), u"K2ORIGINAL-KEY"_s);
    }
};

int main(int argc, char** argv)
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    // Before anything talks D-Bus: this keyring must be the only one there is.
    PrivateSessionBus bus;
    QApplication app(argc, argv);
    if (!bus.isRunning())
        qFatal("no private session bus");
    SettingsLockedLoginKeyringTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SettingsLockedLoginKeyringTest.moc"

#include "FakeN2yoServer.h"
#include "FakeSecretService.h"
#include "PrivateSessionBus.h"
#include "fixtures/TempSettings.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YOService.h"
#include "platform/ui/MessageBar.h"
#include "settings/Settings.h"
#include "settings/ui/SettingsPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// What a request ended with; the failure is caught inside the coroutine, as
// QCoro::waitFor never returns from a task that throws.
QCoro::Task<QString> requestPasses(N2YOService& service)
{
    try {
        const QList<PassRecord> passes = co_await service.fetchRadioPasses(1, 48.1, 11.6, 10, QStringLiteral("ISS"));
        co_return QStringLiteral("%1 passes").arg(passes.size());
    } catch (const N2YOError& error) {
        co_return error.message();
    }
}

QByteArray fileText(const SettingsStore& store)
{
    QFile f(store.filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A keyring that is there but locked: its unlock prompt is either never
// answered or cancelled. The window must not wait for it, and a refusal must
// never put the key in the file instead.
class SettingsLockedKeyringTest : public QObject
{
    Q_OBJECT
public:
    explicit SettingsLockedKeyringTest(FakeSecretService& keyring) : _keyring(keyring) {}

private Q_SLOTS:
    void openingDoesNotWaitForTheKeyringAndARequestWaitsForTheKey()
    {
        _keyring.holdCalls();
        FakeN2yoServer server;
        QVERIFY(server.start());
        TempSettings settings;
        QVERIFY(settings.writeFile("{\"dark_mode_enabled\":{\"type\":\"bool\",\"value\":true},"
                                   "\"n2yo_base_url\":{\"type\":\"string\",\"value\":\"" +
                                   server.baseUrl().toUtf8() + "\"}}"));
        auto& store = SettingsStore::instance();

        QCoro::Task<bool> opening = store.open();
        QVERIFY(opening.isReady());
        QCOMPARE(Settings::darkModeEnabled.value(), true);
        QTRY_VERIFY(_keyring.heldCalls() > 0);
        QCOMPARE(store.credentials(), SettingsStore::Credentials::Loading);

        N2YOService service;
        QCoro::Task<QString> request = requestPasses(service);
        QCoreApplication::processEvents();
        QVERIFY(!request.isReady());

        // The operator cancels the unlock prompt: the request reports the missing key.
        _keyring.refuseHeldCalls();
        QCOMPARE(QCoro::waitFor(std::move(request)),
                 QStringLiteral("N2YO API key not configured. Please add your API key in Settings."));
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(store.credentials(), SettingsStore::Credentials::Refused);
    }

    void aRefusedKeyringFailsTheSaveAndNothingIsStoredInClear()
    {
        _keyring.holdCalls();
        TempSettings settings;
        QVERIFY(QCoro::waitFor(SettingsStore::instance().open()));
        SettingsPage page;
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        auto* key = page.findChild<QLineEdit*>(QStringLiteral("apiKey"));
        auto* note = page.findChild<QLabel*>(QStringLiteral("credentialsNote"));
        // While the keyring holds its answer the key cannot be edited (and so
        // never saved over), and nothing is said yet.
        QVERIFY(key->isReadOnly());
        QVERIFY(!note->isVisible());

        _keyring.refuseHeldCalls();
        QTRY_VERIFY(!key->isReadOnly());
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("refused")));
        QVERIFY(page.findChild<QAbstractButton*>(QStringLiteral("askKeyringAgain"))->isVisible());

        // A save that leaves the unreadable key alone does not touch the keyring.
        auto* save = page.findChild<QAbstractButton*>(QStringLiteral("saveSettings"));
        const int callsBefore = _keyring.calls();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(MessageBar::currentText(&page), QStringLiteral("Settings saved successfully!"));
        QCOMPARE(_keyring.calls(), callsBefore);

        // One with a key stores the other settings but not the key, which is
        // nowhere in the file.
        auto* callsign = page.findChild<QLineEdit*>(QStringLiteral("callsign"));
        callsign->setText(QStringLiteral("DL1ABC"));
        QTest::keyClicks(key, QStringLiteral("ABCD12-EFGH34-IJKL56-MNOP78"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(MessageBar::currentText(&page),
                     QStringLiteral("Settings saved, but not the API key: the system keyring refused to store it"));
        QCOMPARE(Settings::defaultCallsign.value(), QStringLiteral("DL1ABC"));
        QVERIFY(!fileText(SettingsStore::instance()).contains("ABCD12"));
        QVERIFY(!SettingsStore::instance().usesFileForCredentials());
        QVERIFY(note->isVisible());
    }

private:
    FakeSecretService& _keyring;
};

int main(int argc, char** argv)
{
    // Before anything talks D-Bus: the fake must be the only keyring there is.
    PrivateSessionBus bus;
    QApplication app(argc, argv);
    if (!bus.isRunning())
        qFatal("no private session bus");
    FakeSecretService keyring(FakeSecretService::Mode::Hold);
    if (!keyring.registerOn(QDBusConnection::sessionBus()))
        qFatal("the fake Secret Service could not take its name");
    SettingsLockedKeyringTest test(keyring);
    return QTest::qExec(&test, argc, argv);
}
#include "SettingsLockedKeyringTest.moc"

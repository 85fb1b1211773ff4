/*
 * Checks that when no keyring can be reached, the settings page shows one visible note about where
 * the API key is kept, saying it is in the settings file, without echoing any part of the key, and
 * placed just below the key's input. main points the session bus at a socket that does not exist
 * before the application and the test are built, so the store falls back to file storage. The test
 * stores a key, confirms that fallback, and only then opens the page.
 */
#include "fixtures/TempSettings.h"
#include "settings/Settings.h"
#include "settings/ui/SettingsPage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Without a keyring the API key lives in the settings file, and the page
// tells the operator so, once, beside the key.
class SettingsPageWithoutKeyringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysOnceWhereTheKeyIsKept()
    {
        TempSettings settings;
        auto& store = settings.openStore();
        QCoro::waitFor(store.setString(Settings::n2yoApiKey.key(), QStringLiteral("ABCD12-EFGH34")));
        QVERIFY(store.usesFileForCredentials());

        SettingsPage page;
        page.resize(900, 700);
        page.show();
        // QTRY_VERIFY keeps running the event loop until the page has finished loading, so the
        // note is checked in its final state.
        QTRY_VERIFY(!page.isLoading());
        auto* note = page.findChild<QLabel*>(QStringLiteral("credentialsNote"));
        QVERIFY(note && note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("settings file")));
        // The note must not leak even a prefix of the stored key.
        QVERIFY(!note->text().contains(QStringLiteral("ABCD12")));
        int mentions = 0;
        for (auto* label : page.findChildren<QLabel*>())
            mentions += label->isVisible() && label->text().contains(QStringLiteral("keyring"));
        QCOMPARE(mentions, 1);
        // Right under the key's input.
        auto* key = page.findChild<QLineEdit*>(QStringLiteral("apiKey"));
        // The gap is the note's top minus the key field's bottom edge, both in page coordinates.
        // For example, a field ending at 120 and a note starting at 128 give 8, which passes; a
        // negative gap means the note overlaps the field or sits above it.
        const int gap = note->mapTo(&page, QPoint()).y() - key->mapTo(&page, QPoint(0, key->height())).y();
        QVERIFY2(gap >= 0 && gap < 30, qPrintable(QString::number(gap)));
        // The screenshot is only written for inspection; nothing checks it.
        page.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-page-without-keyring.png"));
    }
};

int main(int argc, char** argv)
{
    // No session bus: no keyring can answer.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orbiqa-no-bus");
    QApplication app(argc, argv);
    SettingsPageWithoutKeyringTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SettingsPageWithoutKeyringTest.moc"

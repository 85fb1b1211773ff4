/*
 * Tests FirstTimeDialog. isFirstTime must follow the stored firstTimeLaunch setting, and only the
 * Got it button, not Escape, may close the dialog and record the flag. The n2yoLink label must
 * open n2yoSite through UrlLauncher's test hook, and light and dark screenshots must fit a
 * 1000-pixel-high window. Each test gets its own TempSettings store. Where a stored value matters,
 * the test calls restart and openStore before reading, so the answer comes from a freshly opened
 * store.
 */
#include "core/GlobalData.h"
#include "fixtures/TempSettings.h"
#include "pages/ui/FirstTimeDialog.h"
#include "platform/UrlLauncher.h"
#include "settings/Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class FirstTimeDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        UrlLauncher::setOpenHookForTesting({});
        isDarkMode = false;
    }

    void shownOnlyWhileTheFlagIsUnset_data()
    {
        QTest::addColumn<int>("stored");  // -1 absent, 0 false, 1 true
        QTest::addColumn<bool>("firstTime");
        // The stored value is returned as is: absent counts as first time, and a stored false
        // means the dialog was already accepted.
        QTest::newRow("absent") << -1 << true;
        QTest::newRow("stored false") << 0 << false;
        QTest::newRow("stored true") << 1 << true;
    }

    void shownOnlyWhileTheFlagIsUnset()
    {
        QFETCH(int, stored);
        QFETCH(bool, firstTime);
        TempSettings settings;
        auto& store = settings.openStore();
        // The absent row writes nothing, so the key stays missing.
        if (stored >= 0)
            QCoro::waitFor(store.setBool(Settings::firstTimeLaunch.key(), stored == 1));
        settings.restart();
        settings.openStore();
        // QCoro::waitFor runs the coroutine to completion before the comparison.
        QCOMPARE(QCoro::waitFor(FirstTimeDialog::isFirstTime()), firstTime);
    }

    void onlyGotItClosesItForGood()
    {
        TempSettings settings;
        settings.openStore();
        FirstTimeDialog dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Escape must neither hide the dialog nor write the key, so dismissing it that way brings
        // it back on the next launch.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!SettingsStore::instance().contains(Settings::firstTimeLaunch.key()));

        QTest::mouseClick(dialog.gotItButton(), Qt::LeftButton);
        // QTRY_VERIFY polls because the dialog may close only after the click has been processed.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        settings.restart();
        settings.openStore();
        // After a restart the flag written by Got it must read as not first time.
        QVERIFY(!QCoro::waitFor(FirstTimeDialog::isFirstTime()));
    }

    void linkOpensTheN2yoSite()
    {
        TempSettings settings;
        QList<QUrl> opened;
        // The hook records each URL and reports success without launching anything. cleanup clears
        // it so later tests use the real launcher.
        UrlLauncher::setOpenHookForTesting([&](const QUrl& url) {
            opened << url;
            return true;
        });
        FirstTimeDialog dialog;
        auto* link = dialog.findChild<QLabel*>(QStringLiteral("n2yoLink"));
        QVERIFY(link);
        QVERIFY(link->text().contains(FirstTimeDialog::n2yoSite()));
        // Emitting linkActivated directly stands in for a click on the rich-text link without
        // needing its pixel position.
        Q_EMIT link->linkActivated(FirstTimeDialog::n2yoSite());
        QCOMPARE(opened, QList<QUrl>{QUrl(FirstTimeDialog::n2yoSite())});
    }

    void screenshots()
    {
        TempSettings settings;
        for (const bool dark : {false, true}) {
            isDarkMode = dark;
            QWidget window;
            window.resize(900, 1000);
            window.show();
            // The dialog is parented to the sized window, so it opens over a 1000-pixel-high
            // parent.
            FirstTimeDialog dialog(&window);
            dialog.open();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Everything fits without scrolling in a window of this height.
            QVERIFY(dialog.height() <= 1000);
            dialog.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/welcome-dialog-") +
                               (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png"));
        }
    }
};

QTEST_MAIN(FirstTimeDialogTest)
#include "FirstTimeDialogTest.moc"

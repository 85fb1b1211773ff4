/*
 * Drives the scheduled-notifications page as a user would, against a service seeded through
 * schedule(). The clock is pinned, folders and settings are temporary, and a FixedShareSheet
 * answers every share request with a chosen result while recording it. Each test opens the page
 * through openPage(), then checks card texts, conflict colours, countdowns, the delete
 * confirmation and the compass dialog. Other tests check what each export writes, reports and
 * leaves in the temporary folder. init and cleanup reset the singleton service and every test hook
 * so that no test sees another's reminders, clock or files.
 */
#include "FixedShareSheet.h"

#include "core/GlobalData.h"
#include "kit/AppBar.h"
#include "fixtures/TempDataHome.h"
#include "fixtures/TempSettings.h"
#include "catalogue/SatelliteData.h"
#include "catalogue/UserCatalogue.h"
#include "core/Clock.h"
#include "notifications/ui/NotificationCard.h"
#include "notifications/ui/NotificationListPage.h"
#include "notifications/NotificationService.h"
#include "notifications/ui/NotificationSharing.h"
#include "passes/ui/AzimuthCompass.h"
#include "passes/ui/CompassDialog.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "settings/Settings.h"
#include "kit/ConfirmDialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The moment the clock is pinned to; expected pass times and file-name stamps derive from it, e.g.
// 12:00 plus 30 minutes gives the 12:30:00 AOS of the first card.
const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0));

// One pass to schedule: AOS offset from kNow in minutes, duration text as shown on the card,
// reminder lead in minutes and maximum elevation in degrees.
struct Pass {
    const char* name;
    int minutesFromNow;
    const char* duration;
    int minutesBefore;
    double maxElevation;
};

// Every pass gets the same AOS and LOS azimuths, 123.4 and 301.0, which the cards show as SE and
// NW. The helper waits on each scheduling coroutine in turn.
void schedule(const QList<Pass>& passes)
{
    for (const Pass& p : passes) {
        const bool ok = QCoro::waitFor(NotificationService::instance().schedulePassNotification(
            kNow.addSecs(p.minutesFromNow * 60), QString::fromUtf8(p.duration), true, false, p.minutesBefore, 123.4,
            301.0, p.maxElevation, QString::fromUtf8(p.name)));
        // QVERIFY here only leaves this helper; the calling test is marked failed but goes on to
        // its next check.
        QVERIFY(ok);
    }
}

// Three passes: the second overlaps the first, the third's reminder fires
// while the second is still up.
const QList<Pass> kThree{
    {"ISS", 30, "10m 0s", 5, 62.0}, {"SO-50", 35, "12m 30s", 5, 33.3}, {"Tiangong (CSS)", 50, "N/A", 5, 8.0}};

// Creates the notifications folder under the test output directory on every call, then returns the
// path for name inside it.
QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/notifications"));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/notifications/") + name;
}

}  // namespace

// Registers ShareResult with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(ShareResult)

class NotificationListPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;
    // Root of the redirected known folders, including the temporary folder that exports write
    // into.
    std::unique_ptr<QTemporaryDir> _folders;

    // Shows the page at a phone-like size and waits until it is exposed and done loading, giving
    // up after 5 seconds. Either failure returns nullptr, which each caller turns into a failed
    // QVERIFY.
    std::unique_ptr<NotificationListPage> openPage()
    {
        auto page = std::make_unique<NotificationListPage>();
        page->resize(420, 760);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        QTest::qWaitFor([&page] { return !page->isLoading(); }, 5000);
        return page->isLoading() ? nullptr : std::move(page);
    }

    static QString message(const NotificationListPage& page) { return MessageBar::currentText(&page); }

    // Names of the plain files currently in the temporary folder.
    static QStringList temporaryFiles() { return QDir(KnownFolders::temporary()).entryList(QDir::Files); }

private Q_SLOTS:
    // Each test gets a fresh temporary root, settings store, emptied service and a clock pinned at
    // kNow. Shared files are deleted 200 ms after sharing instead of 15 s, so the file-share tests
    // can step past that delay with the fake clock.
    void init()
    {
        isDarkMode = true;
        _folders = std::make_unique<QTemporaryDir>();
        KnownFolders::setRootForTesting(_folders->path());
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        NotificationService::instance().resetForTesting();
        Clock::setForTesting(kNow);
        NotificationSharing::setDeleteAfterSharingForTesting(200ms);
    }

    // Undoes init in reverse order and restores the 15 s delay and light mode. It empties the
    // service again so no reminder leaks into the next test.
    void cleanup()
    {
        NotificationService::instance().resetForTesting();
        Clock::resetForTesting();
        KnownFolders::setRootForTesting({});
        NotificationSharing::setDeleteAfterSharingForTesting(15s);
        _settings.reset();
        _folders.reset();
        isDarkMode = false;
    }

    void emptyListSaysSoAndOffersNoShare()
    {
        auto page = openPage();
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Scheduled Notifications (0)"));
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->shareButton()->isHidden());
        bool shown = false;
        // The empty-state label must be visible, not merely present as a hidden child.
        for (QLabel* label : page->findChildren<QLabel*>())
            shown |= label->isVisible() && label->text() == u"No Scheduled Notifications";
        QVERIFY(shown);
    }

    void cardsShowConflictsCountdownsAndRadioDetails()
    {
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Scheduled Notifications (3)"));
        QVERIFY(page->shareButton()->isVisible());
        const auto cards = page->cards();
        QCOMPARE(cards.size(), 3);
        // The colours follow from kThree. ISS runs 12:30 to 12:40 with nothing before it, so it is
        // Green. SO-50 rises at 12:35, inside that pass, so it is Red. Tiangong's reminder at
        // 12:45 falls while SO-50 is up until 12:47:30, but its AOS at 12:50 comes after, so it is
        // Yellow.
        QCOMPARE(cards[0]->conflict(), ReminderConflict::Level::Green);
        QCOMPARE(cards[1]->conflict(), ReminderConflict::Level::Red);
        QCOMPARE(cards[2]->conflict(), ReminderConflict::Level::Yellow);

        // Max elevation is shown with one decimal, and the countdown reads 30m because the clock
        // sits at kNow.
        QCOMPARE(cards[0]->chipTexts(), (QStringList{"ISS", "Max: 62.0°", "Excellent", "05-03-2025", "30m"}));
        QCOMPARE(cards[0]->columnTexts(),
                 (QStringList{"12:30:00\n123.4° SE\nTX: 145.990", "12:40:00\n301.0° NW\nRX: 437.800",
                              "10m 0s\nMode: FM\nTone: 67.0"}));
        // No radio details: no TX, RX, Mode or Tone lines; "N/A" duration ends at AOS.
        QCOMPARE(cards[2]->columnTexts(), (QStringList{"12:50:00\n123.4° SE", "12:50:00\n301.0° NW", "N/A"}));
        QVERIFY(cards[0]->deleteButton());

        bool bannerShown = false;
        for (QLabel* label : page->findChildren<QLabel*>())
            bannerShown |= label->isVisible() && label->text() == u"3 active notifications";
        QVERIFY(bannerShown);
    }

    void oneReminderIsSingular()
    {
        // With a single reminder the banner must use the singular form.
        schedule({kThree[0]});
        auto page = openPage();
        QVERIFY(page);
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("1 active notification")));
    }

    // A reminder keeps what it was scheduled with: removing its satellite
    // from My Satellites leaves it stored and listed under its name, after a
    // restart too.
    void aUserSatellitesReminderOutlivesTheSatellite()
    {
        const TempDataHome dataHome;
        const UserSatellite mine{99001,
                                 QStringLiteral("MySat-1"),
                                 SatelliteDefaults{QStringLiteral("FM"), QStringLiteral("67.0"), QStringLiteral("2M"),
                                                   QStringLiteral("145.850"), QStringLiteral("70CM"),
                                                   QStringLiteral("436.795")},
                                 {}};
        QCOMPARE(UserCatalogue::instance().add(mine), std::nullopt);
        schedule({{"MySat-1", 40, "8m 0s", 5, 45.0}});
        // The service derives the ID from satellite name and AOS, so the same ID must come back
        // after reloading.
        const QString id =
            QString::number(NotificationService::_generateNotificationId(mine.name, kNow.addSecs(40 * 60)));
        {
            auto page = openPage();
            QVERIFY(page);
            QCOMPARE(page->cards().size(), 1);
            QCOMPARE(page->cards()[0]->chipTexts().value(0), mine.name);
            // While the user satellite exists, its TX line shows the uplink from its defaults.
            QCOMPARE(page->cards()[0]->columnTexts().value(0), QStringLiteral("12:40:00\n123.4° SE\nTX: 145.850"));
        }

        QCOMPARE(UserCatalogue::instance().remove(99001), std::nullopt);
        QVERIFY(!SatelliteData::satelliteNames().contains(mine.name));
        // Resetting the service drops its in-memory state, so the listing below is read back from
        // the store as after a restart.
        NotificationService::instance().resetForTesting();
        const QList<ScheduledNotification> listed =
            QCoro::waitFor(NotificationService::instance().getScheduledNotifications());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].id, id);
        QCOMPARE(listed[0].satelliteName, mine.name);
        QCOMPARE(listed[0].aosTime, kNow.addSecs(40 * 60));
        auto page = openPage();
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Scheduled Notifications (1)"));
        QCOMPARE(page->cards().size(), 1);
        QCOMPARE(page->cards()[0]->chipTexts().value(0), mine.name);
        QVERIFY(page->cards()[0]->deleteButton());
    }

    void countdownAdvancesEverySecondUntilStarted()
    {
        schedule({kThree[0]});
        auto page = openPage();
        QVERIFY(page);
        QVERIFY(page->countdownTimer()->isActive());
        QCOMPARE(page->countdownTimer()->interval(), std::chrono::seconds(1));
        NotificationCard* card = page->cards().first();
        QCOMPARE(card->countdownText(), QStringLiteral("30m"));
        // After 29 min 30 s, 30 s remain, shown as <1m. A further 90 s put the clock 60 s past
        // AOS, so the card reads Started.
        Clock::advanceForTesting((29 * 60 + 30) * 1000);
        QCOMPARE(card->countdownText(), QStringLiteral("<1m"));
        Clock::advanceForTesting(90 * 1000);
        QCOMPARE(card->countdownText(), QStringLiteral("Started"));
        QCOMPARE(page->cards().size(), 1);  // the timer does not reload the list
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("left");
        QTest::newRow("cancel") << "Cancel" << 3;
        QTest::newRow("delete") << "Delete" << 2;
    }

    // Opens the confirmation for the second card, SO-50. Both the page's list and the stored
    // reminders must reach the expected count: Cancel keeps all three, while Delete removes one
    // and reports it.
    void deleteAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, left);
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        page->cards()[1]->deleteButton()->click();
        ConfirmDialog* dialog = nullptr;
        // The dialog can appear after the click returns, so the lookup is retried until it exists
        // and is visible.
        QTRY_VERIFY((dialog = page->findChild<ConfirmDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Cancel Notification"));
        bool asked = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            asked |= label->text() == u"Are you sure you want to cancel the notification for SO-50?";
        QVERIFY(asked);
        QVERIFY(dialog->button(button));
        dialog->button(button)->click();
        QTRY_COMPARE(page->notifications().size(), left);
        QCOMPARE(QCoro::waitFor(NotificationService::instance().getScheduledNotifications()).size(), left);
        if (left == 2) {
            QTRY_COMPARE(message(*page), QStringLiteral("Notification cancelled for SO-50"));
            QCOMPARE(page->cards().size(), 2);
            QCOMPARE(page->appBar()->title(), QStringLiteral("Scheduled Notifications (2)"));
        }
    }

    void tappingTheCompassOpensTheCompassDialog()
    {
        schedule({kThree[0]});
        auto page = openPage();
        QVERIFY(page);
        // The grid location is stored with surrounding spaces. The subtitle must show it trimmed,
        // followed by the first pass's AOS in day/month/year form.
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setString(Settings::defaultGridLocation.key(), " JN58td ")));
        QTest::mouseClick(page->cards().first()->compass(), Qt::LeftButton);
        CompassDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<CompassDialog*>()));
        QCOMPARE(dialog->subtitle(), QStringLiteral("JN58td - 05/03/2025 - 12:30"));
        dialog->close();
    }

    // Each row names the share-menu entry, the result the fake sheet returns, the expected file
    // names, the subject and the message bar text. The CSV name carries kNow's stamp while the
    // JSON name is fixed, and the email entry sends both files.
    void fileSharesReportEveryOutcome_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<ShareResult>("result");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");  // empty: none shown
        const QString csv = QStringLiteral("notifications_20250305_120000.csv");
        const QString json = QStringLiteral("notifications.json");
        QTest::newRow("csv shared") << "csv" << ShareResult::Shared << QStringList{csv}
                                    << "Scheduled Notifications CSV - 3 Passes"
                                    << "CSV shared successfully";
        QTest::newRow("csv dismissed") << "csv" << ShareResult::Dismissed << QStringList{csv}
                                       << "Scheduled Notifications CSV - 3 Passes"
                                       << "Share cancelled";
        QTest::newRow("csv unavailable") << "csv" << ShareResult::Unavailable << QStringList{csv}
                                         << "Scheduled Notifications CSV - 3 Passes"
                                         << "";
        QTest::newRow("json shared") << "json" << ShareResult::Shared << QStringList{json}
                                     << "Scheduled Notifications JSON - 3 Passes"
                                     << "JSON shared successfully";
        QTest::newRow("json dismissed") << "json" << ShareResult::Dismissed << QStringList{json}
                                        << "Scheduled Notifications JSON - 3 Passes"
                                        << "Share cancelled";
        QTest::newRow("email shared") << "email" << ShareResult::Shared << QStringList{csv, json}
                                      << "Scheduled Notifications - 3 Passes"
                                      << "Files shared successfully";
        QTest::newRow("email dismissed") << "email" << ShareResult::Dismissed << QStringList{csv, json}
                                         << "Scheduled Notifications - 3 Passes"
                                         << "Share cancelled";
        QTest::newRow("email unavailable")
            << "email" << ShareResult::Unavailable << QStringList{csv, json} << "Scheduled Notifications - 3 Passes"
            << "";
    }

    void fileSharesReportEveryOutcome()
    {
        QFETCH(QString, entry);
        QFETCH(ShareResult, result);
        QFETCH(QStringList, files);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        FixedShareSheet sheet(result);

        // Through the share menu, as the operator would.
        QAction* action = nullptr;
        // Picks the action whose data equals the entry; if several matched, the last would win.
        for (QAction* a : page->shareButton()->menu()->actions())
            action = a->data().toString() == entry ? a : action;
        QVERIFY(action);
        action->trigger();
        QTRY_COMPARE(sheet.requests().size(), 1);

        const auto& request = sheet.requests().first();
        QStringList names;
        for (const QString& path : request.files)
            names << QFileInfo(path).fileName();
        QCOMPARE(names, files);
        QCOMPARE(request.subject, subject);
        QVERIFY(
            request.text.startsWith(QStringLiteral("Scheduled Satellite Pass Notifications\n\nTotal Notifications: 3\n"
                                                   "Export Date: 2025-03-05 12:00:00")));
        // Only the email entry lists the attached files in its text.
        QCOMPARE(request.text.contains(u"Attached files:"), entry == u"email");
        for (const QString& path : request.files)
            QVERIFY(!request.contents.value(path).isEmpty());
        QTRY_COMPARE(MessageBar::currentText(page.get()), message);
        // Waiting 50 ms more shows the message is not replaced by a later one; an Unavailable
        // result still shows none.
        QTest::qWait(50);
        QCOMPARE(MessageBar::currentText(page.get()), message);

        switch (result) {
        case ShareResult::Shared: {
            // While the shared files are kept, the temporary folder holds exactly them.
            const QStringList present = temporaryFiles();
            QCOMPARE(QSet<QString>(present.cbegin(), present.cend()), QSet<QString>(files.cbegin(), files.cend()));
        }
            // init set the deletion delay to 200 ms of clock time, so the files survive 199 ms and
            // are gone at 200.
            Clock::advanceForTesting(199);
            for (const QString& path : request.files)
                QVERIFY2(QFile::exists(path), "kept for the receiving program a while");
            Clock::advanceForTesting(1);
            for (const QString& path : request.files)
                QVERIFY(!QFile::exists(path));
            break;
        // A dismissed share removes its files at once.
        case ShareResult::Dismissed:
            for (const QString& path : request.files)
                QVERIFY(!QFile::exists(path));
            break;
        case ShareResult::Unavailable:
            // When sharing is unavailable, the files stay even a minute later.
            Clock::advanceForTesting(60 * 1000);
            for (const QString& path : request.files)
                QVERIFY(QFile::exists(path));
            break;
        }
    }

    void pictureExportReportsEveryOutcome_data()
    {
        QTest::addColumn<ShareResult>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("shared") << ShareResult::Shared << "Notifications exported and shared successfully";
        QTest::newRow("dismissed") << ShareResult::Dismissed << "Export cancelled";
        QTest::newRow("unavailable") << ShareResult::Unavailable << "Sharing unavailable. Image saved to: %1";
    }

    void pictureExportReportsEveryOutcome()
    {
        QFETCH(ShareResult, result);
        QFETCH(QString, message);
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        FixedShareSheet sheet(result);
        // Holding the coroutine in exporting keeps it running. Meanwhile the page reports
        // exporting, disables the share button and shows the exportingVeil widget.
        auto exporting = page->_exportNotificationsAsImage();
        QVERIFY(page->isExporting());
        QVERIFY(!page->shareButton()->isEnabled());
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("exportingVeil"))->isVisible());
        // Rendering the picture can take a while, hence the 5 s timeout.
        QTRY_COMPARE_WITH_TIMEOUT(sheet.requests().size(), 1, 5000);
        QTRY_VERIFY(!page->isExporting());
        QVERIFY(page->shareButton()->isEnabled());

        const auto& request = sheet.requests().first();
        const QString path = request.files.value(0);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Scheduled_Notifications_20250305_120000.png"));
        QCOMPARE(request.subject, QStringLiteral("Scheduled Notifications - 3 Passes"));
        // For Unavailable, the message embeds the saved file's full path.
        QTRY_COMPARE(MessageBar::currentText(page.get()), message.arg(path));
        // Only a dismissed export removes the picture at once; a shared one goes after the 200 ms
        // delay.
        QCOMPARE(QFile::exists(path), result != ShareResult::Dismissed);
        if (result == ShareResult::Shared) {
            Clock::advanceForTesting(200);
            QVERIFY(!QFile::exists(path));
        }

        // With three cards, the PNG the sheet received is 1800 pixels wide and taller than that.
        const QImage picture = QImage::fromData(request.contents.value(path), "PNG");
        QCOMPARE(picture.width(), 1800);
        QVERIFY(picture.height() > 1800);
    }

    void nothingToExportFromAnEmptyList()
    {
        auto page = openPage();
        QVERIFY(page);
        FixedShareSheet sheet;
        // Both exports must stop at the empty list, report it and never reach the share sheet.
        QCoro::waitFor(page->_shareAsCsv());
        QCOMPARE(MessageBar::currentText(page.get()), QStringLiteral("No notifications to export"));
        QCoro::waitFor(page->_exportNotificationsAsImage());
        QCOMPARE(MessageBar::currentText(page.get()), QStringLiteral("No notifications to export"));
        QVERIFY(sheet.requests().isEmpty());
    }

    void leavingDuringThePictureExportStopsQuietly()
    {
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        FixedShareSheet sheet;
        // Destroying the page mid-export must let the coroutine finish with no share request and
        // no file left in the temporary folder.
        auto exporting = page->_exportNotificationsAsImage();
        page.reset();
        QTRY_VERIFY(exporting.isReady());
        QVERIFY(sheet.requests().isEmpty());
        QVERIFY(temporaryFiles().isEmpty());
    }

    void screenshotsAndExportPicturesInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    void screenshotsAndExportPicturesInBothThemes()
    {
        QFETCH(bool, dark);
        // The theme is set before the page opens so it is built in that theme; cleanup sets light
        // mode again.
        isDarkMode = dark;
        schedule(kThree);
        auto page = openPage();
        QVERIFY(page);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // These pictures are only written to the output folder; nothing compares them.
        QVERIFY(page->grab().save(outputPath(QStringLiteral("notification-list-") + theme + QStringLiteral(".png"))));

        FixedShareSheet sheet;
        auto exporting = page->_exportNotificationsAsImage();
        // A grab taken while exporting captures the veil over the list.
        QTRY_VERIFY(page->isExporting());
        QVERIFY(page->grab().save(
            outputPath(QStringLiteral("notification-list-exporting-") + theme + QStringLiteral(".png"))));
        QTRY_COMPARE_WITH_TIMEOUT(sheet.requests().size(), 1, 5000);
        const auto& request = sheet.requests().first();
        QFile out(outputPath(QStringLiteral("notification-export-") + theme + QStringLiteral(".png")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Writes the exported PNG exactly as the sheet received it.
        out.write(request.contents.value(request.files.value(0)));
    }
};

QTEST_MAIN(NotificationListPageTest)
#include "NotificationListPageTest.moc"

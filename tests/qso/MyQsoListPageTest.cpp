/*
 * Drives the QSO list page through the real app shell in Qt Test. Each test imports a fixed log
 * into a temporary storage folder, opens the list through the navigator, then works it through its
 * filters, the buttons painted on its cards and its action menu. init points the known folders,
 * the storage folder, the settings and the clock at per-test temporary state, and cleanup pops
 * pages back to the root, destroys the app and undoes those overrides. FixedFilePicker and
 * FixedShareSheet answer the page's file and share requests with the answer a test gives them and
 * record what was asked. Stepping the fixed clock is what lets tests see export files removed
 * after a delay.
 */
#include "fixtures/PictureLooks.h"
#include "FixedFilePicker.h"
#include "FixedShareSheet.h"
#include "app/MyApp.h"
#include "app/Startup.h"
#include "core/Clock.h"
#include "core/GlobalData.h"
#include "fixtures/TempSettings.h"
#include "kit/AppBar.h"
#include "kit/Background.h"
#include "kit/ConfirmDialog.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "pages/ui/FirstTimeDialog.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "qso/QsoStorageManager.h"
#include "qso/ui/HomePage2.h"
#include "qso/ui/MyQsoListPage.h"
#include "qso/ui/QsoCardDelegate.h"
#include "qso/ui/QsoCardPainter.h"
#include "qso/ui/QsoEditPage.h"
#include "qso/ui/QsoSharing.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// The clock every test runs on: the newest contact is dated this day, and cleanupOfOldFiles stamps
// its files relative to it.
const QDateTime fixedNow(QDate(2025, 3, 5), QTime(12, 0, 7));

// Only callsign, satellite, date and time vary between records; every other field, the timestamp
// included, is the same for all, so editRoundTrip can check that an edit keeps the original
// timestamp.
QsoRecord contact(const QString& callsign, const QString& satellite, const QString& date, const QString& time)
{
    QsoRecord r;
    r.callsign = callsign;
    r.satellite = satellite;
    r.qsoDate = date;
    r.timeOn = time;
    r.mode = u"FM"_s;
    r.grid = u"KN22ab"_s;
    r.txBand = u"2M"_s;
    r.txFreq = u"145.990"_s;
    r.rxBand = u"70CM"_s;
    r.rxFreq = u"437.800"_s;
    r.myCallsign = u"ZZ9ZZ"_s;
    r.myGrid = u"JO62"_s;
    r.timestamp = *QsoDateTime::fromIsoText(u"2025-03-01T10:00:00.000"_s);
    return r;
}

// Newest first: the order the list shows.
const QList<QsoRecord> fiveContacts{
    contact(u"ZZ0ABC"_s, u"SO-50"_s, u"20250305"_s, u"10:00:00"_s),
    contact(u"zz0x"_s, u"SONATE-2"_s, u"20250304"_s, u"10:00:00"_s),
    contact(u"ZZ0ABC"_s, u"AO-7"_s, u"20250303"_s, u"10:00:00"_s),
    contact(u"ZZ0ABC"_s, u"SO-50"_s, u"20250302"_s, u"10:00:00"_s),
    contact(u"ZZ1XYZ"_s, u"ISS"_s, u"20250301"_s, u"10:00:00"_s),
};

// Reduces records to "callsign satellite date" texts so a failed QCOMPARE shows which contacts
// differ; the first contact gives "ZZ0ABC SO-50 20250305". Other fields are ignored.
QStringList callsignsAndDates(const QList<QsoRecord>& records)
{
    QStringList texts;
    for (const QsoRecord& r : records)
        texts << r.callsign + u' ' + r.satellite + u' ' + r.qsoDate;
    return texts;
}

// ORBIQA_TEST_OUTPUT_DIR is a string literal joined at compile time; mkpath also succeeds when the
// folder already exists, so every call can make sure of it.
QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/qso"));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/qso/") + name;
}

}  // namespace

// Needed so QTest::addColumn<ShareResult> and QFETCH can carry the share answer in shares_data.
Q_DECLARE_METATYPE(ShareResult)

class MyQsoListPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _folders;
    // Opened in init and dropped in cleanup, so each test starts from fresh settings.
    std::unique_ptr<TempSettings> _settings;
    // Built lazily by the first openPage of a test and destroyed in cleanup.
    std::unique_ptr<MyApp> _app;

    // The list as the shell opens it, over the New QSO tab.
    MyQsoListPage* openPage(const QList<QsoRecord>& log)
    {
        // The log goes into storage before the page opens, so the page's first load sees it.
        // Storage is fresh per test, so any count below the log's size means records were lost,
        // and the test fails through a null page. An empty log skips the import.
        if (!log.isEmpty() && QCoro::waitFor(QsoStorageManager::instance().importQsos(log)) != log.size())
            return nullptr;
        // Only the first call of a test starts the services and shows the 900 by 760 window; later
        // calls reuse it.
        if (!_app) {
            QCoro::waitFor(_initializeServices());
            _app = std::make_unique<MyApp>();
            _app->resize(900, 760);
            _app->show();
            if (!QTest::qWaitForWindowExposed(_app.get()))
                return nullptr;
        }
        // The page comes from the top of the navigator stack; if it is not a list page, or is
        // still loading after 2.5 seconds, nullptr is returned and the caller's QVERIFY fails.
        Navigator::instance().open(Navigator::Destination::QsoList);
        auto* page = qobject_cast<MyQsoListPage*>(Navigator::instance().top());
        if (page)
            QTest::qWaitFor([page] { return !page->isLoading(); }, 2500);
        return page && !page->isLoading() ? page : nullptr;
    }

    // The text the message bar currently shows for the page; empty when nothing was reported.
    static QString message(const MyQsoListPage* page) { return MessageBar::currentText(page); }

    // Plain file names in the app's temporary folder, in QDir's default name order, which
    // cleanupOfOldFiles relies on when it compares a whole list.
    static QStringList temporaryFiles() { return QDir(KnownFolders::temporary()).entryList(QDir::Files); }

    // Matches the visible text exactly. nullptr when the menu lacks the entry, which filters uses
    // to check that exports are offered only while rows show.
    static QAction* menuEntry(MyQsoListPage* page, const QString& text)
    {
        for (QAction* action : page->actionButton()->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Writes under the per-test root; on a failed open or short write the path is empty, so the
    // picker hands the page an empty answer.
    QString writeImportFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = _folders->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    // The global language and theme flags start each test as English and light. The temporary
    // folder is created by hand because export files are written there and cleanupOfOldFiles fills
    // it before any page opens.
    void init()
    {
        isEnglish = true;
        isDarkMode = false;
        _folders = std::make_unique<QTemporaryDir>();
        KnownFolders::setRootForTesting(_folders->path());
        QDir().mkpath(KnownFolders::temporary());
        QsoStorageManager::setFolderForTesting(_folders->path());
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        Clock::setForTesting(fixedNow);
    }

    // Pages are popped down to the root before the app goes, and any first-time dialog left as a
    // top-level window is deleted, so none carries into the next test. The folder overrides are
    // cleared before the temporary folder itself is removed last, and isDarkMode is reset because
    // imageSheets changes it.
    void cleanup()
    {
        while (Navigator::instance().depth() > 1)
            Navigator::instance().pop();
        _app.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<FirstTimeDialog*>(w))
                delete w;
        }
        QsoStorageManager::setFolderForTesting({});
        KnownFolders::setRootForTesting({});
        Clock::resetForTesting();
        _settings.reset();
        _folders.reset();
        isDarkMode = false;
    }

    // With nothing to show, the menu holds just the two import entries, since exports act on shown
    // records.
    void emptyLog()
    {
        MyQsoListPage* page = openPage({});
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), u"QSO List (0)"_s);
        QVERIFY(page->emptyText()->isVisible());
        QCOMPARE(page->emptyText()->text(), u"No QSOs yet.\nStart logging your contacts!"_s);
        QCOMPARE(page->actionButton()->menu()->actions().size(), 2);  // the two imports
    }

    // shown lists indices into fiveContacts in list order. Filters are trimmed and matched
    // case-insensitively as parts of the text: "zz0" matches ZZ0ABC and zz0x, and "so" matches
    // SO-50 and SONATE-2 but not AO-7, leaving 0, 1 and 3. Filters of blanks only act as no
    // filter.
    void filters_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("zz0 and so") << u"zz0"_s << u"so"_s << QList<int>{0, 1, 3};
        QTest::newRow("upper case and blanks") << u" ZZ0  "_s << u"  SO"_s << QList<int>{0, 1, 3};
        QTest::newRow("satellite only") << QString() << u"iss"_s << QList<int>{4};
        QTest::newRow("blanks only") << u"  "_s << u" "_s << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("nothing matches") << u"zz7"_s << QString() << QList<int>{};
    }

    void filters()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, satellite);
        QFETCH(QList<int>, shown);
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        // keyClicks types into the line edits as a user would, so the page filters from its edit
        // signals, not from a direct call.
        QTest::keyClicks(page->callsignFilter(), callsign);
        QTest::keyClicks(page->satelliteFilter(), satellite);
        QList<QsoRecord> expected;
        for (const int i : shown)
            expected << fiveContacts[i];
        QCOMPARE(callsignsAndDates(page->shownRecords()), callsignsAndDates(expected));
        // The title counts the shown records, not the whole log: three rows give "QSO List (3)".
        QCOMPARE(page->appBar()->title(), u"QSO List ("_s + QString::number(shown.size()) + u')');
        QCOMPARE(page->emptyText()->isVisible(), shown.isEmpty());
        if (shown.isEmpty())
            QCOMPARE(page->emptyText()->text(), u"No QSOs match your filters"_s);
        // Exports work on what is shown: the menu offers them only then.
        QCOMPARE(menuEntry(page, u"Export ADIF"_s) != nullptr, !shown.isEmpty());

        // Clearing empties both filter texts and brings back all five records.
        QTest::mouseClick(page->clearFiltersButton(), Qt::LeftButton);
        QVERIFY(page->callsignFilter()->text().isEmpty());
        QCOMPARE(page->shownRecords().size(), 5);
    }

    // The bin of the second shown card under a filter deletes exactly that
    // record (the older SO-50 contact of ZZ0ABC), after the confirmation.
    void deleteUnderFilter()
    {
        // This filter keeps fiveContacts 0 and 3, so view row 1 is fiveContacts[3], the entry
        // removed from the expectation below.
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        QTest::keyClicks(page->callsignFilter(), u"zz0abc"_s);
        QTest::keyClicks(page->satelliteFilter(), u"so-50"_s);
        QCOMPARE(page->shownRecords().size(), 2);

        QListView* list = page->listView();
        // The click point is derived the way the card is painted: view row rectangle, then the
        // delegate's card rectangle, then the painter's bin rectangle, so the click hits the drawn
        // bin.
        const QRect row = list->visualRect(list->model()->index(1, 0));
        const QPoint bin = QsoCardPainter::deleteButton(QsoCardDelegate::cardRect(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bin);
        ConfirmDialog* dialog = nullptr;
        // The confirmation opens asynchronously as a child of the page, so it is polled for.
        QTRY_VERIFY((dialog = page->findChild<ConfirmDialog*>()) != nullptr);
        QPushButton* remove = dialog->button(u"Delete"_s);
        // If the dialog's own lookup by label finds nothing, its buttons are searched by text
        // instead.
        if (!remove) {
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                if (b->text() == u"Delete")
                    remove = b;
            }
        }
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_COMPARE(message(page), u"QSO deleted successfully"_s);
        QList<QsoRecord> expected = fiveContacts;
        expected.removeAt(3);
        // Storage is read back rather than the page, so the check proves the record left the log,
        // not just the view.
        QCOMPARE(callsignsAndDates(QCoro::waitFor(QsoStorageManager::instance().loadQsos())),
                 callsignsAndDates(expected));
        // After the reload the whole log shows, the filter texts kept.
        QCOMPARE(page->shownRecords().size(), 4);
        QCOMPARE(page->callsignFilter()->text(), u"zz0abc"_s);
    }

    // Clicks the pencil of a view row, located the same way as the bin; nullptr if the top page
    // afterwards is not an edit page.
    static QsoEditPage* openEditor(MyQsoListPage* page, int row)
    {
        QListView* list = page->listView();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QsoCardPainter::editButton(QsoCardDelegate::cardRect(rect)).center());
        return qobject_cast<QsoEditPage*>(Navigator::instance().top());
    }

    // The pencil under a filter opens the edit page for the record it shows;
    // the update lands on that record of the whole log, and the list shows it
    // once the edit closes.
    void editRoundTrip()
    {
        // "iss" leaves only ZZ1XYZ, which is row 0 here but index 4 of the whole log.
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        QTest::keyClicks(page->satelliteFilter(), u"iss"_s);
        QsoEditPage* edit = openEditor(page, 0);
        QVERIFY(edit);
        HomePage2* editor = edit->form();
        QVERIFY(editor->isEditing());
        QCOMPARE(editor->field(HomePage2::Callsign)->text(), u"ZZ1XYZ"_s);
        QSignalSpy finished(editor, &HomePage2::editFinished);
        // The mode field is cleared first so the typed text replaces the old "FM"; the record
        // stores it upper-cased as "SSB".
        editor->field(HomePage2::Mode)->clear();
        QTest::keyClicks(editor->field(HomePage2::Mode), u"ssb"_s);
        QTRY_VERIFY(editor->saveButton()->isEnabled());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The save button going disabled again marks the save as done.
        QTRY_VERIFY(!editor->saveButton()->isEnabled());
        // The fixed clock does not move by itself, so it is stepped by 1000 before waiting for
        // editFinished and the return to the list.
        Clock::advanceForTesting(1000);
        QTRY_COMPARE(finished.size(), 1);
        QTRY_COMPARE(Navigator::instance().top(), page);
        QTRY_VERIFY(!page->isLoading());

        // Storage keeps newest-first order, so index 4 is still the ISS contact; its timestamp
        // must be the original, not the edit time.
        const QList<QsoRecord> log = QCoro::waitFor(QsoStorageManager::instance().loadQsos());
        QCOMPARE(log.size(), 5);
        QCOMPARE(log[4].callsign, u"ZZ1XYZ"_s);
        QCOMPARE(log[4].mode, u"SSB"_s);
        QCOMPARE(log[4].timestamp, fiveContacts[4].timestamp);
        QCOMPARE(page->allRecords()[4].mode, u"SSB"_s);
        // The reload after the edit shows the whole log, although "iss" was typed in the filter.
        QCOMPARE(page->shownRecords().size(), 5);
    }

    // The edit page is a page of its own: title bar with a way back, the form
    // on the shared backdrop. Leaving it by the arrow changes nothing, and the
    // list shows the log as it is then (here with a contact another window
    // added meanwhile). Pictures in both themes and with the Arabic title.
    void editPageLeftByTheArrow()
    {
        // Row 1 is zz0x, whose callsign the form shows in its stored lower case.
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        QsoEditPage* edit = openEditor(page, 1);
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->appBar()->title(), u"Edit QSO"_s);
        QVERIFY(edit->form()->isEditing());
        QCOMPARE(edit->form()->field(HomePage2::Callsign)->text(), u"zz0x"_s);
        // The form must sit inside the page's Background, not beside it.
        Background* backdrop = edit->findChild<Background*>();
        QVERIFY(backdrop && backdrop->isAncestorOf(edit->form()));

        // Each look is applied by forEachLook; rebuild re-applies it to the page before the whole
        // window is grabbed into the output folder.
        forEachLook([&](const QString& look) {
            edit->rebuild();
            QVERIFY(_app->grab().save(outputPath(u"qso-edit-"_s + look + u".png"_s)));
        });
        // The looks end on the Arabic one, as this title shows, so English is restored for the
        // rest of the test.
        QCOMPARE(edit->appBar()->title(), u"تعديل الاتصال"_s);
        isEnglish = true;

        // Saved straight to storage while the edit page is open, as another window would; the list
        // must pick it up when it is shown again.
        QVERIFY(QCoro::waitFor(QsoStorageManager::instance().saveQso(
            contact(u"ZZ2NEW"_s, u"RS-44"_s, u"20250305"_s, u"11:00:00"_s))));
        // The way back is the app bar's IconButton with object name "back"; leaving by it saves
        // nothing, so the count rises only by the outside contact, from 5 to 6.
        QTest::mouseClick(edit->appBar()->findChild<IconButton*>(u"back"_s), Qt::LeftButton);
        QCOMPARE(Navigator::instance().top(), page);
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->allRecords().size(), 6);
    }

    // present repeats ZZ1XYZ on ISS on 1 March at 10:00, written day/month/year with a dotted
    // time; also repeats ZZ0ABC on AO-7 with hyphens and six time digits; fresh is new. So one of
    // three is added and the log grows from 5 to 6. In the ADIF row the first record repeats
    // ZZ1XYZ's date and time under satellite name ARISS and still counts as a duplicate.
    void imports_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logSize");

        const QByteArray present = "{\"callsign\":\"ZZ1XYZ\",\"satellite\":\"ISS\",\"qsoDate\":\"01/03/2025\","
                                   "\"timeOn\":\"10.00\"}";
        const QByteArray also = "{\"callsign\":\"ZZ0ABC\",\"satellite\":\"AO-7\",\"qsoDate\":\"2025-03-03\","
                                "\"timeOn\":\"100000\"}";
        const QByteArray fresh = "{\"callsign\":\"ZZ5NEW\",\"satellite\":\"RS-44\",\"qsoDate\":\"31/01/2025\","
                                 "\"timeOn\":\"14.05\"}";
        QTest::newRow("3 valid, 2 duplicates") << u"log.json"_s << '[' + present + ',' + also + ',' + fresh + ']'
                                               << u"1 QSO imported successfully (2 duplicates ignored)"_s << 6;
        QTest::newRow("object instead of array") << u"log.json"_s << fresh << u"Invalid JSON file format"_s << 5;
        QTest::newRow("all invalid") << u"log.json"_s
                                     << QByteArray("[{\"callsign\":\"ZZ5NEW\",\"satellite\":\"RS-44\","
                                                   "\"qsoDate\":\"2025/01/31\",\"timeOn\":\"14:05\"}]")
                                     << u"All 1 QSO failed validation\nrecord 1: qsoDate '2025/01/31' is not a date"_s
                                     << 5;
        QTest::newRow("ADIF, one new") << u"log.adi"_s
                                       << QByteArray("<call:6>ZZ1XYZ <qso_date:8>20250301 <time_on:4>1000 "
                                                     "<sat_name:5>ARISS <eor> <call:5>ZZ7AA <qso_date:8>20250201 "
                                                     "<time_on:4>0800 <sat_name:6>CAS-3H <eor>")
                                       << u"1 QSO imported successfully (1 duplicate ignored)"_s << 6;
        QTest::newRow("ADIF, truncated")
            << u"log.adi"_s << QByteArray("<CALL:400>ZZ")
            << u"All 1 QSO failed validation\nrecord 1: the length of CALL runs past the end of the file"_s << 5;
    }

    // A callsign filter is typed before importing so the test can see that a successful import
    // reloads and shows the whole log.
    void imports()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, logSize);
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        FixedFilePicker picker(writeImportFile(fileName, bytes));
        // The file extension chooses both the menu entry and the picker title expected.
        const bool adif = fileName.endsWith(u".adi");
        QTest::keyClicks(page->callsignFilter(), u"zz0"_s);
        menuEntry(page, adif ? u"Import ADIF"_s : u"Import JSON"_s)->trigger();
        QTRY_COMPARE(MyQsoListPageTest::message(page), message);
        QCOMPARE(picker.titles(),
                 QStringList{adif ? u"Select ADIF file to import"_s : u"Select JSON file to import"_s});
        QCOMPARE(QCoro::waitFor(QsoStorageManager::instance().loadQsos()).size(), logSize);
        if (logSize > 5) {
            QCOMPARE(page->shownRecords().size(), logSize);  // reloaded: the whole log shows
            const QList<QsoRecord> log = QCoro::waitFor(QsoStorageManager::instance().loadQsos());
            const auto added =
                std::find_if(log.cbegin(), log.cend(), [](const QsoRecord& r) { return r.callsign == u"ZZ5NEW"; });
            // Only the JSON rows add ZZ5NEW; its date and time must arrive rewritten from
            // "31/01/2025" and "14.05" to the log forms. In the ADIF rows nothing is found and the
            // check is skipped.
            if (added != log.cend()) {
                QCOMPARE(added->qsoDate, u"20250131"_s);
                QCOMPARE(added->timeOn, u"14:05"_s);
            }
        }
    }

    // A picker with no answer stands for a cancelled choice and must leave the message bar empty;
    // a path to a file that does not exist reports "File not found".
    void importCancelledOrMissing()
    {
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        FixedFilePicker picker;
        QCoro::waitFor(page->_importFromJson());
        QCOMPARE(message(page), QString());
        picker.setAnswer(_folders->filePath(u"gone.json"_s));
        QCoro::waitFor(page->_importFromJson());
        QCOMPARE(message(page), u"File not found"_s);
    }

    // filesKept is the count of temporary files right after the outcome, sharedFiles the count
    // handed to the share sheet. A dismissed share removes its files at once, an unavailable one
    // keeps them, and a shared one keeps them until the clock has moved 15000; e-mail sends two
    // files. An image that cannot be shared reports where it was saved, so that message gets the
    // file path appended.
    void shares_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<ShareResult>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("filesKept");  // right after the outcome
        QTest::addColumn<int>("sharedFiles");

        QTest::newRow("CSV shared") << u"Share as CSV"_s << ShareResult::Shared << u"CSV shared successfully"_s << 1
                                    << 1;
        QTest::newRow("CSV dismissed") << u"Share as CSV"_s << ShareResult::Dismissed << u"Share cancelled"_s << 0 << 1;
        QTest::newRow("CSV unavailable") << u"Share as CSV"_s << ShareResult::Unavailable << QString() << 1 << 1;
        QTest::newRow("JSON shared") << u"Share as JSON"_s << ShareResult::Shared << u"JSON shared successfully"_s << 1
                                     << 1;
        QTest::newRow("JSON dismissed") << u"Share as JSON"_s << ShareResult::Dismissed << u"Share cancelled"_s << 0
                                        << 1;
        QTest::newRow("e-mail shared") << u"Send via Email"_s << ShareResult::Shared << u"Files shared successfully"_s
                                       << 2 << 2;
        QTest::newRow("e-mail dismissed")
            << u"Send via Email"_s << ShareResult::Dismissed << u"Share cancelled"_s << 0 << 2;
        QTest::newRow("ADIF shared") << u"Export ADIF"_s << ShareResult::Shared << u"ADIF shared successfully"_s << 1
                                     << 1;
        QTest::newRow("ADIF unavailable") << u"Export ADIF"_s << ShareResult::Unavailable << QString() << 1 << 1;
        QTest::newRow("image shared") << u"Share as Image"_s << ShareResult::Shared << u"QSO log shared successfully"_s
                                      << 1 << 1;
        QTest::newRow("image dismissed") << u"Share as Image"_s << ShareResult::Dismissed << u"Share cancelled"_s << 0
                                         << 1;
        QTest::newRow("image unavailable")
            << u"Share as Image"_s << ShareResult::Unavailable << u"Sharing unavailable. File saved to: "_s << 1 << 1;
    }

    // "so-50" leaves the two SO-50 contacts, fiveContacts 0 and 3, so every export covers two
    // records.
    void shares()
    {
        QFETCH(QString, entry);
        QFETCH(ShareResult, answer);
        QFETCH(QString, message);
        QFETCH(int, filesKept);
        QFETCH(int, sharedFiles);
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        QTest::keyClicks(page->satelliteFilter(), u"so-50"_s);
        FixedShareSheet sheet(answer);
        menuEntry(page, entry)->trigger();
        QTRY_COMPARE(sheet.requests().size(), 1);
        const FixedShareSheet::Request& request = sheet.requests().first();
        QCOMPARE(request.files.size(), sharedFiles);
        // The message is checked only once the page reports the export finished.
        QTRY_VERIFY(!page->isExporting());
        if (message.endsWith(u": "))
            QTRY_COMPARE(MyQsoListPageTest::message(page), message + request.files.first());
        else
            QTRY_COMPARE(MyQsoListPageTest::message(page), message);
        QCOMPARE(temporaryFiles().size(), filesKept);
        // Right before the clock reaches 15000 past the outcome the files are still there; at
        // 15000 the shared ones are gone, while dismissed and unavailable shares keep the count
        // they had.
        Clock::advanceForTesting(14'999);
        QCOMPARE(temporaryFiles().size(), filesKept);
        Clock::advanceForTesting(1);
        QCOMPARE(temporaryFiles().size(), answer == ShareResult::Shared ? 0 : filesKept);
        // The shown records only: the two SO-50 contacts.
        QVERIFY(request.subject.endsWith(u" - 2 QSOs"_s));
        QVERIFY(request.text.contains(u"Total QSOs: 2"_s));
        const QByteArray content = request.contents.value(request.files.first());
        if (entry == u"Share as CSV")
            QCOMPARE(content.count('\n'), 3);
        if (entry == u"Export ADIF")
            QCOMPARE(content.count("<EOR>"), 2);
        if (entry == u"Share as Image") {
            QImage image;
            QVERIFY(image.loadFromData(content, "PNG"));
            // The picture is 1200 pixels wide whatever the number of records.
            QCOMPARE(image.width(), 1200);
        }
    }

    // With "zz7" nothing shows and the menu offers no exports, so the export coroutines are called
    // directly to reach their empty-case message.
    void noRecordsToExport()
    {
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        QTest::keyClicks(page->callsignFilter(), u"zz7"_s);
        QCoro::waitFor(page->_shareAsCsv());
        QCOMPARE(message(page), u"No QSOs to export"_s);
        QCoro::waitFor(page->_shareAsImage());
        QCOMPARE(message(page), u"No QSOs to export"_s);
    }

    // The picture with one and with two QSOs in both themes, kept for a
    // person to look at.
    void imageSheets_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("count");
        QTest::newRow("light, 1") << false << 1;
        QTest::newRow("light, 2") << false << 2;
        QTest::newRow("dark, 1") << true << 1;
        QTest::newRow("dark, 2") << true << 2;
    }

    // Start-up set the theme from the fresh settings, so the dark flag is set after the page opens
    // and rebuild applies it.
    void imageSheets()
    {
        QFETCH(bool, dark);
        QFETCH(int, count);
        MyQsoListPage* page = openPage(fiveContacts);
        QVERIFY(page);
        // Start-up took the theme from the (fresh) settings.
        isDarkMode = dark;
        page->rebuild();
        QTest::keyClicks(page->satelliteFilter(), count == 1 ? u"iss"_s : u"so-50"_s);
        FixedShareSheet sheet(ShareResult::Shared);
        QCoro::waitFor(page->_shareAsImage());
        QCOMPARE(sheet.requests().size(), 1);
        const QByteArray png = sheet.requests().first().contents.value(sheet.requests().first().files.first());
        QImage image;
        QVERIFY(image.loadFromData(png, "PNG"));
        QCOMPARE(image.width(), 1200);
        QVERIFY(image.save(outputPath(u"qso-list-%1-%2.png"_s.arg(dark ? u"dark"_s : u"light"_s).arg(count))));
        // The subject counts the shown records, singular for one: "1 QSO", "2 QSOs".
        QCOMPARE(sheet.requests().first().subject, count == 1 ? u"QSO Log - 1 QSO"_s : u"QSO Log - 2 QSOs"_s);
    }

    // Old export files of the list go when it opens; the JSON export and
    // other pages' files stay.
    void cleanupOfOldFiles()
    {
        // Files are stamped 61 minutes before fixedNow, the "recent" one 59 minutes. Opening the
        // list must remove the old timestamped qso_log exports in CSV, PNG and ADIF, and keep
        // qso_log.json, another page's notifications file and the recent one, which puts the age
        // limit between 59 and 61 minutes.
        const QString folder = KnownFolders::temporary();
        const QStringList names{u"qso_log_20250101_100000.csv"_s,       u"qso_log_20250101_100000.png"_s,
                                u"qso_log_20250101_100000.adi"_s,       u"qso_log.json"_s,
                                u"notifications_20250101_100000.csv"_s, u"qso_log_recent.csv"_s};
        for (const QString& name : names) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            file.close();
            const QDateTime modified =
                name.contains(u"recent") ? fixedNow.addSecs(-59 * 60) : fixedNow.addSecs(-61 * 60);
            // The file is opened again because setFileTime works only on an open file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        // Opening with an empty log also builds the app, which runs the removal.
        QVERIFY(openPage({}));
        QCOMPARE(temporaryFiles(),
                 (QStringList{u"notifications_20250101_100000.csv"_s, u"qso_log.json"_s, u"qso_log_recent.csv"_s}));
    }
};

QTEST_MAIN(MyQsoListPageTest)
#include "MyQsoListPageTest.moc"

/*
 * A Qt Test suite that runs the whole app shell, opens the HomePage2 tab (index 3) and drives its
 * form, edit mode, statistics card and export with real clicks and key presses. Before each test,
 * init sets up a fresh temporary folder as the known-folders root, temporary settings holding a
 * lower-case callsign and grid, and a frozen clock; cleanup removes them, the app first. Helpers
 * write the log file directly, read it back through QsoStorageManager, type into fields, and click
 * a button while waiting for the page's messageShown signal. Each test arranges the log and clock
 * before calling startApp, because the page reads the log when it opens.
 */
#include "FixedShareSheet.h"
#include "app/LanguageButton.h"
#include "app/MasterPage.h"
#include "app/MyApp.h"
#include "app/Startup.h"
#include "core/Clock.h"
#include "core/GlobalData.h"
#include "fixtures/TempSettings.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "kit/PushedPage.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "qso/ui/HomePage2.h"
#include "qso/ui/QsoMonthlyChartView.h"
#include "qso/ui/QsoStatisticsCard.h"
#include "qso/ui/QsoStatisticsExport.h"
#include "settings/Settings.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Field = HomePage2::Field;
// Registers ShareResult with the meta-type system so it can be a column type in
// exportStatistics_data and be read back with QFETCH.
Q_DECLARE_METATYPE(ShareResult)

namespace {

// Builds a stored-looking record with fixed satellite ISS, mode FM and own callsign DL1ABC; bands
// and frequencies are not set, which the edit test relies on when it must fill them.
QsoRecord contact(const QString& callsign, const QString& qsoDate, const QString& timeOn, const QString& grid,
                  const QString& myGrid)
{
    QsoRecord record;
    record.callsign = callsign;
    record.satellite = u"ISS"_s;
    record.qsoDate = qsoDate;
    record.timeOn = timeOn;
    record.mode = u"FM"_s;
    record.grid = grid;
    record.myCallsign = u"DL1ABC"_s;
    record.myGrid = myGrid;
    // The optional from fromIsoText is dereferenced unchecked, so this literal must parse; every
    // record gets the same timestamp.
    record.timestamp = *QsoDateTime::fromIsoText(u"2024-01-02T03:04:05.000"_s);
    return record;
}

// Two years of contacts: three in 2024, two in 2025, newest first.
QList<QsoRecord> twoYears()
{
    // Order matters: index 1 (dl2xyz) is the record edited, and the lower-case JA1ZZZ duplicate
    // plus PM95 against PM95vq feed the uniqueness checks for 2024.
    return {
        contact(u"W1AW"_s, u"20250412"_s, u"18:20:00"_s, u"FN31pr"_s, u"JO62"_s),
        contact(u"dl2xyz"_s, u"20250103"_s, u"14:05"_s, u"JO62"_s, u"JO62"_s),
        contact(u"VK3ABC"_s, u"20241130"_s, u"09:00:00"_s, u"QF22"_s, u"JO62"_s),
        contact(u"JA1ZZZ"_s, u"20240615"_s, u"12:00:00"_s, u"PM95"_s, u"JO62"_s),
        contact(u"ja1zzz"_s, u"20240614"_s, u"12:00:00"_s, u"PM95vq"_s, u"JO62"_s),
    };
}

// Creates the build-configured output directory on every call, so the screenshot saves never fail
// for a missing folder; the macro is a string literal joined at compile time.
QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/") + name;
}

}  // namespace

// The "New QSO" tab in the real shell, driven as an operator drives it, with
// its log in a temporary documents folder.
class HomePage2Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addingStoresTheFormsOnce();
    void clockFillsCurrentUtc();
    void satelliteDefaults_data();
    void satelliteDefaults();
    void editUpdatesTheRecordShown_data();
    void editUpdatesTheRecordShown();
    void statisticsOfTwoYears();
    void viewListReturnsToFreshStatistics();
    void unreadableLogIsNamedAndKept();
    void exportStatistics_data();
    void exportStatistics();
    void picturesInBothThemes();

private:
    void startApp();
    // Must match where the page keeps its log under the known-folders root that init redirects.
    QString logPath() const { return _folders->path() + u"/Documents/qso_log.json"_s; }
    void writeLog(const QList<QsoRecord>& records);
    QList<QsoRecord> loadLog();
    void type(Field field, const QString& text);
    void fillForm();
    QString pressAndWaitForMessage(QAbstractButton* button);

    // Owns the root folder for the test; it is deleted last in cleanup, after the app that uses
    // it.
    std::unique_ptr<QTemporaryDir> _folders;
    std::unique_ptr<TempSettings> _settings;
    std::unique_ptr<MyApp> _app;
    // Non-owning pointer into the shell owned by _app; cleared in cleanup so no test reaches a
    // page from a previous test.
    HomePage2* _page = nullptr;
};

// QtTest calls this before every test function; a failing QVERIFY here aborts that test.
void HomePage2Test::init()
{
    // Both globals are reset because picturesInBothThemes leaves dark mode on and presses the
    // language button.
    isEnglish = true;
    isDarkMode = false;
    _folders = std::make_unique<QTemporaryDir>();
    KnownFolders::setRootForTesting(_folders->path());
    // A spring evening in UTC; past midnight in Berlin on no day here.
    Clock::setForTesting(QDateTime(QDate(2025, 5, 20), QTime(18, 15, 30), Qt::UTC));
    // The stored callsign and grid are deliberately lower case, so tests can check that the page
    // upper-cases them into myCallsign and myGrid.
    _settings = std::make_unique<TempSettings>();
    SettingsStore& store = _settings->openStore();
    QVERIFY(QCoro::waitFor(store.setBool(Settings::firstTimeLaunch.key(), false)));
    QVERIFY(QCoro::waitFor(store.setString(Settings::defaultCallsign.key(), u"oe3xyz"_s)));
    QVERIFY(QCoro::waitFor(store.setString(Settings::defaultGridLocation.key(), u"jn88ee"_s)));
    // The writes are awaited before the restart, so the app started later sees them.
    _settings->restart();
}

void HomePage2Test::cleanup()
{
    // The app goes first, so nothing still uses the settings, clock or folder being torn down
    // after it.
    _app.reset();
    _page = nullptr;
    _settings.reset();
    Clock::resetForTesting();
    KnownFolders::setRootForTesting({});
    _folders.reset();
}

// A QVERIFY failing here returns only from this helper; the test is already marked failed but
// keeps running, so later checks may report follow-on failures.
void HomePage2Test::startApp()
{
    QCoro::waitFor(_initializeServices());
    _app = std::make_unique<MyApp>();
    // A fixed window size keeps the layout and the saved screenshots the same from run to run.
    _app->resize(900, 1100);
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
    MasterPage* shell = _app->masterPage();
    shell->selectTab(3);
    _page = qobject_cast<HomePage2*>(shell->page(3));
    QVERIFY(_page);
    // Waits until the statistics are loaded, or until the card is hidden, as it is with no log or
    // an unreadable one; otherwise tests would race the page's initial load.
    QTRY_VERIFY(_page->statisticsLoaded() || !_page->statisticsCard()->isVisible());
}

// Writes through QsoLogFile, bypassing the page, to stand in for changes made elsewhere; the
// Documents folder may not exist yet in a fresh root.
void HomePage2Test::writeLog(const QList<QsoRecord>& records)
{
    QVERIFY(QDir().mkpath(_folders->path() + u"/Documents"_s));
    QVERIFY(!QsoLogFile::write(logPath(), records).isError());
}

QList<QsoRecord> HomePage2Test::loadLog()
{
    // Reads through the same storage manager the app uses, so assertions see stored records as the
    // app would load them.
    return QCoro::waitFor(QsoStorageManager::instance().loadQsos());
}

void HomePage2Test::type(Field field, const QString& text)
{
    // Clearing first makes the typed text replace the field; spaces and case are sent key by key,
    // so the page's trimming and upper-casing are exercised.
    QLineEdit* edit = _page->field(field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void HomePage2Test::fillForm()
{
    // Values are padded and lower case on purpose: " w1aw " must be stored as W1AW, "1815" as
    // 18:15:00 and "2m" as 2M.
    type(Field::Callsign, u" w1aw "_s);
    type(Field::Grid, u"fn31pr"_s);
    type(Field::Date, u"20250520"_s);
    type(Field::Time, u"1815"_s);
    type(Field::Satellite, u"ISS"_s);
    type(Field::Mode, u"fm"_s);
    type(Field::TxBand, u"2m"_s);
    type(Field::TxFreq, u" 145.990"_s);
    type(Field::RxBand, u"70cm"_s);
    // A blank fills the field but stores nothing.
    type(Field::RxFreq, u" "_s);
}

QString HomePage2Test::pressAndWaitForMessage(QAbstractButton* button)
{
    // The spy is created before the click, so a message emitted during the click itself is not
    // missed.
    QSignalSpy shown(_page, &HomePage2::messageShown);
    QTest::mouseClick(button, Qt::LeftButton);
    // Storage steps may finish before the click returns.
    if (shown.isEmpty() && !shown.wait(3000))
        return {};
    const QString text = shown.first().first().toString();
    // The bar over the page shows the same words.
    return MessageBar::currentText(_page) == text ? text : u"(bar shows: "_s + MessageBar::currentText(_page) + u')';
}

void HomePage2Test::addingStoresTheFormsOnce()
{
    startApp();
    QPushButton* save = _page->saveButton();
    QCOMPARE(save->text(), u"Add QSO"_s);
    // With an empty form the save button starts disabled.
    QVERIFY(!save->isEnabled());
    fillForm();
    QVERIFY(_page->allFieldsFilled());
    QVERIFY(save->isEnabled());

    QCOMPARE(pressAndWaitForMessage(save), u"QSO added successfully!"_s);
    const QList<QsoRecord> log = loadLog();
    QCOMPARE(log.size(), 1);
    const QsoRecord& stored = log.first();
    QCOMPARE(stored.callsign, u"W1AW"_s);
    QCOMPARE(stored.grid, u"FN31PR"_s);
    QCOMPARE(stored.qsoDate, u"20250520"_s);
    // The typed "1815" gains a colon and zero seconds.
    QCOMPARE(stored.timeOn, u"18:15:00"_s);
    QCOMPARE(stored.satellite, u"ISS"_s);
    QCOMPARE(stored.mode, u"FM"_s);
    QCOMPARE(stored.txBand, u"2M"_s);
    QCOMPARE(stored.txFreq, u"145.990"_s);
    QCOMPARE(stored.rxBand, u"70CM"_s);
    QCOMPARE(stored.rxFreq, QString());
    QCOMPARE(stored.myCallsign, u"OE3XYZ"_s);
    QCOMPARE(stored.myGrid, u"JN88EE"_s);
    // The timestamp is the frozen clock in local time (not UTC), unlike the date and time fields,
    // which hold the typed UTC values.
    QCOMPARE(stored.timestamp, QsoDateTime::fromDateTime(Clock::now().toLocalTime()));
    QVERIFY(!stored.timestamp.isUtc());

    // Saved once: other changes do not allow the same contact again.
    QVERIFY(_page->justSaved());
    QVERIFY(!save->isEnabled());
    type(Field::Mode, u"SSB"_s);
    QVERIFY(!save->isEnabled());
    // Clearing the callsign empties callsign and grid only, keeps the other fields such as the
    // mode, and ends the saved state.
    QTest::mouseClick(_page->clearCallsignButton(), Qt::LeftButton);
    QVERIFY(_page->field(Field::Callsign)->text().isEmpty());
    QVERIFY(_page->field(Field::Grid)->text().isEmpty());
    QCOMPARE(_page->field(Field::Mode)->text(), u"SSB"_s);
    QVERIFY(!_page->justSaved());
    type(Field::Callsign, u"k1abc"_s);
    // A new callsign alone is not enough; the grid emptied with it must be filled again.
    QVERIFY(!save->isEnabled());
    type(Field::Grid, u"FN42"_s);
    QVERIFY(save->isEnabled());

    // The card counts the new contact.
    QTRY_VERIFY(_page->statisticsCard()->isVisible());
    QCOMPARE(_page->statisticsCard()->title(), u"QSO Statistics 2025"_s);
    QCOMPARE(_page->statisticsCard()->totalText(), u"Total QSO's This Year: 1"_s);

    QTest::mouseClick(_page->clearButton(), Qt::LeftButton);
    // The general clear button empties every field, all FieldCount of them.
    for (int i = 0; i < HomePage2::FieldCount; ++i)
        QVERIFY(_page->field(Field(i))->text().isEmpty());
    QVERIFY(!save->isEnabled());
}

void HomePage2Test::clockFillsCurrentUtc()
{
    // New Year's Eve in UTC is already New Year's Day in Berlin.
    Clock::setForTesting(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58), Qt::UTC));
    startApp();
    QTest::mouseClick(_page->clockButton(), Qt::LeftButton);
    QCOMPARE(_page->field(Field::Date)->text(), u"20251231"_s);
    // The clock fills the UTC date and time with seconds, unlike the four digits typed in
    // fillForm.
    QCOMPARE(_page->field(Field::Time)->text(), u"23:59:58"_s);
}

void HomePage2Test::satelliteDefaults_data()
{
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QStringList>("fields");  // mode, TX band, TX freq, RX band, RX freq afterwards
    QTest::addColumn<QString>("message");
    // Sentinel texts typed into the five fields; rows expecting these show that nothing was
    // overwritten.
    const QStringList untouched{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    // Lookup ignores case, and the message repeats the name as typed.
    QTest::newRow("ISS in lower case") << u"iss"_s
                                       << QStringList{u"FM"_s, u"2M"_s, u"145.990"_s, u"70CM"_s, u"437.800"_s}
                                       << u"Defaults loaded for iss"_s;
    // Surrounding blanks are trimmed for both lookup and message.
    QTest::newRow("blanks trimmed") << u" AO-7 "_s
                                    << QStringList{u"SSB"_s, u"70CM"_s, u"432.150"_s, u"2M"_s, u"145.950"_s}
                                    << u"Defaults loaded for AO-7"_s;
    QTest::newRow("no row") << u"Tiangong (CSS)"_s << untouched << u"No defaults found for Tiangong (CSS)"_s;
    QTest::newRow("empty") << QString() << untouched << u"Please enter a satellite name first"_s;
    QTest::newRow("blanks only") << u"   "_s << untouched << u"Please enter a satellite name first"_s;
}

void HomePage2Test::satelliteDefaults()
{
    QFETCH(QString, satellite);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    startApp();
    const QList<Field> filled{Field::Mode, Field::TxBand, Field::TxFreq, Field::RxBand, Field::RxFreq};
    const QStringList before{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (int i = 0; i < filled.size(); ++i)
        type(filled[i], before[i]);
    type(Field::Satellite, satellite);

    QCOMPARE(pressAndWaitForMessage(_page->defaultsButton()), message);
    QStringList after;
    for (Field field : filled)
        after << _page->field(field)->text();
    QCOMPARE(after, fields);
    // The satellite field itself is never rewritten, not even trimmed.
    QCOMPARE(_page->field(Field::Satellite)->text(), satellite);
}

void HomePage2Test::editUpdatesTheRecordShown_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("record still in place") << false;
    // Another program (or the list) changed the log since it was shown.
    QTest::newRow("record moved meanwhile") << true;
}

void HomePage2Test::editUpdatesTheRecordShown()
{
    QFETCH(bool, moved);
    const QList<QsoRecord> log = twoYears();
    writeLog(log);
    startApp();
    QSignalSpy finished(_page, &HomePage2::editFinished);

    // The record as the list last showed it, at index 1.
    const QsoRecord shown = log[1];
    if (moved) {
        // Dropping the first entry shifts dl2xyz to index 0, so index 1 now holds VK3ABC and no
        // longer matches what is shown.
        QList<QsoRecord> changed = log;
        changed.removeAt(0);
        writeLog(changed);
    }
    // The bytes are read after any rewrite, so a refused update can be checked to leave the file
    // exactly as it was.
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytesBefore = file.readAll();
    file.close();

    // The index and the expected record go together; the page must find this record at that index
    // to update it.
    _page->startEditing(1, shown);
    QVERIFY(_page->isEditing());
    QCOMPARE(_page->saveButton()->text(), u"Update QSO"_s);
    // The stored texts, unchanged; the button waits for a change.
    QCOMPARE(_page->field(Field::Callsign)->text(), u"dl2xyz"_s);
    QCOMPARE(_page->field(Field::Time)->text(), u"14:05"_s);
    QCOMPARE(_page->field(Field::RxFreq)->text(), QString());
    QVERIFY(!_page->saveButton()->isEnabled());
    // The record has empty fields: an edit must fill them first.
    type(Field::Satellite, u"SO-50"_s);
    type(Field::TxBand, u"2m"_s);
    type(Field::TxFreq, u"145.850"_s);
    type(Field::RxBand, u"70cm"_s);
    type(Field::RxFreq, u"436.795"_s);
    QVERIFY(_page->saveButton()->isEnabled());

    // A refused update names the log path, leaves the file byte for byte, and keeps the edit open
    // with the button enabled for another try.
    if (moved) {
        const QString message = pressAndWaitForMessage(_page->saveButton());
        QVERIFY2(message.contains(u"no longer at its place"_s), qPrintable(message));
        QVERIFY(message.contains(logPath()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytesBefore);
        QVERIFY(_page->isEditing());
        QVERIFY(_page->saveButton()->isEnabled());
        // Cancelling ends the edit at once and emits editFinished exactly once.
        _page->cancelEditing();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!_page->isEditing());
        QCOMPARE(_page->saveButton()->text(), u"Add QSO"_s);
        return;
    }

    QCOMPARE(pressAndWaitForMessage(_page->saveButton()), u"QSO updated successfully!"_s);
    QVERIFY(!_page->saveButton()->isEnabled());
    // The edit closes a second later.
    Clock::advanceForTesting(900);
    QVERIFY(_page->isEditing());
    QVERIFY(finished.isEmpty());
    Clock::advanceForTesting(100);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!_page->isEditing());
    QCOMPARE(_page->saveButton()->text(), u"Add QSO"_s);

    const QList<QsoRecord> after = loadLog();
    // An update replaces in place: the count stays the same.
    QCOMPARE(after.size(), log.size());
    QsoRecord expected = shown;
    expected.callsign = u"DL2XYZ"_s;  // the page stores its forms
    expected.grid = u"JO62"_s;
    expected.timeOn = u"14:05:00"_s;
    expected.satellite = u"SO-50"_s;
    expected.txBand = u"2M"_s;
    expected.txFreq = u"145.850"_s;
    expected.rxBand = u"70CM"_s;
    expected.rxFreq = u"436.795"_s;
    // The own callsign and grid come from the current settings, replacing DL1ABC and JO62, while
    // the original timestamp is kept.
    expected.myCallsign = u"OE3XYZ"_s;
    expected.myGrid = u"JN88EE"_s;
    QCOMPARE(after[1], expected);
    QCOMPARE(after[1].timestamp, shown.timestamp);
    // Every other entry must come back unchanged.
    for (int i : {0, 2, 3, 4})
        QCOMPARE(after[i], log[i]);
}

void HomePage2Test::statisticsOfTwoYears()
{
    writeLog(twoYears());
    startApp();
    QsoStatisticsCard* card = _page->statisticsCard();
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(card->title(), u"QSO Statistics 2025"_s);
    // W1AW at FN31 is 6 000 km and more from JO62; JO62 to itself is 0.
    const QStringList figures2025 = card->figureTexts();
    // Figures alternate label and value; 2025 has W1AW and dl2xyz, so 2 stations, and FN31 and
    // JO62, so 2 grids.
    QCOMPARE(figures2025.mid(0, 4), (QStringList{u"Unique Stations"_s, u"2"_s, u"Unique Grids"_s, u"2"_s}));
    QVERIFY2(figures2025[5].startsWith(u"FN31 - "_s) && figures2025[5].endsWith(u" km"_s), qPrintable(figures2025[5]));
    QCOMPARE(card->totalText(), u"Total QSO's This Year: 2"_s);
    // May of the current year: January to June, June the grey placeholder.
    const QList<QsoMonthlyBar> bars = card->chart()->bars();
    // With the clock in May 2025 the chart runs January to June; bars[0] is January (dl2xyz) and
    // bars[3] is April (W1AW), one each.
    QCOMPARE(bars.size(), 6);
    QVERIFY(bars.last().placeholder);
    QCOMPARE(bars[0].count, 1);
    QCOMPARE(bars[3].count, 1);
    // Previous is enabled because 2024 holds contacts; next is disabled for the current year.
    QVERIFY(card->previousButton()->isEnabled());
    QVERIFY(!card->nextButton()->isEnabled());

    // Each wait is followed by clear, so the next wait needs a fresh emission rather than the old
    // one.
    QSignalSpy reloaded(_page, &HomePage2::statisticsReloaded);
    QTest::mouseClick(card->previousButton(), Qt::LeftButton);
    QTRY_VERIFY(!reloaded.isEmpty());
    reloaded.clear();
    QCOMPARE(card->title(), u"QSO Statistics 2024"_s);
    // JA1ZZZ twice in two cases is one station; PM95 and PM95vq are one square.
    QCOMPARE(card->figureTexts().mid(1, 1), QStringList{u"2"_s});
    QCOMPARE(card->figureTexts()[3], u"2"_s);
    QVERIFY(card->figureTexts()[5].startsWith(u"QF22 - "_s));
    // 2024 holds VK3ABC and both JA1ZZZ spellings: 2 stations, grids QF22 and PM95 counted once, 3
    // contacts, and a full twelve bars for a past year.
    QCOMPARE(card->totalText(), u"Total QSO's This Year: 3"_s);
    QCOMPARE(card->chart()->bars().size(), 12);
    // No earlier year has contacts, so previous is disabled; next leads back to 2025.
    QVERIFY(!card->previousButton()->isEnabled());
    QVERIFY(card->nextButton()->isEnabled());

    QTest::mouseClick(card->nextButton(), Qt::LeftButton);
    QTRY_VERIFY(!reloaded.isEmpty());
    reloaded.clear();
    QCOMPARE(card->title(), u"QSO Statistics 2025"_s);
}

void HomePage2Test::viewListReturnsToFreshStatistics()
{
    writeLog(twoYears());
    startApp();
    QTRY_VERIFY(_page->statisticsCard()->isVisible());
    QTest::mouseClick(_page->viewListButton(), Qt::LeftButton);
    // View list pushes one page onto the navigator.
    QCOMPARE(Navigator::instance().depth(), 1);
    QVERIFY(qobject_cast<PushedPage*>(Navigator::instance().top()));

    // The list changes the log; back on the tab the card reads it again.
    QList<QsoRecord> log = twoYears();
    // G0ABC on 19 May 2025 adds a third contact to the current year.
    log.prepend(contact(u"G0ABC"_s, u"20250519"_s, u"20:00:00"_s, u"IO91"_s, u"JO62"_s));
    writeLog(log);
    QSignalSpy reloaded(_page, &HomePage2::statisticsReloaded);
    // Popping back to the tab triggers the reload the spy waits for; the total of 3 shows the
    // rewritten file was read.
    Navigator::instance().pop();
    QTRY_VERIFY(!reloaded.isEmpty());
    reloaded.clear();
    QCOMPARE(_page->statisticsCard()->totalText(), u"Total QSO's This Year: 3"_s);
}

void HomePage2Test::unreadableLogIsNamedAndKept()
{
    QVERIFY(QDir().mkpath(_folders->path() + u"/Documents"_s));
    // The second entry carries txFreq as a JSON number; the notice must name the path, entry 2 and
    // that key.
    const QByteArray bytes =
        R"([{"callsign":"W1AW","qsoDate":"20250101","timeOn":"10:00"},{"callsign":"K1ABC","txFreq":145.9}])";
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    startApp();
    QTRY_VERIFY(_page->logNotice()->isVisible());
    // With an unreadable log the card stays hidden and the notice shows instead.
    QVERIFY(!_page->statisticsCard()->isVisible());
    const QString notice = _page->logNotice()->text();
    QVERIFY2(notice.contains(logPath()) && notice.contains(u"entry 2"_s) && notice.contains(u"\"txFreq\""_s),
             qPrintable(notice));

    fillForm();
    const QString message = pressAndWaitForMessage(_page->saveButton());
    // Saving is refused rather than overwriting the unreadable log; the form keeps the untrimmed
    // input and the button stays enabled.
    QVERIFY2(message.startsWith(u"The QSO log at "_s + logPath() + u" could not be read and was left untouched"_s),
             qPrintable(message));
    QVERIFY(message.contains(u"entry 2"_s));
    QVERIFY(!_page->justSaved());
    QVERIFY(_page->saveButton()->isEnabled());
    QCOMPARE(_page->field(Field::Callsign)->text(), u" w1aw "_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must still hold exactly the bytes written above.
    QCOMPARE(file.readAll(), bytes);
}

void HomePage2Test::exportStatistics_data()
{
    QTest::addColumn<ShareResult>("answer");
    QTest::addColumn<QString>("message");
    // kept tells whether the picture file exists right after the message.
    QTest::addColumn<bool>("kept");
    QTest::newRow("shared") << ShareResult::Shared << u"Statistics shared successfully!"_s << true;
    QTest::newRow("dismissed") << ShareResult::Dismissed << u"Share cancelled"_s << false;
    QTest::newRow("unavailable") << ShareResult::Unavailable << u"Statistics image saved to device: "_s << true;
}

void HomePage2Test::exportStatistics()
{
    QFETCH(ShareResult, answer);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    // Built before the app starts with the row's answer; it records each share request, read back
    // through requests().
    FixedShareSheet sheet(answer);
    writeLog(twoYears());
    startApp();
    QTRY_VERIFY(_page->statisticsCard()->isVisible());

    IconButton* share = _page->statisticsCard()->shareButton();
    QSignalSpy finished(_page, &HomePage2::exportFinished);
    QSignalSpy shown(_page, &HomePage2::messageShown);
    QTest::mouseClick(share, Qt::LeftButton);
    // The share button stays disabled while the export runs and comes back once exportFinished
    // fires, within 5 seconds.
    QVERIFY(!share->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 5000);
    QVERIFY(share->isEnabled());
    QCOMPARE(shown.size(), 1);
    const QString text = shown.first().first().toString();

    QCOMPARE(sheet.requests().size(), 1);
    const FixedShareSheet::Request& request = sheet.requests().first();
    QCOMPARE(request.text, u"My QSO Statistics"_s);
    QCOMPARE(request.files.size(), 1);
    const QString path = request.files.first();
    // The name uses local time: 18:15:30 UTC appears as 201530, which holds where local time is
    // UTC+2 on that date.
    QCOMPARE(QFileInfo(path).fileName(), u"QSO_Statistics_20250520_201530.png"_s);
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(KnownFolders::temporary()).absoluteFilePath());
    // Only when sharing is unavailable does the message end with the saved file's path.
    if (answer == ShareResult::Unavailable)
        QCOMPARE(text, message + path);
    else
        QCOMPARE(text, message);
    // A dismissed share removes the picture at once; shared and unavailable ones exist right
    // after.
    QCOMPARE(QFile::exists(path), kept);
    // A shared picture goes 15 seconds later; a kept one stays for the
    // clean-up an hour later.
    Clock::advanceForTesting(15'000);
    // After 15 seconds only the picture saved for an unavailable sheet remains.
    QCOMPARE(QFile::exists(path), answer == ShareResult::Unavailable);

    QImage picture;
    // The bytes captured with the request are checked, so this works even after the file is gone;
    // the width is three times kExportWidth.
    QVERIFY(picture.loadFromData(request.contents.value(path), "PNG"));
    QCOMPARE(picture.width(), QsoStatisticsCard::kExportWidth * 3);
    QVERIFY(picture.height() > 300 * 3);
}

void HomePage2Test::picturesInBothThemes()
{
    writeLog(twoYears());
    startApp();
    QTRY_VERIFY(_page->statisticsCard()->isVisible());
    fillForm();
    for (bool dark : {false, true}) {
        // The shell is rebuilt after flipping the global so the new theme takes effect before the
        // screenshot.
        isDarkMode = dark;
        _app->masterPage()->rebuild();
        const QString theme = dark ? u"dark"_s : u"light"_s;
        QVERIFY(_app->grab().save(outputPath(u"qso-page-"_s + theme + u".png"_s)));
        // Renders the export picture from the card's statistics and the local date of the frozen
        // clock, separate from the share path.
        const QByteArray png =
            QsoStatisticsExport::renderPng(_page->statisticsCard()->statistics(), Clock::now().toLocalTime().date());
        QImage picture;
        QVERIFY(picture.loadFromData(png, "PNG"));
        QCOMPARE(picture.width(), QsoStatisticsCard::kExportWidth * 3);
        QVERIFY(picture.save(outputPath(u"qso-statistics-"_s + theme + u".png"_s)));
    }
    // The tab's label in Arabic; the page's own texts stay English.
    QTest::mouseClick(_app->masterPage()->languageButton(), Qt::LeftButton);
    QCOMPARE(_page->saveButton()->text(), u"Add QSO"_s);
    QVERIFY(_app->grab().save(outputPath(u"qso-page-dark-arabic.png"_s)));
}

// Creates the application object and runs each private slot in turn, with init before and cleanup
// after each.
QTEST_MAIN(HomePage2Test)
#include "HomePage2Test.moc"

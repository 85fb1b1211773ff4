/*
 * Drives the "One Sat" page the way a user would, against a fake N2YO server. init builds, in
 * order: a temporary data home, the fake N2YO environment, known folders redirected to a temporary
 * root, a reset hit counter and notification service, and finally the page inside a shown
 * Background. It then waits until the page has loaded its satellites. The helpers choose a
 * satellite from the selector menu, retype fields key by key, set the start date and time, and
 * press the request button until requestFinished. Server answers come from passesBody or the tle
 * answer, and Clock is frozen where times must be exact. cleanup destroys the host before the
 * folders, environment and data home it uses.
 */
#include "FixedShareSheet.h"
#include "TempDataHome.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "kit/Background.h"
#include "core/GlobalData.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/PassReader.h"
#include "notifications/NotificationService.h"
#include "passes/ui/DurationInput.h"
#include "passes/ui/HomePage.h"
#include "passes/ui/PassActionButton.h"
#include "passes/ui/PassCard.h"
#include "passes/ui/PassCardList.h"
#include "passes/ui/PassDetailsDialog.h"
#include "passes/ui/PassExportView.h"
#include "passes/PassRequestWindow.h"
#include "passes/ui/SatelliteLoadingView.h"
#include "passes/ui/SatelliteSelector.h"
#include "passes/ui/SummaryChipButton.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsForm.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = FakeN2yoServer::Answer;
// Registered so fake server answers can travel through data columns.
Q_DECLARE_METATYPE(FakeN2yoServer::Answer)

namespace {

// Tokyo: the ISS passes over it several times a day.
const QString station = u"PM95vq"_s;

// Each (start, seconds) pair becomes one pass with fixed azimuths, a 42° peak at half the duration
// and its end at start plus seconds. For example, (t, 600) peaks at t + 300 and ends at t + 600.
// With no passes the "passes" key is left out and passescount is 0.
QByteArray passesBody(const QList<std::pair<QDateTime, int>>& passes)
{
    QJsonArray list;
    for (const auto& [start, seconds] : passes) {
        const qint64 aos = start.toSecsSinceEpoch();
        list.append(QJsonObject{{u"startAz"_s, 300.0},
                                {u"startAzCompass"_s, u"WNW"_s},
                                {u"startUTC"_s, aos},
                                {u"maxAz"_s, 20.0},
                                {u"maxEl"_s, 42.0},
                                {u"maxUTC"_s, aos + seconds / 2},
                                {u"endAz"_s, 110.0},
                                {u"endAzCompass"_s, u"ESE"_s},
                                {u"endUTC"_s, aos + seconds}});
    }
    QJsonObject answer{{u"info"_s, QJsonObject{{u"satid"_s, 25544}, {u"passescount"_s, int(list.size())}}}};
    if (!list.isEmpty())
        answer.insert(u"passes"_s, list);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// The ISS's elements as the tle endpoint answers, epoch 2026-12-06 12:00 UTC.
const QByteArray issElements =
    R"({"info":{"satid":25544,"satname":"SPACE STATION","transactionscount":1},"tle":")"
    R"(1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993\r\n)"
    R"(2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"})";

QString outputPath(const QString& name)
{
    // Creates the output folder on demand, so saving a picture into it cannot fail for want of the
    // folder.
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR) + u"/"_s + name;
}

}  // namespace

// The "One Sat" page driven as an operator drives it, against the fake N2YO
// service on 127.0.0.1.
class HomePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestShowsSummaryAndCards();
    void formChecks_data();
    void formChecks();
    void durationKeepsLastValidValue();
    void tooFarIsRefusedWithoutRequest();
    void passesAtWindowEdgesAreNotShown();
    void noPassesNamesElevationFilter();
    void serviceFailures_data();
    void serviceFailures();
    void timeoutShowsConnectionText();
    void passesComputedHere_data();
    void passesComputedHere();
    void computedHereShowsElementAgeAndDoppler();
    void savedSettingsClearSatellite();
    void reminderMarksAndCalendar();
    void reminderBell();
    void reminderBellAcrossSources();
    void exportsFromSummary();
    void countdownTicksOnlyTheTexts();
    void picturesInBothThemes();

private:
    // The helpers act on _page and use QVERIFY and QCOMPARE, so a failure inside them returns only
    // from the helper.
    void chooseSatellite(const QString& name);
    void typeInto(QLineEdit* field, const QString& text);
    void setStart(const QDateTime& start);
    void press();

    std::unique_ptr<N2YOTestEnvironment> _env;
    std::unique_ptr<QTemporaryDir> _folders;
    // Before the page: its sources open the element store of this data folder.
    std::unique_ptr<TempDataHome> _dataHome;
    std::unique_ptr<Background> _host;
    // Never deleted here: cleanup only drops the pointer after resetting _host.
    HomePage* _page = nullptr;
};

void HomePageTest::init()
{
    // Tests start in the dark theme. Tests that switch themes set it back to dark before they end.
    isDarkMode = true;
    _dataHome = std::make_unique<TempDataHome>();
    _env = std::make_unique<N2YOTestEnvironment>();
    _folders = std::make_unique<QTemporaryDir>();
    KnownFolders::setRootForTesting(_folders->path());
    ApiHitCounter::instance().resetForTesting();
    NotificationService::instance().resetForTesting();
    _page = new HomePage;
    _host = std::make_unique<Background>(_page);
    _host->resize(440, 900);
    _host->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
    // The satellite list fills in after construction, and chooseSatellite needs it.
    QTRY_VERIFY(!_page->enabledSatellites().isEmpty());
}

void HomePageTest::cleanup()
{
    // The host goes first, with the page it shows, while the folders, server and data home are
    // still there.
    _host.reset();
    _page = nullptr;
    KnownFolders::setRootForTesting({});
    _folders.reset();
    _env.reset();
    _dataHome.reset();
}

void HomePageTest::chooseSatellite(const QString& name)
{
    SatelliteSelector* selector = _page->satelliteSelector();
    // The menu runs its own loop while open: pick from inside it.
    QTimer::singleShot(0, selector, [selector, name] {
        for (QAction* action : selector->menu()->actions()) {
            if (action->text() == name)
                action->trigger();
        }
        selector->menu()->close();
    });
    QTest::mouseClick(selector, Qt::LeftButton);
    QCOMPARE(selector->current(), name);
    QCOMPARE(selector->text(), name);
}

void HomePageTest::typeInto(QLineEdit* field, const QString& text)
{
    // Clearing and typing go through key events, so the field's own key handling runs as it does
    // for a user. DurationInput depends on this, as durationKeepsLastValidValue shows.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void HomePageTest::setStart(const QDateTime& start)
{
    // Formats through PassRequestWindow, so the typed text is exactly what the page will parse.
    typeInto(_page->dateField(), PassRequestWindow::formatDateForInput(start.date()));
    typeInto(_page->timeField(), PassRequestWindow::formatTimeForInput(start.time()));
}

void HomePageTest::press()
{
    QSignalSpy finished(_page, &HomePage::requestFinished);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    // A refused form never starts loading, so press() only waits, up to 10 s, when the click did
    // start a request. During that wait the button must be disabled, and afterwards enabled again.
    if (_page->isLoading()) {
        QVERIFY(!_page->requestButton()->isEnabled());
        QVERIFY(finished.wait(10000));
    }
    QVERIFY(_page->requestButton()->isEnabled());
}

void HomePageTest::requestShowsSummaryAndCards()
{
    // These are the defaults before anything is chosen: the empty status, a 6-hour duration and
    // today's date.
    QCOMPARE(_page->requestButton()->text(), u"Get Passes for This Satellite "_s);
    QCOMPARE(_page->shownStatusText(), u"No pass data available..."_s);
    QCOMPARE(_page->satelliteSelector()->text(), u"Select Satellite"_s);
    QCOMPARE(_page->durationInput()->text(), u"6"_s);
    QCOMPARE(_page->dateField()->text(), PassRequestWindow::formatDateForInput(QDate::currentDate()));

    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"25"_s);
    QCOMPARE(_page->durationInput()->duration(), 25);
    const auto start = PassRequestWindow::parseDateTime(_page->dateField()->text(), _page->timeField()->text());
    QVERIFY(start);

    QSignalSpy finished(_page, &HomePage::requestFinished);
    // Clicked here rather than through press() to observe the loading state, which press() does
    // not check.
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    // The request is counted before it is sent, and the page waits for it.
    QVERIFY(_page->isLoading());
    QCOMPARE(_page->shownStatusText(), u"Loading passes for ISS, Please Hang On..."_s);
    QVERIFY(_page->loadingView()->isVisible());
    QVERIFY(finished.wait(10000));

    QCOMPARE(QCoro::waitFor(ApiHitCounter::getCurrentCount()), 1);
    QCOMPARE(_env->server.requestCount(), 1);
    // The path names satellite 25544. Compare noPassesNamesElevationFilter, where a 10° setting
    // produces /0/1/10/ instead.
    QVERIFY(_env->server.lastRequestPath().startsWith("/rest/v1/satellite/radiopasses/25544/"));
    QVERIFY2(_env->server.lastRequestPath().contains("/0/2/0/&apiKey="), _env->server.lastRequestPath().constData());

    const QList<PassRecord>& passes = _page->passes();
    QVERIFY(passes.size() >= 3);
    const QDateTime end = start->addSecs(25 * 3600);
    // Every pass's AOS must lie strictly inside the 25-hour window from the typed start.
    for (const PassRecord& pass : passes) {
        const auto aos = PassReader::getPassStartTime(pass);
        QVERIFY(aos && *aos > *start && *aos < end);
    }
    QVERIFY(_page->message().isEmpty());
    const QStringList summary = _page->summaryTexts();
    // The summary has three lines: a header naming the satellite, the count of passes shown and
    // the best elevation.
    QCOMPARE(summary[0], u"<<<  ISS Pass Summary  >>>"_s);
    QCOMPARE(summary[1], u"Total Passes: "_s + QString::number(passes.size()));
    QVERIFY(summary[2].startsWith(u"Best Elevation: "_s) && summary[2].endsWith(u"°"_s));
    QCOMPARE(_page->cardList()->cards().size(), passes.size());
    // Chips count from 1, so the third card reads "Pass #3".
    QCOMPARE(_page->cardList()->cards()[2]->chipTexts().first(), u"Pass #3"_s);
    QVERIFY(_page->screenshotButton()->isVisible());
    QCOMPARE(_page->exportCsvButton()->text(), u"Export CSV"_s);
    QVERIFY(_page->isCountdownRunning());
}

void HomePageTest::formChecks_data()
{
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    // Missing satellite and missing locator give the same message. "PM95vz" is refused where
    // "PM95vq" is accepted. A slashed date or a dotted time is refused. An empty date or time
    // keeps the page's prefilled value.
    QTest::newRow("nothing chosen") << QString() << station << QString() << QString()
                                    << u"Please enter both satellite name and grid location"_s;
    QTest::newRow("no locator") << u"ISS"_s << QString() << QString() << QString()
                                << u"Please enter both satellite name and grid location"_s;
    QTest::newRow("bad locator") << u"SO-50"_s << u"PM95vz"_s << QString() << QString()
                                 << u"Invalid location format. Please use a grid square (e.g., KN22ab34) or "
                                    u"coordinates (e.g., 40.7128,-74.0060)"_s;
    QTest::newRow("bad date") << u"ISS"_s << u"35.68,139.76"_s << u"2025/03/07"_s << QString()
                              << u"Please enter valid date (DD-MM-YYYY) and time (HH:MM) formats"_s;
    QTest::newRow("bad time") << u"ISS"_s << station << QString() << u"9.05"_s
                              << u"Please enter valid date (DD-MM-YYYY) and time (HH:MM) formats"_s;
}

void HomePageTest::formChecks()
{
    QFETCH(QString, satellite);
    QFETCH(QString, locator);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, message);
    if (!satellite.isEmpty())
        chooseSatellite(satellite);
    // The locator is always retyped, so an empty row value clears it.
    typeInto(_page->locatorField(), locator);
    if (!date.isEmpty())
        typeInto(_page->dateField(), date);
    if (!time.isEmpty())
        typeInto(_page->timeField(), time);
    press();
    QCOMPARE(_page->message(), message);
    QCOMPARE(_page->shownStatusText(), message);
    // A refused form never reaches the server and counts no hit.
    QCOMPARE(_env->server.requestCount(), 0);
    QCOMPARE(QCoro::waitFor(ApiHitCounter::getCurrentCount()), 0);
}

void HomePageTest::durationKeepsLastValidValue()
{
    DurationInput* input = _page->durationInput();
    input->setFocus();
    typeInto(input, u"12"_s);
    QCOMPARE(input->duration(), 12);
    // Text the field cannot take stays visible but leaves the last valid duration, 12, in force.
    for (const QString& text : {u"0"_s, u"abc"_s}) {
        typeInto(input, text);
        QCOMPARE(input->text(), text);
        QCOMPARE(input->duration(), 12);
    }
    // Typed key by key, "73" passes through the valid "7".
    typeInto(input, u"73"_s);
    QCOMPARE(input->text(), u"73"_s);
    // "73" is not taken, so the "7" typed first stays in force.
    QCOMPARE(input->duration(), 7);
    // Picking a suggestion puts its number into the field.
    typeInto(input, u"1"_s);
    // "1" offers 11 suggestions, ordered as text, so "10 hours" follows "1 hour". That order puts
    // 12 at row 3 (1, 10, 11, 12).
    QCOMPARE(input->completer()->completionCount(), 11);
    QCOMPARE(input->completer()->completionModel()->index(1, 0).data().toString(), u"10 hours"_s);
    QCOMPARE(input->completer()->completionModel()->index(0, 0).data().toString(), u"1 hour"_s);
    // Picked with the mouse, the list closes and the next click acts.
    QAbstractItemView* popup = input->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    const QRect twelve = popup->visualRect(popup->model()->index(3, 0));
    // Clicks the centre of row 3 in the popup's viewport. The refusal message after press() shows
    // that the click after the pick reached the page.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, twelve.center());
    QCOMPARE(input->text(), u"12"_s);
    QCOMPARE(input->duration(), 12);
    QVERIFY(!popup->isVisible());
    press();
    QCOMPARE(_page->message(), u"Please enter both satellite name and grid location"_s);
}

void HomePageTest::tooFarIsRefusedWithoutRequest()
{
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    // Starts 28.5 days ahead with 72 hours. The page refuses this itself, with a text naming the
    // 2-day limit, before any request or hit.
    setStart(QDateTime::currentDateTime().addSecs(qint64(28.5 * 86400)));
    typeInto(_page->durationInput(), u"72"_s);
    press();
    QCOMPARE(_page->shownStatusText(),
             u"Search period too far in the future. Maximum 2 days from your start date.\n\nTry:\n"
             u"• Choosing an earlier start date\n• Reducing the duration"_s);
    QCOMPARE(_env->server.requestCount(), 0);
    QCOMPARE(QCoro::waitFor(ApiHitCounter::getCurrentCount()), 0);
}

void HomePageTest::passesAtWindowEdgesAreNotShown()
{
    // The default 6-hour window runs from start to start + 6 h. Passes exactly at either edge are
    // left out, and those 1 s inside are kept, so 3 of the 5 are shown.
    const QDateTime start(QDate::currentDate().addDays(1), QTime(10, 0));
    _env->server.setAnswer(Answer::withBody(passesBody({{start, 600},
                                                        {start.addSecs(1), 600},
                                                        {start.addSecs(3 * 3600), 500},
                                                        {start.addSecs(6 * 3600 - 1), 400},
                                                        {start.addSecs(6 * 3600), 600}})));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    setStart(start);
    press();
    QCOMPARE(_page->passes().size(), 3);
    QCOMPARE(PassReader::getPassStartTime(_page->passes().first()), start.addSecs(1));
    QCOMPARE(PassReader::getPassStartTime(_page->passes().last()), start.addSecs(6 * 3600 - 1));
    // Every fake pass peaks at 42°, so that is the best elevation.
    QCOMPARE(_page->summaryTexts().value(2), u"Best Elevation: 42.0°"_s);
}

void HomePageTest::noPassesNamesElevationFilter()
{
    // Writes the minimum angle straight to the store and notifies. The button label then shows the
    // filter, and an empty answer gives the no-passes text naming 10.0°.
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setDouble(Settings::minPassAngle.key(), 10.0)));
    SatelliteSettingsNotifier().notify();
    QTRY_COMPARE(_page->requestButton()->text(), u"Get Passes for This Satellite (≥10.0°)"_s);
    _env->server.setAnswer(Answer::withBody(passesBody({})));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    press();
    QVERIFY(_env->server.lastRequestPath().contains("/0/1/10/&apiKey="));
    QCOMPARE(_page->shownStatusText(),
             u"No passes found for ISS above 10.0° elevation in the specified time period.\n\n"
             u"Try lowering the elevation filter in Settings or choosing a longer duration."_s);
    // With no passes the countdown does not run.
    QVERIFY(!_page->isCountdownRunning());
}

void HomePageTest::serviceFailures_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    // The rows cover a 401, a 429, a body cut short (reported as a connection timeout) and an
    // error field inside a normal answer.
    QTest::newRow("401") << Answer::withStatus(401, QByteArray("Unauthorized"))
                         << u"API key not configured or invalid. Please add your N2YO API key in Settings"_s;
    QTest::newRow("429") << Answer::withStatus(429, QByteArray("Too Many Requests"))
                         << u"API rate limit exceeded. Please wait a few minutes and try again"_s;
    QTest::newRow("cut off") << Answer::truncated(passesBody({{QDateTime::currentDateTime().addSecs(600), 600}}))
                             << u"Connection timeout. Please check your internet connection and try again"_s;
    QTest::newRow("error field") << Answer::withBody(R"({"error":"Invalid satellite ID"})")
                                 << u"Unable to fetch satellite passes. Please try again later"_s;
}

void HomePageTest::serviceFailures()
{
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    _env->server.setAnswer(answer);
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    press();
    QCOMPARE(_page->shownStatusText(), message);
    QVERIFY(_page->passes().isEmpty());
    // Counted although it failed.
    QCOMPARE(QCoro::waitFor(ApiHitCounter::getCurrentCount()), 1);
}

void HomePageTest::timeoutShowsConnectionText()
{
    // The clock is frozen and the server never answers. One millisecond short of requestLimit the
    // page is still loading, and the last millisecond ends the request with the timeout text. The
    // limit therefore runs on Clock, not on wall time.
    Clock::setForTesting(QDateTime::currentDateTime());
    _env->server.setAnswer(Answer::never());
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    QSignalSpy finished(_page, &HomePage::requestFinished);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    // QTRY because the request reaches the fake server after the click returns.
    QTRY_COMPARE(_env->server.requestCount(), 1);

    Clock::advanceForTesting(std::chrono::milliseconds(N2YOService::requestLimit).count() - 1);
    QVERIFY(_page->isLoading());
    Clock::advanceForTesting(1);
    QVERIFY(finished.wait(5000));
    QCOMPARE(_page->shownStatusText(), u"Connection timeout. Please check your internet connection and try again"_s);
}

void HomePageTest::passesComputedHere_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    // Usable elements give passes and no message. An empty tle gives a message naming the
    // one-minute pause.
    QTest::newRow("elements") << Answer::withBody(issElements) << QString();
    QTest::newRow("no elements") << Answer::withBody(R"({"info":{"satid":0},"tle":""})")
                                 << u"N2YO has no orbital elements for ISS; next try in 1 minute"_s;
}

// With the passes computed here, a press asks N2YO for elements only: not
// again the same day after an answer, not again within the pause after a
// refusal, whose cause the page names.
void HomePageTest::passesComputedHere()
{
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
    // A frozen clock makes the computed passes the same on every run.
    Clock::setForTesting(now);
    _env->server.setAnswer(answer);
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"25"_s);
    setStart(now.toLocalTime());

    // Both presses must leave exactly one tle request and one hit. After an answer, the second
    // press comes an hour later the same day. After a refusal, continue skips the clock advance,
    // so the second press falls inside the pause.
    for (int pressed = 1; pressed <= 2; ++pressed) {
        press();
        QCOMPARE(_env->server.requestCount(), 1);
        QVERIFY(_env->server.lastRequestPath().startsWith("/rest/v1/satellite/tle/25544/"));
        QCOMPARE(QCoro::waitFor(ApiHitCounter::getCurrentCount()), 1);
        QCOMPARE(_page->message(), message);
        if (!message.isEmpty()) {
            QCOMPARE(_page->shownStatusText(), message);
            QVERIFY(_page->passes().isEmpty());
            continue;
        }
        // The ISS crosses the sky over Tokyo four to six times a day.
        const QList<PassRecord>& passes = _page->passes();
        QVERIFY2(passes.size() >= 4, qPrintable(QString::number(passes.size())));
        QCOMPARE(_page->cardList()->cards().size(), passes.size());
        for (const PassRecord& pass : passes) {
            const auto aos = PassReader::getPassStartTime(pass);
            QVERIFY(aos && *aos > now && *aos < now.addSecs(25 * 3600));
            // Every computed pass must start inside the 25-hour window and peak above the horizon.
            // A missing elevation counts as −1 and fails.
            QVERIFY(PassReader::getMaxElevation(pass).value_or(-1) > 0);
        }
        Clock::advanceForTesting(3600 * 1000LL);
    }
}

// The pass computed here carries what N2YO's cannot: the card tells how old
// the elements are, the details the Doppler-shifted frequencies. Pictures
// of both, in both themes, beside the N2YO path's.
void HomePageTest::computedHereShowsElementAgeAndDoppler()
{
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    // Eight days after the elements' epoch (26340.5).
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
    Clock::setForTesting(now);
    _env->server.setAnswer(Answer::withBody(issElements));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"24"_s);
    setStart(now.toLocalTime());
    press();
    QVERIFY(!_page->cardList()->cards().isEmpty());

    for (const bool dark : {true, false}) {
        isDarkMode = dark;
        _page->rebuild();
        _host->update();
        QCoreApplication::processEvents();
        PassCard* card = _page->cardList()->cards().first();
        // The card's last detail line gives the elements' age in days to one decimal. At 8 days it
        // is not flagged as stale.
        QCOMPARE(card->detailTexts().last(), u"Elements 8.0 days old"_s);
        QVERIFY(!card->isElementAgeStale());
        const QString theme = dark ? u"dark"_s : u"light"_s;
        QVERIFY(_host->grab().save(outputPath(u"one-sat-computed-page-"_s + theme + u".png"_s)));

        QTest::mouseClick(card->detailsButton(), Qt::LeftButton);
        auto* dialog = _page->findChild<PassDetailsDialog*>();
        QVERIFY(dialog);
        // Rising, the satellite approaches: the downlink is heard above its
        // nominal frequency and the uplink must go out below; setting, the reverse.
        QHash<QString, QList<double>> doppler;
        // Only rows reading "AOS x | Max y | LOS z MHz" are kept, keyed by label, with index 0
        // holding AOS and index 1 holding LOS. Exactly two such rows, RX and TX, must exist.
        for (const auto& row : dialog->model().rows) {
            const QRegularExpression numbers(u"^AOS ([0-9.]+) \\| Max ([0-9.]+) \\| LOS ([0-9.]+) MHz$"_s);
            const QRegularExpressionMatch match = numbers.match(row.value);
            if (match.hasMatch())
                doppler[row.label] = {match.captured(1).toDouble(), match.captured(3).toDouble()};
        }
        QCOMPARE(doppler.keys().size(), 2);
        // 437.8 and 145.99 are the thresholds the shifted figures are compared against: RX above
        // at AOS and below at LOS, TX the other way round.
        QVERIFY(doppler[u"RX Doppler"_s][0] > 437.8 && doppler[u"RX Doppler"_s][1] < 437.8);
        QVERIFY(doppler[u"TX Doppler"_s][0] < 145.99 && doppler[u"TX Doppler"_s][1] > 145.99);
        QVERIFY(dialog->grab().save(outputPath(u"one-sat-computed-details-"_s + theme + u".png"_s)));
        dialog->close();
        // The closed dialog must be gone before the next theme opens a new one, or findChild could
        // return the old dialog.
        QTRY_VERIFY(!_page->findChild<PassDetailsDialog*>());
    }
    isDarkMode = true;
}

void HomePageTest::savedSettingsClearSatellite()
{
    // A settings save disables SO-50 while it is chosen. The locator then takes the saved grid,
    // the selector is emptied and SO-50 leaves the list. The next press is refused for want of a
    // satellite.
    chooseSatellite(u"SO-50"_s);
    typeInto(_page->locatorField(), u"KN22"_s);
    SettingsForm form;
    form.gridLocation = u"JN58td"_s;
    form.satellitesEnabled.insert(u"SO-50"_s, false);
    form.apiKey = QString::fromLatin1(N2YOTestEnvironment::apiKey);
    QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);
    QTRY_COMPARE(_page->locatorField()->text(), u"JN58td"_s);
    QCOMPARE(_page->satelliteSelector()->current(), QString());
    QCOMPARE(_page->satelliteSelector()->text(), u"Select Satellite"_s);
    QVERIFY(!_page->enabledSatellites().contains(u"SO-50"_s));
    QVERIFY(_page->enabledSatellites().contains(u"ISS"_s));
    press();
    QCOMPARE(_page->shownStatusText(), u"Please enter both satellite name and grid location"_s);
}

void HomePageTest::reminderMarksAndCalendar()
{
    const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
    _env->server.setAnswer(Answer::withBody(passesBody({{start, 600}, {start.addSecs(6000), 600}})));
    // fromSecsSinceEpoch drops the milliseconds, so the reminder's time equals the whole-second
    // AOS of the second fake pass. Only that card shows it as active.
    const QDateTime aos = QDateTime::fromSecsSinceEpoch(start.addSecs(6000).toSecsSinceEpoch());
    QVERIFY(QCoro::waitFor(NotificationService::instance().schedulePassNotification(aos, u"10m 0s"_s, true, false, 5,
                                                                                    300.0, 110.0, 42.0, u"ISS"_s)));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    // The start is a minute in the past, so both passes, 1 h and about 2.7 h ahead, fall inside
    // the window.
    setStart(QDateTime::currentDateTime().addSecs(-60));
    press();
    const QList<PassCard*>& cards = _page->cardList()->cards();
    QCOMPARE(cards.size(), 2);
    QTRY_VERIFY(cards[1]->isReminderActive());
    QVERIFY(!cards[0]->isReminderActive());

    QSignalSpy shown(_page, &HomePage::messageShown);
    QTest::mouseClick(cards[0]->calendarButton(), Qt::LeftButton);
    QCOMPARE(shown.size(), 1);
    // The calendar button writes ISS_pass.ics to Downloads. Its LOCATION line is the locator used
    // for the request.
    QCOMPARE(shown[0][0].toString(), u"Calendar file saved to Downloads: ISS_pass.ics"_s);
    QCOMPARE(MessageBar::currentText(_page->window()), u"Calendar file saved to Downloads: ISS_pass.ics"_s);
    QFile ics(KnownFolders::downloads() + u"/ISS_pass.ics"_s);
    QVERIFY(ics.open(QIODevice::ReadOnly));
    QVERIFY(ics.readAll().contains("\nLOCATION:PM95vq\n"));
}

void HomePageTest::reminderBell()
{
    const QDateTime now = QDateTime::currentDateTime();
    _env->server.setAnswer(Answer::withBody(passesBody({{now.addSecs(120), 600}, {now.addSecs(3600), 600}})));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    setStart(now.addSecs(-60));
    press();
    const QList<PassCard*>& cards = _page->cardList()->cards();
    QCOMPARE(cards.size(), 2);
    QSignalSpy shown(_page, &HomePage::messageShown);
    // Clicks the card's bell and waits for exactly one new message, which must be the given text.
    auto ring = [&](PassCard* card, const QString& message) {
        const qsizetype before = shown.size();
        QTest::mouseClick(card->reminderButton(), Qt::LeftButton);
        QTRY_COMPARE(shown.size(), before + 1);
        QCOMPARE(shown.last()[0].toString(), message);
    };

    // With notifications off, the bell refuses. After enabling them with a 5-minute lead it
    // schedules exactly one reminder. A second tap on the same card cancels it and leaves none
    // scheduled.
    ring(cards[1], u"Please enable notifications in Settings first"_s);
    QVERIFY(!cards[1]->isReminderActive());

    QVERIFY(QCoro::waitFor(Settings::notifEnabled.write(true)));
    QVERIFY(QCoro::waitFor(Settings::notifMinutesBefore.write(5)));
    ring(cards[1], u"Notification set for ISS (5 min before)"_s);
    QVERIFY(cards[1]->isReminderActive());
    QCOMPARE(QCoro::waitFor(NotificationService::instance().getScheduledNotifications()).size(), 1);

    // Two minutes ahead is within the five-minute lead time.
    ring(cards[0], u"Failed to schedule notification (pass may be too soon)"_s);
    QVERIFY(!cards[0]->isReminderActive());

    ring(cards[1], u"Notification cancelled for ISS"_s);
    QVERIFY(!cards[1]->isReminderActive());
    QVERIFY(QCoro::waitFor(NotificationService::instance().getScheduledNotifications()).isEmpty());
}

// N2YO gives a pass's start in whole seconds; computed here, the same pass
// may start a second earlier. Either way it is one pass with one reminder.
void HomePageTest::reminderBellAcrossSources()
{
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
    Clock::setForTesting(now);
    QVERIFY(QCoro::waitFor(Settings::notifEnabled.write(true)));
    QVERIFY(QCoro::waitFor(Settings::notifMinutesBefore.write(5)));
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    _env->server.setAnswer(Answer::withBody(issElements));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"24"_s);
    setStart(now.toLocalTime());
    press();
    // Picks the first computed pass more than 10 minutes ahead, so the 5-minute lead can be met.
    // Its index is kept because every press rebuilds the cards.
    const auto computedPass = std::find_if(_page->passes().cbegin(), _page->passes().cend(), [&](const auto& pass) {
        return PassReader::getPassStartTime(pass).value() > now.addSecs(600);
    });
    QVERIFY(computedPass != _page->passes().cend());
    const qsizetype computedIndex = computedPass - _page->passes().cbegin();
    const QDateTime computed = PassReader::getPassStartTime(*computedPass).value();

    // Through N2YO: the same pass a second later, and one 61 s after that.
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(false)));
    // The N2YO copy of the pass starts 1 s later, in whole seconds. The bell set through it still
    // shows on the recomputed card. A 1 s difference is therefore the same pass, while 61 s is
    // another.
    const QDateTime n2yo = QDateTime::fromSecsSinceEpoch(computed.addSecs(1).toSecsSinceEpoch());
    _env->server.setAnswer(Answer::withBody(passesBody({{n2yo, 600}, {n2yo.addSecs(61), 600}})));
    press();
    QList<PassCard*> cards = _page->cardList()->cards();
    QCOMPARE(cards.size(), 2);
    QSignalSpy shown(_page, &HomePage::messageShown);
    QTest::mouseClick(cards[0]->reminderButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.last()[0].toString(), u"Notification set for ISS (5 min before)"_s);
    QVERIFY(cards[0]->isReminderActive());
    QVERIFY(!cards[1]->isReminderActive());  // 61 s off: another pass

    // Computed here again: the bell is on, and a press takes the reminder away.
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    _env->server.setAnswer(Answer::withBody(issElements));
    press();
    cards = _page->cardList()->cards();
    // With the clock frozen, recomputing gives the same start at the same index, so the card found
    // there is the pass the reminder was set for.
    QCOMPARE(PassReader::getPassStartTime(cards[computedIndex]->record()), std::optional(computed));
    QVERIFY(cards[computedIndex]->isReminderActive());
    QTest::mouseClick(cards[computedIndex]->reminderButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown.last()[0].toString(), u"Notification cancelled for ISS"_s);
    QVERIFY(!cards[computedIndex]->isReminderActive());
    QVERIFY(QCoro::waitFor(NotificationService::instance().getScheduledNotifications()).isEmpty());
}

void HomePageTest::exportsFromSummary()
{
    // The sheet first dismisses, which yields "Export cancelled", and later shares. The two passes
    // last 600 and 540 s, so the second CSV row shows "9m 0s".
    FixedShareSheet sheet(ShareResult::Dismissed);
    const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
    _env->server.setAnswer(Answer::withBody(passesBody({{start, 600}, {start.addSecs(6000), 540}})));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    setStart(QDateTime::currentDateTime().addSecs(-60));
    press();
    // The exports describe the passes shown, not the form as changed since:
    // a new locator typed, and a settings save that empties the satellite.
    typeInto(_page->locatorField(), u"35.68,139.76"_s);
    SettingsForm saved;
    saved.gridLocation = u"JN58td"_s;
    saved.apiKey = QString::fromLatin1(N2YOTestEnvironment::apiKey);
    QSignalSpy reloaded(_page, &HomePage::settingsLoaded);
    QCOMPARE(QCoro::waitFor(SettingsWriter::save(saved)), SettingsWriter::Outcome::Saved);
    QTRY_COMPARE(reloaded.size(), 1);
    QCOMPARE(_page->satelliteSelector()->current(), QString());
    QCOMPARE(_page->summaryTexts().first(), u"<<<  ISS Pass Summary  >>>"_s);

    QSignalSpy shown(_page, &HomePage::messageShown);
    QTest::mouseClick(_page->exportCsvButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown[0][0].toString(), u"Export cancelled"_s);
    QCOMPARE(sheet.requests().size(), 1);
    const FixedShareSheet::Request csv = sheet.requests().first();
    QCOMPARE(csv.subject, u"ISS Pass Predictions - 2 Passes"_s);
    QVERIFY(csv.text.contains(u"\n- Location: "_s + station + u"\n"_s));
    QVERIFY(QFileInfo(csv.files.first()).fileName().startsWith(u"ISS_Pass_Predictions_"_s));
    const QList<QByteArray> lines = csv.contents.value(csv.files.first()).split('\n');
    QCOMPARE(lines.size(), 4);  // header, two passes, the empty rest after the last line feed
    QVERIFY(lines[1].startsWith("1,ISS,"));
    QVERIFY(lines[2].contains(",9m 0s,"));
    // The CSV file is deleted after the share. Only the bytes the sheet kept remain.
    QVERIFY(!QFile::exists(csv.files.first()));

    sheet.setAnswer(ShareResult::Shared);
    QTest::mouseClick(_page->screenshotButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown[1][0].toString(), u"Pass predictions shared successfully"_s);
    const FixedShareSheet::Request picture = sheet.requests().last();
    QVERIFY(picture.files.first().endsWith(u".png"_s));
    const QImage image = QImage::fromData(picture.contents.value(picture.files.first()), "PNG");
    // The shared picture is 1800 px wide, as is the exportSource rendering in
    // picturesInBothThemes.
    QCOMPARE(image.width(), 1800);
    QVERIFY(image.height() > 600);
}

void HomePageTest::countdownTicksOnlyTheTexts()
{
    // A whole second, as the service's pass times are.
    Clock::setForTesting(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()));
    // The pass starts 130 s ahead and reads "2m". After 10 s, 120 s are left, still "2m". One more
    // second leaves 119 s and reads "1m".
    const QDateTime start = Clock::now().addSecs(130);
    _env->server.setAnswer(Answer::withBody(passesBody({{start, 600}})));
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    setStart(Clock::now().addSecs(-60));
    press();
    PassCard* card = _page->cardList()->cards().first();
    QCOMPARE(card->timeUntilText(), u"2m"_s);
    // The second ticks bring the same card (never a rebuilt one) to "1m"
    // once less than two minutes are left.
    Clock::advanceForTesting(10 * 1000);
    QCOMPARE(card->timeUntilText(), u"2m"_s);
    Clock::advanceForTesting(1000);
    QCOMPARE(card->timeUntilText(), u"1m"_s);
    // The same card pointer shows that the tick changed text only, without rebuilding the list.
    QCOMPARE(_page->cardList()->cards().first(), card);
}

void HomePageTest::picturesInBothThemes()
{
    chooseSatellite(u"ISS"_s);
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"24"_s);
    press();
    QVERIFY(_page->passes().size() >= 3);
    for (const bool dark : {true, false}) {
        isDarkMode = dark;
        // The theme flag is global, so rebuild() is what makes the page repaint in the new theme
        // before the grab.
        _page->rebuild();
        _host->update();
        QCoreApplication::processEvents();
        const QString theme = dark ? u"dark"_s : u"light"_s;
        QVERIFY(_host->grab().save(outputPath(u"one-sat-page-"_s + theme + u".png"_s)));
        const QImage picture =
            QImage::fromData(PassExportView::renderPng(_page->exportSource(), QDateTime::currentDateTime()), "PNG");
        QCOMPARE(picture.width(), 1800);
        QVERIFY(picture.save(outputPath(u"one-sat-export-"_s + theme + u".png"_s)));
    }
    isDarkMode = true;
    // The loading view, caught at a fixed point of its orbit.
    _page->loadingView()->setPhase(0.3);
    QVERIFY(_page->loadingView()->grab().save(outputPath(u"one-sat-loading.png"_s)));
}

QTEST_MAIN(HomePageTest)
#include "HomePageTest.moc"

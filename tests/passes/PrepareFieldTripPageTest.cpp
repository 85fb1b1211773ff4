/*
 * Drives the "Many Sats" page of the full app shell with mouse and key events against a fake N2YO
 * server, then checks requests, counts and shown texts. init points both the fake server and the
 * app clock at windowStart and roots known folders in a fresh temporary directory. Each test then
 * calls startShell, which writes settings before the shell exists and then opens the page's tab.
 * Cases set per-satellite answers by NORAD id, type a locator, press the request button, and read
 * back the page, the API hit counter and the server's request log. The timeline and export tests
 * open PassTimelinePage and check zoom, panning and the saved picture.
 */
#include "fixtures/FullChecks.h"
#include "fixtures/PictureLooks.h"
#include "FixedShareSheet.h"
#include "app/BottomNavBar.h"
#include "app/MasterPage.h"
#include "app/MyApp.h"
#include "app/Startup.h"
#include "catalogue/SatelliteData.h"
#include "core/GlobalData.h"
#include "kit/AppBar.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "notifications/NotificationService.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"
#include "passes/PassTimeline.h"
#include "passes/PassTimelineTexts.h"
#include "passes/ui/DurationInput.h"
#include "passes/ui/PassCard.h"
#include "passes/ui/PassCardList.h"
#include "passes/ui/PassTimelinePage.h"
#include "passes/ui/PrepareFieldTripPage.h"
#include "passes/ui/SatelliteLoadingView.h"
#include "passes/ui/SummaryChipButton.h"
#include "passes/ui/TimelineView.h"
#include "platform/KnownFolders.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = FakeN2yoServer::Answer;

namespace {

// Tokyo, where the window of every case starts.
const QString station = u"PM95vq"_s;
// init sets both the fake server's clock and the app's Clock to this moment, so the start fields
// first show 07-03-2025 09:05.
const QDateTime windowStart(QDate(2025, 3, 7), QTime(9, 5));

// Seconds since 1970 of a moment `minutes` into the window.
qint64 into(int minutes)
{
    // For example, into(30) is windowStart plus 1800 s, given as epoch seconds for the fake
    // server's answers.
    return windowStart.addSecs(minutes * 60LL).toSecsSinceEpoch();
}

QByteArray answerOf(const QJsonArray& passes)
{
    return FakeN2yoServer::radioPassesAnswer(passes);
}

// Passes at these minutes into the window, ten minutes long at 40°.
QByteArray passesAt(const QList<int>& minutes, double maxEl = 40.0)
{
    QJsonArray passes;
    for (int minute : minutes)
        passes.append(FakeN2yoServer::radioPass(into(minute), 600, maxEl));
    return answerOf(passes);
}

// An answer for the satellite at this index of the enabled list.
using SatelliteAnswers = QList<std::pair<int, Answer>>;

QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR) + u"/"_s + name;
}

int radioPassRequests(const FakeN2yoServer& server)
{
    // Counts only radio-pass requests among everything the server logged.
    int count = 0;
    for (const QByteArray& path : server.requestPaths())
        count += path.contains("/radiopasses/") ? 1 : 0;
    return count;
}

qint64 counted()
{
    // Blocks on the counter's coroutine until it reports the hits counted since init reset it.
    return QCoro::waitFor(ApiHitCounter::getCurrentCount());
}

}  // namespace

// Registers the answers list so scan_data can carry it in a column.
Q_DECLARE_METATYPE(SatelliteAnswers)

// The "Many Sats" tab in the running shell, driven as an operator drives it,
// against the fake N2YO service on 127.0.0.1; and the timeline it opens.
class PrepareFieldTripPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void scan_data();
    void scan();
    void progressNamesTheSatelliteAsked();
    void closingTheWindowMidScanAsksNoFurther();
    void cancelledScanAsksNoFurther();
    void startFollowsTheClockUntilEdited();
    void timelineOpensOverTheShell();
    void timelineNamesStayInViewWhilePanned();
    void timelineExport_data();
    void timelineExport();
    void picturesInBothThemes();

private:
    // Starts the shell with the first `enabled` catalogue satellites enabled
    // and shows the "Many Sats" tab.
    void startShell(int enabled, double minElevation = 0.0);
    void typeInto(QLineEdit* field, const QString& text);
    void press();
    QStringList enabledNames() const { return _page->enabledSatellites(); }

    std::unique_ptr<N2YOTestEnvironment> _env;
    std::unique_ptr<QTemporaryDir> _folders;
    std::unique_ptr<MyApp> _app;
    PrepareFieldTripPage* _page = nullptr;
};

void PrepareFieldTripPageTest::init()
{
    isEnglish = true;
    // Each test gets a fresh fake server, and both its clock and the app's Clock start at
    // windowStart.
    _env = std::make_unique<N2YOTestEnvironment>();
    _env->server.setNow(windowStart);
    Clock::setForTesting(windowStart);
    _folders = std::make_unique<QTemporaryDir>();
    // Known folders live under the temporary directory, so files one test writes through them do
    // not reach the next test.
    KnownFolders::setRootForTesting(_folders->path());
    // Counters and notifications start empty, so counted() measures this test only.
    ApiHitCounter::instance().resetForTesting();
    NotificationService::instance().resetForTesting();
}

void PrepareFieldTripPageTest::cleanup()
{
    // The app goes first, while the folder root and the fake server it ran with are still in
    // place. The temporary directory is removed only after the root has been cleared.
    _app.reset();
    _page = nullptr;
    KnownFolders::setRootForTesting({});
    _folders.reset();
    _env.reset();
    // A test that switches to dark leaves the light theme for the next test.
    isDarkMode = false;
}

void PrepareFieldTripPageTest::startShell(int enabled, double minElevation)
{
    const QStringList names = SatelliteData::satelliteNames();
    // Every catalogue satellite from index `enabled` onward is switched off, and the last check
    // confirms that exactly the first `enabled` remain.
    for (qsizetype i = enabled; i < names.size(); ++i)
        QVERIFY(QCoro::waitFor(Settings::satellite(names[i]).write(false)));
    QVERIFY(QCoro::waitFor(Settings::minPassAngle.write(minElevation)));
    QVERIFY(QCoro::waitFor(Settings::firstTimeLaunch.write(false)));
    // Settings are written before _initializeServices and MyApp, so the shell is built over these
    // values.
    QCoro::waitFor(_initializeServices());
    _app = std::make_unique<MyApp>();
    MasterPage* shell = _app->masterPage();
    _page = qobject_cast<PrepareFieldTripPage*>(shell->page(2));
    QVERIFY(_page);
    // The page reads its settings once the first frame is up.
    QSignalSpy loaded(_page, &PassPage::settingsLoaded);
    _app->resize(720, 1000);
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
    // Page 2 of the shell is this page, and clicking the bottom bar's third item brings it
    // forward.
    QTest::mouseClick(shell->bottomNavBar(), Qt::LeftButton, {}, shell->bottomNavBar()->itemRect(2).center());
    QVERIFY(_page->isVisible());
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(_page->enabledSatellites().size(), enabled);
}

void PrepareFieldTripPageTest::typeInto(QLineEdit* field, const QString& text)
{
    // Clears the field by selecting all and deleting, then types key by key, so the field sees the
    // same edits an operator would make.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void PrepareFieldTripPageTest::press()
{
    // The spy is made before the click. When the click only shows a message (bad locator, nothing
    // enabled), no loading starts and nothing is awaited. Otherwise the button stays disabled
    // until the scan finishes, which must happen within 20 s.
    QSignalSpy finished(_page, &PassPage::requestFinished);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    if (_page->isLoading()) {
        QVERIFY(!_page->requestButton()->isEnabled());
        QVERIFY(finished.wait(20000));
    }
    QVERIFY(_page->requestButton()->isEnabled());
}

void PrepareFieldTripPageTest::scan_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<double>("minElevation");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<SatelliteAnswers>("answers");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("shown");     // the text below the form
    QTest::addColumn<QStringList>("summary");  // empty: no list shown
    QTest::addColumn<QString>("warning");   // the message bar's text, if any

    const QStringList names = SatelliteData::satelliteNames();
    const Answer none = Answer::withBody(answerOf({}));  // no `passes` key, as the real service answers

    // No answers are set, so all twelve satellites get the server's default answer; the check is
    // that each one is asked once and counted once.
    QTest::newRow("twelve enabled, each asked and counted")
        << 12 << 0.0 << station << SatelliteAnswers{} << 12 << QString() << QStringList() << QString();

    // Statuses 401, 429 and 500 and a body that is not JSON all fail, and satellite 4's two passes
    // are the only ones found. The warning names the first three failures and counts the fourth as
    // "1 more".
    QTest::newRow("four fail, the warning names three and counts one")
        << 6 << 0.0 << station
        << SatelliteAnswers{{0, Answer::withStatus(401, QByteArray("Unauthorized"))},
                            {1, Answer::withStatus(429, QByteArray("Too Many Requests"))},
                            {2, Answer::withStatus(500, std::nullopt)},
                            {3, Answer::withBody("{not json")},
                            {4, Answer::withBody(passesAt({30, 200}))},
                            {5, none}}
        << 6 << u"Total Passes: 2"_s
        << QStringList{u"<<<  Summary  >>>"_s, u"Total Passes: 2"_s, u"Unique Satellites: 1"_s,
                       u"Enabled Satellites: 6/50"_s, u"Most Active: "_s + names[4]}
        << u"Warning: Could not fetch data for %1, %2, %3 and 1 more. Showing results from other satellites."_s
               .arg(names[0], names[1], names[2]);

    // One status error and one unreadable body leave nothing to show, so the page shows the
    // all-failed text and raises no warning.
    QTest::newRow("every satellite fails")
        << 2 << 0.0 << station
        << SatelliteAnswers{{0, Answer::withStatus(500, std::nullopt)}, {1, Answer::withBody("garbage")}} << 2
        << PassFetchMessages::allSatellitesFailed() << QStringList() << QString();

    QJsonObject fallback = FakeN2yoServer::radioPass(into(90), 600, 50.0);
    fallback.remove(u"maxUTC"_s);
    // The 19.9° pass is dropped and the 20.0° pass kept, so the minimum is inclusive. The pass
    // without maxUTC stays too, which makes two in all.
    QTest::newRow("20.0 minimum drops 19.9, keeps 20.0 and the fallback record")
        << 1 << 20.0 << station
        << SatelliteAnswers{{0, Answer::withBody(answerOf({FakeN2yoServer::radioPass(into(30), 600, 19.9),
                                                           FakeN2yoServer::radioPass(into(60), 600, 20.0),
                                                           fallback}))}}
        << 1 << u"Total Passes: 2"_s
        << QStringList{u"<<<  Summary  >>>"_s, u"Total Passes: 2"_s, u"Unique Satellites: 1"_s,
                       u"Enabled Satellites: 1/50"_s, u"Most Active: "_s + names[0]}
        << QString();

    // Three passes each; the second satellite's first pass comes later.
    QTest::newRow("most active on a tie: the later first pass; five of fifty enabled")
        << 5 << 0.0 << station
        << SatelliteAnswers{{0, Answer::withBody(passesAt({20, 100, 250}))},
                            {1, Answer::withBody(passesAt({40, 60, 80}))},
                            {2, none},
                            {3, none},
                            {4, none}}
        << 5 << u"Total Passes: 6"_s
        << QStringList{u"<<<  Summary  >>>"_s, u"Total Passes: 6"_s, u"Unique Satellites: 2"_s,
                       u"Enabled Satellites: 5/50"_s, u"Most Active: "_s + names[1]}
        << QString();

    QTest::newRow("no pass anywhere, with the elevation hint")
        << 2 << 15.0 << station << SatelliteAnswers{{0, none}, {1, none}} << 2
        << PassFetchMessages::noPassesForAnySatellite(15.0, 0) << QStringList() << QString();

    // With no satellite enabled and no locator, the locator message wins and no request is made.
    QTest::newRow("empty locator is checked before no satellites")
        << 0 << 0.0 << QString() << SatelliteAnswers{} << 0 << PassFetchMessages::emptyLocator() << QStringList()
        << QString();
    QTest::newRow("no satellite enabled")
        << 0 << 0.0 << station << SatelliteAnswers{} << 0 << PassFetchMessages::noSatellitesEnabled()
        << QStringList() << QString();
    // A locator too short to read stops the scan before any request.
    QTest::newRow("unreadable locator")
        << 3 << 0.0 << u"KN2"_s << SatelliteAnswers{} << 0 << PassFetchMessages::invalidLocation() << QStringList()
        << QString();
}

void PrepareFieldTripPageTest::scan()
{
    QFETCH(int, enabled);
    QFETCH(double, minElevation);
    QFETCH(QString, locator);
    QFETCH(SatelliteAnswers, answers);
    QFETCH(int, requests);
    QFETCH(QString, shown);
    QFETCH(QStringList, summary);
    QFETCH(QString, warning);

    startShell(enabled, minElevation);
    // Answers are keyed by the NORAD id of the enabled satellite at each index, and satellites
    // without one get the server's default.
    for (const auto& [index, answer] : answers)
        _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(index)), answer);
    typeInto(_page->locatorField(), locator);
    // The counter is read before pressing, so only this scan's hits are compared.
    const qint64 before = counted();
    QSignalSpy messages(_page, &PassPage::messageShown);
    press();

    QCOMPARE(radioPassRequests(_env->server), requests);
    QCOMPARE(counted() - before, requests);
    // At most one request is in flight at any moment, meaning satellites are asked one after
    // another.
    QVERIFY(_env->server.maxRequestsInFlight() <= 1);
    if (!shown.isEmpty())
        QCOMPARE(_page->shownStatusText(), shown);
    if (!summary.isEmpty()) {
        QCOMPARE(_page->summaryTexts(), summary);
        QCOMPARE(_page->cardList()->cards().size(), _page->passes().size());
        // Cards are numbered from 1, so the last card's first chip reads "Pass #N" for N passes.
        QCOMPARE(_page->cardList()->cards().last()->chipTexts().first(),
                 u"Pass #"_s + QString::number(_page->passes().size()));
        QVERIFY(_page->timelineButton()->isVisible());
    }
    // The warning is the last message the page showed, or empty when it showed none.
    QCOMPARE(messages.isEmpty() ? QString() : messages.last().at(0).toString(), warning);
    // The locator is saved, trimmed, only when a scan actually went out.
    if (requests > 0)
        QCOMPARE(Settings::gridLocation.value(), locator.trimmed());
}

void PrepareFieldTripPageTest::progressNamesTheSatelliteAsked()
{
    startShell(3);
    // The second satellite answers late, so the page can be looked at.
    _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(1)),
                              Answer::model(std::chrono::milliseconds(800)));
    typeInto(_page->locatorField(), station);
    QSignalSpy finished(_page, &PassPage::requestFinished);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    // One satellite is done while the second is held, so progress reads 1 of 3 and the label names
    // the second satellite.
    QTRY_COMPARE(_page->scanProgress()->value(), 1);
    QCOMPARE(_page->scanProgress()->maximum(), 3);
    QCOMPARE(_page->shownStatusText(), u"Scanning 3 enabled satellites passes, Please Hang On..."_s);
    QCOMPARE(_page->askingLabel()->text(), u"Asking for %1 (2 of 3)"_s.arg(enabledNames().at(1)));
    QVERIFY(_page->loadingView()->isVisible() && _page->scanProgress()->isVisible());
    // Fixes the loading animation's phase so the saved picture is the same on every run.
    _page->loadingView()->setPhase(0.3);
    QVERIFY(_page->window()->grab().save(outputPath(u"many-sats-scanning.png"_s)));
    // Waits past the 800 ms delay through the third satellite to the end of the scan, after which
    // the progress bar hides.
    QVERIFY(finished.wait(10000));
    QVERIFY(!_page->scanProgress()->isVisible());
}

void PrepareFieldTripPageTest::closingTheWindowMidScanAsksNoFurther()
{
    startShell(5);
    _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(1)),
                              Answer::model(std::chrono::milliseconds(500)));
    typeInto(_page->locatorField(), station);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    // The first satellite answers at once, while the second is held for 500 ms.
    QTRY_COMPARE(radioPassRequests(_env->server), 2);
    // Destroys the whole shell, page included, while the second request is still outstanding.
    _app.reset();
    _page = nullptr;
    // Long after the slow answer came back, no third satellite was asked.
    QTest::qWait(1200);
    QCOMPARE(radioPassRequests(_env->server), 2);
    // counted() is the total since init, so 2 means no hit was counted after the shell closed.
    QCOMPARE(counted(), 2);
}

// The operator stops a scan held up by a satellite that does not answer: the
// page leaves its loading view at once, and when that request finally gives
// up, no further satellite is asked or counted.
void PrepareFieldTripPageTest::cancelledScanAsksNoFurther()
{
    startShell(5);
    // The second satellite's request is never answered.
    _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(1)), Answer::never());
    typeInto(_page->locatorField(), station);
    QSignalSpy finished(_page, &PassPage::requestFinished);
    QTest::mouseClick(_page->requestButton(), Qt::LeftButton);
    QTRY_COMPARE(radioPassRequests(_env->server), 2);
    QVERIFY(_page->cancelButton()->isVisible());
    QTest::mouseClick(_page->cancelButton(), Qt::LeftButton);

    // Cancelling ends the run at once: requestFinished has fired exactly once, without waiting for
    // the held request.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!_page->isLoading() && _page->requestButton()->isEnabled());
    QCOMPARE(_page->shownStatusText(), PassFetchMessages::scanCancelled());
    QVERIFY(_page->passes().isEmpty() && !_page->cancelButton()->isVisible());
    // forEachLook runs the block once per look, and the shell is rebuilt so each picture shows
    // that look.
    forEachLook([&](const QString& look) {
        _app->masterPage()->rebuild();
        QVERIFY(_app->grab().save(outputPath(u"many-sats-cancelled-"_s + look + u".png"_s)));
    });
    // forEachLook may leave the language switched, while the rest of the test reads English texts.
    isEnglish = true;

    // Past any request's time limit: the held request gives up, the run ends.
    Clock::advanceForTesting(5 * 60 * 1000);
    // Lets the held request's time-out be delivered.
    QCoreApplication::processEvents();
    QCOMPARE(counted(), 2);
    QCOMPARE(radioPassRequests(_env->server), 2);
    // There is no second requestFinished and no change of status, so the late end of the held
    // request is absorbed.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(_page->shownStatusText(), PassFetchMessages::scanCancelled());
}

// The start fields show the current minute as the evening goes on, until the
// operator types a start; "Now" makes them follow the clock again.
void PrepareFieldTripPageTest::startFollowsTheClockUntilEdited()
{
    startShell(1);
    const auto shownStart = [this]() -> QString {
        return _page->dateField()->text() + u' ' + _page->timeField()->text();
    };
    // The fields follow the clock, showing 09:05.
    QCOMPARE(shownStart(), u"07-03-2025 09:05"_s);
    QVERIFY(_page->startFollowsClock() && _page->followsClockHint()->isVisible());
    QVERIFY(!_page->startNowButton()->isVisible());
    // 3 h 55 min later the fields show 13:00, and 11 more hours carry them past midnight to 8
    // March.
    Clock::advanceForTesting(3 * 3600 * 1000 + 55 * 60 * 1000);
    QCOMPARE(shownStart(), u"07-03-2025 13:00"_s);
    Clock::advanceForTesting(11 * 3600 * 1000);
    QCOMPARE(shownStart(), u"08-03-2025 00:00"_s);

    // Typing a time stops the following: two hours on, at 02:00 by the clock, the fields still
    // read 02:30.
    typeInto(_page->timeField(), u"02:30"_s);
    QVERIFY(!_page->startFollowsClock() && !_page->followsClockHint()->isVisible());
    QVERIFY(_page->startNowButton()->isVisible());
    Clock::advanceForTesting(2 * 3600 * 1000);
    QCOMPARE(shownStart(), u"08-03-2025 02:30"_s);

    // "Now" takes the clock's current minute, 02:00, and following resumes, so one minute later
    // the fields read 02:01.
    QTest::mouseClick(_page->startNowButton(), Qt::LeftButton);
    QCOMPARE(shownStart(), u"08-03-2025 02:00"_s);
    QVERIFY(_page->startFollowsClock() && _page->followsClockHint()->isVisible());
    Clock::advanceForTesting(60 * 1000);
    QCOMPARE(shownStart(), u"08-03-2025 02:01"_s);
}

void PrepareFieldTripPageTest::timelineOpensOverTheShell()
{
    startShell(2);
    _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(0)),
                              Answer::withBody(passesAt({30, 130, 230})));
    _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(1)), Answer::withBody(passesAt({60})));
    // Spaces surround the locator, yet the scan still runs.
    typeInto(_page->locatorField(), u" "_s + station + u" "_s);
    press();
    QCOMPARE(_page->passes().size(), 4);

    // The timeline takes the window as the fields stand now, over the passes shown.
    typeInto(_page->timeField(), u"10:05"_s);
    // 10:05 is one hour after windowStart, and 24 hours from there make the title end at
    // windowStart + 25 h.
    typeInto(_page->durationInput(), u"24"_s);
    // The suggestion list typing opened is closed first (a click elsewhere would only close it).
    QTest::keyClick(_page->durationInput()->completer()->popup(), Qt::Key_Escape);
    QSignalSpy refused(_page, &PassPage::messageShown);
    QTest::mouseClick(_page->timelineButton(), Qt::LeftButton);
    // No refusal message was shown, so the window was accepted.
    QCOMPARE(refused.size(), 0);
    // The timeline page is pushed onto the navigator, one level above the shell.
    QCOMPARE(Navigator::instance().depth(), 1);
    auto* timeline = qobject_cast<PassTimelinePage*>(Navigator::instance().top());
    QVERIFY(timeline && timeline->isVisible());
    QCOMPARE(timeline->timeline().startTime(), windowStart.addSecs(3600));
    QCOMPARE(timeline->timeline().hours(), 24);
    // The page shows four passes from two satellites, taken from the scan on the page.
    QCOMPARE(timeline->informationTexts(),
             (QStringList{u"Location: "_s + station, u"Passes: 4"_s, u"Satellites: 2"_s}));
    QCOMPARE(timeline->appBar()->title(),
             PassTimelineTexts::title(windowStart.addSecs(3600), windowStart.addSecs(25 * 3600)));

    // Wheel zoom keeps the point under the cursor; it stops at 4 and 0.5.
    TimelineView* view = timeline->chartView();
    const QPointF cursor(300, 100);
    const QPointF under = view->canvasAt(cursor);
    // Doubling the zoom at the cursor keeps the canvas point under it in place in x.
    view->zoomBy(2.0, cursor);
    QCOMPARE(view->zoom(), 2.0);
    // Two rows are lower than the view: the chart stays at its top.
    QCOMPARE(view->canvasAt(cursor).x(), under.x());
    QCOMPARE(view->origin().y(), 0.0);
    // Far beyond the limits, the zoom is clamped rather than applied.
    view->zoomBy(10.0, cursor);
    QCOMPARE(view->zoom(), TimelineView::maximumZoom);
    view->zoomBy(0.01, cursor);
    QCOMPARE(view->zoom(), TimelineView::minimumZoom);
    // A drag to the left shows what lies to the right; the chart's edge stops the view.
    view->zoomBy(2.0, {});
    view->panBy({1e6, 1e6});
    QCOMPARE(view->origin(), QPointF(0, 0));
    // Dragging 200 px to the left moves the origin 200 to the right.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(400, 100));
    QTest::mouseMove(view, QPoint(200, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 100));
    QCOMPARE(view->origin().x(), 200.0);
    // A huge negative pan stops where the chart's right edge meets the view's, at canvas width
    // minus view width.
    view->panBy({-1e6, 0});
    QCOMPARE(view->origin().x(), timeline->timeline().canvasSize().width() - view->width());

    // The back button pops the page, leaving the shell alone on the navigator.
    QTest::mouseClick(timeline->findChild<IconButton*>(u"back"_s), Qt::LeftButton);
    QCOMPARE(Navigator::instance().depth(), 0);

    // An unreadable start refuses with a message and opens nothing.
    typeInto(_page->dateField(), u"7.3.2025"_s);
    QSignalSpy messages(_page, &PassPage::messageShown);
    QTest::mouseClick(_page->timelineButton(), Qt::LeftButton);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), u"Invalid date/time format"_s);
    QCOMPARE(Navigator::instance().depth(), 0);
}

// Panned far to the right, the chart shows each row's name and pass count at
// the left edge exactly as it does unpanned; pictures in both themes and with
// the Arabic title.
void PrepareFieldTripPageTest::timelineNamesStayInViewWhilePanned()
{
    QList<PassRecord> passes;
    // Each of 12 catalogue satellites passes for ten minutes every 97 minutes, starting at minute
    // 7·s mod 90. Records carry only a max_elevation key and no sky path.
    for (int s = 0; s < 12; ++s) {
        for (qint64 t = 60LL * (7 * s % 90); t < 12 * 3600LL; t += 97 * 60) {
            PassRecord record;
            record.insert(u"satellite_name"_s, SatelliteData::satelliteNames().at(s));
            record.insert(u"start"_s, windowStart.addSecs(t).toUTC().toString(Qt::ISODate));
            record.insert(u"end"_s, windowStart.addSecs(t + 600).toUTC().toString(Qt::ISODate));
            record.insert(u"max_elevation"_s, double(5 + (t / 60 + 11 * s) % 80));
            passes.append(record);
        }
    }
    // The page is built directly, without the shell or a scan.
    PassTimelinePage page(passes, station, windowStart, windowStart.addSecs(12 * 3600));
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    TimelineView* view = page.chartView();
    const double zoom = view->zoom();
    // The names' column below the time axis, short of its edge line.
    const QRect names(0, int(PassTimeline::rowsTop * zoom) + 1, int(PassTimeline::axisLeft * zoom) - 3,
                      view->height() - int(PassTimeline::rowsTop * zoom) - 1);
    forEachLook([&](const QString& look) {
        page.rebuild();
        // A huge positive pan brings the chart to its left end, and the strip of names there is
        // the reference.
        view->panBy({1e6, 0});
        const QImage unpanned = view->grab(names).toImage();
        // Pans 2500 px to the right. The check that the origin is past twice axisLeft makes sure
        // chart content, not the start of the chart, now lies under the name column.
        view->panBy({-2500, 0});
        QVERIFY(view->origin().x() > 2 * PassTimeline::axisLeft);
        QCOMPARE(view->grab(names).toImage(), unpanned);
        QVERIFY(page.grab().save(outputPath(u"timeline-panned-"_s + look + u".png"_s)));
    });
    // Restores English after forEachLook.
    isEnglish = true;
}

void PrepareFieldTripPageTest::timelineExport_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("satellites");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QSize>("picture");

    // 6 hours × 20 satellites: 2 300 × 900 at ratio 5 (11.5 × 4.5 thousand, 52 megapixels).
    QTest::newRow("6 h × 20, dark") << 6 << 20 << true << QSize(11500, 4500);
    // 72 hours × 50: 22 100 × 2 100 would be 4.6 GB at ratio 5; held to 16 384 a side.
    QTest::newRow("72 h × 50, light") << 72 << 50 << false << QSize(16384, 1556);
    // Each picture takes seconds to make; the everyday run has each size in
    // one theme, the full run every size in both.
    if (fullChecks()) {
        QTest::newRow("6 h × 20, light") << 6 << 20 << false << QSize(11500, 4500);
        QTest::newRow("72 h × 50, dark") << 72 << 50 << true << QSize(16384, 1556);
    }
}

void PrepareFieldTripPageTest::timelineExport()
{
    QFETCH(int, hours);
    QFETCH(int, satellites);
    QFETCH(bool, dark);
    QFETCH(QSize, picture);

    isDarkMode = dark;
    // A ten-minute pass of every satellite every 97 minutes.
    QList<PassRecord> passes;
    for (int s = 0; s < satellites; ++s) {
        for (qint64 t = 60LL * (7 * s % 90); t < hours * 3600LL; t += 97 * 60) {
            PassRecord record;
            record.insert(u"satellite_name"_s, u"SAT-%1"_s.arg(s));
            record.insert(u"start"_s, windowStart.addSecs(t).toUTC().toString(Qt::ISODate));
            record.insert(u"end"_s, windowStart.addSecs(t + 600).toUTC().toString(Qt::ISODate));
            record.insert(u"max_elevation"_s, double(5 + (t / 60 + 11 * s) % 80));
            passes.append(record);
        }
    }
    // Sharing reports Unavailable, so the page saves the picture and says where it went, while the
    // sheet still records the request.
    FixedShareSheet sheet(ShareResult::Unavailable);
    PassTimelinePage page(passes, station, windowStart, windowStart.addSecs(hours * 3600LL));
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy finished(&page, &PassTimelinePage::exportFinished);
    QSignalSpy shown(&page, &PassTimelinePage::messageShown);
    QTest::mouseClick(page.shareButton(), Qt::LeftButton);
    // The indicator replaces the button while the picture is made.
    QVERIFY(page.isExporting() && !page.shareButton()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);

    QCOMPARE(sheet.requests().size(), 1);
    const FixedShareSheet::Request request = sheet.requests().first();
    QCOMPARE(request.subject, u"Satellite Pass Timeline"_s);
    QCOMPARE(request.text, PassTimelineTexts::shareText(station, windowStart, windowStart.addSecs(hours * 3600LL),
                                                        int(passes.size())));
    // The saved file's path is the first file of the share request.
    const QString path = request.files.value(0);
    QCOMPARE(shown.value(0).value(0).toString(), u"Sharing unavailable. File saved to: "_s + path);
    QVERIFY(QFileInfo(path).fileName().startsWith(u"Pass_Timeline_"_s));
    QImageReader reader(path);
    // The size is read from the header only; the full picture is not decoded here.
    QCOMPARE(reader.size(), picture);
    // Once the export has finished, the indicator gives way to the share button again.
    QVERIFY(!page.isExporting() && page.shareButton()->isVisible());

    // A smaller copy to look at.
    QImageReader::setAllocationLimit(512);
    QImage image = reader.read();
    QVERIFY(!image.isNull());
    const QString name = u"timeline-export-%1h-%2-%3.png"_s.arg(hours).arg(satellites).arg(dark ? u"dark"_s
                                                                                                  : u"light"_s);
    // Only a copy scaled to 4000 px wide is written to the output folder.
    QVERIFY(image.scaledToWidth(4000, Qt::SmoothTransformation).save(outputPath(name)));
}

void PrepareFieldTripPageTest::picturesInBothThemes()
{
    startShell(8);
    for (int i = 0; i < 8; ++i) {
        QList<int> minutes;
        // Satellite i passes from minute 15 + 23·i every 97 + 11·i minutes, so i = 0 passes at 15,
        // 112, 209 and so on. The peak elevation is 12° + 9°·i, from 12° to 75°.
        for (int m = 15 + 23 * i; m < 24 * 60; m += 97 + 11 * i)
            minutes.append(m);
        _env->server.setAnswerFor(*SatelliteData::getNoradId(enabledNames().at(i)),
                                  Answer::withBody(passesAt(minutes, 12.0 + 9.0 * i)));
    }
    typeInto(_page->locatorField(), station);
    typeInto(_page->durationInput(), u"24"_s);
    press();
    // More than 20 passes fill the chart.
    QVERIFY(_page->passes().size() > 20);
    QTest::mouseClick(_page->timelineButton(), Qt::LeftButton);
    auto* timeline = qobject_cast<PassTimelinePage*>(Navigator::instance().top());
    QVERIFY(timeline);
    // Zooms out slightly, to 0.8 of the current zoom.
    timeline->chartView()->zoomBy(0.8, {});

    forEachLook([&](const QString& look) {
        _app->masterPage()->rebuild();
        // Both the shell and the open timeline are rebuilt in the new look before the grab.
        timeline->rebuild();
        QCoreApplication::processEvents();
        QVERIFY(_app->grab().save(outputPath(u"many-sats-timeline-"_s + look + u".png"_s)));
        // Popping closes the timeline page to show the results under it. The page is opened again,
        // and its pointer fetched anew, for the next look.
        Navigator::instance().pop();
        QCoreApplication::processEvents();
        QVERIFY(_app->grab().save(outputPath(u"many-sats-results-"_s + look + u".png"_s)));
        QTest::mouseClick(_page->timelineButton(), Qt::LeftButton);
        timeline = qobject_cast<PassTimelinePage*>(Navigator::instance().top());
        QVERIFY(timeline);
    });
}

QTEST_MAIN(PrepareFieldTripPageTest)
#include "PrepareFieldTripPageTest.moc"

/*
 * Runs the "Many Sats" fetch against a fake N2YO server to check which satellites are asked and in
 * what order, and what the result holds. Each test gets a fresh environment, with the server clock
 * and the application clock set to the window start and the hit counter reset. A test then drives
 * ManySatsFetch::run synchronously and checks the result's passes, messages and failed satellites.
 * It also checks the server's request log and the application's API hit count. Some cases cancel
 * or destroy the fetch part-way through, from progressChanged handlers, to check that no further
 * satellite is asked.
 */
#include "TempDataHome.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "catalogue/SatelliteData.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/PassReader.h"
#include "orbit/ElementStore.h"
#include "passes/ManySatsFetch.h"
#include "sources/DataSources.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"
#include "settings/Settings.h"

#include <QJsonArray>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = FakeN2yoServer::Answer;
// Registered so these types can be used as QTest data columns.
Q_DECLARE_METATYPE(FakeN2yoServer::Answer)
Q_DECLARE_METATYPE(ManySatsForm)

namespace {

// Tokyo, where the window of every case starts.
const QString station = u"PM95vq"_s;
const QDateTime windowStart(QDate(2025, 3, 7), QTime(9, 5));

// Takes names in catalogue order; the tests expect requests to follow this same order.
QStringList firstSatellites(int count)
{
    return SatelliteData::satelliteNames().first(count);
}

qint64 noradOf(const QString& satellite)
{
    // value() throws if the name has no NORAD id, so only catalogue names are passed here.
    return SatelliteData::getNoradId(satellite).value();
}

ManySatsForm formFor(const QDateTime& start, int hours = 6, const QString& locator = station)
{
    // Formats date and time with the same helpers the page uses for its inputs, so the fetch can
    // parse them back.
    return {locator, PassRequestWindow::formatDateForInput(start.date()),
            PassRequestWindow::formatTimeForInput(start.time()), hours};
}

// Seconds since 1970 of a moment `minutes` into the window.
qint64 into(int minutes)
{
    // For example, into(30) is the window start plus 1800 seconds.
    return windowStart.addSecs(minutes * 60LL).toSecsSinceEpoch();
}

qint64 requestCount()
{
    // This is the application's own API hit count, kept apart from the fake server's count of
    // requests received.
    return QCoro::waitFor(ApiHitCounter::getCurrentCount());
}

}  // namespace

// The "Many Sats" request against the fake N2YO service on 127.0.0.1.
class ManySatsFetchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void checksComeInOrder_data();
    void checksComeInOrder();
    void everySatelliteCountedAndAskedInTurn();
    void failingSatellitesAreNamed_data();
    void failingSatellitesAreNamed();
    void everySatelliteFailing();
    void elevationFilterKeepsUnknownElevation();
    void noPassesAtAll();
    void thousandPassesFromOneSatellite();
    void satelliteWithoutElementsFailsWhenComputedHere();
    void leavingStopsBeforeNextSatellite_data();
    void leavingStopsBeforeNextSatellite();
    void leavingWhilePassesAreComputed_data();
    void leavingWhilePassesAreComputed();

private:
    ManySatsResult run(const ManySatsForm& form, const QStringList& enabled, double minElevation = 0.0);

    std::unique_ptr<N2YOTestEnvironment> _env;
    std::unique_ptr<ManySatsFetch> _fetch;
    // Passed as the page that owns each run.
    QObject _page;
};

void ManySatsFetchTest::init()
{
    // A new environment per test, with both clocks at the window start and the hit counter at
    // zero, so each case's counts start from nothing.
    _env = std::make_unique<N2YOTestEnvironment>();
    _env->server.setNow(windowStart);
    Clock::setForTesting(windowStart);
    ApiHitCounter::instance().resetForTesting();
    // Sources opened by each run, so that a case's own data folder holds its elements.
    _fetch = std::make_unique<ManySatsFetch>([] { return DataSources::shared()->passes(); });
}

void ManySatsFetchTest::cleanup()
{
    // The fetch goes first, because its pending requests target the server that the environment
    // owns.
    _fetch.reset();
    _env.reset();
}

ManySatsResult ManySatsFetchTest::run(const ManySatsForm& form, const QStringList& enabled, double minElevation)
{
    // waitFor spins the event loop until the task finishes, so the progress and timer handlers
    // still run.
    return QCoro::waitFor(_fetch->run(form, enabled, minElevation, &_page));
}

void ManySatsFetchTest::checksComeInOrder_data()
{
    QTest::addColumn<ManySatsForm>("form");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedLocator");
    QTest::addColumn<bool>("loadingStarted");

    // An empty locator is reported even with no satellites enabled, so the locator check comes
    // before the satellite check.
    QTest::newRow("empty locator before no satellites")
        << formFor(windowStart, 6, u"  "_s) << 0 << PassFetchMessages::emptyLocator() << QString() << false;
    QTest::newRow("no satellite enabled")
        << formFor(windowStart) << 0 << PassFetchMessages::noSatellitesEnabled() << QString() << false;
    QTest::newRow("unreadable locator") << formFor(windowStart, 6, u"KN2"_s) << 3
                                        << PassFetchMessages::invalidLocation() << QString() << false;
    ManySatsForm badDate = formFor(windowStart, 6, u" PM95vq "_s);
    badDate.date = u"07/03/2025"_s;
    // The padded locator is stored trimmed before the date is rejected, so the locator is checked
    // and saved before the date.
    QTest::newRow("unreadable date, station already stored")
        << badDate << 3 << PassFetchMessages::invalidDateTime() << station << false;
    // 28½ days ahead and 72 hours long: 32 days to ask for.
    QTest::newRow("too far ahead") << formFor(windowStart.addSecs(qint64(28.5 * 86400)), 72) << 3
                                   << PassFetchMessages::tooFar(28) << station << true;
}

void ManySatsFetchTest::checksComeInOrder()
{
    QFETCH(ManySatsForm, form);
    QFETCH(int, enabled);
    QFETCH(QString, message);
    QFETCH(QString, storedLocator);
    QFETCH(bool, loadingStarted);

    const ManySatsResult result = run(form, firstSatellites(enabled));

    QCOMPARE(result.message, message);
    QCOMPARE(result.loadingStarted, loadingStarted);
    QVERIFY(result.passes.isEmpty());
    // None of these failures sends a request: the server saw none and the counter counted none.
    QCOMPARE(_env->server.requestCount(), 0);
    QCOMPARE(requestCount(), 0);
    QCOMPARE(Settings::gridLocation.value(), storedLocator);
}

void ManySatsFetchTest::everySatelliteCountedAndAskedInTurn()
{
    const QStringList enabled = firstSatellites(12);
    // A slow answer each: a second request sent before one came back would show.
    _env->server.setAnswer(Answer::model(std::chrono::milliseconds(20)));
    QList<std::tuple<int, int, QString>> progress;
    connect(_fetch.get(), &ManySatsFetch::progressChanged, this,
            [&progress](int answered, int total, const QString& asking) {
                progress.append({answered, total, asking});
            });
    QSignalSpy started(_fetch.get(), &ManySatsFetch::loadingStarted);

    const ManySatsResult result = run(formFor(windowStart, 24), enabled);

    QCOMPARE(started.size(), 1);
    QCOMPARE(requestCount(), 12);
    // With a 20 ms delay on every answer, a maximum of one request in flight shows that satellites
    // are asked one after another.
    QCOMPARE(_env->server.maxRequestsInFlight(), 1);
    QList<qint64> asked;
    for (const QByteArray& path : _env->server.requestPaths())
        asked.append(path.split('/').value(5).toLongLong());
    QList<qint64> expected;
    for (const QString& name : enabled)
        expected.append(noradOf(name));
    QCOMPARE(asked, expected);
    // 14 reports in all: (0, 12, "") before starting, one per satellite naming it with the count
    // answered so far, and (12, 12, "") at the end.
    QCOMPARE(progress.size(), 14);
    QCOMPARE(progress.first(), std::make_tuple(0, 12, QString()));
    QCOMPARE(progress.at(1), std::make_tuple(0, 12, enabled.at(0)));
    QCOMPARE(progress.at(12), std::make_tuple(11, 12, enabled.at(11)));
    QCOMPARE(progress.last(), std::make_tuple(12, 12, QString()));

    QVERIFY(result.message.isEmpty());
    QVERIFY(!result.warning);
    QVERIFY2(result.passes.size() > 12, qPrintable(QString::number(result.passes.size())));
    QSet<QString> names;
    qint64 previous = 0;
    for (const PassRecord& record : result.passes) {
        const QDateTime start = *PassReader::getPassStartTime(record);
        QVERIFY(start > windowStart && start < windowStart.addDays(1));
        // The merged passes are sorted by start time across all satellites.
        QVERIFY(start.toMSecsSinceEpoch() >= previous);
        previous = start.toMSecsSinceEpoch();
        names.insert(record.value(u"satellite_name"_s).toString());
    }
    QVERIFY2(names.size() > 1, "the passes of several satellites are merged");
    // Every satellite that has passes was one of the enabled satellites.
    QVERIFY(QSet<QString>(enabled.cbegin(), enabled.cend()).contains(names));
    QCOMPARE(result.locator, station);
    QCOMPARE(result.window->start(), windowStart);
}

// Passes computed here: one element request per satellite; a satellite
// without elements is reported like one whose request failed.
void ManySatsFetchTest::satelliteWithoutElementsFailsWhenComputedHere()
{
    // Elements fetched in this case are stored in a temporary data folder, which the run opens
    // through the sources factory set up in init.
    const TempDataHome dataHome;
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    const QStringList enabled{u"ISS"_s, u"AO-7"_s};
    // Every satellite gets empty elements except 25544 (ISS), which gets two element lines.
    _env->server.setAnswer(Answer::withBody(R"({"info":{"satid":0},"tle":""})"));
    _env->server.setAnswerFor(
        25544, Answer::withBody(R"({"info":{"satid":25544,"satname":"SPACE STATION","transactionscount":1},"tle":")"
                                R"(1 25544U 98067A   25066.00000000  .00020000  00000-0  35000-3 0  9992\r\n)"
                                R"(2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"})"));

    const ManySatsResult result = run(formFor(windowStart, 24), enabled);

    // Two element requests and no pass requests: computing locally asks only for elements, one
    // request per satellite.
    QCOMPARE(_env->server.requestCount(), 2);
    for (const QByteArray& path : _env->server.requestPaths())
        QVERIFY2(path.startsWith("/rest/v1/satellite/tle/"), path.constData());
    QCOMPARE(requestCount(), 2);
    QCOMPARE(result.failedSatellites, QStringList{u"AO-7"_s});
    QCOMPARE(result.warning.value_or(QString()), PassFetchMessages::failedSatellitesWarning({u"AO-7"_s}));
    QVERIFY2(result.passes.size() >= 4, qPrintable(QString::number(result.passes.size())));
    for (const PassRecord& record : result.passes) {
        QCOMPARE(record.value(u"satellite_name"_s).toString(), u"ISS"_s);
        const QDateTime start = *PassReader::getPassStartTime(record);
        QVERIFY(start > windowStart && start < windowStart.addDays(1));
    }
}

void ManySatsFetchTest::failingSatellitesAreNamed_data()
{
    QTest::addColumn<QList<Answer>>("failures");
    QTest::addColumn<QString>("names");
    // Four failure kinds, given to the first four of six satellites: the warning names three of
    // them and adds "and 1 more".
    const QList<Answer> four{Answer::withStatus(401, "Unauthorized", "{\"error\":\"Invalid API Key!\"}"),
                             Answer::withStatus(429, "Too Many Requests"),
                             Answer::withStatus(500, "Internal Server Error"), Answer::withBody("Invalid API Key!")};
    const QStringList enabled = firstSatellites(6);
    QTest::newRow("401, 429, 500 and garbage") << four << enabled.first(3).join(u", "_s) + u" and 1 more"_s;
    QTest::newRow("a time-out") << QList<Answer>{Answer::never()} << enabled.at(0);
}

void ManySatsFetchTest::failingSatellitesAreNamed()
{
    QFETCH(QList<Answer>, failures);
    QFETCH(QString, names);
    const QStringList enabled = firstSatellites(6);
    for (int i = 0; i < failures.size(); ++i) {
        _env->server.setAnswerFor(noradOf(enabled.at(i)), failures.at(i));
        // Only a satellite that never answers needs the clock moved along.
        if (failures.at(i).kind != Answer::Kind::Never)
            continue;
        // The time limit runs on the application's clock: while the silent
        // satellite is asked, the clock is moved past the limit until its
        // request gives up (a busy machine may arm the limit late).
        connect(_fetch.get(), &ManySatsFetch::progressChanged, this,
                [this, silent = enabled.at(i)](int, int, const QString& asking) {
                    if (asking != silent)
                        return;
                    // Owned by this test's fetch: a nudge left running into
                    // the next test would time out its requests as well.
                    auto* nudge = new QTimer(_fetch.get());
                    // The nudge deletes itself once the fetch is gone or has moved past the silent
                    // satellite.
                    connect(nudge, &QTimer::timeout, this, [this, nudge, silent] {
                        if (!_fetch || _fetch->asking() != silent) {
                            nudge->deleteLater();
                            return;
                        }
                        // Each 200 ms tick moves the application clock by one whole request limit.
                        Clock::advanceForTesting(std::chrono::milliseconds(N2YOService::requestLimit).count());
                    });
                    nudge->start(200);
                });
    }
    const QString good = enabled.last();
    _env->server.setAnswerFor(noradOf(good), Answer::withBody(FakeN2yoServer::radioPassesAnswer(
                                                 QJsonArray{FakeN2yoServer::radioPass(into(30), 600, 40.0)})));

    const ManySatsResult result = run(formFor(windowStart), enabled);

    // The failed satellites are listed in the order they were asked.
    QCOMPARE(result.failedSatellites, enabled.first(failures.size()));
    QCOMPARE(result.warning.value_or(QString()),
             u"Warning: Could not fetch data for "_s + names + u". Showing results from other satellites."_s);
    QVERIFY(result.message.isEmpty());
    // Six requests counted: the four or one failed ones and the successful ones alike.
    QCOMPARE(requestCount(), 6);  // the failed requests were counted too
    QVERIFY(!result.passes.isEmpty());
    QCOMPARE(result.passes.first().value(u"satellite_name"_s).toString(), good);
}

void ManySatsFetchTest::everySatelliteFailing()
{
    _env->server.setAnswer(Answer::withStatus(500, "Internal Server Error"));

    const ManySatsResult result = run(formFor(windowStart), firstSatellites(3));

    QCOMPARE(result.message, PassFetchMessages::allSatellitesFailed());
    // When every satellite fails, the result carries the message and no warning.
    QVERIFY(!result.warning);
    QCOMPARE(result.failedSatellites.size(), 3);
}

void ManySatsFetchTest::elevationFilterKeepsUnknownElevation()
{
    QJsonObject fallback = FakeN2yoServer::radioPass(into(90), 600, 50.0);
    // Without maxUTC the record has no readable maximum elevation, yet it keeps its start time.
    fallback.remove(u"maxUTC"_s);
    _env->server.setAnswer(Answer::withBody(FakeN2yoServer::radioPassesAnswer(QJsonArray{
        FakeN2yoServer::radioPass(into(30), 600, 19.9), FakeN2yoServer::radioPass(into(60), 600, 20.0), fallback})));

    // With a 20° minimum, 19.9 is dropped, exactly 20.0 is kept, and the record with no known
    // elevation is kept too.
    const ManySatsResult result = run(formFor(windowStart), firstSatellites(1), 20.0);

    QCOMPARE(result.passes.size(), 2);
    QCOMPARE(PassReader::getMaxElevation(result.passes.at(0)), 20.0);
    QCOMPARE(PassReader::getMaxElevation(result.passes.at(1)), std::nullopt);  // the fallback record
    QCOMPARE(*PassReader::getPassStartTime(result.passes.at(1)), windowStart.addSecs(90 * 60));
    // The 20° minimum is also sent in the request path.
    QVERIFY(_env->server.lastRequestPath().contains("/0/1/20/&apiKey="));
}

void ManySatsFetchTest::noPassesAtAll()
{
    // The real service's answer without passes: no `passes` key at all.
    _env->server.setAnswer(Answer::withBody(FakeN2yoServer::radioPassesAnswer({})));

    const ManySatsResult result = run(formFor(windowStart), firstSatellites(2), 10.0);

    QCOMPARE(result.message, PassFetchMessages::noPassesForAnySatellite(10.0, 0));
    QVERIFY(result.failedSatellites.isEmpty());
}

void ManySatsFetchTest::thousandPassesFromOneSatellite()
{
    const QStringList enabled = firstSatellites(2);
    QJsonArray passes;
    // i = 0 starts at 4000 minutes and i = 999 at 4 minutes; elevations run from 10 to 89, and all
    // fall within the 72-hour (4320-minute) window.
    for (int i = 0; i < 1000; ++i)  // one every four minutes, backwards
        passes.append(FakeN2yoServer::radioPass(into(4000 - 4 * i), 120, 10.0 + i % 80));
    _env->server.setAnswerFor(noradOf(enabled.at(0)), Answer::withBody(FakeN2yoServer::radioPassesAnswer(passes)));
    _env->server.setAnswerFor(noradOf(enabled.at(1)), Answer::withBody(FakeN2yoServer::radioPassesAnswer(
                                                          QJsonArray{FakeN2yoServer::radioPass(into(2), 60, 30.0)})));

    const ManySatsResult result = run(formFor(windowStart, 72), enabled);

    // 1000 + 1 passes, merged in time order: the other satellite's 2-minute pass, then the
    // 4-minute one, with the 4000-minute pass last.
    QCOMPARE(result.passes.size(), 1001);
    QCOMPARE(result.passes.at(0).value(u"satellite_name"_s).toString(), enabled.at(1));  // 2 min in
    QCOMPARE(result.passes.at(1).value(u"satellite_name"_s).toString(), enabled.at(0));  // 4 min in
    QCOMPARE(*PassReader::getPassStartTime(result.passes.last()), windowStart.addSecs(4000 * 60));
}

void ManySatsFetchTest::leavingStopsBeforeNextSatellite_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("page left") << false;
    QTest::newRow("page disposed") << true;
}

void ManySatsFetchTest::leavingStopsBeforeNextSatellite()
{
    QFETCH(bool, destroyed);
    const QStringList enabled = firstSatellites(4);
    // The second satellite answers after 300 ms, and the cancel or reset comes 100 ms after it is
    // asked, while its request is still out.
    _env->server.setAnswerFor(noradOf(enabled.at(1)), Answer::model(std::chrono::milliseconds(300)));
    connect(_fetch.get(), &ManySatsFetch::progressChanged, this,
            [this, destroyed, second = enabled.at(1)](int, int, const QString& asking) {
                if (asking != second)
                    return;
                // Once the second request is out.
                QTimer::singleShot(100, this, [this, destroyed] {
                    if (destroyed)
                        _fetch.reset();
                    else
                        _fetch->cancel();
                });
            });

    // The task is kept rather than awaited, because in the destroyed case its fetch is gone before
    // it would return.
    QCoro::Task<ManySatsResult> running = _fetch->run(formFor(windowStart), enabled, 0.0, &_page);

    if (destroyed) {
        // The request out when the page went is never waited for: nothing of
        // the run comes back into a page being destroyed.
        QTRY_VERIFY(!_fetch);
    } else {
        QVERIFY(QCoro::waitFor(std::move(running)).cancelled);
    }
    // Long enough for the slow answer to arrive and for any third request to go out; exactly two
    // show that none did.
    QTest::qWait(600);
    QCOMPARE(_env->server.requestCount(), 2);
    QCOMPARE(requestCount(), 2);
}

void ManySatsFetchTest::leavingWhilePassesAreComputed_data()
{
    leavingStopsBeforeNextSatellite_data();
}

// Passes computed here are searched on a worker, which goes on when the page
// goes. The run then ends as cancelled once the search is done, without
// asking for the next satellite's elements or touching the page.
void ManySatsFetchTest::leavingWhilePassesAreComputed()
{
    QFETCH(bool, destroyed);
    const TempDataHome dataHome;
    QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
    // Elements on disk: the first satellite's search starts without a request.
    QVERIFY(ElementStore(ElementStore::defaultPath())
                .store(25544, u"1 25544U 98067A   25066.00000000  .00020000  00000-0  35000-3 0  9992"_s,
                              u"2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"_s, Clock::now(),
                       ElementStore::Origin::Service));
    // The search waits behind a task holding the pool's only thread until
    // the page has gone.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The thread count is saved here and restored after the pool has drained.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore left;
    // Holds the only pool thread until the fetch has been cancelled or destroyed, so the search
    // cannot start before that.
    pool->start([&left] { left.acquire(); });
    connect(_fetch.get(), &ManySatsFetch::progressChanged, this,
            [this, destroyed, &left](int, int, const QString& asking) {
                if (asking != u"ISS"_s)
                    return;
                // Queued so that it runs after the fetch's signal has returned.
                QTimer::singleShot(0, this, [this, destroyed, &left] {
                    if (destroyed)
                        _fetch.reset();
                    else
                        _fetch->cancel();
                    left.release();
                });
            });

    QCoro::Task<ManySatsResult> running = _fetch->run(formFor(windowStart), {u"ISS"_s, u"AO-7"_s}, 0.0, &_page);
    // Waited on even when the fetch was destroyed: the run still ends, and it ends as cancelled.
    const bool cancelled = QCoro::waitFor(std::move(running)).cancelled;
    // The blocker's semaphore lives on this stack, so every pool task must finish before the
    // function returns.
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    QVERIFY(cancelled);
    // No request at all: ISS's elements came from disk, and AO-7 was never asked.
    QCOMPARE(_env->server.requestCount(), 0);
}

QTEST_GUILESS_MAIN(ManySatsFetchTest)
#include "ManySatsFetchTest.moc"

/*
 * Tests SatellitePositionFetcher against the fake N2YO server on a virtual clock. It covers
 * request paths, per-satellite buffers of position samples renewed shortly before their last
 * sample, pauses after empty or failed answers, blocking after a refused key, time-outs, and a
 * thinned, cached ground track. Some tests call PositionsParser directly to check sample
 * validation and the derived speed. init disposes the fetcher's shared state and builds a fresh
 * environment whose server and clock both start at serviceNow. cleanup destroys the environment
 * and disposes again, so no buffer, pause or cached key passes between tests.
 */
#include "N2YOTestEnvironment.h"
#include "catalogue/SatelliteData.h"
#include "n2yo/PositionsParser.h"
#include "n2yo/SatellitePositionFetcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Answer = FakeN2yoServer::Answer;
using Fetcher = SatellitePositionFetcher;

namespace {

const QString iss = QStringLiteral("ISS");
const QString ao7 = QStringLiteral("AO-7");
const QString so50 = QStringLiteral("SO-50");
constexpr qint64 issId = 25544;
constexpr qint64 ao7Id = 7530;

// Every answer of the fake server starts at this second.
const QDateTime serviceNow = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

// force asks for every satellite again even when its buffer is still valid.
Fetcher::Result fetch(const QStringList& names, std::optional<QString> station = std::nullopt, bool force = false)
{
    return QCoro::waitFor(Fetcher::fetchCurrentPositions(names, station, force));
}

// Always asks with the station at 23.5, 58.4.
std::optional<GroundTrack> fetchTrack(const QString& name, const QString& key = QStringLiteral("TEST-KEY-1234"))
{
    return QCoro::waitFor(Fetcher::fetchGroundTrack(name, key, 23.5, 58.4));
}

QStringList namesOf(const Fetcher::Result& result)
{
    QStringList names;
    for (const SatellitePosition& position : result.positions)
        names.append(position.satelliteName);
    return names;
}

// An Undefined argument leaves its key out, so a sample can lack a field. Null is kept as an
// explicit JSON null.
QJsonObject sample(QJsonValue latitude, QJsonValue longitude, QJsonValue altitude, QJsonValue timestamp)
{
    QJsonObject object;
    const auto put = [&object](const char* key, const QJsonValue& value) {
        if (!value.isUndefined())
            object.insert(QLatin1StringView(key), value);
    };
    put("satlatitude", latitude);
    put("satlongitude", longitude);
    put("sataltitude", altitude);
    put("timestamp", timestamp);
    return object;
}

QByteArray positionsBody(const QJsonArray& samples)
{
    // Compact JSON with the samples under positions, the shape the parser reads.
    return QJsonDocument(QJsonObject{{QStringLiteral("positions"), samples}}).toJson(QJsonDocument::Compact);
}

}  // namespace

class SatellitePositionFetcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestPathIsExact_data();
    void requestPathIsExact();
    void bufferIsRenewedFiveSecondsBeforeItsLastSample_data();
    void bufferIsRenewedFiveSecondsBeforeItsLastSample();
    void clockFarAheadRestsAfterOneRequest();
    void markersNeverStandStillAcrossARenewal();
    void emptyAndFailedAnswersPauseTheirSatellite();
    void forceRefreshRereadsKeyAndRefetches();
    void samplesGetSpeedAltitudeAndFootprint();
    void unusableSamplesAreSkipped_data();
    void unusableSamplesAreSkipped();
    void rejectedKeyStopsAllRequestsUntilKeyChanges_data();
    void rejectedKeyStopsAllRequestsUntilKeyChanges();
    void rateLimitChangesNothing();
    void removedSatellitesDropTheirBuffers();
    void nameWithoutNoradIsCountedButNotSent();
    void noKeySendsNothing();
    void requestsRunConcurrentlyAndTimeOutAfterTenSeconds();
    void groundTrackIsThinned_data();
    void groundTrackIsThinned();
    void groundTrackCacheAndFailures();

private:
    // Held by pointer, so that init can build a fresh environment and cleanup can destroy it
    // before Fetcher::dispose.
    std::unique_ptr<N2YOTestEnvironment> _env;
};

void SatellitePositionFetcherTest::init()
{
    Fetcher::dispose();
    _env = std::make_unique<N2YOTestEnvironment>();
    _env->server.setNow(serviceNow);
    Clock::setForTesting(serviceNow);
}

void SatellitePositionFetcherTest::cleanup()
{
    _env.reset();
    Fetcher::dispose();
}

void SatellitePositionFetcherTest::requestPathIsExact_data()
{
    QTest::addColumn<std::optional<QString>>("station");
    QTest::addColumn<QByteArray>("path");
    // A "lat,lon" station text goes into the path unchanged. A missing or unreadable station
    // becomes 0.0/0.0. The trailing 0/60 is the same in every row.
    QTest::newRow("coordinates") << std::optional<QString>(QStringLiteral("23.5,58.41666666666667"))
                                 << QByteArray("/rest/v1/satellite/positions/25544/23.5/58.41666666666667/0/60/"
                                               "&apiKey=TEST-KEY-1234");
    QTest::newRow("no station") << std::optional<QString>()
                                << QByteArray("/rest/v1/satellite/positions/25544/0.0/0.0/0/60/&apiKey=TEST-KEY-1234");
    QTest::newRow("unreadable station") << std::optional<QString>(QStringLiteral("??"))
                                        << QByteArray("/rest/v1/satellite/positions/25544/0.0/0.0/0/60/"
                                                      "&apiKey=TEST-KEY-1234");
}

void SatellitePositionFetcherTest::requestPathIsExact()
{
    QFETCH(std::optional<QString>, station);
    QFETCH(QByteArray, path);

    const auto result = fetch({iss}, station);

    QCOMPARE(result.apiCallCount, 1);
    QCOMPARE(_env->server.lastRequestPath(), path);
    QCOMPARE(namesOf(result), QStringList{iss});
    // The clock sits at serviceNow, so the place is the first sample's.
    QCOMPARE(result.positions.first().timestamp, serviceNow);
}

void SatellitePositionFetcherTest::bufferIsRenewedFiveSecondsBeforeItsLastSample_data()
{
    QTest::addColumn<qint64>("millisecondsAfterStart");
    QTest::addColumn<int>("requests");

    // A time in ms after the first fetch, whose last sample is at 59 s. At 53.9 s that sample is
    // 5.1 s ahead and the buffer is kept; at 54.1 s it is 4.9 s ahead and the buffer is renewed.
    QTest::newRow("mid buffer, early in a second") << qint64(30400) << 1;
    QTest::newRow("mid buffer, late in a second") << qint64(30600) << 1;
    QTest::newRow("last sample 5.1 s ahead") << qint64(59000 - 5100) << 1;
    QTest::newRow("last sample 4.9 s ahead") << qint64(59000 - 4900) << 2;
}

// Between two samples the place is the one of the moment (drawn from both),
// so a marker moves at every refresh instead of once a second.
void SatellitePositionFetcherTest::bufferIsRenewedFiveSecondsBeforeItsLastSample()
{
    QFETCH(qint64, millisecondsAfterStart);
    QFETCH(int, requests);
    QCOMPARE(fetch({iss}).apiCallCount, 1);

    // The clock moves in milliseconds but the server's samples start at whole seconds, so a
    // renewed buffer begins at the second before now.
    Clock::setForTesting(serviceNow.addMSecs(millisecondsAfterStart));
    _env->server.setNow(serviceNow.addSecs(millisecondsAfterStart / 1000));
    const auto result = fetch({iss});

    // apiCallCount counts only this fetch's requests, which is one fewer than the server's total.
    QCOMPARE(result.apiCallCount, requests - 1);
    QCOMPARE(_env->server.requestCount(), requests);
    QCOMPARE(result.positions.size(), 1);
    // The place's time equals now exactly, including the 400 or 600 ms, because it is drawn
    // between samples.
    QCOMPARE(result.positions.first().timestamp, Clock::now());
}

void SatellitePositionFetcherTest::clockFarAheadRestsAfterOneRequest()
{
    // 20 minutes ahead of the service: no sample within 999.999 s of now,
    // which places the satellite no better than an empty answer.
    Clock::setForTesting(serviceNow.addSecs(20 * 60));
    // Only the first refresh asks. The later ones rest even though they find no position.
    for (int refresh = 1; refresh <= 3; ++refresh) {
        const auto result = fetch({iss});
        QCOMPARE(result.apiCallCount, refresh == 1 ? 1 : 0);
        QVERIFY(result.positions.isEmpty());
        Clock::advanceForTesting(500);
    }
    QCOMPARE(_env->server.requestCount(), 1);
}

// Three minutes of map ticks: the sample shown is never more than half a
// second from now, also while a new buffer is asked for.
void SatellitePositionFetcherTest::markersNeverStandStillAcrossARenewal()
{
    // Ticks every 500 ms, with the server's now following in whole seconds. Each buffer is renewed
    // 54 s after it starts, when its last sample comes within 5 s.
    for (qint64 ms = 0; ms <= 3 * 60 * 1000; ms += 500) {
        Clock::setForTesting(serviceNow.addMSecs(ms));
        _env->server.setNow(serviceNow.addSecs(ms / 1000));
        const auto result = fetch({iss});
        QCOMPARE(result.positions.size(), 1);
        QVERIFY2(std::abs(result.positions.first().timestamp.msecsTo(Clock::now())) <= 500,
                 qPrintable(QString::number(ms)));
    }
    QCOMPARE(_env->server.requestCount(), 4);  // at 0, 54, 108 and 162 s
}

// A satellite the service answers empty for, or whose request fails, is not
// asked at every tick: 10 satellites of which 5 are unknown cost 15 requests
// in 90 s, and an unknown one a handful in ten minutes.
void SatellitePositionFetcherTest::emptyAndFailedAnswersPauseTheirSatellite()
{
    // The first ten catalogue names are used, and the first five of them get empty answers.
    const QStringList names = SatelliteData::satelliteNames().mid(0, 10);
    QList<qint64> unknown;
    for (qsizetype i = 0; i < 5; ++i) {
        unknown << SatelliteData::getNoradId(names[i]).value();
        _env->server.setAnswerFor(unknown.last(), Answer::withBody(positionsBody(QJsonArray{})));
    }
    for (qint64 ms = 0; ms <= 90 * 1000; ms += 500) {
        Clock::setForTesting(serviceNow.addMSecs(ms));
        _env->server.setNow(serviceNow.addSecs(ms / 1000));
        // Resting, they are named as having no data, from the first answer on.
        QCOMPARE(fetch(names).withoutData, names.mid(0, 5));
    }
    // The five unknown satellites are asked once each. The five known ones are asked at 0 and 54
    // s, which makes 15.
    QCOMPARE(_env->server.requestCount(), 15);
    // Runs on to ten minutes. The pause after an empty answer is five minutes, so the first
    // unknown satellite is asked just twice.
    for (qint64 ms = 90 * 1000; ms <= 10 * 60 * 1000; ms += 500) {
        Clock::setForTesting(serviceNow.addMSecs(ms));
        _env->server.setNow(serviceNow.addSecs(ms / 1000));
        fetch(names);
    }
    // Ten minutes: at 0 and after the five-minute pause.
    QCOMPARE(_env->server.requestCountFor(unknown.first()), 2);

    // A failure pauses 30 s, then two minutes.
    const QStringList one{names.last()};
    // A satellite that answered so far now fails with status 500.
    const qint64 failing = SatelliteData::getNoradId(one.first()).value();
    _env->server.setAnswerFor(failing, Answer::withStatus(500, "Internal Server Error"));
    const int before = _env->server.requestCountFor(failing);
    Clock::advanceForTesting(60 * 1000);
    _env->server.setNow(Clock::now());
    fetch(one);
    // 29 s after the first failed request it is still paused. At 30 s it is asked again and fails,
    // and its pause becomes two minutes, so 119 s later it still rests.
    Clock::advanceForTesting(29 * 1000);
    fetch(one);
    QCOMPARE(_env->server.requestCountFor(failing), before + 1);
    Clock::advanceForTesting(1000);
    fetch(one);
    QCOMPARE(_env->server.requestCountFor(failing), before + 2);
    Clock::advanceForTesting(119 * 1000);
    fetch(one);
    QCOMPARE(_env->server.requestCountFor(failing), before + 2);
}

void SatellitePositionFetcherTest::forceRefreshRereadsKeyAndRefetches()
{
    // Two satellites cost two requests.
    QCOMPARE(fetch({iss, ao7}).apiCallCount, 2);
    _env->setApiKey(QStringLiteral("SECOND-KEY"));
    Clock::advanceForTesting(1000);

    QCOMPARE(fetch({iss, ao7}).apiCallCount, 0);  // the cached key, the buffers
    // The forced fetch reads the key again and asks both satellites, although their buffers are
    // still valid.
    const auto forced = fetch({iss, ao7}, std::nullopt, true);

    QCOMPARE(forced.apiCallCount, 2);
    QCOMPARE(namesOf(forced), QStringList({iss, ao7}));
    QVERIFY(_env->server.lastRequestPath().endsWith("&apiKey=SECOND-KEY"));
}

void SatellitePositionFetcherTest::samplesGetSpeedAltitudeAndFootprint()
{
    const qint64 t = serviceNow.toSecsSinceEpoch();
    // Six samples one second apart. The altitudes are 408, -5, 0 and 2000.5 km, and the last
    // sample jumps 30° in latitude.
    _env->server.setAnswer(Answer::withBody(positionsBody(QJsonArray{
        sample(10.0, 20.0, 408.0, t), sample(10.0, 20.06, 408.0, t + 1), sample(10.0, 20.12, -5.0, t + 2),
        sample(10.0, 20.18, 0.0, t + 3), sample(10.0, 20.24, 2000.5, t + 4),
        sample(40.0, 20.30, 408.0, t + 5),  // a jump no satellite makes in a second
    })));

    const auto result = fetch({iss});
    QCOMPARE(result.positions.size(), 1);
    // The server's one-sample body parses to one sample, as a check on the parser itself.
    const PositionsParser::Parsed parsed =
        PositionsParser::parsePositions(_env->server.positionsBody(issId, 0, 0, 1), iss, std::nullopt);
    QCOMPARE(parsed.samples.size(), 1);

    // The buffer holds the samples the map will be handed one by one.
    QList<SatellitePosition> samples;
    // Steps the clock a second at a time, so each fetch hands out that second's sample, all from
    // one buffer.
    for (int second = 0; second < 6; ++second) {
        Clock::setForTesting(serviceNow.addSecs(second));
        samples.append(fetch({iss}).positions.value(0));
    }
    QCOMPARE(_env->server.requestCount(), 1);

    // The first sample has no earlier one, so it gets the circular orbital speed at 408 km.
    QVERIFY(qAbs(samples[0].velocity - 7.6686) < 0.001);  // circular speed at 408 km
    // The second sample's speed comes from its distance to the first. 0.06° of longitude at 10°
    // latitude on a 6371 km sphere is about 6.570 km in one second.
    const double groundSpeed = 0.06 * M_PI / 180.0 * 6371.0 * std::cos(10.0 * M_PI / 180.0);
    QVERIFY(qAbs(samples[1].velocity - groundSpeed) < 0.001);
    // -5 km is replaced by 408, the altitude before it.
    QCOMPARE(samples[2].altitude, 408.0);
    QCOMPARE(samples[3].altitude, 0.0);
    // The altitude 0 is kept as it is, yet its footprint radius equals the one at 408 km, about
    // 20.83.
    QVERIFY(qAbs(samples[3].footprintRadius - 20.83) < 0.01);
    QCOMPARE(samples[3].footprintRadius, samples[0].footprintRadius);
    // 2000.5 km is replaced by 408 as well.
    QCOMPARE(samples[4].altitude, 408.0);
    // After the 30° jump the speed is the orbital one again, and the position is kept as given.
    QVERIFY(qAbs(samples[5].velocity - 7.6686) < 0.001);
    QCOMPARE(samples[5].satelliteName, iss);
    QCOMPARE(samples[5].position, GeoPoint({40.0, 20.30}));
}

void SatellitePositionFetcherTest::unusableSamplesAreSkipped_data()
{
    const qint64 t = serviceNow.toSecsSinceEpoch();
    // Each row is one bad element placed before a valid sample at t + 1.
    QTest::addColumn<QJsonObject>("element");
    QTest::newRow("latitude above 90") << sample(90.5, 0.0, 408.0, t);
    QTest::newRow("longitude beyond 180") << sample(0.0, 180.5, 408.0, t);
    QTest::newRow("latitude a text") << sample(QStringLiteral("1"), 0.0, 408.0, t);
    QTest::newRow("altitude missing") << sample(0.0, 0.0, QJsonValue::Undefined, t);
    QTest::newRow("altitude null") << sample(0.0, 0.0, QJsonValue::Null, t);
    // A fractional timestamp is refused rather than rounded.
    QTest::newRow("timestamp fractional") << sample(0.0, 0.0, 408.0, double(t) + 0.5);
    QTest::newRow("timestamp a text") << sample(0.0, 0.0, 408.0, QString::number(t));
    QTest::newRow("timestamp out of range") << sample(0.0, 0.0, 408.0, qint64(9e18));
}

void SatellitePositionFetcherTest::unusableSamplesAreSkipped()
{
    QFETCH(QJsonObject, element);
    const qint64 t = serviceNow.toSecsSinceEpoch();
    const QByteArray body = positionsBody(QJsonArray{element, sample(1.0, 2.0, 408.0, t + 1)});

    const auto parsed = PositionsParser::parsePositions(body, iss, std::nullopt);

    QCOMPARE(parsed.samples.size(), 1);
    QCOMPARE(parsed.samples.first().position, GeoPoint({1.0, 2.0}));
    // The reference longitude comes from the first accepted sample.
    QCOMPARE(parsed.referenceLongitude, 2.0);
    // The first accepted sample gets the orbital speed, whatever came before.
    QVERIFY(qAbs(parsed.samples.first().velocity - 7.6686) < 0.001);
}

void SatellitePositionFetcherTest::rejectedKeyStopsAllRequestsUntilKeyChanges_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("clearCache");
    // Each row gives the refusing status and how the block is lifted: a new key with the cache
    // expired, or a cleared key cache.
    QTest::newRow("401, then a new key") << 401 << false;
    QTest::newRow("403, then a new key") << 403 << false;
    QTest::newRow("401, then the key cache is cleared") << 401 << true;
}

void SatellitePositionFetcherTest::rejectedKeyStopsAllRequestsUntilKeyChanges()
{
    QFETCH(int, status);
    QFETCH(bool, clearCache);
    const QStringList names{iss, ao7, so50};
    _env->server.setAnswerFor(ao7Id, Answer::withStatus(status, "Denied"));

    const auto first = fetch(names);
    // All three are asked in the first fetch, and the refused AO-7 gets no place.
    QCOMPARE(first.apiCallCount, 3);
    QVERIFY(!namesOf(first).contains(ao7));

    // After the refusal none of the three is asked, and no position is returned, not even for ISS
    // and SO-50.
    for (int refresh = 0; refresh < 3; ++refresh) {
        Clock::advanceForTesting(500);
        const auto blocked = fetch(names);
        QCOMPARE(blocked.apiCallCount, 0);
        QVERIFY(blocked.positions.isEmpty());
        // A refused key is no satellite's own lack of data.
        QVERIFY(blocked.withoutData.isEmpty());
    }
    QCOMPARE(_env->server.requestCount(), 3);

    _env->server.setAnswer(Answer::model());
    if (clearCache) {
        Fetcher::clearApiKeyCache();
    } else {
        _env->setApiKey(QStringLiteral("NEW-KEY"));
        // Advancing by apiKeyCacheMs makes the fetcher read the new key.
        Clock::advanceForTesting(Fetcher::apiKeyCacheMs);  // the cached key expires
    }
    const auto resumed = fetch(names);
    // All three are asked again once the block is lifted.
    QCOMPARE(resumed.apiCallCount, 3);
    QCOMPARE(namesOf(resumed), names);
}

void SatellitePositionFetcherTest::rateLimitChangesNothing()
{
    const QStringList names{iss, ao7};
    QCOMPARE(fetch(names).apiCallCount, 2);
    // Past the buffers' validity: both are asked again, AO-7 meets the limit.
    Clock::advanceForTesting(70 * 1000);
    _env->server.setNow(serviceNow.addSecs(70));
    _env->server.setAnswerFor(ao7Id, Answer::withStatus(429, "Too Many Requests"));

    const auto limited = fetch(names);
    // AO-7's 429 still counts as a call; only ISS is placed.
    QCOMPARE(limited.apiCallCount, 2);
    QCOMPARE(namesOf(limited), QStringList{iss});

    // The key is still trusted and ISS's new buffer serves it; AO-7 waits
    // out its pause and is asked again after it.
    Clock::advanceForTesting(1000);
    _env->server.setAnswer(Answer::model());
    // One second later neither is asked: ISS has its new buffer and AO-7 is paused.
    QCOMPARE(fetch(names).apiCallCount, 0);
    // 31 s after the 429 its 30 s pause is over, so AO-7 alone is asked, for a third time in all.
    Clock::advanceForTesting(30 * 1000);
    const auto next = fetch(names);
    QCOMPARE(next.apiCallCount, 1);
    QCOMPARE(namesOf(next), names);
    QCOMPARE(_env->server.requestCountFor(issId), 2);
    QCOMPARE(_env->server.requestCountFor(ao7Id), 3);
}

void SatellitePositionFetcherTest::removedSatellitesDropTheirBuffers()
{
    QCOMPARE(fetch({iss, ao7}).apiCallCount, 2);
    Clock::advanceForTesting(1000);
    // Leaving AO-7 out drops its buffer.
    QCOMPARE(fetch({iss}).apiCallCount, 0);
    Clock::advanceForTesting(1000);

    // Asking for AO-7 again two seconds later costs a new request, even though its old buffer
    // would still have covered the moment.
    const auto back = fetch({iss, ao7});

    QCOMPARE(back.apiCallCount, 1);
    QCOMPARE(_env->server.requestCountFor(ao7Id), 2);
    QCOMPARE(namesOf(back), QStringList({iss, ao7}));
}

void SatellitePositionFetcherTest::nameWithoutNoradIsCountedButNotSent()
{
    const auto result = fetch({QStringLiteral("NOT-A-SAT"), iss});

    // The name without a NORAD id still counts as a call, but only ISS reaches the server.
    QCOMPARE(result.apiCallCount, 2);
    QCOMPARE(_env->server.requestCount(), 1);
    QCOMPARE(namesOf(result), QStringList{iss});
}

void SatellitePositionFetcherTest::noKeySendsNothing()
{
    _env->removeApiKey();
    const auto result = fetch({iss, ao7});
    QCOMPARE(result.apiCallCount, 0);
    QVERIFY(result.positions.isEmpty());
    QCOMPARE(_env->server.requestCount(), 0);
}

void SatellitePositionFetcherTest::requestsRunConcurrentlyAndTimeOutAfterTenSeconds()
{
    // The server never answers.
    _env->server.setAnswer(Answer::never());
    std::optional<Fetcher::Result> result;
    // The lambda sets result when the fetch finishes. running keeps the coroutine alive while the
    // test moves the clock.
    auto fetching = [&result]() -> QCoro::Task<> {
        // Named first: GCC 12 mishandles temporaries in a co_await expression.
        QStringList names{iss, ao7, so50};
        result = co_await Fetcher::fetchCurrentPositions(std::move(names), std::nullopt);
    };
    const QCoro::Task<> running = fetching();
    // None is answered, yet all three are asked: they do not wait for each other.
    QTRY_COMPARE(_env->server.requestCount(), 3);

    // requestLimit in milliseconds. One ms short of it the result is still pending, and at the
    // limit it arrives.
    const qint64 limit = std::chrono::milliseconds(Fetcher::requestLimit).count();
    Clock::advanceForTesting(limit - 1);
    QVERIFY(!result);
    Clock::advanceForTesting(1);
    QTRY_VERIFY(result);
    // Timed-out requests still count as calls.
    QCOMPARE(result->apiCallCount, 3);
    QVERIFY(result->positions.isEmpty());

    // After the timed-out satellites' pause, the next request is answered again.
    _env->server.setAnswer(Answer::model());
    // Right after the time-out both satellites are paused, so even the model answer brings no
    // place.
    QVERIFY(fetch({iss, ao7}).positions.isEmpty());
    // After the first failure pause both are answered again.
    Clock::advanceForTesting(Fetcher::failurePausesMs[0]);
    _env->server.setNow(Clock::now());
    QCOMPARE(namesOf(fetch({iss, ao7})), QStringList({iss, ao7}));
}

void SatellitePositionFetcherTest::groundTrackIsThinned_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("points");
    // More than 100 samples are thinned to every tenth: 5400 gives 540, and 101 gives indices 0 to
    // 100, which is 11. 100 samples are kept whole.
    QTest::newRow("5400 samples") << 5400 << 540;
    QTest::newRow("101 samples") << 101 << 11;
    QTest::newRow("100 samples") << 100 << 100;
    QTest::newRow("no samples") << 0 << 0;
}

void SatellitePositionFetcherTest::groundTrackIsThinned()
{
    QFETCH(int, samples);
    QFETCH(int, points);
    const QByteArray body = _env->server.positionsBody(issId, 23.5, 58.4, samples);
    // For the full groundTrackSeconds count the server's default answer is used; other counts get
    // a body of that size.
    if (samples != Fetcher::groundTrackSeconds)
        _env->server.setAnswer(Answer::withBody(body));

    const auto track = fetchTrack(iss);

    // The track request asks for 5400 seconds at the station 23.5, 58.4.
    QCOMPARE(_env->server.lastRequestPath(),
             QByteArray("/rest/v1/satellite/positions/25544/23.5/58.4/0/5400/&apiKey=TEST-KEY-1234"));
    QVERIFY(track);
    QCOMPARE(track->points.size(), points);
    const auto parsed = PositionsParser::parsePositions(body, iss, std::nullopt).samples;
    const int step = samples > 100 ? 10 : 1;
    // Every seventh point is compared with the parsed sample it came from.
    for (int i = 0; i < points; i += 7)
        QCOMPARE(track->points.at(i).position, parsed.at(i * step).position);
}

void SatellitePositionFetcherTest::groundTrackCacheAndFailures()
{
    const auto first = fetchTrack(iss);
    QVERIFY(first && first->points.size() == 540);

    _env->server.setAnswer(Answer::withBody("not json"));
    // 299 s later the cached track is served without a request, even though the server's answer is
    // now broken.
    Clock::advanceForTesting(299 * 1000);
    QCOMPARE(fetchTrack(iss)->points, first->points);
    QCOMPARE(_env->server.requestCount(), 1);

    // Due again: a broken answer, a cut-off one or a time-out keeps the old track.
    Clock::advanceForTesting(2 * 1000);
    // At 301 s a request is due, and the unparsable body leaves the old track in place.
    QCOMPARE(fetchTrack(iss)->points, first->points);
    _env->server.setAnswer(Answer::truncated(_env->server.positionsBody(issId, 0, 0, 50)));
    // A cut-off body also keeps the old track. That makes three requests so far.
    QCOMPARE(fetchTrack(iss)->points, first->points);
    QCOMPARE(_env->server.requestCount(), 3);

    // A satellite never fetched has nothing to fall back to; no key, no request.
    QCOMPARE(fetchTrack(ao7), std::nullopt);
    // With an empty key SO-50 is not asked, so only AO-7's attempt brings the count to four.
    QCOMPARE(fetchTrack(so50, QString()), std::nullopt);
    QCOMPARE(_env->server.requestCount(), 4);
}

QTEST_GUILESS_MAIN(SatellitePositionFetcherTest)
#include "SatellitePositionFetcherTest.moc"

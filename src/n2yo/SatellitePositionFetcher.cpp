/*
 * Keeps live satellite positions and ground tracks from N2YO in one process-wide FetcherState that
 * every static method reads and writes. fetchCurrentPositions loads the API key, resets per-key
 * caches when the key changes and starts one _fetchSingleSatellite task per name. Each task serves
 * a sample from the buffered answer or asks _fetchN2YOPosition for new samples, and _noteOutcome
 * turns empty or failed answers into growing pauses that _isResting enforces. A refused key stops
 * all position requests until the key changes or clearApiKeyCache runs; _cleanCache then drops
 * data for names no longer asked for. Ground tracks have their own cache and fetch times.
 */
#include "n2yo/SatellitePositionFetcher.h"

#include "catalogue/SatelliteData.h"
#include "geo/CoordinateUtils.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YOHttpClient.h"
#include "n2yo/N2YORequestPath.h"
#include "n2yo/PositionSamples.h"
#include "n2yo/PositionsParser.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>
#include <vector>

namespace {

// Every map is keyed by satellite name; positionBuffer holds the samples of the last answer and
// bufferFetchTimes when it arrived, which together decide whether a new request is due.
struct FetcherState {
    QHash<QString, QList<SatellitePosition>> positionBuffer;
    QHash<QString, QDateTime> bufferFetchTimes;
    // The reference longitude that the parser returned last, passed back into the next parse so
    // that longitudes stay continuous across answers.
    QHash<QString, std::optional<double>> lastLongitudes;
    QHash<QString, SatellitePosition> cachedPositions;
    QHash<QString, QDateTime> cacheTimestamps;
    QHash<QString, GroundTrack> groundTrackCache;
    // A satellite paused after empty answers (or after failures).
    struct Rest {
        // afterEmpty tells which schedule count belongs to; count indexes the pause arrays and
        // until is when requests may resume.
        bool afterEmpty = false;
        int count = 0;
        QDateTime until;
    };
    QHash<QString, Rest> resting;
    QHash<QString, QDateTime> groundTrackFetchTimes;
    std::optional<QString> cachedApiKey;
    std::optional<QDateTime> apiKeyCacheTime;
    std::optional<QString> lastApiKey;
    bool apiKeyValid = true;
    std::unique_ptr<N2YOHttpClient> client;
};

FetcherState& state()
{
    static FetcherState instance;
    return instance;
}

N2YOHttpClient& client()
{
    FetcherState& s = state();
    // Created lazily on first use, so the post routine is registered only when a client exists;
    // after dispose a later call builds a new one.
    if (!s.client) {
        s.client = std::make_unique<N2YOHttpClient>();
        // The pool must go while Qt is still up, not with the static state.
        qAddPostRoutine([] { state().client.reset(); });
    }
    return *s.client;
}

bool isKeyRejected(int status)
{
    return status == 401 || status == 403;
}

}  // namespace

QCoro::Task<SatellitePositionFetcher::Result>
SatellitePositionFetcher::fetchCurrentPositions(QStringList satelliteNames, std::optional<QString> stationLocation,
                                                bool forceRefresh)
{
    const std::optional<QString> apiKey = co_await _getApiKey(forceRefresh);
    FetcherState& s = state();
    // Two absent keys compare equal, so this runs only on a real change; a new key is trusted
    // again even if the old one was refused, and the sample buffers are kept.
    if (apiKey != s.lastApiKey) {
        s.cachedPositions.clear();
        s.cacheTimestamps.clear();
        s.lastLongitudes.clear();
        s.lastApiKey = apiKey;
        s.apiKeyValid = true;
    }

    GeoPoint observer;
    // A missing or unparseable station leaves the default GeoPoint as observer.
    if (stationLocation && !stationLocation->isEmpty())
        observer = CoordinateUtils::parseGridOrCoordinates(*stationLocation).value_or(GeoPoint{});

    // Tasks start at once, so every satellite's request is in flight before
    // the first answer is awaited.
    std::vector<QCoro::Task<SingleResult>> pending;
    pending.reserve(satelliteNames.size());
    for (const QString& name : satelliteNames)
        pending.push_back(_fetchSingleSatellite(name, apiKey, observer, forceRefresh));

    Result result;
    // Awaiting in the order asked keeps positions and withoutData in the caller's order, even
    // though the answers arrive in any order.
    for (size_t i = 0; i < pending.size(); ++i) {
        const SingleResult single = co_await std::move(pending[i]);
        const QString& name = satelliteNames.at(qsizetype(i));
        if (single.entry)
            result.positions.append(*single.entry);
        else if (s.apiKeyValid && _isResting(name))
            result.withoutData.append(name);
        if (single.apiCalled)
            ++result.apiCallCount;
    }
    _cleanCache(satelliteNames);
    co_return result;
}

QCoro::Task<SatellitePositionFetcher::SingleResult>
SatellitePositionFetcher::_fetchSingleSatellite(QString name, std::optional<QString> apiKey, GeoPoint observer,
                                                bool forceRefresh)
{
    // With no usable key, or one refused, nothing is requested and apiCalled stays false.
    if (!apiKey || apiKey->isEmpty() || !state().apiKeyValid)
        co_return SingleResult{};
    if (!forceRefresh && _isBufferValid(name)) {
        // A valid buffer that holds no sample close enough to now falls through to a new request
        // instead of answering with nothing.
        if (const auto sample = _getPositionFromBuffer(name)) {
            state().cachedPositions.insert(name, *sample);
            state().cacheTimestamps.insert(name, Clock::now());
            co_return SingleResult{false, sample};
        }
    }
    const std::optional<qint64> noradId = SatelliteData::getNoradId(name);
    if (!noradId)
        co_return SingleResult{true, std::nullopt};
    // A satellite without a position now is left out while its pause runs.
    if (_isResting(name))
        co_return SingleResult{};
    const Outcome outcome = co_await _fetchN2YOPosition(name, *noradId, *apiKey, observer);
    const std::optional<SatellitePosition> sample =
        outcome == Outcome::Positions ? _getPositionFromBuffer(name) : std::nullopt;
    // Samples none of which lies near now (a clock far from the service's)
    // place the satellite no better than an empty answer.
    _noteOutcome(name, outcome == Outcome::Positions && !sample ? Outcome::Empty : outcome);
    if (sample) {
        state().cachedPositions.insert(name, *sample);
        state().cacheTimestamps.insert(name, Clock::now());
    }
    co_return SingleResult{true, sample};
}

bool SatellitePositionFetcher::_isResting(const QString& name)
{
    const auto rest = state().resting.constFind(name);
    return rest != state().resting.cend() && Clock::now() < rest->until;
}

void SatellitePositionFetcher::_noteOutcome(const QString& name, Outcome outcome)
{
    FetcherState& s = state();
    if (outcome == Outcome::Positions) {
        s.resting.remove(name);
        return;
    }
    // operator[] creates a default entry (count 0) on the first empty or failed answer.
    FetcherState::Rest& rest = s.resting[name];
    // Empty answers and failures each count their own run of pauses.
    const bool empty = outcome == Outcome::Empty;
    // Switching between empty and failed starts the new run at its first pause: three failures
    // then an empty answer gives 5 minutes, not the third empty pause.
    if (rest.count > 0 && rest.afterEmpty != empty)
        rest.count = 0;
    rest.afterEmpty = empty;
    const auto pause = [&](const auto& pauses) {
        return pauses[size_t(std::min<int>(rest.count, int(pauses.size()) - 1))];
    };
    // The index stops at the last pause: five failures in a row wait 30 s, 2 min, 5 min, 15 min,
    // then 15 min again; count is raised only after the pick.
    const qint64 ms = empty ? pause(emptyAnswerPausesMs) : pause(failurePausesMs);
    ++rest.count;
    rest.until = Clock::now().addMSecs(ms);
    qCInfo(lcN2yo) << "positions of" << name << (empty ? "empty" : "failed")
                   << "; asked again in" << ms / 1000 << "s";
}

QCoro::Task<SatellitePositionFetcher::Outcome>
SatellitePositionFetcher::_fetchN2YOPosition(QString name, qint64 noradId, QString apiKey, GeoPoint observer)
{
    N2YOHttpAnswer answer;
    try {
        answer = co_await client().get(
            N2YORequestPath::positions(noradId, observer.latitude, observer.longitude, positionSeconds, apiKey),
            requestLimit);
    } catch (const N2YOError& error) {
        qCWarning(lcN2yo) << "Position of" << name << "not fetched:" << error.message();
        co_return Outcome::Failed;
    }
    FetcherState& s = state();
    // A refused key empties the sample state for every satellite, not only this one, and sets the
    // flag that makes _fetchSingleSatellite skip all later requests.
    if (isKeyRejected(answer.status)) {
        qCWarning(lcN2yo) << "N2YO refused the API key with status" << answer.status
                          << "; no positions are asked for until the key changes";
        s.apiKeyValid = false;
        s.cachedPositions.clear();
        s.cacheTimestamps.clear();
        s.lastLongitudes.clear();
        s.positionBuffer.clear();
        s.bufferFetchTimes.clear();
        co_return Outcome::Failed;
    }
    if (answer.status != 200) {
        qCWarning(lcN2yo) << "Position of" << name << "not fetched: status" << answer.status;
        co_return Outcome::Failed;
    }

    // value() gives an empty optional for a satellite never parsed, so the first answer starts
    // without a reference longitude.
    PositionsParser::Parsed parsed = PositionsParser::parsePositions(answer.body, name, s.lastLongitudes.value(name));
    // An empty answer leaves the previous buffer and longitude in place.
    if (parsed.samples.isEmpty())
        co_return Outcome::Empty;
    s.positionBuffer.insert(name, std::move(parsed.samples));
    s.bufferFetchTimes.insert(name, Clock::now());
    s.lastLongitudes.insert(name, parsed.referenceLongitude);
    co_return Outcome::Positions;
}

QCoro::Task<std::optional<GroundTrack>> SatellitePositionFetcher::fetchGroundTrack(QString satelliteName,
                                                                                   std::optional<QString> apiKey,
                                                                                   double observerLatitude,
                                                                                   double observerLongitude)
{
    FetcherState& s = state();
    const auto fetchedAt = s.groundTrackFetchTimes.constFind(satelliteName);
    // Within 300 s the cached track is returned before the key is checked, so it is served even
    // without a key.
    if (fetchedAt != s.groundTrackFetchTimes.cend() && fetchedAt->msecsTo(Clock::now()) < groundTrackCacheMs)
        co_return s.groundTrackCache.value(satelliteName);
    if (!apiKey || apiKey->isEmpty())
        co_return std::nullopt;
    const std::optional<qint64> noradId = SatelliteData::getNoradId(satelliteName);
    if (!noradId)
        co_return std::nullopt;

    const auto cached = [&s, &satelliteName]() -> std::optional<GroundTrack> {
        const auto track = s.groundTrackCache.constFind(satelliteName);
        if (track == s.groundTrackCache.cend())
            return std::nullopt;
        return *track;
    };
    N2YOHttpAnswer answer;
    try {
        answer = co_await client().get(
            N2YORequestPath::positions(*noradId, observerLatitude, observerLongitude, groundTrackSeconds, *apiKey),
            requestLimit);
    } catch (const N2YOError& error) {
        qCWarning(lcN2yo) << "Ground track of" << satelliteName
                          << "not fetched, the last one stays:" << error.message();
        // cached() gives no value if no track was ever stored, so the first failure returns
        // nothing.
        co_return cached();
    }
    if (isKeyRejected(answer.status))
        s.apiKeyValid = false;
    // Unlike a network error or an unreadable body, a non-200 status returns no track rather than
    // the cached one.
    if (answer.status != 200) {
        qCWarning(lcN2yo) << "Ground track of" << satelliteName << "not fetched: status" << answer.status;
        co_return std::nullopt;
    }
    const std::optional<GroundTrack> track = PositionsParser::parseGroundTrack(answer.body);
    if (!track) {
        qCWarning(lcN2yo) << "Ground track of" << satelliteName << "unreadable, the last one stays";
        co_return cached();
    }
    s.groundTrackCache.insert(satelliteName, *track);
    s.groundTrackFetchTimes.insert(satelliteName, Clock::now());
    co_return track;
}

QCoro::Task<std::optional<QString>> SatellitePositionFetcher::_getApiKey(bool forceRefresh)
{
    FetcherState& s = state();
    const QDateTime now = Clock::now();
    // QCoro 0.8 moves from a non-const lvalue given to co_return: hand out copies.
    using Key = std::optional<QString>;
    // The cache is used only while a key is stored; when settings hold none, each call waits for
    // credentials and reads again.
    if (!forceRefresh && s.cachedApiKey && s.apiKeyCacheTime && s.apiKeyCacheTime->msecsTo(now) < apiKeyCacheMs)
        co_return Key(s.cachedApiKey);
    co_await SettingsStore::instance().waitForCredentials();
    s.cachedApiKey = Settings::n2yoApiKey.stored();
    s.apiKeyCacheTime = now;
    co_return Key(s.cachedApiKey);
}

bool SatellitePositionFetcher::_isBufferValid(const QString& name)
{
    const FetcherState& s = state();
    const auto buffer = s.positionBuffer.constFind(name);
    // Example: samples run 60 s from the request, so the buffer stays valid until the last sample
    // is within 5 s of now; after that it still stays valid if the answer came less than 10 s ago,
    // which keeps a short answer from being asked for again at every tick.
    if (buffer == s.positionBuffer.cend() || buffer->isEmpty() || !s.bufferFetchTimes.contains(name))
        return false;
    // A short answer is not asked again at every tick either.
    return buffer->last().timestamp > Clock::now().addMSecs(refetchLeadMs) ||
           s.bufferFetchTimes.value(name).msecsTo(Clock::now()) < minimumRefetchMs;
}

std::optional<SatellitePosition> SatellitePositionFetcher::_getPositionFromBuffer(const QString& name)
{
    // A satellite with no buffer passes an empty list.
    return PositionSamples::at(state().positionBuffer.value(name), Clock::now(), nearestSampleWindowMs);
}

void SatellitePositionFetcher::_cleanCache(const QStringList& requested)
{
    FetcherState& s = state();
    // Only names with a cached position are checked; pauses and ground tracks are not removed
    // here.
    const QStringList held = s.cachedPositions.keys();
    for (const QString& name : held) {
        if (requested.contains(name))
            continue;
        s.cachedPositions.remove(name);
        s.cacheTimestamps.remove(name);
        s.lastLongitudes.remove(name);
        s.positionBuffer.remove(name);
        s.bufferFetchTimes.remove(name);
    }
}

void SatellitePositionFetcher::clearApiKeyCache()
{
    FetcherState& s = state();
    s.cachedApiKey.reset();
    s.apiKeyCacheTime.reset();
    // With lastApiKey cleared, the next fetch that finds a key sees a change and clears cached
    // positions and longitudes as well.
    s.lastApiKey.reset();
    s.apiKeyValid = true;
    s.positionBuffer.clear();
    s.bufferFetchTimes.clear();
    s.resting.clear();
}

void SatellitePositionFetcher::dispose()
{
    FetcherState& s = state();
    // The client is taken out of the state before closing, so resetting the state below cannot
    // destroy it while close() runs; the post routine then only resets an empty pointer.
    std::unique_ptr<N2YOHttpClient> client = std::move(s.client);
    if (client)
        client->close();
    s = FetcherState{};
}

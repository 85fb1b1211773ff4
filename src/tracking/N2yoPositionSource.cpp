/*
 * Passes each request on to SatellitePositionFetcher and reports every request to ApiHitCounter,
 * whose period is checked first.
 */
#include "tracking/N2yoPositionSource.h"

#include "n2yo/ApiHitCounter.h"
#include "n2yo/SatellitePositionFetcher.h"
#include "settings/Settings.h"

#include <QPointer>

QCoro::Task<PositionSource::Positions> N2yoPositionSource::currentPositions(QStringList satelliteNames,
                                                                            Observer observer, QObject* context)
{
    // The QPointer turns null if the screen goes away during the awaits, which the counter is
    // given instead of a dangling pointer.
    QPointer<QObject> guard(context);
    co_await ApiHitCounter::checkAndResetIfNeeded();
    // The first update after a start asks even where buffers are still fresh.
    const bool force = !_hasPositions;
    const SatellitePositionFetcher::Result result =
        co_await SatellitePositionFetcher::fetchCurrentPositions(satelliteNames, observer.locator, force);
    // Only the calls the fetcher actually made are counted, after the fact.
    if (result.apiCallCount > 0)
        co_await ApiHitCounter::incrementByAndCheck(guard, result.apiCallCount);
    // An empty answer makes the next update forced again.
    _hasPositions = !result.positions.isEmpty();
    Positions answer;
    answer.positions = result.positions;
    answer.withoutData = result.withoutData;
    co_return answer;
}

QCoro::Task<std::optional<GroundTrack>> N2yoPositionSource::groundTrack(QString satelliteName, Observer observer,
                                                                        QObject* context)
{
    QPointer<QObject> guard(context);
    // The key is read only after credentials are loaded. An empty key is passed as none.
    co_await SettingsStore::instance().waitForCredentials();
    const QString storedKey = Settings::n2yoApiKey.value();
    const std::optional<QString> key = storedKey.isEmpty() ? std::nullopt : std::optional<QString>(storedKey);
    co_await ApiHitCounter::checkAndResetIfNeeded();
    // A ground track is counted as one request before it is made.
    co_await ApiHitCounter::incrementAndCheck(guard);
    // Without a place, a default-constructed Geodetic is sent.
    const Geodetic place = observer.place.value_or(Geodetic{});
    co_return co_await SatellitePositionFetcher::fetchGroundTrack(satelliteName, key, place.latitude,
                                                                  place.longitude);
}

void N2yoPositionSource::forget()
{
    SatellitePositionFetcher::clearApiKeyCache();
    _hasPositions = false;
}

#pragma once

#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Live positions and ground tracks for the map, from N2YO's positions
// request. One request brings 60 one-second samples that serve the map's
// refreshes until the last one is 5 seconds old; ground tracks are kept for
// five minutes and the API key for five minutes. Process-wide state behind
// static operations; nothing here throws: a failure gives no position.
class SatellitePositionFetcher
{
public:
    static constexpr int positionSeconds = 60;
    static constexpr int groundTrackSeconds = 5400;
    static constexpr std::chrono::seconds requestLimit{10};
    static constexpr qint64 bufferValidityMs = 5000;
    static constexpr qint64 nearestSampleWindowMs = 999999;
    static constexpr qint64 apiKeyCacheMs = 5 * 60 * 1000;
    static constexpr qint64 groundTrackCacheMs = 300 * 1000;

    struct Result {
        int apiCallCount = 0;  // requests attempted, for ApiHitCounter
        // One entry per satellite that has a position, in the order asked.
        QList<SatellitePosition> positions;
    };

    static QCoro::Task<Result> fetchCurrentPositions(QStringList satelliteNames, std::optional<QString> stationLocation,
                                                     bool forceRefresh = false);
    static QCoro::Task<std::optional<GroundTrack>> fetchGroundTrack(QString satelliteName,
                                                                    std::optional<QString> apiKey,
                                                                    double observerLatitude, double observerLongitude);
    // Forgets the key, trusts it again and empties the sample buffers.
    static void clearApiKeyCache();
    static void dispose();

private:
    struct SingleResult {
        bool apiCalled = false;
        std::optional<SatellitePosition> entry;
    };

    static QCoro::Task<SingleResult> _fetchSingleSatellite(QString name, std::optional<QString> apiKey,
                                                           GeoPoint observer, bool forceRefresh);
    static QCoro::Task<std::optional<SatellitePosition>> _fetchSatellitePosition(QString name, QString apiKey,
                                                                                 GeoPoint observer);
    static QCoro::Task<std::optional<SatellitePosition>> _fetchN2YOPosition(QString name, qint64 noradId,
                                                                            QString apiKey, GeoPoint observer);
    static QCoro::Task<std::optional<QString>> _getApiKey(bool forceRefresh);
    static bool _isBufferValid(const QString& name);
    static std::optional<SatellitePosition> _getPositionFromBuffer(const QString& name);
    static void _cleanCache(const QStringList& requested);
};

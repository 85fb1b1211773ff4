#pragma once

#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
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
    // A new request goes out while the buffer still holds this much ahead,
    // so a marker never stands on the last sample waiting for the answer.
    static constexpr qint64 refetchLeadMs = 5000;
    // ...but not sooner than this after the last one.
    static constexpr qint64 minimumRefetchMs = 10000;
    static constexpr qint64 nearestSampleWindowMs = 999999;
    static constexpr qint64 apiKeyCacheMs = 5 * 60 * 1000;
    static constexpr qint64 groundTrackCacheMs = 300 * 1000;
    // After an answer without positions (a satellite the service does not
    // know, or one it cannot place) and after a failed request, a satellite
    // waits these pauses in turn, the last repeating, instead of being asked
    // at every tick.
    static constexpr std::array<qint64, 3> emptyAnswerPausesMs{5 * 60 * 1000, 15 * 60 * 1000, 60 * 60 * 1000};
    static constexpr std::array<qint64, 4> failurePausesMs{30 * 1000, 2 * 60 * 1000, 5 * 60 * 1000, 15 * 60 * 1000};

    struct Result {
        int apiCallCount = 0;  // requests attempted, for ApiHitCounter
        // One entry per satellite that has a position, in the order asked.
        QList<SatellitePosition> positions;
        // The satellites asked for that have none and rest after an empty or
        // failed answer, in the order asked; none while the key is refused,
        // which concerns every satellite alike.
        QStringList withoutData;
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
    enum class Outcome { Positions, Empty, Failed };

    static QCoro::Task<SingleResult> _fetchSingleSatellite(QString name, std::optional<QString> apiKey,
                                                           GeoPoint observer, bool forceRefresh);
    static QCoro::Task<Outcome> _fetchN2YOPosition(QString name, qint64 noradId, QString apiKey, GeoPoint observer);
    // Whether the satellite is in a pause after an empty or failed answer.
    static bool _isResting(const QString& name);
    static void _noteOutcome(const QString& name, Outcome outcome);
    static QCoro::Task<std::optional<QString>> _getApiKey(bool forceRefresh);
    static bool _isBufferValid(const QString& name);
    static std::optional<SatellitePosition> _getPositionFromBuffer(const QString& name);
    static void _cleanCache(const QStringList& requested);
};

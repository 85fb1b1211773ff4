/*
 * Computes live positions, ground tracks and look angles on this computer by running SGP4 on
 * element sets from an ElementSource. Each satellite's propagator is cached in _loadedByName.
 * currentPositions and groundTrack first make sure that propagator matches the elements at hand,
 * asking _propagatorFor when it does not. look, elementsOf and orbitDetails only read the cache,
 * so they return nothing until an update has loaded elements. Each result goes from the TEME state
 * to earth-fixed coordinates, rotated by sidereal time at the same instant, and then to geodetic
 * ones.
 */
#include "tracking/LocalPositionSource.h"

#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "geo/GeoConstants.h"
#include "orbit/EarthFixedState.h"
#include "orbit/Geodetic.h"
#include "orbit/SiderealTime.h"
#include "orbit/Station.h"
#include "core/Log.h"

#include <cmath>
#include <vector>

namespace {

// Propagates and rotates the state into earth-fixed coordinates at the same instant. Nothing comes
// back when the model reports a failure for that time.
std::optional<EarthFixedState> earthFixedAt(const Sgp4Propagator& propagator, double unixMilliseconds)
{
    const Sgp4Propagator::Result result = propagator.propagateToUnixMilliseconds(unixMilliseconds);
    if (!result.ok())
        return std::nullopt;
    return EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(unixMilliseconds));
}

}  // namespace

// Gives the horizon angle acos(R / (R + h)). At h = 0 the ratio is 1 and the radius is 0 degrees.
double LocalPositionSource::footprintRadius(double altitudeKm)
{
    // A negative altitude would push the ratio above 1, where acos has no real value, so it is
    // clamped to the surface.
    const double altitude = std::max(altitudeKm, 0.0);
    return GeoConstants::toDegrees(
        std::acos(GeoConstants::equatorialEarthRadiusKm / (GeoConstants::equatorialEarthRadiusKm + altitude)));
}

// Returns nothing when propagation fails at that time. Otherwise latitude, longitude and altitude
// come from the geodetic conversion of the earth-fixed position.
std::optional<SatellitePosition> LocalPositionSource::positionAt(const QString& satelliteName,
                                                                 const Sgp4Propagator& propagator,
                                                                 double unixMilliseconds)
{
    const Sgp4Propagator::Result result = propagator.propagateToUnixMilliseconds(unixMilliseconds);
    if (!result.ok())
        return std::nullopt;
    const EarthFixedState fixed =
        EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(unixMilliseconds));
    const Geodetic place = Geodetic::fromEarthFixed(fixed.position);
    SatellitePosition position;
    position.satelliteName = satelliteName;
    position.position = GeoPoint{place.latitude, place.longitude};
    position.altitude = place.altitudeKm;
    // The cast drops any fraction of a millisecond from the requested time.
    position.timestamp = QDateTime::fromMSecsSinceEpoch(qint64(unixMilliseconds), Qt::UTC);
    // The orbital speed, which the service's circular-orbit figure stands for.
    position.velocity = result.state.velocity.norm();
    position.footprintRadius = footprintRadius(place.altitudeKm);
    return position;
}

// Only a reference is kept, so the ElementSource must outlive this source.
LocalPositionSource::LocalPositionSource(ElementSource& elements) : _elements(elements) {}

QCoro::Task<PositionSource::Positions> LocalPositionSource::currentPositions(QStringList satelliteNames, Observer,
                                                                             QObject* context)
{
    // Holding a shared pointer keeps this object alive across the awaits below. shared_from_this
    // requires the object to be owned by a std::shared_ptr already.
    const std::shared_ptr<LocalPositionSource> keep = shared_from_this();
    // Element requests of several satellites run together, as the service's
    // positions requests do; a satellite that needs none costs no wait.
    std::vector<QCoro::Task<const Sgp4Propagator*>> pending;
    for (const QString& name : satelliteNames) {
        // A name without a NORAD id is never asked for and never placed. One whose loaded
        // propagator still matches the elements at hand costs no request.
        const std::optional<qint64> noradId = SatelliteData::getNoradId(name);
        if (noradId && !_isCurrent(name, *noradId))
            pending.push_back(_propagatorFor(name, context));
    }
    // The tasks' results are not read here. Each task stores its propagator in _loadedByName, so
    // awaiting them in turn only waits until all have finished.
    for (QCoro::Task<const Sgp4Propagator*>& task : pending)
        co_await std::move(task);

    // One instant for every satellite, so all positions of an update share a single timestamp.
    const double now = double(Clock::now().toMSecsSinceEpoch());
    // A satellite without elements is not named: its element request is
    // retried on a schedule of its own, and no elements at all end tracking.
    Positions answer;
    for (const QString& name : satelliteNames) {
        // Reading the cache also drops satellites whose element request found nothing, because
        // _propagatorFor erased their entry. withoutData stays empty.
        const Sgp4Propagator* propagator = _loaded(name);
        if (!propagator)
            continue;
        std::optional<SatellitePosition> position = positionAt(name, *propagator, now);
        if (position)
            answer.positions.append(std::move(*position));
    }
    co_return answer;
}

QCoro::Task<std::optional<GroundTrack>> LocalPositionSource::groundTrack(QString satelliteName, Observer,
                                                                         QObject* context)
{
    // Keeps the object alive across the possible element request, as in currentPositions.
    const std::shared_ptr<LocalPositionSource> keep = shared_from_this();
    const std::optional<qint64> noradId = SatelliteData::getNoradId(satelliteName);
    if (!noradId)
        co_return std::nullopt;
    const Sgp4Propagator* propagator =
        _isCurrent(satelliteName, *noradId) ? _loaded(satelliteName) : co_await _propagatorFor(satelliteName, context);
    if (!propagator)
        co_return std::nullopt;
    const double from = double(Clock::now().toMSecsSinceEpoch());
    GroundTrack track;
    // 5400 / 10 = 540 points at most: seconds 0, 10, …, 5390 after now.
    track.points.reserve(groundTrackSeconds / groundTrackStepSeconds);
    for (int second = 0; second < groundTrackSeconds; second += groundTrackStepSeconds) {
        const std::optional<EarthFixedState> fixed = earthFixedAt(*propagator, from + second * 1000.0);
        // The first failing time ends the track, so the points stay consecutive and evenly spaced
        // in time.
        if (!fixed)
            break;
        const Geodetic place = Geodetic::fromEarthFixed(fixed->position);
        track.points.append(GroundTrackPoint{GeoPoint{place.latitude, place.longitude}});
    }
    co_return track;
}

std::optional<LookAngle> LocalPositionSource::look(const QString& satelliteName, const Station& station,
                                                   double unixMilliseconds) const
{
    // Uses only what is already loaded; no element request is made here.
    const Sgp4Propagator* propagator = _loaded(satelliteName);
    if (!propagator)
        return std::nullopt;
    const std::optional<EarthFixedState> fixed = earthFixedAt(*propagator, unixMilliseconds);
    if (!fixed)
        return std::nullopt;
    return station.look(*fixed);
}

std::optional<TwoLineElements> LocalPositionSource::elementsOf(const QString& satelliteName) const
{
    const Sgp4Propagator* propagator = _loaded(satelliteName);
    // Returns a copy of the elements the cached propagator was built from.
    return propagator ? std::optional<TwoLineElements>(propagator->elements()) : std::nullopt;
}

std::optional<PositionSource::OrbitDetails> LocalPositionSource::orbitDetails(const QString& satelliteName,
                                                                              const std::optional<Geodetic>& station,
                                                                              const QDateTime& at) const
{
    const std::optional<TwoLineElements> elements = elementsOf(satelliteName);
    if (!elements)
        return std::nullopt;
    OrbitDetails details;
    // The age is measured at the given time, not at the time of the last update.
    details.elementAgeDays = elements->ageInDays(at);
    if (station) {
        // The range rate is filled only when a station is given and the look succeeds; otherwise
        // it stays empty.
        const std::optional<LookAngle> seen = look(satelliteName, Station(*station), double(at.toMSecsSinceEpoch()));
        if (seen)
            details.rangeRateKmPerSecond = seen->rangeRateKmPerSecond;
    }
    return details;
}

bool LocalPositionSource::_isCurrent(const QString& satelliteName, qint64 noradId) const
{
    const auto loaded = _loadedByName.find(satelliteName);
    if (loaded == _loadedByName.end())
        return false;
    // A pass tab may have brought newer elements meanwhile.
    const std::optional<TwoLineElements> atHand = _elements.atHand(noradId);
    // Only the epochs are compared. A satellite is current only while the source still has
    // elements at hand and their epoch equals the loaded one.
    return atHand && atHand->epochUnixMilliseconds == loaded->second.elements().epochUnixMilliseconds;
}

const Sgp4Propagator* LocalPositionSource::_loaded(const QString& satelliteName) const
{
    const auto loaded = _loadedByName.find(satelliteName);
    // The pointer stays valid until _propagatorFor erases this name's entry; unordered_map
    // rehashing does not move elements.
    return loaded == _loadedByName.end() ? nullptr : &loaded->second;
}

QCoro::Task<const Sgp4Propagator*> LocalPositionSource::_propagatorFor(QString satelliteName, QObject* context)
{
    // Both callers look up the NORAD id before calling, so it is dereferenced without a check.
    const qint64 noradId = *SatelliteData::getNoradId(satelliteName);
    const ElementSource::Result found = co_await _elements.elementsFor(noradId, satelliteName, context);
    // operator[] creates an empty entry the first time a satellite is seen.
    QString& reported = _missingReasons[satelliteName];
    // A message is logged only when it is non-empty and differs from the last one. A message that
    // comes with elements means stored elements were used.
    if (!found.message.isEmpty() && found.message != reported)
        qCInfo(lcTracking) << satelliteName << (found.elements ? "from stored elements:" : "has no elements:")
                           << found.message;
    // Storing an empty message as well means the same reason is logged again if it returns after a
    // success.
    reported = found.message;
    if (!found.elements) {
        // Erasing keeps stale elements from being used by look, elementsOf or the next update.
        _loadedByName.erase(satelliteName);
        co_return nullptr;
    }
    auto loaded = _loadedByName.find(satelliteName);
    // Same epoch: the existing propagator is kept rather than rebuilt.
    if (loaded != _loadedByName.end() &&
        loaded->second.elements().epochUnixMilliseconds == found.elements->epochUnixMilliseconds)
        co_return &loaded->second;
    // emplace does not overwrite an existing key, so the old entry must go first.
    _loadedByName.erase(satelliteName);
    const auto inserted = _loadedByName.emplace(satelliteName, Sgp4Propagator(*found.elements));
    co_return &inserted.first->second;
}

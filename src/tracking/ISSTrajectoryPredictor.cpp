/*
 * Keeps a static, per-satellite history of recent positions that every caller shares, so a
 * position added by one caller changes the velocity every other caller sees. The velocity comes
 * from the last three samples. The position ahead is taken from a sinusoid built on the
 * inclination and period that SatelliteData gives. clear() empties every satellite's history.
 */
#include "tracking/ISSTrajectoryPredictor.h"

#include "catalogue/SatelliteData.h"
#include "geo/GreatCircle.h"
#include "tracking/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Keyed by satellite name.
QHash<QString, QList<SatellitePosition>> ISSTrajectoryPredictor::_recentPositions;

void ISSTrajectoryPredictor::addPosition(const SatellitePosition& position)
{
    QList<SatellitePosition>& recent = _recentPositions[position.satelliteName];
    // A sample in the same second as the last one replaces it, so stored neighbours differ by at
    // least a second when samples arrive in order.
    if (!recent.isEmpty() && recent.last().timestamp.secsTo(position.timestamp) == 0)
        recent.removeLast();
    recent << position;
    while (recent.size() > maxPositions)
        recent.removeFirst();
}

ISSTrajectoryPredictor::VelocityVector ISSTrajectoryPredictor::calculateVelocityVector(const QString& satelliteName)
{
    // value() answers an empty list for an unknown name, which leads to the zero vector below.
    const QList<SatellitePosition> recent = _recentPositions.value(satelliteName);
    const qsizetype n = recent.size();
    if (n < 3)
        return {};
    const SatellitePosition& p1 = recent[n - 3];
    const SatellitePosition& p2 = recent[n - 2];
    const SatellitePosition& p3 = recent[n - 1];
    const qint64 t1 = p1.timestamp.secsTo(p2.timestamp);
    const qint64 t2 = p2.timestamp.secsTo(p3.timestamp);
    // Samples out of order or in the same second give the zero vector rather than a division by
    // zero or a negative time.
    if (t1 <= 0 || t2 <= 0)
        return {};
    // Averages the two per-second steps. The same wrap-aware difference is used for latitude and
    // longitude.
    const auto rate = [&](double a, double b, double c) {
        return (GreatCircle::_calculateShortestLongitudeDifference(a, b) / double(t1) +
                GreatCircle::_calculateShortestLongitudeDifference(b, c) / double(t2)) /
               2;
    };
    return {p3.velocity, rate(p1.position.latitude, p2.position.latitude, p3.position.latitude),
            rate(p1.position.longitude, p2.position.longitude, p3.position.longitude)};
}

GeoPoint ISSTrajectoryPredictor::predictPosition(const SatellitePosition& sample, int secondsAhead)
{
    const QList<double> orbit = SatelliteData::getOrbitalParams(sample.satelliteName);
    const double inclination = orbit.value(0);
    const double periodSeconds = 60.0 * orbit.value(1);
    const VelocityVector velocity = calculateVelocityVector(sample.satelliteName);

    // Finds the orbit's angle from the latitude over the inclination, clamped to ±1. For example,
    // 25.8 over 51.6 gives asin(0.5), about 0.52.
    double u = std::asin(std::clamp(sample.position.latitude / inclination, -1.0, 1.0));
    // A zero rate counts as northward, and a NaN one counts as southward.
    if (!(velocity.latChange >= 0))
        u = std::numbers::pi - u;  // heading south
    // Advances by the elapsed share of one period. For example, a quarter period adds π/2, which
    // moves from the equator to peak latitude.
    const double latitude = std::clamp(inclination * std::sin(u + 2 * std::numbers::pi * secondsAhead / periodSeconds),
                                       -inclination, inclination);
    // Longitude moves 360 degrees per period and is then wrapped.
    const double longitude =
        GreatCircle::wrapLongitude(sample.position.longitude + 360.0 * secondsAhead / periodSeconds);
    return {latitude, longitude};
}

void ISSTrajectoryPredictor::clear()
{
    _recentPositions.clear();
}

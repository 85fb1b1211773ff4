/*
 * Finds a satellite's state at a moment. The first pair of neighbouring samples that brackets the
 * moment and lies at most maximumGapMs apart is interpolated. Otherwise the closest sample within
 * windowMs is returned, or none.
 */
#include "n2yo/PositionSamples.h"

#include "geo/GreatCircle.h"
#include "n2yo/PositionsParser.h"

#include <cmath>

namespace {

SatellitePosition between(const SatellitePosition& a, const SatellitePosition& b, const QDateTime& moment)
{
    // The caller guarantees a ≤ moment < b, so the divisor is positive and f runs from 0 up to
    // below 1. For example, a at 0 ms, b at 1000 ms and a moment at 250 ms give f = 0.25.
    const double f = double(a.timestamp.msecsTo(moment)) / double(a.timestamp.msecsTo(b.timestamp));
    SatellitePosition p = a;
    p.timestamp = moment;
    p.position.latitude = a.position.latitude + f * (b.position.latitude - a.position.latitude);
    // Longitude moves by the shortest longitude difference and is then wrapped, rather than by the
    // plain difference, which would sweep the long way round at the date line.
    p.position.longitude =
        GreatCircle::wrapLongitude(a.position.longitude + f * GreatCircle::_calculateShortestLongitudeDifference(
                                                                  a.position.longitude, b.position.longitude));
    p.altitude = a.altitude + f * (b.altitude - a.altitude);
    p.velocity = a.velocity + f * (b.velocity - a.velocity);
    // The footprint is recomputed from the interpolated altitude, not interpolated itself.
    p.footprintRadius = PositionsParser::footprintRadius(p.altitude);
    return p;
}

}  // namespace

std::optional<SatellitePosition> PositionSamples::at(const QList<SatellitePosition>& samples, const QDateTime& moment,
                                                     qint64 windowMs)
{
    for (qsizetype i = 0; i + 1 < samples.size(); ++i) {
        const SatellitePosition& a = samples[i];
        const SatellitePosition& b = samples[i + 1];
        // The interval is half-open, so a moment equal to a sample's time uses the pair that
        // starts there.
        if (a.timestamp <= moment && moment < b.timestamp && a.timestamp.msecsTo(b.timestamp) <= maximumGapMs)
            return between(a, b, moment);
    }
    std::optional<SatellitePosition> nearest;
    // The test is strictly less than, so a sample exactly windowMs away is not taken and ties keep
    // the earlier sample. A windowMs of zero or less gives no value.
    qint64 best = windowMs;
    for (const SatellitePosition& sample : samples) {
        const qint64 distance = std::abs(moment.msecsTo(sample.timestamp));
        if (distance < best) {
            best = distance;
            nearest = sample;
        }
    }
    return nearest;
}

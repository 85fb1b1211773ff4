/*
 * Feeds each sample into the predictor's shared history. It then measures how far the footprint's
 * edge is from the station now and at twenty steps ahead, where the edge distance is the
 * great-circle distance minus the footprint radius in km. It judges whether the satellite heads
 * toward the station, and decide() turns that into starting, stopping or keeping the alert.
 */
#include "tracking/FootprintPassCheck.h"

#include "geo/GreatCircle.h"
#include "tracking/ISSTrajectoryPredictor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FootprintPassCheck::Result FootprintPassCheck::check(GeoPoint device, const SatellitePosition& sample, bool alertActive)
{
    ISSTrajectoryPredictor::addPosition(sample);
    // The radius is in degrees. For example, 20 degrees gives 2220 km.
    const double radiusKm = kmPerDegree * sample.footprintRadius;
    Result result;
    result.edgeNow = GreatCircle::calculateDistanceWithDateLine(device, sample.position) - radiusKm;
    // The loop runs from 15 to 300 s in steps of 15, giving twenty entries, so edgeAhead[1] is the
    // value at 30 s.
    for (int t = 15; t <= 300; t += 15) {
        const GeoPoint ahead = ISSTrajectoryPredictor::predictPosition(sample, t);
        result.edgeAhead << GreatCircle::calculateDistanceWithDateLine(device, ahead) - radiusKm;
    }
    result.minimumAhead = *std::min_element(result.edgeAhead.cbegin(), result.edgeAhead.cend());

    const auto velocity = ISSTrajectoryPredictor::calculateVelocityVector(sample.satelliteName);
    // Converts to degrees and then folds into 0 to 360, with 0 as north and 90 as east.
    double heading = std::atan2(velocity.lngChange, velocity.latChange) * 180 / std::numbers::pi;
    if (heading < 0)
        heading += 360;
    const double bearing = GreatCircle::_calculateBearingWithDateLine(sample.position, device);
    // Folds to 0 to 180. For example, bearing 350 and heading 10 give 340, which becomes 20.
    double delta = std::abs(bearing - heading);
    if (delta > 180)
        delta = 360 - delta;
    // Approaching means the heading is within 90 degrees of the station's direction and the edge
    // is nearer at 30 s than now.
    result.approaching = delta <= 90 && result.edgeNow > result.edgeAhead[1];

    // Any non-finite value leaves the alert as it is.
    const bool finite = std::isfinite(result.edgeNow) && std::isfinite(result.minimumAhead) && std::isfinite(delta);
    result.change =
        finite ? decide(result.minimumAhead, result.edgeNow, result.approaching, alertActive) : Change::None;
    return result;
}

FootprintPassCheck::Change FootprintPassCheck::decide(double minimumAhead, double edgeNow, bool approaching,
                                                      bool alertActive)
{
    // For example, a minimum of 50 km starts an alert only when approaching, while 20 km starts
    // one regardless.
    const bool wanted = minimumAhead <= alertAlways || (minimumAhead <= alertWhenApproaching && approaching);
    if (wanted && !alertActive)
        return Change::Start;
    // For example, a minimum of 100 km and an edge of 150 km while approaching keeps an active
    // alert on.
    if (!wanted && alertActive && (edgeNow > keepWhileApproaching || !approaching))
        return Change::Stop;
    return Change::None;
}

/*
 * Propagates the element set to a moment and rotates the result into the earth-fixed frame at that
 * moment's sidereal time. From that it gives the station's look angle, the point beneath the
 * satellite and its ground-frame speed, and path samples these over an interval.
 */
#include "radio/LiveSatellite.h"

#include "orbit/EarthFixedState.h"
#include "orbit/SiderealTime.h"

#include <algorithm>

LiveSatellite::LiveSatellite(const TwoLineElements& elements, const Geodetic& station)
    : _propagator(elements),
      _station(station)
{}

std::optional<LiveSatellite::State> LiveSatellite::at(double unixMilliseconds) const
{
    const auto result = _propagator.propagateToUnixMilliseconds(unixMilliseconds);
    if (!result.ok())
        return std::nullopt;
    const EarthFixedState fixed =
        EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(unixMilliseconds));
    return State{_station.look(fixed), Geodetic::fromEarthFixed(fixed.position), fixed.velocity.norm()};
}

QList<Direction> LiveSatellite::path(double fromMs, double toMs, double stepMs) const
{
    QList<Direction> directions;
    // The step is capped at toMs, so the last sample lands on it exactly: 0 to 25 by 10 samples 0,
    // 10, 20, 25. Moments where the model fails are skipped, so the list can be shorter than the
    // steps, or empty.
    for (double t = fromMs;; t = std::min(t + stepMs, toMs)) {
        if (const auto state = at(t))
            directions.append({state->look.azimuth, state->look.elevation});
        if (t >= toMs)
            break;
    }
    return directions;
}

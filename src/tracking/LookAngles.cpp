/*
 * Works out range and elevation on a sphere. Observer and satellite become earth-centred vectors
 * at the Earth radius plus their guarded altitudes. distance returns the straight-line range
 * between those vectors and the great-circle ground distance between the two points. elevation
 * takes the angle between the line of sight and the observer's local vertical.
 */
#include "tracking/LookAngles.h"

#include "geo/GreatCircle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
using Vector = std::array<double, 3>;

// Spherical to Cartesian coordinates: latitude 0, longitude 0 gives (radius, 0, 0), and latitude
// 90 gives (0, 0, radius).
Vector earthCentred(GeoPoint p, double radius)
{
    const double lat = p.latitude * std::numbers::pi / 180;
    const double lng = p.longitude * std::numbers::pi / 180;
    return {radius * std::cos(lat) * std::cos(lng), radius * std::cos(lat) * std::sin(lng), radius * std::sin(lat)};
}

double norm(const Vector& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
}  // namespace

double LookAngles::guardedSatelliteAltitude(double km)
{
    // NaN and infinities fail isfinite. 0 km is rejected and 2000 km is accepted.
    return (std::isfinite(km) && km > 0 && km <= 2000) ? km : defaultSatelliteAltitudeKm;
}

double LookAngles::guardedObserverAltitude(double km)
{
    // Both ends, -1 km and 10 km, are accepted.
    return (std::isfinite(km) && km >= -1 && km <= 10) ? km : 0.0;
}

LookAngles::Distance LookAngles::distance(GeoPoint observer, GeoPoint satellite, double satelliteAltitudeKm,
                                          double observerAltitudeKm)
{
    const Vector o = earthCentred(observer, earthRadiusKm + guardedObserverAltitude(observerAltitudeKm));
    const Vector s = earthCentred(satellite, earthRadiusKm + guardedSatelliteAltitude(satelliteAltitudeKm));
    const double range = norm({s[0] - o[0], s[1] - o[1], s[2] - o[2]});
    const double ground = GreatCircle::calculateDistanceWithDateLine(observer, satellite);
    if (!std::isfinite(range) || !std::isfinite(ground))
        return {};
    return {range, ground};
}

std::optional<double> LookAngles::elevation(GeoPoint observer, GeoPoint satellite, double satelliteAltitudeKm,
                                            double observerAltitudeKm)
{
    const double observerRadius = earthRadiusKm + guardedObserverAltitude(observerAltitudeKm);
    const Vector o = earthCentred(observer, observerRadius);
    const Vector s = earthCentred(satellite, earthRadiusKm + guardedSatelliteAltitude(satelliteAltitudeKm));
    const Vector rho{s[0] - o[0], s[1] - o[1], s[2] - o[2]};
    const double range = norm(rho);
    if (range < 0.1)
        return 89.0;
    // The sine of the elevation is dot(rho, o) / (|o| |rho|), and |o| is observerRadius. For a
    // satellite straight overhead, rho is parallel to o, the sine is 1 and the elevation is 90
    // degrees.
    const double sine = (rho[0] * o[0] + rho[1] * o[1] + rho[2] * o[2]) / (observerRadius * range);
    // Clamping keeps rounding just past ±1 from making asin return NaN.
    const double degrees = std::asin(std::clamp(sine, -1.0, 1.0)) * 180 / std::numbers::pi;
    if (!std::isfinite(degrees))
        return std::nullopt;
    return degrees;
}

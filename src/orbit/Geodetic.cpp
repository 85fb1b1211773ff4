#include "orbit/Geodetic.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double a = 6378.137;               // km
constexpr double f = 1 / 298.257223563;
constexpr double e2 = f * (2 - f);           // first eccentricity squared
constexpr double degrees = std::numbers::pi / 180;
} // namespace

Vector3 Geodetic::toEarthFixed() const
{
    const double lat = latitude * degrees;
    const double lon = longitude * degrees;
    const double sinLat = std::sin(lat);
    const double n = a / std::sqrt(1 - e2 * sinLat * sinLat);
    const double horizontal = (n + altitudeKm) * std::cos(lat);
    return {horizontal * std::cos(lon), horizontal * std::sin(lon), (n * (1 - e2) + altitudeKm) * sinLat};
}

Geodetic Geodetic::fromEarthFixed(Vector3 r)
{
    const double p = std::hypot(r.x, r.y);
    Geodetic g;
    g.longitude = std::atan2(r.y, r.x) / degrees;
    // Fixed-point iteration on the latitude; from the spherical guess it
    // settles to double precision in a handful of rounds for any height
    // above a few km below the surface.
    double lat = std::atan2(r.z, p * (1 - e2));
    double n = a;
    for (int i = 0; i < 6; ++i) {
        const double sinLat = std::sin(lat);
        n = a / std::sqrt(1 - e2 * sinLat * sinLat);
        lat = std::atan2(r.z + n * e2 * sinLat, p);
    }
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    n = a / std::sqrt(1 - e2 * sinLat * sinLat);
    // Height along the normal, well-conditioned at every latitude.
    g.altitudeKm = p * cosLat + r.z * sinLat - a * a / n;
    g.latitude = lat / degrees;
    return g;
}

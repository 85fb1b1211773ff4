#include "geo/GreatCircle.h"

#include "geo/GeoConstants.h"

#include <algorithm>
#include <cmath>

using namespace GeoConstants;

double GreatCircle::_calculateShortestLongitudeDifference(double a, double b)
{
    double difference = b - a;
    if (difference > 180.0)
        difference -= 360.0;
    else if (difference < -180.0)
        difference += 360.0;
    return difference;
}

double GreatCircle::wrapLongitude(double longitude)
{
    if (!std::isfinite(longitude))
        return longitude;
    // fmod instead of a loop: a far-off longitude must not spin.
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    wrapped -= 180.0;
    // Keep +180 as it came rather than turning it into -180.
    return (wrapped == -180.0 && longitude > 0) ? 180.0 : wrapped;
}

double GreatCircle::calculateDistanceWithDateLine(GeoPoint from, GeoPoint to)
{
    const double lat1 = toRadians(from.latitude);
    const double lat2 = toRadians(to.latitude);
    const double dLat = lat2 - lat1;
    const double dLon = toRadians(_calculateShortestLongitudeDifference(from.longitude, to.longitude));
    const double sinHalfDLat = std::sin(dLat / 2.0);
    const double sinHalfDLon = std::sin(dLon / 2.0);
    // Rounding can lift the haversine just above 1 for antipodal points,
    // where sqrt(1 - a) would turn the longest distance into NaN.
    const double a =
        std::min(1.0, sinHalfDLat * sinHalfDLat + std::cos(lat1) * std::cos(lat2) * sinHalfDLon * sinHalfDLon);
    return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * meanEarthRadiusKm;
}

double GreatCircle::_calculateBearingWithDateLine(GeoPoint from, GeoPoint to)
{
    const double lat1 = toRadians(from.latitude);
    const double lat2 = toRadians(to.latitude);
    const double dLon = toRadians(_calculateShortestLongitudeDifference(from.longitude, to.longitude));
    const double y = std::sin(dLon) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    return std::fmod(toDegrees(std::atan2(y, x)) + 360.0, 360.0);
}

#include "map/SatelliteFollow.h"

#include "map/MercatorProjection.h"

#include <cmath>

namespace {

// Whether `value` lies in the central `share` of [low, high].
bool inCentralPart(double value, double low, double high, double share)
{
    const double middle = (low + high) / 2.0;
    return std::abs(value - middle) <= (high - low) * share / 2.0;
}

}  // namespace

std::optional<GeoPoint> SatelliteFollow::recentre(const GeoBounds& view, GeoPoint satellite)
{
    // The view's longitudes run on past ±180; the satellite's are within it.
    const double middle = (view.west + view.east) / 2.0;
    const double longitude = satellite.longitude + 360.0 * std::round((middle - satellite.longitude) / 360.0);
    // World y at zoom 0 grows southwards; only its proportions matter here.
    const double north = MercatorProjection::project({view.north, 0.0}, 0.0).y();
    const double south = MercatorProjection::project({view.south, 0.0}, 0.0).y();
    const double y = MercatorProjection::project(satellite, 0.0).y();
    if (inCentralPart(longitude, view.west, view.east, freeShare) && inCentralPart(y, north, south, freeShare))
        return std::nullopt;
    return satellite;
}

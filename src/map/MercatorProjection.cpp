/*
 * Converts between degrees and world pixels of the square Mercator world, both directions sized by
 * worldSize, so a point and its pixels agree only at the same zoom.
 */
#include "map/MercatorProjection.h"

#include "geo/GeoConstants.h"

#include <algorithm>
#include <cmath>

using GeoConstants::pi;
using GeoConstants::toDegrees;
using GeoConstants::toRadians;

double MercatorProjection::worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

QPointF MercatorProjection::project(GeoPoint point, double zoom)
{
    const double size = worldSize(zoom);
    // Keeps s short of ±1, where the logarithm is infinite; latitude 0 gives s = 0 and y = half
    // the world.
    const double latitude = std::clamp(point.latitude, -maxLatitude, maxLatitude);
    const double x = (point.longitude + 180.0) / 360.0 * size;
    const double s = std::sin(toRadians(latitude));
    const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * pi)) * size;
    return {x, y};
}

GeoPoint MercatorProjection::unproject(QPointF world, double zoom)
{
    const double size = worldSize(zoom);
    const double y = std::clamp(world.y(), 0.0, size);
    const double longitude = world.x() / size * 360.0 - 180.0;
    const double latitude = toDegrees(std::atan(std::sinh(pi * (1.0 - 2.0 * y / size))));
    return {latitude, longitude};
}

#pragma once

#include "geo/GeoPoint.h"
#include "map/GeoBounds.h"

#include <optional>

// Keeping the followed satellite in view without pulling the map about at
// every refresh: the view moves only when the satellite leaves its central
// part, and then centres on it.
class SatelliteFollow
{
public:
    SatelliteFollow() = delete;

    // The share of the view's width and of its height, around its centre,
    // within which the satellite moves without the view following.
    static constexpr double freeShare = 0.6;

    // Where the view should centre now, or none while the satellite stays in
    // the central part of `view`. Latitudes are compared as the map draws
    // them (Mercator), longitudes across the date line.
    static std::optional<GeoPoint> recentre(const GeoBounds& view, GeoPoint satellite);
};

#pragma once

#include "geo/GeoPoint.h"

// The area a view shows, in degrees. Longitudes are continuous across the
// date line: a view centred on 180° reaches from about 170 to 190, so west is
// always below east and a test for "inside" needs no wrapping. Latitudes stay
// inside the projection's ±85.05°.
struct GeoBounds {
    double north = 0.0;
    double south = 0.0;
    double east = 0.0;
    double west = 0.0;

    bool contains(GeoPoint point) const
    {
        return point.latitude >= south && point.latitude <= north && point.longitude >= west && point.longitude <= east;
    }

    friend bool operator==(const GeoBounds&, const GeoBounds&) = default;
};

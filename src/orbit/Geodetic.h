#pragma once

#include "orbit/Vector3.h"

// A place over the WGS-84 ellipsoid: latitude and longitude in degrees
// (north and east positive, longitude -180 ... 180), height in km.
struct Geodetic {
    double latitude = 0;
    double longitude = 0;
    double altitudeKm = 0;

    // Earth-fixed Cartesian position (km) of this place.
    Vector3 toEarthFixed() const;
    // The place under (or at) an earth-fixed position; exact to well under
    // a millimetre from the earth's centre region to beyond geostationary height.
    static Geodetic fromEarthFixed(Vector3 position);
};

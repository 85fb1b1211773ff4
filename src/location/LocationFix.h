#pragma once

#include "geo/GeoPoint.h"
#include "location/LocationAccess.h"

#include <optional>

// The answer to one request for the device's position: the position with its
// altitude in metres (0 when the source gives none), or the access state that
// kept it back. A source that is reachable but does not answer in time gives
// Granted without a position.
struct LocationFix {
    LocationAccess access = LocationAccess::Granted;
    std::optional<GeoPoint> position;
    double altitude = 0.0;
};

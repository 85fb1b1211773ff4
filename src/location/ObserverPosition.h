#pragma once

#include "geo/GeoPoint.h"

#include <optional>

// Where the operator observes from, for what needs a place on the ground
// (elevations, look angles, framing, ground-track requests). Most desktops
// have no location source, so the station's locator stands in for the device
// position; without either it is (0, 0).
struct ObserverPosition {
    GeoPoint point;
    double altitude = 0.0;
    // True when the point is the device's own position.
    bool fromDevice = false;

    static ObserverPosition choose(const std::optional<GeoPoint>& device, double deviceAltitude,
                                   const std::optional<GeoPoint>& station);
};

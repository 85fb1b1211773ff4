#pragma once

#include "geo/GeoPoint.h"

#include <optional>

// Range and elevation of a satellite from an observer on a spherical Earth.
// Altitudes outside what the map can trust are replaced: a satellite outside
// 0 ... 2000 km by the ISS's 408 km, an observer outside -1 ... 10 km by sea
// level.
class LookAngles
{
public:
    LookAngles() = delete;

    static constexpr double earthRadiusKm = 6371.0;
    static constexpr double defaultSatelliteAltitudeKm = 408.0;

    static double guardedSatelliteAltitude(double km);
    static double guardedObserverAltitude(double km);

    struct Distance {
        double slantRange = 0.0;   // km
        double groundTrack = 0.0;  // km, great circle
    };
    static Distance distance(GeoPoint observer, GeoPoint satellite, double satelliteAltitudeKm,
                             double observerAltitudeKm);
    // None when the geometry gives no finite angle; 89 when observer and
    // satellite are closer than 100 m, where the direction means nothing.
    static std::optional<double> elevation(GeoPoint observer, GeoPoint satellite, double satelliteAltitudeKm,
                                           double observerAltitudeKm);
};

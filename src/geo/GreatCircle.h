#pragma once

#include "geo/GeoPoint.h"

// Distance and direction between two places on a sphere of the Earth's mean
// radius, the short way round: a pair either side of the date line is near,
// not half a world apart.
class GreatCircle
{
public:
    GreatCircle() = delete;

    // b - a, wrapped once into -180 ... 180 (for inputs within -180 ... 180).
    static double _calculateShortestLongitudeDifference(double a, double b);
    // A longitude moved by whole turns into -180 ... 180 (180 itself stays).
    static double wrapLongitude(double longitude);

    // Haversine distance in kilometres.
    static double calculateDistanceWithDateLine(GeoPoint from, GeoPoint to);

    // Initial bearing from `from` towards `to`, in degrees, 0 <= b < 360.
    static double _calculateBearingWithDateLine(GeoPoint from, GeoPoint to);
};

#pragma once

#include "geo/GeoPoint.h"

#include <QDateTime>
#include <QList>

// Where it is day and night: the point under the sun, and the outline of the
// night side bounded by the terminator, for the map's shaded layer.
class DayNight
{
public:
    DayNight() = delete;

    // The sun's apparent place by the low-precision almanac formulas (within
    // about 0.01° of declination and 0.1° of longitude over this century):
    // far finer than a pixel of the world map.
    static GeoPoint subSolarPoint(const QDateTime& time);

    // The night side as one area: the terminator from 180° W to 180° E, then
    // along the edge of the square world round the pole in darkness.
    static QList<GeoPoint> nightOutline(GeoPoint subSolar);
};

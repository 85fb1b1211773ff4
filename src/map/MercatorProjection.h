#pragma once

#include "geo/GeoPoint.h"

#include <QPointF>

// Spherical ("Web") Mercator as the tile servers cut it: the world is a
// square of 256 · 2^zoom pixels, x growing east from 180° W, y growing south
// from 85.05° N. Zoom may be fractional.
class MercatorProjection
{
public:
    MercatorProjection() = delete;

    static constexpr int tileSize = 256;
    // The latitude at which the square world ends.
    static constexpr double maxLatitude = 85.0511287798066;

    static double worldSize(double zoom);

    // Longitudes outside ±180 map outside the square, so a shape that runs on
    // across the date line stays continuous. Latitudes are clamped.
    static QPointF project(GeoPoint point, double zoom);
    // The inverse; x outside the square gives longitudes outside ±180, y is
    // clamped to the square.
    static GeoPoint unproject(QPointF world, double zoom);
};

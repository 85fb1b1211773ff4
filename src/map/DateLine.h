#pragma once

#include "geo/GeoPoint.h"

#include <QList>

// Shapes that cross the 180th meridian, made drawable without a streak across
// the whole map.
class DateLine
{
public:
    DateLine() = delete;

    // Cuts a line (longitudes within ±180) wherever a step of more than 180°
    // shows it crossed the date line; each cut ends one run on its side of the
    // line and starts the next on the other, at the latitude where the line
    // crosses. Points that are not finite are left out.
    static QList<QList<GeoPoint>> splitPolyline(const QList<GeoPoint>& points);

    // Makes an outline continuous: longitudes run on past ±180 instead of
    // jumping back, so the outline is one piece (drawn again one world to the
    // left or right where the view needs it). An outline that goes once round
    // a pole is closed along the edge of the map on that pole's side.
    static QList<GeoPoint> unwrapRing(const QList<GeoPoint>& points);
};

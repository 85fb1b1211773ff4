#pragma once

#include "geo/GeoPoint.h"

#include <QColor>
#include <QList>

// A line on the map through points in degrees, longitudes within ±180; a step
// of more than 180° between two points crosses the date line.
struct MapPolyline
{
    QList<GeoPoint> points;
    QColor color = Qt::black;
    double width = 1.0;
    Qt::PenStyle style = Qt::SolidLine;
};

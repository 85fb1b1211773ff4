#pragma once

#include "geo/GeoPoint.h"

#include <QColor>
#include <QList>

// A filled area on the map, its outline in degrees. The outline may cross the
// date line, either with longitudes running on past ±180 or wrapping back into
// range; an outline that goes once round a pole is closed over that pole.
struct MapPolygon {
    QList<GeoPoint> points;
    QColor fillColor = Qt::transparent;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0.0;
};

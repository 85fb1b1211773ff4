#pragma once

#include "geo/GeoPoint.h"
#include "kit/Shades.h"

#include <QColor>
#include <QList>

// A line on the map through points in degrees.
struct MapPolyline {
    QList<GeoPoint> points;
    QColor color = QColor::fromRgb(Shade::black);
    double width = 1.0;
    Qt::PenStyle style = Qt::SolidLine;
    // Longitudes are kept within ±180, so a step of more than 180° between two
    // points means the line crossed the date line (a ground track). Off for
    // lines drawn straight from one longitude to another however far apart
    // (a grid parallel across the whole world).
    bool wrapsAtDateLine = true;
};

#pragma once

#include "geo/GeoPoint.h"

#include <QList>
#include <QPolygonF>

// Degrees to world pixels at a zoom, simplified to what the screen can show:
// no point of the outline lies farther than tolerance pixels from the points
// kept, so a 4000-point footprint costs a few dozen points to clip and draw.
class ShapeProjector
{
public:
    ShapeProjector() = delete;

    static constexpr double screenTolerance = 0.25;

    // The first and last point are always kept. Points are thinned before
    // they are projected where a bound shows the screen cannot tell, so a
    // dense outline seen from far costs a fraction of its points.
    static QPolygonF project(const QList<GeoPoint>& points, double zoom, double tolerance = screenTolerance);
    // Douglas–Peucker over points already in pixels, first and last kept.
    static QPolygonF simplify(const QPolygonF& points, double tolerance);
};

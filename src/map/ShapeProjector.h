#pragma once

#include "geo/GeoPoint.h"

#include <QList>
#include <QPolygonF>

// Degrees to world pixels at a zoom, dropping points that would fall within
// tolerance pixels of the one kept before (a finer line cannot be seen), so a
// 4000-point outline seen from far away costs a few dozen points to draw.
class ShapeProjector
{
public:
    ShapeProjector() = delete;

    static constexpr double screenTolerance = 0.5;

    // The first and last point are always kept.
    static QPolygonF project(const QList<GeoPoint>& points, double zoom, double tolerance = screenTolerance);
};

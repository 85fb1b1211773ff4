#include "map/ShapeProjector.h"

#include "map/MercatorProjection.h"

QPolygonF ShapeProjector::project(const QList<GeoPoint>& points, double zoom, double tolerance)
{
    QPolygonF result;
    result.reserve(points.size());
    const double limit = tolerance * tolerance;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = MercatorProjection::project(points[i], zoom);
        const bool last = i == points.size() - 1;
        if (!result.isEmpty() && !last) {
            const QPointF d = p - result.last();
            if (QPointF::dotProduct(d, d) < limit)
                continue;
        }
        result.append(p);
    }
    return result;
}

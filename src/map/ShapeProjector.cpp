#include "map/ShapeProjector.h"

#include "map/MercatorProjection.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Squared distance of p from the segment a-b.
double squaredDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    double t = length > 0.0 ? QPointF::dotProduct(p - a, ab) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

}  // namespace

QPolygonF ShapeProjector::project(const QList<GeoPoint>& points, double zoom, double tolerance)
{
    QPolygonF projected;
    projected.reserve(points.size());
    for (const GeoPoint p : points)
        projected.append(MercatorProjection::project(p, zoom));
    return simplify(projected, tolerance);
}

QPolygonF ShapeProjector::simplify(const QPolygonF& points, double tolerance)
{
    const qsizetype n = points.size();
    if (n <= 2)
        return points;
    const double limit = tolerance * tolerance;
    std::vector<bool> keep(size_t(n), false);
    keep.front() = true;
    keep.back() = true;
    // An explicit stack: outlines of thousands of points would recurse deep.
    std::vector<std::pair<qsizetype, qsizetype>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        double farthest = limit;
        qsizetype split = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double d = squaredDistance(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                split = i;
            }
        }
        if (split < 0)
            continue;
        keep[size_t(split)] = true;
        pending.emplace_back(first, split);
        pending.emplace_back(split, last);
    }
    QPolygonF result;
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            result.append(points[i]);
    }
    return result;
}

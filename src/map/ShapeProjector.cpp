#include "map/ShapeProjector.h"

#include "geo/GeoConstants.h"
#include "map/MercatorProjection.h"

#include <algorithm>
#include <cmath>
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

// Points are thinned in runs of this many steps, each with its own stride,
// so that a few tight bends (near a pole, or a jump) keep only their own run
// dense.
constexpr qsizetype runLength = 64;

// The share of the tolerance the thinning may use; the simplification in
// pixels gets the rest.
constexpr double thinningShare = 0.1;

// The largest stride over points[first .. last] (degrees) that keeps every
// point skipped within budget pixels of the chord between the points kept.
// A sequence whose second differences stay below D strays at most s²·D/8
// from the chord over s steps; Mercator stretches its latitude part by at
// most sec φ, and bends a chord spanning Δφ of latitude by at most
// Δφ²/8 · sec φ · tan φ.
qsizetype thinningStride(const QList<GeoPoint>& points, qsizetype first, qsizetype last, double pixelsPerDegree,
                         double budget)
{
    double highest = 0.0;
    double latitudeStep = 0.0;
    double latitudeBend = 0.0;
    double longitudeBend = 0.0;
    for (qsizetype i = first; i <= last; ++i) {
        if (!std::isfinite(points[i].latitude) || !std::isfinite(points[i].longitude))
            return 1;
        highest = std::max(highest, std::abs(points[i].latitude));
        if (i > first)
            latitudeStep = std::max(latitudeStep, std::abs(points[i].latitude - points[i - 1].latitude));
        if (i > first && i < last) {
            latitudeBend = std::max(
                latitudeBend, std::abs(points[i - 1].latitude - 2.0 * points[i].latitude + points[i + 1].latitude));
            longitudeBend = std::max(
                longitudeBend, std::abs(points[i - 1].longitude - 2.0 * points[i].longitude + points[i + 1].longitude));
        }
    }
    // Beyond the clamped latitude the projection is no longer smooth.
    if (highest >= MercatorProjection::maxLatitude)
        return 1;
    const double phi = GeoConstants::toRadians(highest);
    const double secant = 1.0 / std::cos(phi);
    const double perSquaredStride =
        pixelsPerDegree / 8.0 *
        (std::hypot(longitudeBend, secant * latitudeBend) +
         secant * std::tan(phi) * GeoConstants::toRadians(1.0) * latitudeStep * latitudeStep);
    const qsizetype span = last - first;
    if (perSquaredStride * double(span) * double(span) <= budget)
        return std::max<qsizetype>(span, 1);
    return std::max<qsizetype>(1, qsizetype(std::sqrt(budget / perSquaredStride)));
}

}  // namespace

QPolygonF ShapeProjector::project(const QList<GeoPoint>& points, double zoom, double tolerance)
{
    const qsizetype n = points.size();
    const double budget = tolerance * thinningShare;
    const double pixelsPerDegree = MercatorProjection::worldSize(zoom) / 360.0;
    QPolygonF projected;
    bool thinned = false;
    if (n > 0)
        projected.append(MercatorProjection::project(points.first(), zoom));
    for (qsizetype first = 0; first < n - 1; first += runLength) {
        const qsizetype last = std::min(first + runLength, n - 1);
        const qsizetype stride = thinningStride(points, first, last, pixelsPerDegree, budget);
        thinned = thinned || stride > 1;
        for (qsizetype i = first + stride; i < last; i += stride)
            projected.append(MercatorProjection::project(points[i], zoom));
        projected.append(MercatorProjection::project(points[last], zoom));
    }
    // Each point skipped lies within budget of the chord between its kept
    // neighbours, and that chord within the simplification's tolerance of the
    // outline drawn, so the two together stay within the tolerance.
    return simplify(projected, thinned ? tolerance - budget : tolerance);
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

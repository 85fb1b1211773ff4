#include "map/LayerMotion.h"

#include "map/MercatorProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The screen distance between two places at the zoom. Mercator stretches
// both directions by sec φ; the difference is small enough here that the
// mean latitude stands for both (a move of half a pixel is a few metres
// to a few kilometres).
bool closerThan(GeoPoint a, GeoPoint b, double pixelsPerDegree, double pixels)
{
    const double latitude =
        std::clamp((a.latitude + b.latitude) / 2.0, -MercatorProjection::maxLatitude, MercatorProjection::maxLatitude);
    const double stretch = 1.0 / std::cos(latitude * std::numbers::pi / 180.0);
    const double dx = (a.longitude - b.longitude) * pixelsPerDegree;
    const double dy = (a.latitude - b.latitude) * pixelsPerDegree * stretch;
    return dx * dx + dy * dy < pixels * pixels;
}

bool pointsCloserThan(const QList<GeoPoint>& a, const QList<GeoPoint>& b, double pixelsPerDegree, double pixels)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Most points of a layer set again are the very same (a ground
        // track between its fetches): no cosine for those.
        const bool same = a[i].latitude == b[i].latitude && a[i].longitude == b[i].longitude;
        if (!same && !closerThan(a[i], b[i], pixelsPerDegree, pixels))
            return false;
    }
    return true;
}

}  // namespace

bool LayerMotion::movedLessThan(const MapLayer& shown, const MapLayer& next, double zoom, double pixels)
{
    if (shown.polygons.size() != next.polygons.size() || shown.polylines.size() != next.polylines.size() ||
        shown.markers.size() != next.markers.size())
        return false;
    const double pixelsPerDegree = MercatorProjection::worldSize(zoom) / 360.0;
    for (qsizetype i = 0; i < shown.polygons.size(); ++i) {
        const MapPolygon& a = shown.polygons[i];
        const MapPolygon& b = next.polygons[i];
        if (a.fillColor != b.fillColor || a.borderColor != b.borderColor || a.borderWidth != b.borderWidth ||
            !pointsCloserThan(a.points, b.points, pixelsPerDegree, pixels))
            return false;
    }
    for (qsizetype i = 0; i < shown.polylines.size(); ++i) {
        const MapPolyline& a = shown.polylines[i];
        const MapPolyline& b = next.polylines[i];
        if (a.color != b.color || a.width != b.width || a.style != b.style || a.wrapsAtDateLine != b.wrapsAtDateLine ||
            !pointsCloserThan(a.points, b.points, pixelsPerDegree, pixels))
            return false;
    }
    for (qsizetype i = 0; i < shown.markers.size(); ++i) {
        const MapMarker& a = shown.markers[i];
        const MapMarker& b = next.markers[i];
        // A marker without a look may draw anything: it always counts as changed.
        if (a.look.isEmpty() || a.look != b.look || a.id != b.id || a.size != b.size || a.anchor != b.anchor ||
            !closerThan(a.position, b.position, pixelsPerDegree, pixels))
            return false;
    }
    return true;
}

bool LayerMotion::placesMovedLessThan(const QList<GeoPoint>& shown, const QList<GeoPoint>& next, double zoom,
                                      double pixels)
{
    return pointsCloserThan(shown, next, MercatorProjection::worldSize(zoom) / 360.0, pixels);
}

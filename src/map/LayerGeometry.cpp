/*
 * Turns a layer's polygons, polylines and markers into world-pixel pieces for one camera, in two
 * cached stages. update() reprojects only when the zoom differs from the last projection, and a
 * reprojection also drops the clip cache; clipping reruns whenever the camera differs in any
 * field. project() keeps each shape's layer index as source, with its points and bounding box;
 * clip() copies those sideways by whole world widths, cuts them to the widened view and fills the
 * lists the accessors return. After setLayer() those lists still hold the old layer's pieces until
 * update() runs.
 */
#include "map/LayerGeometry.h"

#include "map/DateLine.h"
#include "map/MercatorProjection.h"
#include "map/ShapeProjector.h"
#include "map/ViewClipper.h"

#include <algorithm>
#include <cmath>

namespace {

// Room around the view so that wide lines and big markers cut at its edge
// never show their cut ends.
constexpr double shapeMargin = 32.0;

// The whole-world shifts (in world widths) at which bounds meet the view.
std::pair<int, int> copiesMeeting(const QRectF& bounds, const QRectF& view, double worldWidth)
{
    // A conservative range that callers test shift by shift. With world width 1024, bounds x
    // 900..1000 and view x -100..500: first = floor(-1100/1024) = -2 and last = ceil(-400/1024) =
    // 0; only k = -1 actually meets the view.
    return {int(std::floor((view.left() - bounds.right()) / worldWidth)),
            int(std::ceil((view.right() - bounds.left()) / worldWidth))};
}

}  // namespace

void LayerGeometry::setLayer(const MapLayer& layer)
{
    _layer = layer;
    // Emptying both caches forces the next update() to reproject and reclip, even for an unchanged
    // camera.
    _projectedZoom.reset();
    _clippedFor.reset();
}

void LayerGeometry::update(const MapCamera& camera)
{
    // An empty optional never equals a zoom, so the first update() always projects.
    if (_projectedZoom != camera.zoom()) {
        project(camera.zoom());
        // New projected coordinates make the old clip stale even when the camera compares equal.
        _clippedFor.reset();
    }
    if (_clippedFor != camera) {
        clip(camera);
        _clippedFor = camera;
    }
}

void LayerGeometry::project(double zoom)
{
    _projectedAreas.clear();
    _projectedLines.clear();
    _projectedMarkers.clear();
    for (qsizetype i = 0; i < _layer.polygons.size(); ++i) {
        const QPolygonF points = ShapeProjector::project(DateLine::unwrapRing(_layer.polygons[i].points), zoom);
        // A ring that projects to fewer than three points encloses nothing and is dropped.
        if (points.size() >= 3)
            _projectedAreas.append({i, points, points.boundingRect()});
    }
    for (qsizetype i = 0; i < _layer.polylines.size(); ++i) {
        const MapPolyline& line = _layer.polylines[i];
        const QList<QList<GeoPoint>> runs =
            line.wrapsAtDateLine ? DateLine::splitPolyline(line.points) : QList<QList<GeoPoint>>{line.points};
        for (const QList<GeoPoint>& run : runs) {
            const QPolygonF points = ShapeProjector::project(run, zoom);
            _projectedLines.append({i, points, points.boundingRect()});
        }
    }
    for (const MapMarker& marker : _layer.markers)
        _projectedMarkers.append(MercatorProjection::project(marker.position, zoom));
    _projectedZoom = zoom;
}

void LayerGeometry::clip(const MapCamera& camera)
{
    _areas.clear();
    _lines.clear();
    _markers.clear();
    const double worldWidth = MercatorProjection::worldSize(camera.zoom());
    const QRectF view = camera.visibleWorldRect().adjusted(-shapeMargin, -shapeMargin, shapeMargin, shapeMargin);

    for (const Projected& area : _projectedAreas) {
        const auto [first, last] = copiesMeeting(area.bounds, view, worldWidth);
        for (int k = first; k <= last; ++k) {
            // Copies are shifted only horizontally, by whole worlds; k = 0 is the shape where it
            // was projected.
            const QPointF shift(k * worldWidth, 0.0);
            if (!area.bounds.translated(shift).intersects(view))
                continue;
            QPolygonF piece = ViewClipper::clipPolygon(k == 0 ? area.points : area.points.translated(shift), view);
            if (piece.size() >= 3)
                _areas.append({area.source, std::move(piece)});
        }
    }
    for (const Projected& line : _projectedLines) {
        // A straight meridian or parallel has an empty bounding box in one direction.
        const QRectF bounds = line.bounds.adjusted(-0.5, -0.5, 0.5, 0.5);
        const auto [first, last] = copiesMeeting(bounds, view, worldWidth);
        for (int k = first; k <= last; ++k) {
            const QPointF shift(k * worldWidth, 0.0);
            if (!bounds.translated(shift).intersects(view))
                continue;
            for (QPolygonF& run : ViewClipper::clipPolyline(k == 0 ? line.points : line.points.translated(shift), view))
                _lines.append({line.source, std::move(run)});
        }
    }
    for (qsizetype i = 0; i < _projectedMarkers.size(); ++i) {
        const QSizeF size = _layer.markers[i].size;
        // The view is widened by the marker's larger side, so a 20×30 marker whose point lies up
        // to 30 pixels outside still counts.
        const double reach = std::max(size.width(), size.height());
        const QRectF around = view.adjusted(-reach, -reach, reach, reach);
        const QPointF p = _projectedMarkers[i];
        const auto [first, last] = copiesMeeting(QRectF(p, QSizeF(0, 0)), around, worldWidth);
        for (int k = first; k <= last; ++k) {
            const QPointF shifted = p + QPointF(k * worldWidth, 0.0);
            if (around.contains(shifted))
                _markers.append({i, shifted});
        }
    }
}

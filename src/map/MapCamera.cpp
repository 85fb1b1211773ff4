/*
 * Holds the map's centre, zoom, rotation and viewport, and converts among screen pixels, world
 * pixels and geographic points. Every conversion goes through one transform built from the centre
 * projected at the current zoom, so the clamping and wrapping done by the setters apply to all of
 * them. Setters ignore non-finite input and keep the previous value. moveBy and zoomAround work by
 * turning a screen point into a place and setting the centre from it.
 */
#include "map/MapCamera.h"

#include "geo/GreatCircle.h"
#include "map/MercatorProjection.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

MapCamera::MapCamera(GeoPoint center, double zoom, QSizeF viewport, double rotation) : _viewport(viewport)
{
    setZoom(zoom);
    setCenter(center);
    setRotation(rotation);
}

void MapCamera::setCenter(GeoPoint center)
{
    if (!std::isfinite(center.latitude) || !std::isfinite(center.longitude))
        return;
    // Latitude is clamped to the projection's limit; the longitude is wrapped into ±180.
    _center = {std::clamp(center.latitude, -MercatorProjection::maxLatitude, MercatorProjection::maxLatitude),
               GreatCircle::wrapLongitude(center.longitude)};
}

void MapCamera::setZoom(double zoom)
{
    if (std::isfinite(zoom))
        _zoom = std::clamp(zoom, minZoom, maxZoom);
}

void MapCamera::setRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    // fmod keeps the sign of its input: -90 becomes 270, and 725 becomes 5.
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    _rotation = r;
}

void MapCamera::moveBy(QPointF screenDelta)
{
    const QPointF viewportCentre(_viewport.width() / 2.0, _viewport.height() / 2.0);
    // The place that was delta back from the centre becomes the centre: a drag of 10 pixels to the
    // right centres the place that sat 10 pixels left of the middle, so the content follows the
    // pointer.
    setCenter(screenToGeo(viewportCentre - screenDelta));
}

void MapCamera::zoomAround(QPointF screenPoint, double zoom)
{
    const GeoPoint anchor = screenToGeo(screenPoint);
    setZoom(zoom);
    // Put the anchor back under the pointer: the centre sits at the same
    // screen offset from it as before, measured at the new scale.
    const QPointF anchorWorld = MercatorProjection::project(anchor, _zoom);
    // The screen offset is turned by -rotation because worldToScreenTransform turns world axes by
    // +rotation.
    const QPointF offset =
        QTransform().rotate(-_rotation).map(QPointF(_viewport.width() / 2.0, _viewport.height() / 2.0) - screenPoint);
    setCenter(MercatorProjection::unproject(anchorWorld + offset, _zoom));
}

void MapCamera::rotateBy(double degrees)
{
    setRotation(_rotation + degrees);
}

QPointF MapCamera::centerWorld() const
{
    return MercatorProjection::project(_center, _zoom);
}

QTransform MapCamera::worldToScreenTransform() const
{
    const QPointF c = centerWorld();
    // Qt applies the last call first: a world point is shifted so the centre sits at the origin,
    // rotated, then moved to the middle of the viewport.
    QTransform t;
    t.translate(_viewport.width() / 2.0, _viewport.height() / 2.0);
    t.rotate(_rotation);
    t.translate(-c.x(), -c.y());
    return t;
}

QPointF MapCamera::screenToWorld(QPointF screen) const
{
    return worldToScreenTransform().inverted().map(screen);
}

QPointF MapCamera::worldToScreen(QPointF world) const
{
    return worldToScreenTransform().map(world);
}

GeoPoint MapCamera::screenToGeo(QPointF screen) const
{
    return MercatorProjection::unproject(screenToWorld(screen), _zoom);
}

QPointF MapCamera::geoToScreen(GeoPoint point) const
{
    return worldToScreen(MercatorProjection::project(point, _zoom));
}

QRectF MapCamera::visibleWorldRect() const
{
    // All four corners are mapped, so under rotation the rectangle is larger than the viewport.
    const QPolygonF corners = worldToScreenTransform().inverted().map(QPolygonF(QRectF(QPointF(0, 0), _viewport)));
    return corners.boundingRect();
}

GeoBounds MapCamera::visibleBounds() const
{
    const QRectF r = visibleWorldRect();
    const GeoPoint northWest = MercatorProjection::unproject(r.topLeft(), _zoom);
    const GeoPoint southEast = MercatorProjection::unproject(r.bottomRight(), _zoom);
    // World y grows southward, so the top-left corner gives north and west.
    return {northWest.latitude, southEast.latitude, southEast.longitude, northWest.longitude};
}

GeoBounds MapCamera::boundsAround(GeoPoint center, double zoom)
{
    // At zoom 2 this gives 22.5° above and below and 45° to each side. The viewport size plays no
    // part.
    const double halfHeight = 180.0 / std::pow(2.0, zoom) / 2.0;
    const double halfWidth = 360.0 / std::pow(2.0, zoom) / 2.0;
    return {center.latitude + halfHeight, center.latitude - halfHeight, center.longitude + halfWidth,
            center.longitude - halfWidth};
}

#pragma once

#include "geo/GeoPoint.h"
#include "map/GeoBounds.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// Where the map looks: centre, fractional zoom, rotation and the size of the
// viewport in logical pixels. A value type: views copy it into their events.
//
// Rotation is the angle in degrees by which the map is turned clockwise on
// the screen (0 = north up). Zoom is held within minZoom ... maxZoom, the
// centre's latitude within the projection and its longitude within ±180.
class MapCamera
{
public:
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 15.0;

    MapCamera() = default;
    MapCamera(GeoPoint center, double zoom, QSizeF viewport, double rotation = 0.0);

    GeoPoint center() const { return _center; }
    double zoom() const { return _zoom; }
    double rotation() const { return _rotation; }
    QSizeF viewport() const { return _viewport; }

    void setCenter(GeoPoint center);
    void setZoom(double zoom);
    void setRotation(double degrees);
    void setViewport(QSizeF viewport) { _viewport = viewport; }

    // Moves the map with the pointer: the content under the screen moves by delta.
    void moveBy(QPointF screenDelta);
    // Zooms keeping the place under screenPoint where it is.
    void zoomAround(QPointF screenPoint, double zoom);
    void rotateBy(double degrees);

    // World pixels at the camera's zoom (see MercatorProjection).
    QPointF centerWorld() const;
    QPointF screenToWorld(QPointF screen) const;
    QPointF worldToScreen(QPointF world) const;
    GeoPoint screenToGeo(QPointF screen) const;
    QPointF geoToScreen(GeoPoint point) const;
    // World pixels to screen pixels, for painters.
    QTransform worldToScreenTransform() const;

    // The smallest axis-aligned world rectangle holding the (possibly rotated) viewport.
    QRectF visibleWorldRect() const;
    // The same area in degrees; longitudes continuous across the date line.
    GeoBounds visibleBounds() const;
    // The area a view at this zoom would show around a centre, for a view
    // that has no size yet.
    static GeoBounds boundsAround(GeoPoint center, double zoom);

    friend bool operator==(const MapCamera&, const MapCamera&) = default;

private:
    GeoPoint _center;
    double _zoom = 3.0;
    double _rotation = 0.0;
    QSizeF _viewport;
};

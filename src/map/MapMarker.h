#pragma once

#include "geo/GeoPoint.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// A picture pinned to a place, upright whatever the map's rotation. The view
// paints it once into a cached picture (at the screen's pixel ratio) and
// reuses that until the markers are set again.
struct MapMarker {
    // Reported by taps on the marker; empty for markers that cannot be tapped.
    QString id;
    GeoPoint position;
    QSizeF size;
    // The point of the box placed on the position, as fractions of the size
    // (0.5, 0.5 = centred; 0.5, 1 = bottom centre).
    QPointF anchor{0.5, 0.5};
    // Draws the marker into rect (the whole box, in logical pixels).
    std::function<void(QPainter& painter, const QRectF& rect)> paint;
    // Markers whose non-empty look is equal draw the same picture: when a
    // layer is set again, the view reuses the picture of an earlier marker
    // with this look instead of painting it anew.
    QString look;
};

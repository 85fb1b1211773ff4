#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

// Cuts projected shapes to (a margin around) the visible rectangle before they
// are drawn, so the painter never sees coordinates millions of pixels away,
// which its fixed-point rasteriser cannot hold at high zoom.
class ViewClipper
{
public:
    ViewClipper() = delete;

    // The parts of a line inside rect, each a run of at least two points.
    static QList<QPolygonF> clipPolyline(const QPolygonF& line, const QRectF& rect);
    // The part of a filled outline inside rect (edges along rect where it was cut).
    static QPolygonF clipPolygon(const QPolygonF& outline, const QRectF& rect);
};

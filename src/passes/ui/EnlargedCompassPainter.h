#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QVariantList>

#include <optional>

class QPainter;

// The sky chart of the compass dialog: horizon, 30° and 60° rings, cardinal
// marks, glowing AOS (green) and LOS (red) markers, and the culmination
// point with its maximum elevation and arrows towards AOS and LOS. Paints on
// any device into a square area at the painter's origin.
class EnlargedCompassPainter
{
public:
    EnlargedCompassPainter(std::optional<double> aosAzimuth, std::optional<double> losAzimuth,
                           std::optional<double> maxElevation, std::optional<QVariantList> azElTime);

    struct Culmination {
        double azimuth = 0;
        QPointF point;
        QString label;  // "45.3°"
        QColor labelColor;
        QPolygonF aosArrow;  // towards the AOS point on the horizon
        QPolygonF losArrow;
    };
    struct Geometry {
        QPointF centre;
        double horizonRadius = 0;
        std::optional<QPointF> aosMarker;
        std::optional<QPointF> losMarker;
        std::optional<Culmination> culmination;  // needs AOS, LOS and maximum elevation
    };
    Geometry geometry(const QSizeF& size) const;

    void paint(QPainter& painter, const QSizeF& size) const;

private:
    void _drawElevationCircles(QPainter& painter, const Geometry& g) const;
    void _drawCardinalMarkers(QPainter& painter, const Geometry& g) const;
    void _drawAOS(QPainter& painter, const Geometry& g) const;
    void _drawLOS(QPainter& painter, const Geometry& g) const;
    void _drawSmoothSkyPath(QPainter& painter, const Geometry& g) const;
    static void _drawMarker(QPainter& painter, const QPointF& at, const QColor& color);
    static void _drawTriangularArrow(QPainter& painter, const QPolygonF& arrow, const QColor& color);

    std::optional<double> _aosAzimuth;
    std::optional<double> _losAzimuth;
    std::optional<double> _maxElevation;
    std::optional<QVariantList> _azElTime;
};

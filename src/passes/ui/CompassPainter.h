#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>

class QPainter;

// The small sky compass of pass cards, export cards and reminder cards: a
// ring with the four cardinal points and a dot where the satellite rises
// (green) and sets (red). Paints on any device, into a square of the given
// side at the painter's origin.
class CompassPainter
{
public:
    CompassPainter(std::optional<double> aosAzimuth, std::optional<double> losAzimuth);

    struct Geometry {
        QPointF centre;
        double ringRadius = 0;
        std::optional<QPointF> aosDot;
        std::optional<QPointF> losDot;
        double dotRadius = 0;
    };
    // Sides from 150 up draw bigger letters and dots; every card uses 30 or 40.
    Geometry geometry(double side) const;

    void paint(QPainter& painter, double side) const;

private:
    std::optional<double> _aosAzimuth;
    std::optional<double> _losAzimuth;
};

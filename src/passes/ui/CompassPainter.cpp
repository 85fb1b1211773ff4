/*
 * Draws the small compass: a pale disc with a thin rim, the cardinal marks, a green AOS dot and a
 * red LOS dot near the rim, and a centre hub. geometry() derives every position from the side
 * length, and paint() draws from it. At a side of 150 or more, dots and letters switch to their
 * large sizes.
 */
#include "passes/ui/CompassPainter.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"
#include "passes/ui/CardinalMarks.h"
#include "passes/SkyChart.h"

#include <QPainter>

namespace {

constexpr double kLargeSide = 150.0;

}  // namespace

CompassPainter::CompassPainter(std::optional<double> aosAzimuth, std::optional<double> losAzimuth)
    : _aosAzimuth(aosAzimuth),
      _losAzimuth(losAzimuth)
{}

CompassPainter::Geometry CompassPainter::geometry(double side) const
{
    // For example, side 40 gives centre (20, 20), ring radius 18 and dots of radius 2 placed 16
    // from the centre. Side 150 is already large, with dots of radius 6.
    const bool large = side >= kLargeSide;
    Geometry g;
    g.centre = QPointF(side / 2.0, side / 2.0);
    g.ringRadius = side / 2.0 - 2.0;
    g.dotRadius = large ? 6.0 : 2.0;
    // Dots sit 2 pixels inside the ring. A missing azimuth leaves its dot unset, so that dot is
    // not drawn.
    const double dotDistance = g.ringRadius - 2.0;
    if (_aosAzimuth)
        g.aosDot = SkyChart::pointAt(g.centre, dotDistance, *_aosAzimuth);
    if (_losAzimuth)
        g.losDot = SkyChart::pointAt(g.centre, dotDistance, *_losAzimuth);
    return g;
}

void CompassPainter::paint(QPainter& painter, double side) const
{
    const bool large = side >= kLargeSide;
    const Geometry g = geometry(side);
    // save and restore keep this method's pen, brush, font and render hints out of the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::withOpacity(Shade::white, 0.8));
    painter.drawEllipse(g.centre, g.ringRadius, g.ringRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(Shade::compassRim), 0.5));
    painter.drawEllipse(g.centre, g.ringRadius, g.ringRadius);

    QFont letterFont = FontConstants::globalFontStyle().font;
    letterFont.setPixelSize(large ? 18 : 6);
    letterFont.setBold(true);
    painter.setFont(letterFont);
    const CardinalMarks marks{5.0, large ? 20.0 : 7.0, 20.0, QPen(QColor::fromRgba(Shade::grey600), 1.0),
                              QPen(QColor::fromRgba(Shade::compassLetters))};
    marks.draw(painter, g.centre, g.ringRadius);

    painter.setPen(Qt::NoPen);
    if (g.aosDot) {
        painter.setBrush(QColor::fromRgba(Shade::green500));
        painter.drawEllipse(*g.aosDot, g.dotRadius, g.dotRadius);
    }
    if (g.losDot) {
        painter.setBrush(QColor::fromRgba(Shade::red500));
        painter.drawEllipse(*g.losDot, g.dotRadius, g.dotRadius);
    }
    painter.setBrush(QColor::fromRgba(Shade::compassHub));
    painter.drawEllipse(g.centre, 1.5, 1.5);
    painter.restore();
}

/*
 * Draws the compass dialog's sky chart in a fixed order from one Geometry computed by geometry()
 * for the given size. Keeping positions in geometry() lets a caller place extra drawing on the
 * same centre and horizon radius. The glow behind the AOS and LOS markers is a radial gradient
 * whose alpha profile is a Gaussian-blurred disc, integrated numerically once and then recoloured
 * for each marker.
 */
#include "passes/ui/EnlargedCompassPainter.h"

#include "kit/FontConstants.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"
#include "passes/PassFormat.h"
#include "passes/SkyChart.h"
#include "passes/ui/CardinalMarks.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kGreen = Shade::green500;
constexpr QRgb kRed = Shade::red500;
constexpr double kMarkerRadius = 8.0;
constexpr double kGlowRadius = 12.0;
constexpr double kGlowSigma = 8.0;
constexpr double kGlowOpacity = 0.3;

// Intensity at distance r from the centre of a unit disc of radius a after a
// Gaussian blur of deviation s (integrated over the disc in polar form).
double blurredDisc(double r, double a, double s)
{
    // Simpson's rule over rho from 0 to a needs an even step count, with weights 1, 4, 2, 4, …, 4,
    // 1; with a = 12 each step is 0.1875 pixels.
    constexpr int steps = 64;
    const double h = a / steps;
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double rho = i * h;
        // The disc convolved with a 2-D Gaussian, after the angle is integrated out, which leaves
        // the modified Bessel function I0.
        const double f = rho * std::exp(-(r * r + rho * rho) / (2 * s * s)) * std::cyl_bessel_i(0.0, r * rho / (s * s));
        sum += f * ((i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2));
    }
    // h/3 completes Simpson's rule and 1/s² normalises the Gaussian, so a point deep inside a
    // large disc tends to 1.
    return sum * h / 3 / (s * s);
}

// The blurred glow disc as a radial gradient: computed once, used for every marker.
const QGradientStops& glowStops()
{
    // Built on first use and kept. The 17 stops sample radii from 0 to 12 + 3·8 = 36 pixels, so
    // the stop at t = 0.5 holds the intensity at 18 pixels. The clamp keeps rounding inside 0 to
    // 1.
    static const QGradientStops stops = [] {
        QGradientStops result;
        constexpr int count = 16;
        for (int k = 0; k <= count; ++k) {
            const double t = double(k) / count;
            const double r = t * (kGlowRadius + 3 * kGlowSigma);
            QColor alpha = QColor::fromRgb(Shade::black);
            alpha.setAlphaF(float(std::clamp(blurredDisc(r, kGlowRadius, kGlowSigma), 0.0, 1.0)));
            result.append({t, alpha});
        }
        return result;
    }();
    return stops;
}

}  // namespace

EnlargedCompassPainter::EnlargedCompassPainter(std::optional<double> aosAzimuth, std::optional<double> losAzimuth,
                                               std::optional<double> maxElevation, std::optional<QVariantList> azElTime)
    : _aosAzimuth(aosAzimuth),
      _losAzimuth(losAzimuth),
      _maxElevation(maxElevation),
      _azElTime(std::move(azElTime))
{}

EnlargedCompassPainter::Geometry EnlargedCompassPainter::geometry(const QSizeF& size) const
{
    Geometry g;
    g.centre = QPointF(size.width() / 2.0, size.height() / 2.0);
    // Only the width is used, so a square size is assumed; a side of 260 gives centre (130, 130),
    // horizon radius 120, and AOS and LOS markers on a circle of 115.
    g.horizonRadius = size.width() / 2.0 - 10.0;
    const double R = g.horizonRadius;
    if (_aosAzimuth)
        g.aosMarker = SkyChart::pointAt(g.centre, R - 5.0, *_aosAzimuth);
    if (_losAzimuth)
        g.losMarker = SkyChart::pointAt(g.centre, R - 5.0, *_losAzimuth);
    // With any of the three values missing, the chart keeps its markers but has no culmination
    // point or arrows.
    if (_aosAzimuth && _losAzimuth && _maxElevation) {
        Culmination c;
        c.azimuth = SkyChart::culminationAzimuth(*_aosAzimuth, *_losAzimuth, _azElTime);
        c.point = SkyChart::pointAt(g.centre, SkyChart::radiusForElevation(R, *_maxElevation), c.azimuth);
        c.label = PassFormat::formatElevation(*_maxElevation);
        c.labelColor = SkyChart::elevationLabelColor(*_maxElevation);
        // Arrows aim from the culmination at the horizon itself, radius R, not at the markers
        // drawn 5 pixels inside it.
        c.aosArrow = SkyChart::arrowTriangle(c.point, SkyChart::pointAt(g.centre, R, *_aosAzimuth));
        c.losArrow = SkyChart::arrowTriangle(c.point, SkyChart::pointAt(g.centre, R, *_losAzimuth));
        g.culmination = c;
    }
    return g;
}

void EnlargedCompassPainter::paint(QPainter& painter, const QSizeF& size) const
{
    const Geometry g = geometry(size);
    // save and restore keep the antialiasing, pens, brushes and fonts set below from carrying into
    // the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(Shade::grey400), 2.0));
    painter.drawEllipse(g.centre, g.horizonRadius, g.horizonRadius);
    _drawElevationCircles(painter, g);
    _drawCardinalMarkers(painter, g);
    _drawAOS(painter, g);
    _drawLOS(painter, g);
    _drawSmoothSkyPath(painter, g);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(Shade::grey700));
    // Drawn last, so the centre dot lies above the rings and the culmination drawing.
    painter.drawEllipse(g.centre, 3.0, 3.0);
    painter.restore();
}

void EnlargedCompassPainter::_drawElevationCircles(QPainter& painter, const Geometry& g) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(Shade::grey300), 1.0));
    for (const double elevation : {30.0, 60.0}) {
        const double radius = SkyChart::radiusForElevation(g.horizonRadius, elevation);
        painter.drawEllipse(g.centre, radius, radius);
    }
}

void EnlargedCompassPainter::_drawCardinalMarkers(QPainter& painter, const Geometry& g) const
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(32);
    font.setBold(true);
    painter.setFont(font);
    const CardinalMarks marks{15.0, 35.0, 60.0, QPen(QColor::fromRgba(Shade::grey600), 2.0),
                              QPen(ThemeColors::compassLetterColor())};
    marks.draw(painter, g.centre, g.horizonRadius);
}

void EnlargedCompassPainter::_drawAOS(QPainter& painter, const Geometry& g) const
{
    if (g.aosMarker)
        _drawMarker(painter, *g.aosMarker, QColor::fromRgba(kGreen));
}

void EnlargedCompassPainter::_drawLOS(QPainter& painter, const Geometry& g) const
{
    if (g.losMarker)
        _drawMarker(painter, *g.losMarker, QColor::fromRgba(kRed));
}

void EnlargedCompassPainter::_drawMarker(QPainter& painter, const QPointF& at, const QColor& color)
{
    // The gradient radius equals the drawn glow radius, so the last stop, sampled at 36 pixels,
    // lands on the glow's edge.
    QRadialGradient glow(at, kGlowRadius + 3 * kGlowSigma);
    // Works on a copy of the shared stops, keeping each stop's alpha scaled by 0.3 but replacing
    // its colour with the marker's.
    QGradientStops stops = glowStops();
    for (auto& stop : stops) {
        QColor c = color;
        c.setAlphaF(float(stop.second.alphaF() * kGlowOpacity));
        stop.second = c;
    }
    glow.setStops(stops);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(at, kGlowRadius + 3 * kGlowSigma, kGlowRadius + 3 * kGlowSigma);

    painter.setBrush(color);
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgb(Shade::white), 2.0));
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
}

void EnlargedCompassPainter::_drawSmoothSkyPath(QPainter& painter, const Geometry& g) const
{
    if (!g.culmination)
        return;
    const Culmination& c = *g.culmination;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(Shade::blue500), 3.0));
    // A 13-pixel blue ring marks the culmination, and a 40 by 20 box centred on it holds the
    // elevation label.
    painter.drawEllipse(c.point, 13.0, 13.0);

    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(c.labelColor);
    painter.drawText(QRectF(c.point.x() - 20.0, c.point.y() - 10.0, 40.0, 20.0), Qt::AlignCenter, c.label);

    _drawTriangularArrow(painter, c.aosArrow, QColor::fromRgba(kGreen));
    _drawTriangularArrow(painter, c.losArrow, QColor::fromRgba(kRed));
}

void EnlargedCompassPainter::_drawTriangularArrow(QPainter& painter, const QPolygonF& arrow, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgb(Shade::white), 1.5));
    painter.drawPolygon(arrow);
}

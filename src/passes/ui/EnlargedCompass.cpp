/*
 * Paints a filled round disc of the widget's fixed diameter, then the EnlargedCompassPainter chart
 * inset by the margin, then, when set, a live pass path and satellite dot over it. The dashed path
 * and the dot are placed with the painter's own geometry for the same square, so they share the
 * chart's centre and horizon radius.
 */
#include "passes/ui/EnlargedCompass.h"

#include "kit/ThemeColors.h"
#include "passes/SkyChart.h"

#include <QPainter>

EnlargedCompass::EnlargedCompass(EnlargedCompassPainter painter, int diameter, int innerMargin, QWidget* parent)
    : QWidget(parent),
      _painter(std::move(painter)),
      _diameter(diameter),
      _innerMargin(innerMargin)
{
    setFixedSize(diameter, diameter);
}

void EnlargedCompass::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::compassDiscColor());
    p.drawEllipse(QRectF(rect()));
    // Shifts the origin so the painter's square, of side diameter minus twice the margin, sits
    // centred in the disc; with diameter 300 and margin 20 it draws in 260 by 260 starting at (20,
    // 20).
    p.translate(_innerMargin, _innerMargin);
    const QSizeF side(chartSide(), chartSide());
    _painter.paint(p, side);
    if (_path.isEmpty() && !_satellite)
        return;
    const EnlargedCompassPainter::Geometry g = _painter.geometry(side);
    const auto at = [&g](const SkyPlace& place) {
        return SkyChart::pointAt(g.centre, SkyChart::radiusForElevation(g.horizonRadius, place.elevation),
                                 place.azimuth);
    };
    QPolygonF line;
    for (const SkyPlace& place : _path)
        line << at(place);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ThemeColors::skyPathColor(), 2.0, Qt::DashLine, Qt::RoundCap));
    p.drawPolyline(line);
    if (_satellite) {
        p.setPen(QPen(ThemeColors::compassDiscColor(), 2.0));
        p.setBrush(ThemeColors::skySatelliteColor());
        p.drawEllipse(at(*_satellite), 7, 7);
    }
}

void EnlargedCompass::setPass(EnlargedCompassPainter painter, const QList<SkyPlace>& path)
{
    _painter = std::move(painter);
    _path = path;
    update();
}

void EnlargedCompass::setSatellite(const std::optional<SkyPlace>& place)
{
    // Repaints only when presence or either coordinate changes, so repeated identical positions
    // cost no paint.
    const bool same = place.has_value() == _satellite.has_value() &&
                      (!place || (place->azimuth == _satellite->azimuth && place->elevation == _satellite->elevation));
    _satellite = place;
    if (!same)
        update();
}

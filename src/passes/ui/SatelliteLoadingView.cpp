/*
 * Draws an animated loader: a dashed, tilted elliptical orbit around a shaded globe, with a small
 * satellite moving along it. A timer started in showEvent and stopped in hideEvent adds one
 * frame's share of a lap to _phase and repaints. setPhase is the only place the phase changes, so
 * a fixed phase gives a fixed picture. From the phase, paintEvent works out whether the satellite
 * is on the far half of the orbit and draws it before or after the globe accordingly.
 */
#include "passes/ui/SatelliteLoadingView.h"

#include "kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {
// 33 ms per tick is about 30 frames a second.
constexpr int frameMs = 33;
}  // namespace

SatelliteLoadingView::SatelliteLoadingView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _timer.setInterval(frameMs);
    connect(&_timer, &QTimer::timeout, this,
            [this] { setPhase(std::fmod(_phase + double(frameMs) / kPeriodMs, 1.0)); });
}

void SatelliteLoadingView::setPhase(double phase)
{
    _phase = phase;
    update();
}

QSize SatelliteLoadingView::sizeHint() const
{
    return {240, kHeight};
}

void SatelliteLoadingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _timer.start();
}

void SatelliteLoadingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    _timer.stop();
}

void SatelliteLoadingView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double globeRadius = 34.0;
    const double orbitRx = 100.0;
    const double orbitRy = 40.0;
    const double tilt = -15.0;

    // The far half of the orbit passes behind the globe: draw it first.
    const double angle = _phase * 2 * std::numbers::pi;
    // The point on the untilted ellipse; at phase 0.25 the angle is π/2, which gives (0, 40).
    const QPointF local(orbitRx * std::cos(angle), orbitRy * std::sin(angle));
    // Screen y grows downward, so sin < 0 is the upper half of the ellipse, which is treated as
    // the far side.
    const bool behind = std::sin(angle) < 0;

    // The orbit and a far-side satellite are drawn in a frame centred on the widget and turned by
    // the tilt.
    p.save();
    p.translate(centre);
    p.rotate(tilt);
    QPen orbitPen(ThemeColors::loadingOrbitColor(), 1.5, Qt::DashLine);
    p.setPen(orbitPen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), orbitRx, orbitRy);
    if (behind)
        _paintSatellite(p, local,
                        std::atan2(orbitRy * std::cos(angle), -orbitRx * std::sin(angle)) * 180 / std::numbers::pi);
    p.restore();

    // The globe, lit from the upper left, with two latitude lines.
    QRadialGradient light(centre + QPointF(-globeRadius / 3, -globeRadius / 3), globeRadius * 1.4);
    light.setColorAt(0, QColor::fromRgb(Shade::blue300));
    light.setColorAt(1, QColor::fromRgb(Shade::blue900));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(centre, globeRadius, globeRadius);
    p.setPen(QPen(QColor::fromRgba(Shade::globeLines), 1));
    p.setBrush(Qt::NoBrush);
    // A tall ellipse 0.45 times the globe's width, then one horizontal diameter.
    p.drawEllipse(centre, globeRadius * 0.45, globeRadius);
    p.drawLine(centre + QPointF(-globeRadius, 0), centre + QPointF(globeRadius, 0));

    if (!behind) {
        // The same translate and rotate as the first block, so a near-side satellite lands on the
        // same orbit point after the globe.
        p.save();
        p.translate(centre);
        p.rotate(tilt);
        _paintSatellite(p, local,
                        std::atan2(orbitRy * std::cos(angle), -orbitRx * std::sin(angle)) * 180 / std::numbers::pi);
        p.restore();
    }
}

void SatelliteLoadingView::_paintSatellite(QPainter& p, QPointF position, double angleDegrees) const
{
    p.save();
    p.translate(position);
    // The satellite is drawn in its own frame, centred on the orbit point and turned by the given
    // angle.
    p.rotate(angleDegrees);
    // Solar panels on both sides of the body, then the body and its dish.
    const QColor panel = QColor::fromRgb(Shade::blue700);
    const QColor panelLines = QColor::fromRgb(Shade::blue100);
    for (const double side : {-1.0, 1.0}) {
        // The wings span x from -22 to -7 and 7 to 22 around a body 10 wide.
        const QRectF wing(side < 0 ? -22.0 : 7.0, -5.0, 15.0, 10.0);
        p.setPen(QPen(panelLines, 0.8));
        p.setBrush(panel);
        p.drawRect(wing);
        p.drawLine(QPointF(wing.center().x(), wing.top()), QPointF(wing.center().x(), wing.bottom()));
        p.setPen(QPen(QColor::fromRgb(Shade::blueGrey300), 1.2));
        // A short strut bridges the 2 px gap between the body's edge at ±5 and the wing's edge at
        // ±7.
        p.drawLine(QPointF(side * 7.0, 0), QPointF(side * 5.0, 0));
    }
    p.setPen(QPen(QColor::fromRgb(Shade::blueGrey700), 1));
    p.setBrush(QColor::fromRgb(Shade::amber500));
    p.drawRoundedRect(QRectF(-5, -6, 10, 12), 2, 2);
    p.setBrush(QColor::fromRgb(Shade::blueGrey50));
    QPainterPath dish;
    dish.moveTo(-4, -6);
    dish.quadTo(0, -12, 4, -6);
    // Closing the path joins the arc's ends along the body's top edge, which makes a filled dome.
    dish.closeSubpath();
    p.drawPath(dish);
    p.restore();
}

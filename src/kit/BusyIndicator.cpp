/*
 * Turns the arc by advancing an angle on each timer tick and repainting; the timer runs only
 * between the show and hide events.
 */
#include "kit/BusyIndicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(int diameter, QColor color, QWidget* parent)
    : QWidget(parent),
      _diameter(diameter),
      _color(color)
{
    setFixedSize(sizeHint());
    _timer.setInterval(40);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // 12 degrees every 40 ms is a full turn in 1.2 seconds; the modulo keeps the angle within
        // 0..359.
        _angle = (_angle + 12) % 360;
        update();
    });
}

QSize BusyIndicator::sizeHint() const
{
    return {_diameter, _diameter};
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _timer.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    _timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the diameter but never under 2 pixels, and the ring is inset by a full
    // pen width.
    const double pen = qMax(2.0, _diameter / 10.0);
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    p.setPen(QPen(_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts in 1/16 degree, counter-clockwise.
    p.drawArc(ring, -_angle * 16, 270 * 16);
}

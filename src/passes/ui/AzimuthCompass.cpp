/*
 * A fixed-size widget that hands all drawing to CompassPainter at its configured size. While
 * tappable, it turns a left-button release inside its bounds into tapped().
 */
#include "passes/ui/AzimuthCompass.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

AzimuthCompass::AzimuthCompass(std::optional<double> aosAzimuth, std::optional<double> losAzimuth, double size,
                               QWidget* parent)
    : QWidget(parent),
      _painter(aosAzimuth, losAzimuth),
      _size(size)
{
    // Rounding up keeps a fractional size, say 40.5, wholly inside a 41-pixel square.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void AzimuthCompass::setTappable(bool tappable)
{
    _tappable = tappable;
    if (tappable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QSize AzimuthCompass::sizeHint() const
{
    const int side = int(std::ceil(_size));
    return {side, side};
}

void AzimuthCompass::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _painter.paint(painter, _size);
}

void AzimuthCompass::mouseReleaseEvent(QMouseEvent* event)
{
    // Testing the release point means a press dragged off the widget and released outside is not a
    // tap.
    if (_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

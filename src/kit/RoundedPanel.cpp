/*
 * A widget that paints one rounded rectangle with a diagonal gradient and an optional border.
 * setFill sets both gradient ends to one colour, and each setter repaints.
 */
#include "kit/RoundedPanel.h"

#include <QLinearGradient>
#include <QPainter>

RoundedPanel::RoundedPanel(qreal radius, QWidget* parent) : QWidget(parent), _radius(radius)
{}

void RoundedPanel::setFill(const QColor& color)
{
    setGradient(color, color);
}

void RoundedPanel::setGradient(const QColor& from, const QColor& to)
{
    _from = from;
    _to = to;
    update();
}

void RoundedPanel::setBorder(const QColor& color, qreal width)
{
    _border = color;
    _borderWidth = width;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of half the pen width keeps the stroke, which is centred on the path, inside the
    // widget: a 2-pixel border is drawn 1 pixel in.
    const qreal inset = _borderWidth / 2;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, _from);
    gradient.setColorAt(1, _to);
    p.setBrush(gradient);
    p.setPen(_borderWidth > 0 ? QPen(_border, _borderWidth) : QPen(Qt::NoPen));
    p.drawRoundedRect(area, _radius, _radius);
}

/*
 * Fills the widget with the theme's compass brush inside rounded corners. The brush is built for
 * the current rectangle so a gradient spans the whole area. A radius of 0 gives square corners.
 */
#include "passes/ui/CompassBackdrop.h"

#include "kit/ThemeColors.h"

#include <QPainter>

CompassBackdrop::CompassBackdrop(int cornerRadius, QWidget* parent) : QWidget(parent), _cornerRadius(cornerRadius)
{}

void CompassBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF area(rect());
    p.setBrush(ThemeColors::compassBackdrop(area));
    p.drawRoundedRect(area, _cornerRadius, _cornerRadius);
}

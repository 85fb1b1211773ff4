#include "passes/ui/EnlargedCompass.h"

#include "kit/ThemeColors.h"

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
    p.translate(_innerMargin, _innerMargin);
    _painter.paint(p, QSizeF(chartSide(), chartSide()));
}

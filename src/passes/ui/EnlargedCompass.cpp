#include "passes/ui/EnlargedCompass.h"

#include "core/GlobalData.h"

#include <QPainter>

EnlargedCompass::EnlargedCompass(EnlargedCompassPainter painter, int diameter, int innerMargin, QWidget* parent)
    : QWidget(parent), _painter(std::move(painter)), _diameter(diameter), _innerMargin(innerMargin)
{
    setFixedSize(diameter, diameter);
}

void EnlargedCompass::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isDarkMode ? QColor::fromRgba(0xFF2D3E50) : QColor(Qt::white));
    p.drawEllipse(QRectF(rect()));
    p.translate(_innerMargin, _innerMargin);
    _painter.paint(p, QSizeF(chartSide(), chartSide()));
}

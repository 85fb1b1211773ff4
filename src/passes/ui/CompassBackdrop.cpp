#include "passes/ui/CompassBackdrop.h"

#include "core/GlobalData.h"

#include <QLinearGradient>
#include <QPainter>

CompassBackdrop::CompassBackdrop(int cornerRadius, QWidget* parent) : QWidget(parent), _cornerRadius(cornerRadius)
{
}

void CompassBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF area(rect());
    if (isDarkMode) {
        p.setBrush(QColor::fromRgba(0xFF1E2D3C));
    } else {
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        gradient.setColorAt(0, QColor::fromRgba(0xFF1E88E5));
        gradient.setColorAt(1, QColor::fromRgba(0xFF42A5F5));
        p.setBrush(gradient);
    }
    p.drawRoundedRect(area, _cornerRadius, _cornerRadius);
}

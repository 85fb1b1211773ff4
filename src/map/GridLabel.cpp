#include "map/GridLabel.h"

#include "kit/Shades.h"

#include <QFont>
#include <QPainterPath>

namespace {

QColor whiteAt(int alpha)
{
    QColor white = QColor::fromRgb(Shade::white);
    white.setAlpha(alpha);
    return white;
}

}  // namespace

MapMarker GridLabel::toMarker() const
{
    MapMarker marker;
    marker.position = position;
    marker.size = {width, height};
    marker.paint = [text = text, color = color, size = size](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = color;
        border.setAlphaF(0.1f);
        painter.setPen(QPen(border, 0.1));
        painter.setBrush(whiteAt(51));
        painter.drawRoundedRect(rect, 4.0, 4.0);

        QFont font = painter.font();
        font.setPixelSize(size);
        font.setBold(true);
        painter.setFont(font);
        // The shadow: white, offset half a pixel, softened by a second
        // fainter copy in place of a blur of one pixel.
        painter.setPen(whiteAt(110));
        painter.drawText(rect.translated(0.5, 0.5), Qt::AlignCenter, text);
        painter.setPen(whiteAt(60));
        painter.drawText(rect.translated(1.0, 1.0), Qt::AlignCenter, text);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    return marker;
}

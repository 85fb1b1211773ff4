#include "map/GridLabel.h"

#include <QFont>
#include <QPainterPath>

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
        painter.setBrush(QColor(255, 255, 255, 51));
        painter.drawRoundedRect(rect, 4.0, 4.0);

        QFont font = painter.font();
        font.setPixelSize(size);
        font.setBold(true);
        painter.setFont(font);
        // The shadow: white, offset half a pixel, softened by a second
        // fainter copy in place of a blur of one pixel.
        painter.setPen(QColor(255, 255, 255, 110));
        painter.drawText(rect.translated(0.5, 0.5), Qt::AlignCenter, text);
        painter.setPen(QColor(255, 255, 255, 60));
        painter.drawText(rect.translated(1.0, 1.0), Qt::AlignCenter, text);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    return marker;
}

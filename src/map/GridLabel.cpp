#include "map/GridLabel.h"

#include "kit/MapColors.h"

#include <QFont>
#include <QPainter>

MapMarker GridLabel::toMarker() const
{
    MapMarker marker;
    marker.position = position;
    marker.size = {width, height};
    marker.paint = [text = text, color = color, size = size](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setPixelSize(size);
        font.setBold(true);
        painter.setFont(font);
        // A pill just around the letters, light in both schemes: the level's
        // dark letters then read over dark tiles and over lines of their own
        // colour alike.
        const QRectF letters = painter.fontMetrics().boundingRect(text);
        const QRectF pill(rect.center() - QPointF(letters.width() / 2.0 + 4.0, letters.height() / 2.0),
                          QSizeF(letters.width() + 8.0, letters.height()));
        QColor border = color;
        border.setAlphaF(0.5f);
        painter.setPen(QPen(border, 0.75));
        painter.setBrush(ThemeColors::mapGridLabelBackingColor());
        painter.drawRoundedRect(pill.intersected(rect), 4.0, 4.0);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    return marker;
}

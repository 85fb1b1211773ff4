/*
 * Draws Material Icons ligatures as text. paint() either writes the glyph filled or strokes its
 * outline path. pixmap() renders a filled glyph into a transparent, high-density pixmap, which
 * icon() wraps. Every entry point loads the bundled fonts first, so the family name resolves.
 */
#include "kit/GlyphIcon.h"

#include "kit/FontConstants.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace GlyphIcon {

void paint(QPainter& painter, const QRectF& area, const QString& name, const QColor& color, int pixelSize, Style style)
{
    FontConstants::loadApplicationFonts();
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(pixelSize);
    painter.save();
    if (style == Style::Filled) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(area, Qt::AlignCenter, name);
        painter.restore();
        return;
    }
    // Same baseline and advance as the filled glyph, so switching the style
    // does not move the icon.
    const QFontMetricsF metrics(font);
    // Centred text sits in the middle of its advance and line height, so the baseline is the
    // centre moved left by half the advance and down by the ascent less half the height.
    const QPointF baseline(area.center().x() - metrics.horizontalAdvance(name) / 2.0,
                           area.center().y() - metrics.height() / 2.0 + metrics.ascent());
    QPainterPath contour;
    contour.addText(baseline, font, name);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The stroke grows with the size: 0.96 pixels for a 24-pixel glyph.
    painter.setPen(QPen(color, pixelSize / 25.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(contour);
    painter.restore();
}

QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio)
{
    FontConstants::loadApplicationFonts();
    // The buffer is pixelSize times the ratio, 48 by 48 for 24 at the default 2.0, while the set
    // ratio makes painters and layouts treat it as 24 by 24.
    QPixmap picture(QSize(pixelSize, pixelSize) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, name);
    return picture;
}

QIcon icon(const QString& name, const QColor& color, int pixelSize)
{
    return QIcon(pixmap(name, color, pixelSize));
}

}  // namespace GlyphIcon

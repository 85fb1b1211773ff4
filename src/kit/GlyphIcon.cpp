#include "kit/GlyphIcon.h"

#include "kit/FontConstants.h"

#include <QPainter>

namespace GlyphIcon {

QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio)
{
    FontConstants::loadApplicationFonts();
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

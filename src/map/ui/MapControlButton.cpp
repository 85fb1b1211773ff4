#include "map/ui/MapControlButton.h"

#include "kit/FontConstants.h"

#include <QPainter>

MapControlButton::MapControlButton(const QString& identifier, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(identifier);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void MapControlButton::setLook(const QString& glyph, ThemeColors::MapControl fill)
{
    _glyph = glyph;
    _fill = fill;
    update();
}

void MapControlButton::setBusyDot(bool shown)
{
    _busyDot = shown;
    update();
}

QSize MapControlButton::sizeHint() const
{
    return {kSize, kSize};
}

void MapControlButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = ThemeColors::mapControlColor(_fill);
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    else if (isDown())
        fill = fill.darker(120);
    p.setBrush(fill);
    p.drawEllipse(rect());

    FontConstants::loadApplicationFonts();
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(kGlyphSize);
    p.setFont(font);
    p.setPen(ThemeColors::mapControlIconColor());
    p.drawText(rect(), Qt::AlignCenter, _glyph);

    if (_busyDot) {
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::mapFetchingDotColor());
        p.drawEllipse(QRectF(width() - 10, 2, 8, 8));
    }
}

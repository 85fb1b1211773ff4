/*
 * A round icon button that paints itself: a translucent circle in its colour while hovered,
 * pressed or focused, then its glyph centred in the icon font. The enter and leave events set the
 * hover flag. Each setter and each hover change calls update(), so the next paint shows the new
 * state.
 */
#include "kit/IconButton.h"

#include "kit/FontConstants.h"
#include "kit/Shades.h"

#include <QPainter>

IconButton::IconButton(const QString& glyph, const QString& name, QWidget* parent)
    : GlyphButton(name, parent),
      _glyph(glyph)
{
    // Fixed at the square size hint, so the halo's ellipse over rect() is a circle.
    setFixedSize(sizeHint());
}

void IconButton::setGlyph(const QString& glyph)
{
    _glyph = glyph;
    update();
}

void IconButton::setColor(const QColor& color)
{
    _color = color;
    update();
}

QSize IconButton::sizeHint() const
{
    return {kSize, kSize};
}

void IconButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    GlyphButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    GlyphButton::leaveEvent(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_hovered || isDown() || hasFocus()) {
        QColor halo = _color;
        halo.setAlphaF(isDown() ? 0.3f : 0.15f);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(rect());
    }
    FontConstants::loadApplicationFonts();
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(kGlyphSize);
    p.setFont(font);
    p.setPen(isEnabled() ? _color : QColor::fromRgb(Shade::idleGrey));
    p.drawText(rect(), Qt::AlignCenter, _glyph);
}

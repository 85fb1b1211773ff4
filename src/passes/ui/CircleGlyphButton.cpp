/*
 * Paints a round glyph button itself. It draws the theme's disc when that disc is not transparent,
 * then a translucent tint of the button's colour, then the glyph in the icon font. Idle changes
 * only the glyph colour and asks for a repaint; clicks still arrive.
 */
#include "passes/ui/CircleGlyphButton.h"

#include "kit/FontConstants.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QPainter>

CircleGlyphButton::CircleGlyphButton(const QString& glyph, QRgb color, const QString& name, QWidget* parent)
    : GlyphButton(name, parent),
      _glyph(glyph),
      _color(QColor::fromRgba(color))
{
    setFixedSize(kSide, kSide);
}

void CircleGlyphButton::setIdle(bool idle)
{
    _idle = idle;
    update();
}

QColor CircleGlyphButton::glyphColor() const
{
    return _idle ? QColor::fromRgb(Shade::idleGrey) : _color;
}

QSize CircleGlyphButton::sizeHint() const
{
    return {kSide, kSide};
}

void CircleGlyphButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    // On the light scheme's blue gradient a blue tint alone would vanish:
    // the tint sits on a pale disc there (none on the dark scheme).
    const QColor disc = ThemeColors::glyphDiscColor();
    if (disc.alpha() > 0) {
        p.setBrush(disc);
        p.drawEllipse(QRectF(rect()));
    }
    // A pressed button raises the tint from 20 % to 35 % opacity.
    p.setBrush(ThemeColors::withOpacity(_color.rgba(), isDown() ? 0.35 : 0.2));
    p.drawEllipse(QRectF(rect()));
    // The application fonts are loaded before the icon family is looked up, and this runs on every
    // paint.
    FontConstants::loadApplicationFonts();
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(kGlyphSize);
    p.setFont(font);
    p.setPen(glyphColor());
    p.drawText(rect(), Qt::AlignCenter, _glyph);
}

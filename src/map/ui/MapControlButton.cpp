/*
 * A fixed-size round button that paints its fill, its glyph and an optional busy dot. setLook and
 * setBusyDot repaint only when a value really changes. paintEvent fades the fill while the button
 * is disabled and darkens it while it is pressed.
 */
#include "map/ui/MapControlButton.h"

#include <QPainter>

MapControlButton::MapControlButton(const QString& identifier, const QString& name, QWidget* parent)
    : GlyphButton(name, parent)
{
    setObjectName(identifier);
    // Fixed to the square from sizeHint: kSize is 20 + 16, so 36 pixels a side.
    setFixedSize(sizeHint());
}

void MapControlButton::setLook(const QString& glyph, ThemeColors::MapControl fill, GlyphIcon::Style style)
{
    // The page sets every button's look whenever anything on the map changes.
    if (glyph == _glyph && fill == _fill && style == _style)
        return;
    _glyph = glyph;
    _style = style;
    _fill = fill;
    update();
}

void MapControlButton::setBusyDot(bool shown)
{
    if (shown == _busyDot)
        return;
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
    // A disabled button shows at half its fill's alpha; only an enabled one shows the pressed
    // look.
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    else if (isDown())
        fill = fill.darker(120);
    p.setBrush(fill);
    p.drawEllipse(rect());

    GlyphIcon::paint(p, rect(), _glyph, ThemeColors::mapControlIconColor(), kGlyphSize, _style);

    if (_busyDot) {
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::mapFetchingDotColor());
        // An 8-pixel dot 2 pixels in from the top and right edges.
        p.drawEllipse(QRectF(width() - 10, 2, 8, 8));
    }
}

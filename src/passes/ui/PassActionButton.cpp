/*
 * Draws a fixed 22-pixel square button as a rounded tile with a glyph pixmap centred on it.
 * setLook stores the glyph and colours, renders the pixmap once and schedules a repaint, so
 * paintEvent only fills the tile and draws the cached picture.
 */
#include "passes/ui/PassActionButton.h"

#include "kit/GlyphIcon.h"

#include <QPainter>

PassActionButton::PassActionButton(const QString& glyph, QRgb glyphColor, QRgb tileColor, const QString& name,
                                   QWidget* parent)
    : GlyphButton(name, parent)
{
    setFixedSize(kSide, kSide);
    setLook(glyph, glyphColor, tileColor);
}

void PassActionButton::setLook(const QString& glyph, QRgb glyphColor, QRgb tileColor)
{
    _glyph = glyph;
    _glyphColor = QColor::fromRgba(glyphColor);
    _tileColor = QColor::fromRgba(tileColor);
    // The glyph is rendered here rather than in paintEvent, so the repaints on press and release
    // redraw only the tile.
    _picture = GlyphIcon::pixmap(_glyph, _glyphColor, kGlyphSize, 3.0);
    update();
}

QSize PassActionButton::sizeHint() const
{
    return {kSide, kSide};
}

void PassActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // While pressed the tile is shown slightly darker: darker(110) divides the brightness by 1.1.
    p.setBrush(isDown() ? _tileColor.darker(110) : _tileColor);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    // Centres the glyph on the tile: (22 - 14) / 2 gives a 4-pixel inset on each side.
    const int inset = (kSide - kGlyphSize) / 2;
    p.drawPixmap(QRect(inset, inset, kGlyphSize, kGlyphSize), _picture);
}

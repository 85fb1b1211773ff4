#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

// Pictures of the Material Icons font's glyphs, named by their ligature
// ("info", "save", "visibility_off"), so icons stay sharp at any scale and
// need no image files.
namespace GlyphIcon {
// A state the icon alone must tell (on or off), not only its colours: the
// font has no outlined variants, so the outlined look strokes the filled
// glyph's contour and leaves its inside clear.
enum class Style { Filled, Outlined };

// The glyph centred in `area` as a text of that pixel size would be.
void paint(QPainter& painter, const QRectF& area, const QString& name, const QColor& color, int pixelSize,
           Style style = Style::Filled);
QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio = 2.0);
QIcon icon(const QString& name, const QColor& color, int pixelSize = 18);
}  // namespace GlyphIcon

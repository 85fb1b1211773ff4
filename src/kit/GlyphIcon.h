#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Pictures of the Material Icons font's glyphs, named by their ligature
// ("info", "save", "visibility_off"), so icons stay sharp at any scale and
// need no image files.
namespace GlyphIcon {
QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio = 2.0);
QIcon icon(const QString& name, const QColor& color, int pixelSize = 18);
}  // namespace GlyphIcon

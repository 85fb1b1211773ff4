/*
 * Sizes, draws and hit-tests the tile credit as one box flush with the bottom-right corner of the
 * view. layout must run before paint and linkAt, since both read only the box and the placed parts
 * it stores; paint draws nothing while no part is placed. Each part keeps its own rectangle, so a
 * point can be matched back to its link.
 */
#include "map/ui/MapAttribution.h"

#include "kit/ThemeColors.h"

#include <QFontMetricsF>

namespace {
constexpr double padding = 4.0;
constexpr double gap = 6.0;
}  // namespace

void MapAttribution::layout(const QList<TileSource::AttributionPart>& parts, const QRectF& viewRect,
                            const QFont& baseFont)
{
    _font = baseFont;
    _font.setPixelSize(fontPixelSize);
    _font.setBold(false);
    const QFontMetricsF metrics(_font);
    double width = 0.0;
    for (const TileSource::AttributionPart& part : parts)
        width += metrics.horizontalAdvance(part.text);
    // Only the spaces between parts take a gap, so n parts give n - 1 gaps and an empty list gives
    // none. For example, parts 50 and 70 pixels wide give 120 + 6 + 8 = 134.
    width += gap * std::max<qsizetype>(0, parts.size() - 1) + 2 * padding;
    const double height = metrics.height() + 2 * padding;
    // The box's right and bottom edges lie on the view's.
    _box = QRectF(viewRect.right() - width, viewRect.bottom() - height, width, height);
    _parts.clear();
    double x = _box.left() + padding;
    for (const TileSource::AttributionPart& part : parts) {
        const double w = metrics.horizontalAdvance(part.text);
        _parts.append({part.text, part.link, QRectF(x, _box.top(), w, height)});
        x += w + gap;
    }
}

void MapAttribution::paint(QPainter& painter) const
{
    if (_parts.isEmpty())
        return;
    painter.save();
    painter.fillRect(_box, ThemeColors::mapAttributionBackgroundColor());
    painter.setFont(_font);
    painter.setPen(ThemeColors::mapAttributionTextColor());
    for (const Placed& part : _parts)
        painter.drawText(part.rect, Qt::AlignCenter, part.text);
    painter.restore();
}

std::optional<QUrl> MapAttribution::linkAt(QPointF point) const
{
    for (const Placed& part : _parts) {
        // Each part reaches half a gap further on both sides, so the gap between two neighbours is
        // split between them.
        if (part.rect.adjusted(-gap / 2, 0, gap / 2, 0).contains(point))
            return part.link;
    }
    return std::nullopt;
}

#pragma once

#include "map/TileSource.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QUrl>

#include <optional>

// The tile server's credit in the bottom-right corner, each part a link to
// the page its terms name.
class MapAttribution
{
public:
    static constexpr int fontPixelSize = 11;

    void layout(const QList<TileSource::AttributionPart>& parts, const QRectF& viewRect, const QFont& baseFont);
    void paint(QPainter& painter) const;
    // The link under a point, if any.
    std::optional<QUrl> linkAt(QPointF point) const;
    QRectF rect() const { return _box; }

private:
    struct Placed {
        QString text;
        QUrl link;
        QRectF rect;
    };

    QFont _font;
    QRectF _box;
    QList<Placed> _parts;
};

#pragma once

#include "map/TileId.h"

#include <QCache>
#include <QImage>

// Decoded tiles kept for drawing, least recently used dropped first once
// their pixels pass the cap. The cap grows when one view alone needs more
// (a very large window), so the tiles of the current view never evict each
// other.
class TileMemoryCache
{
public:
    static constexpr qint64 defaultMaximumBytes = 32LL * 1024 * 1024;

    explicit TileMemoryCache(qint64 maximumBytes = defaultMaximumBytes);

    // Valid until the next insert; draw it at once.
    const QImage* find(TileId tile) const { return _images.object(tile); }
    bool contains(TileId tile) const { return _images.contains(tile); }
    void insert(TileId tile, const QImage& image);
    void clear() { _images.clear(); }
    // Room for this many 256-pixel tiles at least.
    void ensureRoomFor(qsizetype tiles);

    qint64 bytes() const { return _images.totalCost() * 1024; }
    qint64 maximumBytes() const { return _images.maxCost() * 1024LL; }

private:
    // Costs in KiB keep the totals inside QCache's qsizetype on any platform.
    QCache<TileId, QImage> _images;
    qint64 _configuredBytes;
};

/*
 * Keeps tiles in a QCache with costs in KiB, with each image counted as at least 1; the cap never
 * drops below the configured bytes.
 */
#include "map/TileMemoryCache.h"

#include <algorithm>

TileMemoryCache::TileMemoryCache(qint64 maximumBytes) : _images(maximumBytes / 1024), _configuredBytes(maximumBytes)
{}

void TileMemoryCache::insert(TileId tile, const QImage& image)
{
    _images.insert(tile, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

void TileMemoryCache::ensureRoomFor(qsizetype tiles)
{
    constexpr qint64 tileBytes = 256LL * 256 * 4;
    // Example: 200 tiles need 200 × 262144 bytes = 50 MiB, above the 32 MiB default, so the cap
    // becomes 51200 KiB.
    _images.setMaxCost(std::max(_configuredBytes, tiles * tileBytes) / 1024);
}

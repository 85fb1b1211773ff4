/*
 * Lays the grid of one whole tile zoom over the camera's visible world rectangle, scaled to the
 * camera's fractional zoom, and orders the slots by distance from the centre; tiles() reduces them
 * to distinct ids.
 */
#include "map/TileCoverage.h"

#include "map/MercatorProjection.h"

#include <QSet>

#include <algorithm>
#include <cmath>

int TileCoverage::tileZoomFor(double zoom)
{
    return std::clamp(int(std::lround(zoom)), minTileZoom, maxTileZoom);
}

QList<TileCoverage::Slot> TileCoverage::slots(const MapCamera& camera)
{
    const int z = tileZoomFor(camera.zoom());
    const int count = 1 << z;
    // Tile side in camera world pixels: zoom 3.4 uses z = 3 and tiles of 256 · 2^0.4 ≈ 338 pixels.
    const double tileWorld = MercatorProjection::tileSize * std::exp2(camera.zoom() - z);
    const QRectF visible = camera.visibleWorldRect();
    if (visible.isEmpty())
        return {};

    const int firstColumn = int(std::floor(visible.left() / tileWorld));
    const int lastColumn = int(std::floor(visible.right() / tileWorld));
    const int firstRow = std::max(0, int(std::floor(visible.top() / tileWorld)));
    const int lastRow = std::min(count - 1, int(std::floor(visible.bottom() / tileWorld)));

    QList<Slot> result;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Wraps columns into the world: with 8 columns, column -1 fetches x = 7 and column 8
            // fetches x = 0.
            const int x = ((column % count) + count) % count;
            result.append({{z, x, row}, QRectF(column * tileWorld, row * tileWorld, tileWorld, tileWorld)});
        }
    }
    const QPointF centre = camera.centerWorld();
    // Stable, so slots at equal distance keep their row-major order.
    std::stable_sort(result.begin(), result.end(), [&](const Slot& a, const Slot& b) {
        const QPointF da = a.worldRect.center() - centre;
        const QPointF db = b.worldRect.center() - centre;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return result;
}

QList<TileId> TileCoverage::tiles(const MapCamera& camera)
{
    QList<TileId> result;
    QSet<TileId> seen;
    // The first slot of each tile is its nearest, so the tile takes that slot's place in the
    // order.
    for (const Slot& slot : slots(camera)) {
        if (!seen.contains(slot.tile)) {
            seen.insert(slot.tile);
            result.append(slot.tile);
        }
    }
    return result;
}

#pragma once

#include "map/MapCamera.h"
#include "map/TileId.h"

#include <QList>
#include <QRectF>

// Which tiles a view needs. The tile zoom is the camera's zoom rounded to
// the nearest level the servers offer, so a tile is drawn between 0.71 and
// 1.41 times its size. Columns wrap around (a view across the date line, or
// wider than the world, repeats columns); rows outside the world are never
// asked for.
class TileCoverage
{
public:
    static constexpr int minTileZoom = 0;
    static constexpr int maxTileZoom = 19;

    // One place where a tile is drawn: the tile to fetch and its rectangle in
    // world pixels at the camera's zoom (left of 0 or right of the world for
    // the repeats).
    struct Slot {
        TileId tile;
        QRectF worldRect;
    };

    TileCoverage() = delete;

    static int tileZoomFor(double zoom);

    // Every slot of the view, nearest to the centre first.
    static QList<Slot> slots(const MapCamera& camera);
    // The distinct tiles of those slots in the same order.
    static QList<TileId> tiles(const MapCamera& camera);
};

#pragma once

#include "map/LayerGeometry.h"
#include "map/MapCamera.h"
#include "map/TileCoverage.h"
#include "map/TileLoader.h"

#include <QImage>
#include <QRegion>
#include <QList>
#include <QPainter>

#include <functional>
#include <optional>

// Draws the map's content for a camera on any paint device: tiles (a missing
// tile stands in as its nearest loaded parent scaled up, a failed one as a
// quiet placeholder) and layers of shapes and markers.
class MapPainter
{
public:
    MapPainter() = delete;

    // How far up the pyramid a missing tile looks for a stand-in.
    static constexpr int parentLevels = 6;

    // opacity answers how far a tile has faded in (1 = fully).
    static void paintTiles(QPainter& painter, const MapCamera& camera, const QList<TileCoverage::Slot>& slots,
                           const TileLoader& tiles, const std::function<double(TileId)>& opacity);

    // sprites holds each marker of the layer drawn once (renderSprite).
    // dirty, when given, is the part of the painter's device (in its
    // untransformed coordinates) being repainted.
    static void paintLayer(QPainter& painter, const MapCamera& camera, const LayerGeometry& layer,
                           const QList<QImage>& sprites, std::optional<QRectF> dirty = std::nullopt);

    // The screen pixels paintLayer may touch for the layer: one rectangle per
    // piece and marker, widened by the stroke and antialiasing.
    static QRegion layerRegion(const MapCamera& camera, const LayerGeometry& layer);

    static QImage renderSprite(const MapMarker& marker, qreal devicePixelRatio);
    // drawImage as one call would draw it; a scaled or turned picture is
    // drawn in bands of device rows.
    static void drawImageInBands(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source);
    // Where a marker placed at world point lands on the screen.
    static QRectF markerRect(const MapCamera& camera, const MapMarker& marker, QPointF world);

private:
    static bool paintParent(QPainter& painter, const QRectF& target, TileId tile, const TileLoader& tiles);
    static void paintPlaceholder(QPainter& painter, const QRectF& target);
    // Outline and ring in the painter's untransformed coordinates; band is
    // the height in those coordinates of a band of whole device rows.
    static void fillInBands(QPainter& painter, const QPolygonF& outline, const QColor& color, double band);
    static void strokeRingInRuns(QPainter& painter, const QPolygonF& ring);
    // A wide line with the painter's pen, in squares of cell by cell.
    static void strokeInCells(QPainter& painter, const QPolygonF& line, double cell);
    static std::optional<QLineF> cutToRect(const QLineF& segment, const QRectF& rect);
    // A level (or, when plumb, vertical) strip given in screen pixels.
    static void fillStrip(QPainter& painter, const QTransform& base, const QRectF& rect, bool plumb,
                          const QColor& color);
};

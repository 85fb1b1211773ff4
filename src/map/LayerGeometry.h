#pragma once

#include "map/MapCamera.h"
#include "map/MapLayer.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

// A layer's shapes ready to draw for one camera: projected to world pixels
// once per zoom (date-line crossings split or unwrapped, points finer than
// the screen dropped), then cut to the view once per camera change and
// repeated one world to the left or right where the view shows that world.
// Frames drawn without a camera change reuse the result.
class LayerGeometry
{
public:
    // One piece to draw, in world pixels at the camera's zoom; source is the
    // index of the shape or marker in the layer.
    struct Piece {
        qsizetype source;
        QPolygonF points;
    };
    struct Place {
        qsizetype source;
        QPointF world;
    };

    void setLayer(const MapLayer& layer);
    const MapLayer& layer() const { return _layer; }

    void update(const MapCamera& camera);

    const QList<Piece>& areas() const { return _areas; }
    const QList<Piece>& lines() const { return _lines; }
    const QList<Place>& markers() const { return _markers; }

private:
    struct Projected {
        qsizetype source;
        QPolygonF points;
        QRectF bounds;
    };

    void project(double zoom);
    void clip(const MapCamera& camera);

    MapLayer _layer;
    QList<Projected> _projectedAreas;
    QList<Projected> _projectedLines;
    QList<QPointF> _projectedMarkers;
    std::optional<double> _projectedZoom;
    std::optional<MapCamera> _clippedFor;
    QList<Piece> _areas;
    QList<Piece> _lines;
    QList<Place> _markers;
};

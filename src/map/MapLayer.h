#pragma once

#include "map/MapMarker.h"
#include "map/MapPolygon.h"
#include "map/MapPolyline.h"

#include <QList>

// One layer of shapes above the tiles: polygons first, then lines, then markers.
struct MapLayer {
    QList<MapPolygon> polygons;
    QList<MapPolyline> polylines;
    QList<MapMarker> markers;
};

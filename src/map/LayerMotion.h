#pragma once

#include "map/MapLayer.h"

// Whether a layer set again would look the same on screen: the same shapes
// with the same styles, the same marker pictures, and no point moved by as
// much as the given distance in pixels at the zoom. The view keeps what it
// shows for such a layer, so a satellite crawling across the world map costs
// no repaint until it has moved far enough to show.
class LayerMotion
{
public:
    LayerMotion() = delete;

    static bool movedLessThan(const MapLayer& shown, const MapLayer& next, double zoom, double pixels);
    // The same for places alone, before any layer is made from them: as
    // many, in the same order, none moved by as much as `pixels`.
    static bool placesMovedLessThan(const QList<GeoPoint>& shown, const QList<GeoPoint>& next, double zoom,
                                    double pixels);
};

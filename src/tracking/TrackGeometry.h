#pragma once

#include "geo/GeoPoint.h"
#include "n2yo/GroundTrack.h"

#include <QList>
#include <QRgb>

#include <optional>

using GeoPolyline = QList<GeoPoint>;

// The lines the map draws for the selected satellite and the pin, in
// geographic coordinates; the view projects them.
class TrackGeometry
{
public:
    TrackGeometry() = delete;

    // A new piece starts wherever consecutive longitudes differ by more
    // than 180 degrees, so no segment streaks across the whole map.
    static QList<GeoPolyline> splitTrackAtDateLine(const QList<GeoPoint>& points);
    // Pieces of three points or fewer are slivers at the date line, dropped.
    static QList<GeoPolyline> groundTrackPolylines(const GroundTrack& track);

    // Shaft and two wings, a quarter of the way from the device toward the
    // satellite the short way round; empty when the points are not finite,
    // the arrow would be shorter than 0.0001 degree, or a point leaves the
    // map.
    static QList<GeoPolyline> directionalArrow(GeoPoint device, GeoPoint satellite);
    static QRgb arrowColor(double elevation);

    struct PinDistance {
        double kilometres = 0.0;
        QList<GeoPolyline> line;  // empty or one two-point line
    };
    static PinDistance pinDistance(std::optional<GeoPoint> device, std::optional<GeoPoint> pin);
};

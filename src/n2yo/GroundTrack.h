#pragma once

#include "geo/GeoPoint.h"

#include <QList>

struct GroundTrackPoint {
    GeoPoint position;

    friend bool operator==(const GroundTrackPoint&, const GroundTrackPoint&) = default;
};

// The path of the selected satellite over the next 90 minutes, thinned for
// drawing; longitudes as the service gives them.
struct GroundTrack {
    QList<GroundTrackPoint> points;
};

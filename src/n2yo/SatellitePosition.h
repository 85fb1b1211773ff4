#pragma once

#include "geo/GeoPoint.h"

#include <QDateTime>
#include <QString>

// One live sample of one satellite, as the map draws it.
struct SatellitePosition {
    QString satelliteName;
    GeoPoint position;             // sub-satellite point; longitude within -180 … 180
    double altitude = 0.0;         // km; 408 when the service's value is out of 0 … 2000
    QDateTime timestamp;           // the service's whole Unix second
    double velocity = 0.0;         // km/s over the ground, or the circular orbital speed
    double footprintRadius = 0.0;  // degrees of arc
};

#pragma once

#include "geo/GeoPoint.h"
#include "map/MapMarker.h"

#include <QColor>
#include <QString>

// A locator written in its cell of the grid overlay.
struct GridLabel {
    static constexpr double width = 80.0;
    static constexpr double height = 20.0;

    GeoPoint position;
    QString text;
    QColor color;
    int size = 12;

    // The label as the map draws it: the locator centred in bold on a light
    // pill edged in its own colour.
    MapMarker toMarker() const;
};

#pragma once

#include "geo/GeoPoint.h"

#include <QStringView>

#include <optional>

// The strict reader of the operator's station for pass requests: every
// character of a locator is checked, so a typing slip is refused rather than
// silently moving the station.
class GridConverter
{
public:
    GridConverter() = delete;

    // A locator (see gridToLatLon) or, when the text holds a comma, a
    // "latitude,longitude" pair. Nothing for anything it cannot read.
    static std::optional<GeoPoint> parseLocation(QStringView text);

    // A locator of 2, 4, 6, 8 or 10 characters in either case, surrounding
    // blanks ignored, to the centre of its smallest cell. Nothing for any
    // other length or any character outside its level's range.
    static std::optional<GeoPoint> gridToLatLon(QStringView text);
};

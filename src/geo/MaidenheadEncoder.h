#pragma once

#include "geo/GeoPoint.h"

#include <QString>
#include <QStringView>

// Coordinates to a locator, as the map labels its grid, its centre and the
// details panel.
class MaidenheadEncoder
{
public:
    MaidenheadEncoder() = delete;

    static constexpr QStringView invalidResult = u"INVALID";
    static constexpr QStringView errorResult = u"ERROR";

    // 2 characters for a precision up to 2, 4 up to 4, 6 up to 6, else 8.
    // Field letters are upper case and subsquare letters lower case
    // ("JN58td25"). A point on the north pole or the 180th meridian belongs
    // to the last cell. invalidResult for a non-finite or out-of-range
    // point; errorResult when a cell index cannot be represented.
    static QString _latLngToMaidenhead(GeoPoint point, int precision);
};

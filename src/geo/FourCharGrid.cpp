#include "geo/FourCharGrid.h"

#include "geo/GeoError.h"
#include "geo/GreatCircle.h"

#include <QString>

namespace {

int squareDigit(QChar c, QStringView text)
{
    if (c < u'0' || c > u'9')
        throw GeoError("Invalid grid square digit in " + text.toString().toStdString());
    return c.unicode() - u'0';
}

}  // namespace

GeoPoint FourCharGrid::_gridToLatLon(QStringView text)
{
    // Surrounding blanks never move a locator in the other readers either.
    text = text.trimmed();
    if (text.size() < 4)
        return {0.0, 0.0};
    const QString field = text.first(2).toString().toUpper();
    const int lonDigit = squareDigit(text[2], text);
    const int latDigit = squareDigit(text[3], text);
    return {
        (field[1].unicode() - 65) * 10.0 - 90.0 + latDigit + 0.5,
        (field[0].unicode() - 65) * 20.0 - 180.0 + lonDigit * 2 + 1.0,
    };
}

double FourCharGrid::_calculateGridDistance(QStringView fromGrid, QStringView toGrid)
{
    // The haversine without the date-line wrap, as the squares' own formula
    // has it, gives the same value: the wrap changes the longitude difference
    // by 360 degrees, which sin^2 of its half does not see.
    return GreatCircle::calculateDistanceWithDateLine(_gridToLatLon(fromGrid), _gridToLatLon(toGrid));
}

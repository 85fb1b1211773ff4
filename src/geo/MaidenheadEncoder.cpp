#include "geo/MaidenheadEncoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// floor(value) as an int, or nothing when it does not fit one; converting
// such a value would be undefined.
std::optional<int> floorToInt(double value)
{
    const double floored = std::floor(value);
    if (!(floored >= std::numeric_limits<int>::min() && floored <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(floored);
}

QChar symbol(char16_t first, int index, int count)
{
    return QChar(char16_t(first + std::clamp(index, 0, count - 1)));
}

}  // namespace

QString MaidenheadEncoder::_latLngToMaidenhead(GeoPoint point, int precision)
{
    if (!point.isInRange())
        return invalidResult.toString();

    QString locator;
    locator.reserve(8);
    double lonRest = point.longitude + 180.0;
    double latRest = point.latitude + 90.0;

    // The remainders subtract the unclamped index, so the 180th meridian and
    // the pole continue into the first square and subsquare of the last
    // field (R0a): the clamp only keeps each symbol inside its alphabet.
    const std::optional<int> fieldLon = floorToInt(lonRest / 20.0);
    const std::optional<int> fieldLat = floorToInt(latRest / 10.0);
    if (!fieldLon || !fieldLat)
        return errorResult.toString();
    locator += symbol(u'A', *fieldLon, 18);
    locator += symbol(u'A', *fieldLat, 18);
    if (precision <= 2)
        return locator;

    lonRest -= *fieldLon * 20.0;
    latRest -= *fieldLat * 10.0;
    const std::optional<int> squareLon = floorToInt(lonRest / 2.0);
    const std::optional<int> squareLat = floorToInt(latRest / 1.0);
    if (!squareLon || !squareLat)
        return errorResult.toString();
    locator += symbol(u'0', *squareLon, 10);
    locator += symbol(u'0', *squareLat, 10);
    if (precision <= 4)
        return locator;

    lonRest -= *squareLon * 2.0;
    latRest -= *squareLat;
    const std::optional<int> subLon = floorToInt(lonRest / (1.0 / 12.0));
    const std::optional<int> subLat = floorToInt(latRest / (1.0 / 24.0));
    if (!subLon || !subLat)
        return errorResult.toString();
    locator += symbol(u'a', *subLon, 24);
    locator += symbol(u'a', *subLat, 24);
    if (precision <= 6)
        return locator;

    lonRest -= *subLon / 12.0;
    latRest -= *subLat / 24.0;
    const std::optional<int> extLon = floorToInt(lonRest / (1.0 / 120.0));
    const std::optional<int> extLat = floorToInt(latRest / (1.0 / 240.0));
    if (!extLon || !extLat)
        return errorResult.toString();
    locator += symbol(u'0', *extLon, 10);
    locator += symbol(u'0', *extLat, 10);
    return locator;
}

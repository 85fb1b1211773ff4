/*
 * Reads strict Maidenhead locators and coordinate texts. parseLocation sends text containing a
 * comma to CoordinateText::parsePair and any other text to gridToLatLon. gridToLatLon checks each
 * character pair against its level's symbol range and returns the centre of the named cell.
 */
#include "geo/GridConverter.h"

#include "geo/CoordinateText.h"
#include "geo/MaidenheadLevels.h"

#include <QString>

std::optional<GeoPoint> GridConverter::parseLocation(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringView trimmed = text.trimmed();
    if (!trimmed.contains(u','))
        return gridToLatLon(trimmed);
    return CoordinateText::parsePair(trimmed);
}

std::optional<GeoPoint> GridConverter::gridToLatLon(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString locator = text.toString().toUpper().trimmed();
    const qsizetype length = locator.size();
    // Only whole pairs of one to five levels pass, that is lengths 2, 4, 6, 8 or 10.
    if (length % 2 != 0 || length < 2 || length > 10)
        return std::nullopt;

    // Starts at the south-west corner of the world and adds each level's offset in turn.
    GeoPoint point{-90.0, -180.0};
    const qsizetype levelCount = length / 2;
    for (qsizetype n = 0; n < levelCount; ++n) {
        const MaidenheadLevel& level = maidenheadLevels[n];
        const int lonIndex = locator[2 * n].unicode() - level.firstSymbol;
        const int latIndex = locator[2 * n + 1].unicode() - level.firstSymbol;
        // Every character must fall within its level's symbols; one outside refuses the whole
        // locator instead of shifting the point.
        if (lonIndex < 0 || lonIndex >= level.symbolCount || latIndex < 0 || latIndex >= level.symbolCount)
            return std::nullopt;
        point.longitude += level.longitudeOffset(lonIndex);
        point.latitude += level.latitudeOffset(latIndex);
    }
    // Adding half of the last level's cell moves the corner to the centre.
    const MaidenheadLevel& smallest = maidenheadLevels[levelCount - 1];
    point.longitude += smallest.halfWidth();
    point.latitude += smallest.halfHeight();

    if (!point.isInRange())
        return std::nullopt;
    return point;
}

#pragma once

#include "geo/GeoPoint.h"

#include <QList>
#include <QStringView>

#include <optional>

// The forgiving reader of locators and coordinates used by the map, the
// position fetcher and the grid hunters, the longitude-continuity rule for
// live samples, and the outlines of footprints and coverage circles.
class CoordinateUtils
{
public:
    CoordinateUtils() = delete;

    // Points in every outline: one per 1/12 degree of bearing, 0 to 360
    // inclusive, so the last repeats the first and the ring is closed.
    static constexpr int boundaryPointCount = 4321;

    // A "latitude,longitude" pair in range; anything else, including a pair
    // with bad numbers, is read by maidenheadToLatLng.
    static std::optional<GeoPoint> parseGridOrCoordinates(QStringView text);

    // Lax locator reading: characters are not checked one by one and only
    // the first eight count. Lengths 2, 4, 6 and 8 give the centre of the
    // cell; other lengths give the south-west corner of the last complete
    // level. Only a result outside the Earth's range is refused, which is how
    // a character far from its level's range shows.
    static std::optional<GeoPoint> maidenheadToLatLng(QStringView text);

    // The longitude to report for a new sample, always within -180 ... 180:
    // the new one, clamped; for a non-finite new one the previous (clamped),
    // or 0.0 when there is no finite previous.
    static double normalizeLongitude(std::optional<double> previousLongitude, double newLongitude);

    // The radio horizon of a satellite altitudeKm above subSatellitePoint.
    static QList<GeoPoint> generateSatelliteFootprint(GeoPoint subSatellitePoint, double altitudeKm);

    // The circle of points radiusMeters from centre on a sphere of the
    // equatorial radius, by increasing bearing from north. Longitudes are not
    // wrapped, so an outline over the date line stays one continuous ring.
    static QList<GeoPoint> generateGeodesicBoundary(GeoPoint centre, double radiusMeters);
};

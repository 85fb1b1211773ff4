#include "geo/CoordinateUtils.h"

#include "geo/CoordinateText.h"
#include "geo/FastAtan2.h"
#include "geo/GeoConstants.h"
#include "geo/MaidenheadLevels.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

using namespace GeoConstants;

namespace {

// The lax reader knows the first four levels only.
constexpr qsizetype laxLevelCount = 4;

// Bearings 0 ... 180 degrees; the outline is symmetric about the centre's
// meridian, so the other half mirrors these.
constexpr int halfBoundaryCount = (CoordinateUtils::boundaryPointCount + 1) / 2;

struct BearingTable {
    std::array<double, halfBoundaryCount> cosines;
    std::array<double, halfBoundaryCount> sines;
};

const BearingTable& bearingTable()
{
    static const BearingTable table = [] {
        BearingTable t;
        for (int i = 0; i < halfBoundaryCount; ++i) {
            const double bearing = toRadians(i / 12.0);
            t.cosines[i] = std::cos(bearing);
            t.sines[i] = std::sin(bearing);
        }
        return t;
    }();
    return table;
}

// Sines and cosines of the centre's latitude and of the angular radius,
// taken once per circle.
struct CircleTerms {
    double sinLat;
    double cosLat;
    double sinDist;
    double cosDist;
};

// Latitude and longitude offset (radians) of the points at bearings 0 ...
// 180. The loop is free of branches and library calls so that it vectorises;
// asin(s) is taken as atan2(s, sqrt(1 - s^2)), which also turns a sine
// rounded just past 1 into 90 degrees instead of NaN. A second build for
// AVX processors runs twice the lanes.
__attribute__((target_clones("avx", "default"))) void
computeHalfRing(const BearingTable& bearings, const CircleTerms& terms, double* latitudes, double* longitudeOffsets)
{
    const double northTerm = terms.sinLat * terms.cosDist;
    const double bearingTerm = terms.cosLat * terms.sinDist;
    const double eastTerm = terms.sinDist * terms.cosLat;
    for (int i = 0; i < halfBoundaryCount; ++i) {
        const double sinPointLat = northTerm + bearingTerm * bearings.cosines[i];
        const double cosSquared = (1.0 - sinPointLat) * (1.0 + sinPointLat);
        const double cosPointLat = std::sqrt(cosSquared < 0.0 ? 0.0 : cosSquared);
        latitudes[i] = fastAtan2(sinPointLat, cosPointLat);
        longitudeOffsets[i] = fastAtan2(bearings.sines[i] * eastTerm, terms.cosDist - terms.sinLat * sinPointLat);
    }
}

}  // namespace

std::optional<GeoPoint> CoordinateUtils::parseGridOrCoordinates(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.contains(u',')) {
        if (const std::optional<GeoPoint> pair = CoordinateText::parsePair(trimmed))
            return pair;
    }
    return maidenheadToLatLng(trimmed);
}

std::optional<GeoPoint> CoordinateUtils::maidenheadToLatLng(QStringView text)
{
    const QString locator = text.toString().toUpper().trimmed();
    const qsizetype length = locator.size();
    if (length < 2)
        return std::nullopt;

    GeoPoint point{-90.0, -180.0};
    const qsizetype levelCount = std::min(length / 2, laxLevelCount);
    for (qsizetype n = 0; n < levelCount; ++n) {
        const MaidenheadLevel& level = maidenheadLevels[n];
        point.longitude += level.longitudeOffset(locator[2 * n].unicode() - level.firstSymbol);
        point.latitude += level.latitudeOffset(locator[2 * n + 1].unicode() - level.firstSymbol);
    }
    if (length % 2 == 0 && length <= 2 * laxLevelCount) {
        const MaidenheadLevel& smallest = maidenheadLevels[levelCount - 1];
        point.longitude += smallest.halfWidth();
        point.latitude += smallest.halfHeight();
    }

    if (!point.isInRange())
        return std::nullopt;
    return point;
}

double CoordinateUtils::normalizeLongitude(std::optional<double> previousLongitude, double newLongitude)
{
    // The result is always a finite longitude on the map, whatever the
    // caller carried over.
    if (!std::isfinite(newLongitude))
        return previousLongitude && std::isfinite(*previousLongitude) ? std::clamp(*previousLongitude, -180.0, 180.0)
                                                                      : 0.0;
    // A jump of more than 300 degrees from the previous longitude is a
    // date-line crossing between two samples (179.9 then -179.9). The new
    // value is the true position; the map splits the crossing when it draws,
    // so no comparison with the previous value is needed here.
    return std::clamp(newLongitude, -180.0, 180.0);
}

QList<GeoPoint> CoordinateUtils::generateSatelliteFootprint(GeoPoint subSatellitePoint, double altitudeKm)
{
    const double halfAngle = std::acos(equatorialEarthRadiusKm / (equatorialEarthRadiusKm + altitudeKm));
    const double groundRadiusKm = halfAngle * equatorialEarthRadiusKm;
    return generateGeodesicBoundary(subSatellitePoint, groundRadiusKm * 1000.0);
}

QList<GeoPoint> CoordinateUtils::generateGeodesicBoundary(GeoPoint centre, double radiusMeters)
{
    const double latitude = toRadians(centre.latitude);
    const double longitude = toRadians(centre.longitude);
    const double distance = radiusMeters / equatorialEarthRadiusM;
    const CircleTerms terms{std::sin(latitude), std::cos(latitude), std::sin(distance), std::cos(distance)};

    std::array<double, halfBoundaryCount> latitudes;
    std::array<double, halfBoundaryCount> longitudeOffsets;
    computeHalfRing(bearingTable(), terms, latitudes.data(), longitudeOffsets.data());

    QList<GeoPoint> ring(boundaryPointCount);
    GeoPoint* points = ring.data();
    constexpr int last = boundaryPointCount - 1;
    for (int i = 0; i < halfBoundaryCount; ++i)
        points[i] = {toDegrees(latitudes[i]), toDegrees(longitude + longitudeOffsets[i])};
    // Bearing 360 - b has the same latitude and the opposite longitude offset.
    for (int i = 1; i < halfBoundaryCount - 1; ++i)
        points[last - i] = {toDegrees(latitudes[i]), toDegrees(longitude - longitudeOffsets[i])};
    points[last] = points[0];
    return ring;
}

/*
 * Builds geographic polylines for the map. A ground track is split where it crosses the date line
 * and slivers are dropped. An arrow points a quarter of the way from device to satellite. A line
 * and distance join device and pin. Empty results stand for nothing to draw.
 */
#include "tracking/TrackGeometry.h"

#include "geo/GreatCircle.h"
#include "kit/SatelliteShades.h"

#include <cmath>

QList<GeoPolyline> TrackGeometry::splitTrackAtDateLine(const QList<GeoPoint>& points)
{
    QList<GeoPolyline> pieces;
    GeoPolyline current;
    for (const GeoPoint& point : points) {
        // Example: longitudes 179 then -179 differ by 358, so -179 starts a new piece.
        if (!current.isEmpty() && std::abs(point.longitude - current.last().longitude) > 180.0) {
            pieces << current;
            current = {};
        }
        current << point;
    }
    if (!current.isEmpty())
        pieces << current;
    return pieces;
}

QList<GeoPolyline> TrackGeometry::groundTrackPolylines(const GroundTrack& track)
{
    QList<GeoPoint> points;
    points.reserve(track.points.size());
    for (const GroundTrackPoint& p : track.points)
        points << p.position;
    QList<GeoPolyline> kept;
    for (GeoPolyline& piece : splitTrackAtDateLine(points)) {
        if (piece.size() > 3)
            kept << std::move(piece);
    }
    return kept;
}

QList<GeoPolyline> TrackGeometry::directionalArrow(GeoPoint device, GeoPoint satellite)
{
    if (!std::isfinite(device.latitude) || !std::isfinite(device.longitude) || !std::isfinite(satellite.latitude) ||
        !std::isfinite(satellite.longitude))
        return {};
    const GeoPoint from{device.latitude, GreatCircle::wrapLongitude(device.longitude)};
    const double satelliteLongitude = GreatCircle::wrapLongitude(satellite.longitude);

    // The tip is computed in degrees, using the shortest longitude difference, so an arrow near
    // the date line points the short way.
    const GeoPoint tip{
        from.latitude + 0.25 * (satellite.latitude - from.latitude),
        GreatCircle::wrapLongitude(from.longitude + 0.25 * GreatCircle::_calculateShortestLongitudeDifference(
                                                               from.longitude, satelliteLongitude))};
    const double dLat = tip.latitude - from.latitude;
    const double dLng = GreatCircle::_calculateShortestLongitudeDifference(from.longitude, tip.longitude);
    const double length = std::sqrt(dLat * dLat + dLng * dLng);
    // Written as a negated comparison so that a NaN length also returns empty.
    if (!(length >= 0.0001))
        return {};

    // Example: device (0, 0) and satellite (40, 0) give tip (10, 0) and length 10. The head is
    // 1.5, the base is (8.5, 0), and the wings are at (8.5, 0.75) and (8.5, -0.75).
    const double head = 0.15 * length;
    const double uLat = dLat / length;
    const double uLng = dLng / length;
    const GeoPoint base{tip.latitude - uLat * head, GreatCircle::wrapLongitude(tip.longitude - uLng * head)};
    const GeoPoint wingA{base.latitude - uLng * head / 2, GreatCircle::wrapLongitude(base.longitude + uLat * head / 2)};
    const GeoPoint wingB{base.latitude + uLng * head / 2, GreatCircle::wrapLongitude(base.longitude - uLat * head / 2)};

    const QList<GeoPolyline> arrow{{from, tip}, {tip, wingA}, {tip, wingB}};
    for (const GeoPolyline& line : arrow) {
        for (const GeoPoint& p : line) {
            // Any non-finite longitude or latitude outside ±90 drops the whole arrow rather than
            // drawing part of it.
            if (!std::isfinite(p.longitude) || !(p.latitude >= -90.0 && p.latitude <= 90.0))
                return {};
        }
    }
    return arrow;
}

QRgb TrackGeometry::arrowColor(double elevation)
{
    // Above 10 degrees is green, above 0 up to 10 is orange, and 0 or below is red.
    if (elevation > 10)
        return Shade::green600;
    if (elevation > 0)
        return Shade::orange600;
    return Shade::red600;
}

TrackGeometry::PinDistance TrackGeometry::pinDistance(std::optional<GeoPoint> device, std::optional<GeoPoint> pin)
{
    if (!device || !pin)
        return {};
    const double km = GreatCircle::calculateDistanceWithDateLine(*device, *pin);
    // A non-finite distance gives the empty default, with 0 km and no line.
    if (!std::isfinite(km))
        return {};
    return {km, {{*device, *pin}}};
}

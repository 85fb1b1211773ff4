/*
 * Handles shapes at the ±180° meridian. splitPolyline cuts a line into runs at each crossing,
 * interpolating the latitude where it crosses. unwrapRing carries a running ±360° offset so
 * longitudes stay continuous, and closes a ring that winds round a pole along that pole's map
 * edge.
 */
#include "map/DateLine.h"

#include "map/MercatorProjection.h"

#include <cmath>

namespace {
bool isFinite(GeoPoint p)
{
    return std::isfinite(p.latitude) && std::isfinite(p.longitude);
}
}  // namespace

QList<QList<GeoPoint>> DateLine::splitPolyline(const QList<GeoPoint>& points)
{
    QList<QList<GeoPoint>> runs;
    QList<GeoPoint> run;
    for (const GeoPoint p : points) {
        if (!isFinite(p))
            continue;
        if (run.isEmpty()) {
            run.append(p);
            continue;
        }
        const GeoPoint previous = run.last();
        const double step = p.longitude - previous.longitude;
        // A step of more than 180° in either direction is taken as a crossing, not as a real
        // segment.
        if (std::abs(step) <= 180.0) {
            run.append(p);
            continue;
        }
        // Going east over 180 the next longitude reads as a jump down by
        // nearly 360, going west over -180 as a jump up.
        const double edge = step < 0 ? 180.0 : -180.0;
        const double unwrapped = p.longitude + (step < 0 ? 360.0 : -360.0);
        // Example: from 170 to -170 the step is -340, so the edge is 180 and the unwrapped
        // longitude 190. Then t = (180 - 170) / (190 - 170) = 0.5, and the cut lands halfway in
        // latitude.
        const double t = (edge - previous.longitude) / (unwrapped - previous.longitude);
        const double latitude = previous.latitude + t * (p.latitude - previous.latitude);
        run.append({latitude, edge});
        if (run.size() >= 2)
            runs.append(run);
        // The next run begins at the same latitude on the opposite edge, followed by the current
        // point.
        run = {{latitude, -edge}, p};
    }
    if (run.size() >= 2)
        runs.append(run);
    return runs;
}

QList<GeoPoint> DateLine::unwrapRing(const QList<GeoPoint>& points)
{
    QList<GeoPoint> ring;
    double offset = 0.0;
    double latitudeSum = 0.0;
    for (const GeoPoint p : points) {
        if (!isFinite(p))
            continue;
        if (!ring.isEmpty()) {
            const double step = p.longitude + offset - ring.last().longitude;
            // The offset accumulates, so a ring that crosses and comes back returns to offset 0.
            if (step > 180.0)
                offset -= 360.0;
            else if (step < -180.0)
                offset += 360.0;
        }
        ring.append({p.latitude, p.longitude + offset});
        latitudeSum += p.latitude;
    }
    if (ring.size() < 3)
        return ring;
    // Ends more than 180° apart mean the ring went once round a pole. The sign of the summed
    // latitudes picks which pole.
    if (std::abs(ring.last().longitude - ring.first().longitude) > 180.0) {
        const double pole = latitudeSum >= 0 ? MercatorProjection::maxLatitude : -MercatorProjection::maxLatitude;
        ring.append({pole, ring.last().longitude});
        ring.append({pole, ring.first().longitude});
    }
    return ring;
}

/*
 * Reads typed text into a place and picks the view that frames it. read() separates empty text,
 * which is ignored, from text that names no place. frame() centres on the target alone, or between
 * it and the device at a zoom from zoomForSpan.
 */
#include "map/LocatorJump.h"

#include "geo/CoordinateUtils.h"
#include "geo/GreatCircle.h"

#include <algorithm>
#include <array>
#include <utility>

LocatorJump::Reading LocatorJump::read(QStringView text)
{
    if (text.isEmpty())
        return Ignored{};
    const QStringView trimmed = text.trimmed();
    // Blanks only are rejected, unlike empty text.
    if (trimmed.isEmpty())
        return Rejected{};
    if (trimmed.size() > maxTextLength)
        return Rejected{};
    if (const std::optional<GeoPoint> point = CoordinateUtils::parseGridOrCoordinates(trimmed))
        return *point;
    return Rejected{};
}

LocatorJump::View LocatorJump::frame(GeoPoint target, std::optional<GeoPoint> device, double currentZoom)
{
    if (!device)
        return {target, std::max(currentZoom, 8.0)};
    const GeoPoint center{(device->latitude + target.latitude) / 2, (device->longitude + target.longitude) / 2};
    // The factor 1.4 leaves room around both points.
    const double span = GreatCircle::calculateDistanceWithDateLine(*device, target) * 1.4;
    return {center, zoomForSpan(span)};
}

double LocatorJump::zoomForSpan(double spanKm)
{
    // Span above the first figure: the second.
    static constexpr std::array<std::pair<double, double>, 16> steps{{
        {15000, 1.5},
        {12000, 2.0},
        {8000, 2.5},
        {6000, 3.0},
        {4000, 3.5},
        {3000, 4.0},
        {2000, 4.5},
        {1500, 5.0},
        {1000, 5.5},
        {800, 6.0},
        {600, 6.5},
        {400, 7.0},
        {200, 7.5},
        {100, 8.0},
        {50, 9.0},
        {25, 10.0},
    }};
    // Thresholds descend, so the first one exceeded wins: 700 km passes 800, stops at 600 and
    // gives 6.5.
    for (const auto& [above, zoom] : steps) {
        if (spanKm > above)
            return zoom;
    }
    // Spans of 25 km or less.
    return 11.0;
}

/*
 * Computes the polar sky chart's geometry: screen points for an azimuth and elevation, the
 * culmination azimuth of a pass, the colour of its elevation label and arrow heads. Inputs are
 * degrees, and the helpers convert to radians for the trigonometry.
 */
#include "passes/SkyChart.h"

#include "kit/Shades.h"

#include "n2yo/PassReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

QPointF unit(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

QPointF SkyChart::pointAt(const QPointF& centre, double radius, double azimuth)
{
    // Subtracting 90 turns compass azimuth into screen angle. Azimuth 0 gives (0, −1), straight
    // up, and 90 gives (1, 0), to the right, so azimuth runs clockwise on screen.
    return centre + radius * unit(radians(azimuth - 90.0));
}

double SkyChart::radiusForElevation(double horizonRadius, double elevation)
{
    // For example, elevation 45 on a 100-pixel horizon gives 50. An elevation of −5 clamps to 0
    // and lands on the rim.
    return (90.0 - std::clamp(elevation, 0.0, 90.0)) / 90.0 * horizonRadius;
}

double SkyChart::midArcAzimuth(double aosAzimuth, double losAzimuth)
{
    // Wrapping the difference into [−180, 180] picks the shorter way round. For AOS 350 and LOS
    // 10: 10 − 350 = −340, +360 gives 20, and the middle 360 wraps to 0 rather than 180.
    double difference = losAzimuth - aosAzimuth;
    if (difference > 180.0)
        difference -= 360.0;
    if (difference < -180.0)
        difference += 360.0;
    double middle = aosAzimuth + difference / 2.0;
    if (middle < 0.0)
        middle += 360.0;
    if (middle >= 360.0)
        middle -= 360.0;
    return middle;
}

double SkyChart::culminationAzimuth(double aosAzimuth, double losAzimuth, const std::optional<QVariantList>& samples)
{
    if (!samples || samples->isEmpty())
        return midArcAzimuth(aosAzimuth, losAzimuth);
    double azimuth = aosAzimuth;
    double best = 0.0;
    for (const PassReader::SkyPoint& point : PassReader::skyPoints(*samples)) {
        if (!point.azimuth || !point.elevation)
            continue;
        if (*point.elevation > best) {
            best = *point.elevation;
            azimuth = *point.azimuth;
        }
    }
    return azimuth;
}

QColor SkyChart::elevationLabelColor(double maxElevation)
{
    if (maxElevation >= 50)
        return QColor::fromRgba(Shade::green500);
    if (maxElevation >= 25)
        return QColor::fromRgba(Shade::blue500);
    if (maxElevation >= 10)
        return QColor::fromRgba(Shade::deepOrange500);
    return QColor::fromRgba(Shade::red500);
}

QPolygonF SkyChart::arrowTriangle(const QPointF& from, const QPointF& towards)
{
    const double angle = std::atan2(towards.y() - from.y(), towards.x() - from.x());
    const QPointF along = unit(angle);
    const QPointF base = from + 18.0 * along;
    const QPointF tip = from + 36.0 * along;
    const double quarter = std::numbers::pi / 2.0;
    return QPolygonF{tip, base + 6.0 * unit(angle + quarter), base + 6.0 * unit(angle - quarter), tip};
}

#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QVariantList>

#include <optional>

// The polar sky chart every compass draws: the horizon is the rim, the zenith
// the centre, north up and azimuth clockwise (screen y grows downwards).
class SkyChart
{
public:
    SkyChart() = delete;

    // The point at `radius` from `centre` in the direction of `azimuth` (degrees).
    static QPointF pointAt(const QPointF& centre, double radius, double azimuth);
    // Distance from the centre of an elevation: the horizon at `horizonRadius`,
    // the zenith at 0. The elevation is clamped to [0, 90].
    static double radiusForElevation(double horizonRadius, double elevation);

    // Middle of the shorter arc from AOS to LOS, in [0, 360).
    static double midArcAzimuth(double aosAzimuth, double losAzimuth);
    // Where the pass culminates: without samples the middle of the shorter
    // arc; otherwise the azimuth of the first sample of the highest elevation
    // above 0, or the AOS azimuth when none rises. Samples that are not
    // [azimuth, elevation, …] number lists are skipped.
    static double culminationAzimuth(double aosAzimuth, double losAzimuth, const std::optional<QVariantList>& samples);

    // Colour of the maximum-elevation label: green from 50°, blue from 25°,
    // deep orange from 10°, red below.
    static QColor elevationLabelColor(double maxElevation);

    // A fixed-size arrow head from `from` pointing towards `towards`: base
    // 18 px out, tip 36 px out, 12 px wide; tip first, closed.
    static QPolygonF arrowTriangle(const QPointF& from, const QPointF& towards);
};

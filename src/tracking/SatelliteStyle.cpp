/*
 * Turns a satellite's name and the map zoom into drawing choices. A palette colour is picked by a
 * run-stable hash of the name. The label is the name's bracketed part, with altitude and speed
 * added when zoomed in. Marker, text and border sizes step with the zoom. Every method is static
 * and keeps no state.
 */
#include "tracking/SatelliteStyle.h"

#include "kit/SatelliteShades.h"

#include <cmath>

quint32 SatelliteStyle::nameHash(QStringView name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QRgb SatelliteStyle::color(QStringView name)
{
    // The hash modulo the palette size picks the entry, so a name keeps its colour across runs,
    // though two names may share one.
    return Shade::satelliteColors[nameHash(name) % Shade::satelliteColors.size()];
}

QString SatelliteStyle::shortName(const QString& name)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open < 0)
        return name;
    // The ")" is searched for only after the "(", so "(ISS" or ")x(" returns the whole name, while
    // "()" returns an empty string.
    const qsizetype close = name.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return name;
    return name.mid(open + 1, close - open - 1);
}

int SatelliteStyle::markerDiameter(double zoom)
{
    // Steps of 4 px for every 2 zoom levels: zoom 5 gives 20, and anything below 2, negative
    // included, gives 12.
    if (zoom >= 10)
        return 32;
    if (zoom >= 8)
        return 28;
    if (zoom >= 6)
        return 24;
    if (zoom >= 4)
        return 20;
    if (zoom >= 2)
        return 16;
    return 12;
}

int SatelliteStyle::labelTextSize(double zoom)
{
    if (zoom >= 10)
        return 12;
    if (zoom >= 8)
        return 11;
    if (zoom >= 6)
        return 10;
    if (zoom >= 4)
        return 9;
    if (zoom >= 2)
        return 8;
    return 7;
}

double SatelliteStyle::footprintBorderWidth(double zoom)
{
    if (zoom < 3)
        return 0.1;
    if (zoom < 5)
        return 0.3;
    return 0.5;
}

QStringList SatelliteStyle::labelLines(const SatellitePosition& position, double zoom)
{
    QStringList lines{shortName(position.satelliteName)};
    if (zoom < detailZoom)
        return lines;
    if (std::isfinite(position.altitude))
        lines << QString::number(position.altitude, 'f', 0) + QStringLiteral("km");
    if (std::isfinite(position.velocity))
        lines << QString::number(position.velocity, 'f', 1) + QStringLiteral("km/s");
    return lines;
}

#pragma once

#include "n2yo/SatellitePosition.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

// How a tracked satellite looks on the map: its colour, the name on its
// label, and the sizes that follow the zoom.
class SatelliteStyle
{
public:
    SatelliteStyle() = delete;

    // FNV-1a over the UTF-16 code units: fixed across runs and builds, unlike
    // qHash, which is seeded per process, so a satellite keeps its colour
    // after a restart.
    static quint32 nameHash(QStringView name);
    static QRgb color(QStringView name);

    // The text inside the first parentheses when the name has both "(" and
    // ")", else the whole name.
    static QString shortName(const QString& name);

    static int markerDiameter(double zoom);
    static int labelTextSize(double zoom);
    static double footprintBorderWidth(double zoom);
    // Closer in, altitude and speed join the name; values that are not
    // finite are left out rather than shown as "nan".
    static QStringList labelLines(const SatellitePosition& position, double zoom);

    static constexpr double detailZoom = 4.0;
};

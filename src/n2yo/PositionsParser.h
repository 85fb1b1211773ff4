#pragma once

#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// N2YO's positions answer read as live samples or as a ground track. Kept
// apart from the network code so that it can be tested and fuzzed on its own.
class PositionsParser
{
public:
    static constexpr double defaultAltitude = 408.0;

    // Samples of one positions answer, and the reference longitude after them.
    struct Parsed {
        QList<SatellitePosition> samples;
        std::optional<double> referenceLongitude;
    };

    // The accepted samples, with the longitude continuity rule starting from
    // referenceLongitude. An answer that is not an object with a non-empty
    // `positions` list gives none.
    static Parsed parsePositions(const QByteArray& body, const QString& satelliteName,
                                 std::optional<double> referenceLongitude);
    // The points of a ground-track answer, thinned to every 10th above 100;
    // no value for an answer that is not an object with a `positions` list.
    static std::optional<GroundTrack> parseGroundTrack(const QByteArray& body);

    // Circular orbital speed in km/s at an altitude in km.
    static double orbitalSpeed(double altitudeKm);
    // Footprint radius in degrees of arc; altitudes outside (0, 2000] count as 408 km.
    static double footprintRadius(double altitudeKm);
};

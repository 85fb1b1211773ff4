#pragma once

#include "geo/GeoPoint.h"
#include "n2yo/SatellitePosition.h"

#include <QHash>
#include <QList>
#include <QString>

// A few minutes' look-ahead for the footprint alert: the ground track as a
// sinusoid between ± the inclination, one period per orbit, from the latest
// samples. Good enough to warn, not to point an antenna. Process-wide, like
// the fetcher whose samples it is fed.
//
// Samples are kept per satellite: the tracking loop feeds every enabled
// satellite in turn, and a velocity taken across three different satellites
// would point anywhere.
class ISSTrajectoryPredictor
{
public:
    ISSTrajectoryPredictor() = delete;

    static constexpr int maxPositions = 10;

    struct VelocityVector {
        double speed = 7.67;     // km/s
        double latChange = 0.0;  // degrees per second
        double lngChange = 0.1;  // degrees per second
    };

    // A sample of the same whole second as the satellite's newest replaces
    // it: the loop hands the selected satellite's sample in twice per update,
    // and two samples a zero interval apart would leave only the defaults.
    static void addPosition(const SatellitePosition& position);
    // From the satellite's last three samples; the defaults above with fewer,
    // or when two of them share a whole second.
    static VelocityVector calculateVelocityVector(const QString& satelliteName);
    static GeoPoint predictPosition(const SatellitePosition& sample, int secondsAhead);
    static void clear();
    static QList<SatellitePosition> recentPositions(const QString& satelliteName)
    {
        return _recentPositions.value(satelliteName);
    }

private:
    static QHash<QString, QList<SatellitePosition>> _recentPositions;
};

#pragma once

#include "geo/GeoPoint.h"
#include "n2yo/SatellitePosition.h"

#include <QList>

// A few minutes' look-ahead for the footprint alert: the ground track as a
// sinusoid between ± the inclination, one period per orbit, from the latest
// samples. Good enough to warn, not to point an antenna. Process-wide, like
// the fetcher whose samples it is fed.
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

    static void addPosition(const SatellitePosition& position);
    // From the last three samples; the defaults above with fewer, or when two
    // of them share a whole second.
    static VelocityVector calculateVelocityVector();
    static GeoPoint predictPosition(const SatellitePosition& sample, int secondsAhead);
    static void clear();
    static const QList<SatellitePosition>& recentPositions() { return _recentPositions; }

private:
    static QList<SatellitePosition> _recentPositions;
};

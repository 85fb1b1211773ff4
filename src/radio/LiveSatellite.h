#pragma once

#include "orbit/Geodetic.h"
#include "orbit/LookAngle.h"
#include "orbit/Sgp4Propagator.h"
#include "orbit/Station.h"
#include "radio/RotatorPlanner.h"

#include <QList>

#include <optional>

// One satellite seen from one station, computed from its element set at any
// moment: what the live pass view shows and the radio and rotator follow.
class LiveSatellite
{
public:
    struct State {
        LookAngle look;
        Geodetic subPoint;            // altitudeKm: the satellite's height
        double speedKmPerSecond = 0;  // in the earth-fixed frame
    };

    LiveSatellite(const TwoLineElements& elements, const Geodetic& station);

    // None where the model fails (a decayed orbit).
    std::optional<State> at(double unixMilliseconds) const;
    // The satellite's directions from `fromMs` to `toMs`, one every `stepMs`
    // and the last at `toMs`: a pass's path for the sky chart and the rotator.
    QList<Direction> path(double fromMs, double toMs, double stepMs) const;

    const Sgp4Propagator& propagator() const { return _propagator; }
    const Station& station() const { return _station; }

private:
    Sgp4Propagator _propagator;
    Station _station;
};

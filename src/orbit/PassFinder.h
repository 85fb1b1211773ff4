#pragma once

#include "orbit/EarthFixedState.h"
#include "orbit/LookAngle.h"
#include "orbit/PropagationError.h"
#include "orbit/Sgp4Propagator.h"
#include "orbit/Station.h"

#include <QList>

// Passes of one satellite over one station: the times it rises above and
// sets below a minimum elevation, and the culmination between.
class PassFinder
{
public:
    struct SkyPoint {
        double unixMilliseconds = 0;
        LookAngle look;
    };
    struct Pass {
        SkyPoint rise;
        SkyPoint culmination;
        SkyPoint set;
    };
    struct Result {
        QList<Pass> passes;
        // Set when the model failed inside the span (a decayed orbit, say):
        // the passes before that time stand, the search went no further.
        PropagationError error = PropagationError::None;
        double errorUnixMilliseconds = 0;
    };

    PassFinder(const Sgp4Propagator& propagator, const Station& station);

    // Passes that rise within [from, to); a pass still up at `to` is
    // followed to its end. A pass already up at `from` is left out: its
    // rise is not in the span. `minimumElevation` in degrees, 0 or more.
    Result find(double fromUnixMilliseconds, double toUnixMilliseconds, double minimumElevation) const;

    // The look angle at a time, or the model's error.
    std::optional<LookAngle> lookAt(double unixMilliseconds, PropagationError* error = nullptr) const;

private:
    struct Sample {
        double t;  // unix ms
        double el; // degrees
    };

    // Earth-fixed state at t, or nullopt on the model's error.
    std::optional<EarthFixedState> stateAt(double t, PropagationError& error) const;
    // Milliseconds during which the satellite cannot come above the horizon.
    double waitBeforeVisible(const EarthFixedState& satellite) const;
    double elevationAt(double t, PropagationError& error) const;
    // Time where the elevation crosses `level` between a (below) and b.
    double crossing(Sample a, Sample b, double level, PropagationError& error) const;
    // Highest elevation in [a, b], the elevation being unimodal there.
    Sample highest(double a, double b, PropagationError& error) const;
    SkyPoint skyPoint(double t) const;
    // Degrees per ms the elevation can gain while below `level`.
    double elevationRateBound(double level) const;
    // Degrees per ms the elevation can lose at most, anywhere.
    double fallRateBound() const;

    const Sgp4Propagator& _propagator;
    const Station& _station;
    Vector3 _stationUnit;
    // Visibility bound: beyond this central angle the satellite is below the
    // horizon, and the angle shrinks no faster than _maxAngularRate.
    double _visibleAngle;
    double _maxAngularRate; // rad per ms
    double _step;           // ms between samples near the station
    double _speedBound;     // km/s, earth-fixed
    double _stationRadius;  // km, an upper bound
    double _perigeeBound;   // km, a lower bound
};

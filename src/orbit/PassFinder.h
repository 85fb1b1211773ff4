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

private:
    // One evaluation of the model: the elevation, the sine's rate (per ms)
    // and the state, kept so that a point reported needs no second one.
    struct Sample {
        double t = 0;    // unix ms
        double el = 0;   // degrees
        double sine = 0; // of the elevation
        double rate = 0; // of the sine, per ms
        EarthFixedState state;
    };

    // The sample at t, or nullopt on the model's error.
    std::optional<Sample> sampleAt(double t, PropagationError& error) const;
    // Milliseconds during which the satellite cannot come above the horizon.
    double waitBeforeVisible(const EarthFixedState& satellite) const;
    // A sample at or above `sineLevel` within the tolerance of where the
    // elevation crosses it between a and b, which lie on either side.
    Sample crossing(Sample a, Sample b, double sineLevel, PropagationError& error) const;
    // The highest sample between a (rising) and b (falling). Stops early
    // with the higher end once the peak provably stays below `level`.
    Sample highest(Sample a, Sample b, double level, double climb, PropagationError& error) const;
    SkyPoint skyPoint(const Sample& sample) const;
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

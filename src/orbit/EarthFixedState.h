#pragma once

#include "orbit/TemeState.h"

// Position (km) and velocity (km/s) in the frame that turns with the earth
// (Greenwich meridian, true pole; polar motion neglected, a few metres).
struct EarthFixedState {
    Vector3 position;
    Vector3 velocity;

    // The propagator's state at `julianDate` (UTC), turned by the sidereal
    // angle; the velocity loses the frame's rotation.
    static EarthFixedState fromTeme(const TemeState& teme, double julianDate);
};

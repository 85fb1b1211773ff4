#pragma once

#include "orbit/Vector3.h"

// Position (km) and velocity (km/s) in the true-equator, mean-equinox frame
// the propagator works in.
struct TemeState {
    Vector3 position;
    Vector3 velocity;
};

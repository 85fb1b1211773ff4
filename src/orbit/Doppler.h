#pragma once

// Frequencies to set on the radio for a satellite moving at a range rate
// (km/s, positive while it recedes). The downlink arrives at f(1 - rr/c):
// lower while the satellite recedes, higher while it approaches. The uplink
// must be sent at f(1 + rr/c) so that it arrives at f. First order in rr/c,
// which errs by under 1e-9 of f at orbital speeds.
class Doppler
{
public:
    Doppler() = delete;

    static constexpr double speedOfLightKmPerSecond = 299792.458;

    static double downlink(double frequency, double rangeRateKmPerSecond);
    static double uplink(double frequency, double rangeRateKmPerSecond);
};

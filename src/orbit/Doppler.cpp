/*
 * Scales a frequency by 1 ∓ rangeRate/c; the frequency's unit passes through unchanged.
 */
#include "orbit/Doppler.h"

double Doppler::downlink(double frequency, double rangeRate)
{
    return frequency * (1 - rangeRate / speedOfLightKmPerSecond);
}

double Doppler::uplink(double frequency, double rangeRate)
{
    return frequency * (1 + rangeRate / speedOfLightKmPerSecond);
}

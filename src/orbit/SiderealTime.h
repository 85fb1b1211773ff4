#pragma once

// Greenwich mean sidereal time after the IAU 1982 model, the angle that
// turns the propagator's frame into the earth-fixed one. UTC stands in for
// UT1: the difference (under a second) moves a satellite by under 0.5 km at
// the ground, far inside what a pass prediction shows.
class SiderealTime
{
public:
    SiderealTime() = delete;

    static double julianDateFromUnixMilliseconds(double unixMilliseconds);
    // Radians, 0 <= g < 2pi.
    static double greenwichMean(double julianDate);
};

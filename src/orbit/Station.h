#pragma once

#include "orbit/EarthFixedState.h"
#include "orbit/Geodetic.h"
#include "orbit/LookAngle.h"

// A ground station on the WGS-84 ellipsoid, with its local horizon frame
// computed once so that look angles cost a few multiplications.
class Station
{
public:
    explicit Station(const Geodetic& place);

    const Geodetic& place() const { return _place; }
    LookAngle look(const EarthFixedState& satellite) const;
    // Elevation only (degrees), for searches that need nothing else.
    double elevation(const Vector3& satelliteEarthFixed) const;

    // The sine of the elevation and its rate of change (per second). Unlike
    // the angle's own rate, the sine's is smooth through a zenith, so root
    // searches on it converge there too.
    struct ElevationSine {
        double value = 0;
        double rate = 0;
    };
    ElevationSine elevationSine(const EarthFixedState& satellite) const;

private:
    Geodetic _place;
    Vector3 _position;
    Vector3 _east;
    Vector3 _north;
    Vector3 _up;
};

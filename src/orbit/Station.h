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

private:
    Geodetic _place;
    Vector3 _position;
    Vector3 _east;
    Vector3 _north;
    Vector3 _up;
};

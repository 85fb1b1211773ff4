#include "orbit/EarthFixedState.h"

#include "orbit/SiderealTime.h"

#include <cmath>

namespace {
// The earth's rotation rate, rad/s (the sidereal day of the IAU-82 model).
constexpr double earthRotation = 7.292115146706979e-5;
} // namespace

EarthFixedState EarthFixedState::fromTeme(const TemeState& teme, double julianDate)
{
    const double g = SiderealTime::greenwichMean(julianDate);
    const double c = std::cos(g);
    const double s = std::sin(g);
    const Vector3& r = teme.position;
    const Vector3& v = teme.velocity;
    EarthFixedState out;
    out.position = {c * r.x + s * r.y, -s * r.x + c * r.y, r.z};
    const Vector3 turned{c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
    // v_fixed = R v - w x r_fixed with w along +z.
    out.velocity = {turned.x + earthRotation * out.position.y, turned.y - earthRotation * out.position.x, turned.z};
    return out;
}

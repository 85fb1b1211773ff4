#include "orbit/PassFinder.h"

#include "orbit/EarthFixedState.h"
#include "orbit/SiderealTime.h"
#include "orbit/Wgs72.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degrees = pi / 180;
constexpr double earthRotation = 7.292115146706979e-5; // rad/s
constexpr double polarRadiusKm = 6356.752;
// Crossings to 50 ms (the records keep whole seconds); culminations to
// 50 ms, close enough for 0.01 degrees even at a zenith.
constexpr double crossingTolerance = 50;
constexpr double culminationTolerance = 50;
// The orbit's plane turns under the station with the earth, plus the
// node's drift (under 10 degrees a day); its short-period wobble stays
// well inside 0.2 degrees.
constexpr double planeTurnRate = earthRotation * 1.05 / 1000.0 + 2e-9; // rad per ms
constexpr double planeWobble = 0.2 * degrees;
// How long a pass that is up at the end of the span is followed.
constexpr double followLimit = 2 * 86400000.0;

} // namespace

PassFinder::PassFinder(const Sgp4Propagator& propagator, const Station& station)
    : _propagator(propagator), _station(station)
{
    const Vector3 s = station.place().toEarthFixed();
    _stationUnit = (1 / s.norm()) * s;

    const TwoLineElements& e = propagator.elements();
    const double n = e.meanMotionRevolutionsPerDay * 2 * pi / 86400.0; // rad/s
    const double a = std::cbrt(Wgs72::mu / (n * n));
    const double ecc = std::min(e.eccentricity, 0.999);
    // Generous on purpose: short-period terms move the radius by tens of
    // km, and a wider bound only costs a few more samples.
    const double apogee = a * (1 + ecc) * 1.02 + 50;
    const double perigee = std::max(a * (1 - ecc) * 0.98 - 50, polarRadiusKm);
    const double stationHeight = std::max(station.place().altitudeKm, 0.0);
    _visibleAngle = std::acos(polarRadiusKm / apogee) + std::acos(polarRadiusKm / (polarRadiusKm + stationHeight)) +
                    0.5 * degrees;
    const double angularMomentum = std::sqrt(Wgs72::mu * a * (1 - ecc * ecc));
    _maxAngularRate = (angularMomentum / (perigee * perigee) + earthRotation) * 1.05 / 1000.0;
    // Samples a 100th of a revolution apart (55 s for the ISS), within
    // 10 s ... 2 min: an elevation has one peak within two steps.
    const double period = 2 * pi / n * 1000.0;
    _step = std::clamp(period / 100.0, 10000.0, 120000.0);

    // How fast the elevation can climb while it is below `level`: the
    // fastest earth-fixed speed over the shortest range at that elevation.
    const double stationRadius = 6378.137 + stationHeight;
    const double speed = (angularMomentum / perigee + earthRotation * apogee) * 1.05;
    _speedBound = speed;
    _stationRadius = stationRadius;
    _perigeeBound = perigee;
}

double PassFinder::fallRateBound() const
{
    const double range = _perigeeBound - _stationRadius;
    if (range < 1)
        return std::numeric_limits<double>::infinity();
    return _speedBound / range / degrees / 1000.0;
}

double PassFinder::elevationRateBound(double level) const
{
    // Slant range at elevation `level` to a satellite at the lowest perigee.
    const double s = std::sin(level * degrees);
    const double c = std::cos(level * degrees);
    const double under = _perigeeBound * _perigeeBound - _stationRadius * _stationRadius * c * c;
    const double range = under > 0 ? std::sqrt(under) - _stationRadius * s : 0;
    if (range < 1)
        return std::numeric_limits<double>::infinity();
    return _speedBound / range / degrees / 1000.0; // degrees per ms
}

std::optional<EarthFixedState> PassFinder::stateAt(double t, PropagationError& error) const
{
    const auto result = _propagator.propagateToUnixMilliseconds(t);
    if (!result.ok()) {
        error = result.error;
        return std::nullopt;
    }
    return EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(t));
}

double PassFinder::elevationAt(double t, PropagationError& error) const
{
    const auto state = stateAt(t, error);
    return state ? _station.elevation(state->position) : std::nan("");
}

double PassFinder::waitBeforeVisible(const EarthFixedState& satellite) const
{
    const Vector3& r = satellite.position;
    const double angle = std::acos(std::clamp(dot(r, _stationUnit) / r.norm(), -1.0, 1.0));
    if (angle <= _visibleAngle)
        return 0;
    // The satellite must first come round to the station...
    const double alongOrbit = (angle - _visibleAngle) / _maxAngularRate;
    // ...and the earth must first turn the station near the orbit's plane
    // (its normal from the inertial velocity, seen in the earth-fixed frame).
    const Vector3 inertial = satellite.velocity + Vector3{-earthRotation * r.y, earthRotation * r.x, 0};
    const Vector3 normal{r.y * inertial.z - r.z * inertial.y, r.z * inertial.x - r.x * inertial.z,
                         r.x * inertial.y - r.y * inertial.x};
    const double offPlane = std::asin(std::min(std::fabs(dot(normal, _stationUnit)) / normal.norm(), 1.0));
    const double acrossPlane = (offPlane - _visibleAngle - planeWobble) / planeTurnRate;
    return std::max(alongOrbit, acrossPlane);
}

std::optional<LookAngle> PassFinder::lookAt(double t, PropagationError* error) const
{
    const auto result = _propagator.propagateToUnixMilliseconds(t);
    if (!result.ok()) {
        if (error)
            *error = result.error;
        return std::nullopt;
    }
    return _station.look(EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(t)));
}

PassFinder::SkyPoint PassFinder::skyPoint(double t) const
{
    PropagationError ignored = PropagationError::None;
    return {t, lookAt(t, &ignored).value_or(LookAngle{})};
}

double PassFinder::crossing(Sample a, Sample b, double level, PropagationError& error) const
{
    // Regula falsi with the Illinois step (halving the weight of a side
    // that stays put), which keeps the speed of the secant method while the
    // bracket guarantees a root: the elevation is monotonic between a and b.
    double fa = a.el - level;
    double fb = b.el - level;
    int side = 0;
    for (int i = 0; i < 60 && std::fabs(b.t - a.t) > crossingTolerance; ++i) {
        const double t = (a.t * fb - b.t * fa) / (fb - fa);
        const double f = elevationAt(t, error) - level;
        if (error != PropagationError::None)
            break;
        if ((f >= 0) == (fb >= 0)) {
            b = {t, f + level};
            fb = f;
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = {t, f + level};
            fa = f;
            if (side == 1)
                fb /= 2;
            side = 1;
        }
        // Close enough when this sample is up and the secant through the
        // bracket puts the crossing within the tolerance of it: rise and set
        // are then never outside the pass.
        if (f >= 0 && std::fabs(f * (b.t - a.t) / (b.el - a.el)) < crossingTolerance)
            return t;
    }
    // The side that is up, so the reported rise and set lie inside the pass.
    return a.el >= level ? a.t : b.t;
}

PassFinder::Sample PassFinder::highest(double a, double b, PropagationError& error) const
{
    constexpr double ratio = 0.6180339887498949;
    double x1 = b - ratio * (b - a);
    double x2 = a + ratio * (b - a);
    double f1 = elevationAt(x1, error);
    double f2 = elevationAt(x2, error);
    while (b - a > culminationTolerance && error == PropagationError::None) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = elevationAt(x2, error);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = elevationAt(x1, error);
        }
    }
    return f1 > f2 ? Sample{x1, f1} : Sample{x2, f2};
}

PassFinder::Result PassFinder::find(double from, double to, double minimumElevation) const
{
    Result result;
    PropagationError error = PropagationError::None;
    const double level = std::max(minimumElevation, 0.0);
    const double climb = elevationRateBound(level);
    const double fall = fallRateBound();

    // The last samples, newest last, one step apart: a jump clears them.
    Sample samples[3];
    int count = 0;
    bool up = false;
    bool skipping = false; // through a pass already up at `from`
    Sample rise{}, best{};
    double t = from;

    const auto fail = [&](double at) {
        result.error = error;
        result.errorUnixMilliseconds = at;
        return result;
    };
    // Jumps land a step early, so the first sample after one is still
    // below the level and a peak right after it has a sample either side.
    const auto jump = [&](double wait) {
        if (wait <= 2 * _step)
            return false;
        t += wait - _step;
        count = 0;
        return true;
    };

    while (up ? t < to + followLimit : t < to) {
        const auto state = stateAt(t, error);
        if (!state)
            return fail(t);
        if (!up && !skipping && jump(waitBeforeVisible(*state)))
            continue;
        const Sample s{t, _station.elevation(state->position)};
        if (!up && !skipping && s.el < level && jump((level - s.el) / climb))
            continue;
        if (count == 3) {
            samples[0] = samples[1];
            samples[1] = samples[2];
            count = 2;
        }
        samples[count++] = s;

        if (t == from && s.el >= level) {
            skipping = true;
        } else if (skipping) {
            skipping = s.el >= level;
            if (skipping && jump((s.el - level) / fall))
                continue;
        } else if (!up && s.el >= level) {
            // Up on the first sample after a jump: the bounds did not hold
            // (the model gives no orderly orbit for such elements), so the
            // pass is taken to rise here rather than reported out of order.
            rise = count >= 2 ? Sample{crossing(samples[count - 2], s, level, error), level} : s;
            best = s;
            up = true;
        } else if (up && s.el >= level) {
            if (s.el > best.el)
                best = s;
        } else if (up) {
            const double set = crossing(samples[count - 2], s, level, error);
            const Sample top = highest(std::max(rise.t, best.t - _step), std::min(set, best.t + _step), error);
            if (error != PropagationError::None)
                return fail(t);
            result.passes.append({skyPoint(rise.t), skyPoint(top.t), skyPoint(set)});
            up = false;
        } else if (count == 3 && samples[1].el >= samples[0].el && samples[1].el >= s.el &&
                   samples[1].el + climb * _step >= level) {
            // A peak between samples that may reach the level only briefly.
            const Sample top = highest(samples[0].t, s.t, error);
            if (error != PropagationError::None)
                return fail(t);
            if (top.el >= level && top.t >= from && top.t < to) {
                const double riseAt = crossing(samples[0], top, level, error);
                const double setAt = crossing(top, s, level, error);
                result.passes.append({skyPoint(riseAt), skyPoint(top.t), skyPoint(setAt)});
            }
        }
        if (error != PropagationError::None)
            return fail(t);
        t += _step;
    }
    return result;
}
